// swhost serve: a published site through PHP's built-in web server.
import assert from 'node:assert/strict';
import { existsSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { spawnSync } from 'node:child_process';
import { freePort, portAnswers, startProcess, waitFor } from './support/processes.mjs';
import { skipWithout } from './support/required.mjs';
import { askEvents } from './support/server-answer.mjs';
import { publishSite, runSwhost, swhostPath, tempDir } from './support/site.mjs';

const phpAvailable = () => spawnSync('php', ['-v']).status === 0;

async function serve(dir) {
    const port = await freePort();
    const server = startProcess(swhostPath(), ['serve', dir, '--port', String(port)]);
    await waitFor(() => portAnswers(port), { what: 'swhost serve', process: server });
    return { server, port, url: `http://127.0.0.1:${port}/` };
}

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
        assert.doesNotMatch(await response.text(), /<\?php/);
        const answer = await askEvents(`http://127.0.0.1:${port}/`, { start: '2024-02-25', end: '2024-04-07' });
        assert.deepEqual(answer.events, [{ title: 'Served', start: '2024-03-12' }], answer.text);
        assert.match(answer.type, /^application\/json/);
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
        assert.match(await (await fetch(`http://127.0.0.1:${port}/`)).text(), /today: 'Before'/);
        publishSite({ dataSource: '4', onlineFilePath: 'events.json', buttonTextToday: 'After' }, { dir: site.dir });
        const again = await (await fetch(`http://127.0.0.1:${port}/`)).text();
        assert.match(again, /today: 'After'/);
        assert.doesNotMatch(again, /today: 'Before'/);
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

test('serve holds pages to a small host\'s memory limit, says why on the terminal, and answers while a page is busy',
     { skip: skipWithout(phpAvailable(), 'php') }, async () => {
    const dir = tempDir('dayloom-serve-');
    const [started, released] = [join(dir, 'started'), join(dir, 'released')];
    // 200 MB of text: more than a host's 128M.
    writeFileSync(join(dir, 'hungry.php'), "<?php $text = str_repeat('x', 200 * 1024 * 1024); echo strlen($text);");
    writeFileSync(join(dir, 'busy.php'), `<?php touch('${started}'); for ($i = 0; $i < 2000 && !file_exists('${released}'); $i++) usleep(10000); echo 'done';`);
    writeFileSync(join(dir, 'index.php'), "<?php echo 'here';");
    const { server, port, url } = await serve(dir);
    try {
        const hungry = await fetch(`${url}hungry.php`);
        assert.equal(hungry.status, 500);
        assert.doesNotMatch(await hungry.text(), /Allowed memory/, 'the reason is not shown to the visitor');
        await waitFor(async () => /Allowed memory size of 134217728 bytes exhausted/.test(server.output()),
                      { what: 'the reason on the terminal' });
        assert.match(server.output(), /5 workers, memory_limit 128M, max_execution_time 30 s/);

        const busy = fetch(`${url}busy.php`).then((response) => response.text());
        await waitFor(async () => existsSync(started), { what: 'the busy page' });
        assert.equal(await (await fetch(url)).text(), 'here', 'another worker answers meanwhile');
        writeFileSync(released, '');
        assert.equal(await busy, 'done');
    } finally {
        await server.stop();
    }
    // PHP's workers end with it: none is left holding the port.
    await waitFor(async () => !(await portAnswers(port)), { what: 'the port to close' });
});
