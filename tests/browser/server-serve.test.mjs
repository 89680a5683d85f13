// swhost serve: a published site through PHP's built-in web server.
import assert from 'node:assert/strict';
import { utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { phpAvailable } from './support/php-server.mjs';
import { freePort, portAnswers, startProcess, waitFor } from './support/processes.mjs';
import { skipWithout } from './support/required.mjs';
import { publishSite, runSwhost, swhostPath, tempDir } from './support/site.mjs';

test('a server-side calendar is published as index.php and served with its events', { skip: skipWithout(phpAvailable(), 'php') }, async () => {
    const site = publishSite({ dataSource: '4', onlineFilePath: 'events.json' });
    assert.equal(site.page, join(site.dir, 'index.php'));
    writeFileSync(join(site.dir, 'events.json'), '[{"title": "Served", "start": "2024-03-12"}]');
    const port = await freePort();
    const server = startProcess(swhostPath(), ['serve', site.dir, '--port', String(port)]);
    try {
        await waitFor(() => portAnswers(port), { what: 'swhost serve', process: server });
        const response = await fetch(`http://127.0.0.1:${port}/`);
        assert.equal(response.status, 200);
        const text = await response.text();
        assert.match(text, /var events = \[\{"title":"Served","start":"2024-03-12"\}\];/);
        assert.doesNotMatch(text, /<\?php/);
        assert.match(server.output(), new RegExp(`serving .* at http://127\\.0\\.0\\.1:${port}/`));
    } finally {
        await server.stop();
    }
});

test('a page published again is served as it now is, at once', { skip: skipWithout(phpAvailable(), 'php') }, async () => {
    const site = publishSite({ dataSource: '4', onlineFilePath: 'events.json', buttonTextToday: 'Before' });
    writeFileSync(join(site.dir, 'events.json'), '[]');
    // Published a while ago: PHP's opcode cache keeps only a page older than a few seconds.
    const anHourAgo = new Date(Date.now() - 3_600_000);
    utimesSync(site.page, anHourAgo, anHourAgo);
    const port = await freePort();
    const server = startProcess(swhostPath(), ['serve', site.dir, '--port', String(port)]);
    try {
        await waitFor(() => portAnswers(port), { what: 'swhost serve', process: server });
        assert.match(await (await fetch(`http://127.0.0.1:${port}/`)).text(), /Before/);
        publishSite({ dataSource: '4', onlineFilePath: 'events.json', buttonTextToday: 'After' }, { dir: site.dir });
        const again = await (await fetch(`http://127.0.0.1:${port}/`)).text();
        assert.match(again, /After/);
        assert.doesNotMatch(again, /Before/);
    } finally {
        await server.stop();
    }
});

test('a calendar with its own events stays index.html', () => {
    assert.match(publishSite({ dataSource: '5' }).page, /index\.html$/);
});

test('serve says so when php is missing or the arguments are wrong', () => {
    const site = publishSite({ dataSource: '1' });
    const noPhp = runSwhost(['serve', site.dir], { env: { PATH: tempDir('dayloom-empty-path-') } });
    assert.equal(noPhp.status, 1);
    assert.match(noPhp.stderr, /cannot find 'php' on PATH/);
    for (const [args, message] of [
        [['serve'], /missing SITE_DIR/],
        [['serve', join(site.dir, 'nothing')], /is not a folder/],
        [['serve', site.dir, '--port', '70000'], /--port needs a number from 1 to 65535/],
        [['serve', site.dir, '--port'], /--port needs a number/],
    ]) {
        const result = runSwhost(args);
        assert.notEqual(result.status, 0, args.join(' '));
        assert.match(result.stderr, message);
    }
});
