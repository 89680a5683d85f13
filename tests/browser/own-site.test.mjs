// A designer's own site made from nothing with swhost's commands, as a visitor's browser
// shows it, and `swhost open`, which shows a project's page in one step.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { serveStatic, withPage } from './support/browser.mjs';
import { eventTitles, waitForCalendar } from './support/calendar.mjs';
import { phpAvailable } from './support/php-server.mjs';
import { startProcess, waitFor } from './support/processes.mjs';
import { skipWithout } from './support/required.mjs';
import { DEFAULT_TODAY, runSwhost, swhostPath, tempDir } from './support/site.mjs';

// The calendars' dates as the browser's fixed clock sees them.
function swhost(args, { env = {}, cwd } = {}) {
    const result = runSwhost(args, { env: { DAYLOOM_TODAY: DEFAULT_TODAY, ...env }, cwd });
    assert.equal(result.status, 0, `swhost ${args.join(' ')}: ${result.stderr}`);
    return result.stdout;
}

// The club's site: Home, Fixtures (its events from a CSV file beside the project) and
// About us/Contact, whose calendar links an event to the Fixtures page as its page picker
// offers it.
function makeClub() {
    const folder = tempDir('dayloom-club-');
    const project = join(folder, 'club', 'club.swp');
    mkdirSync(join(folder, 'club'));
    swhost(['new', project, 'Home', 'Fixtures', 'About us/Contact'], { cwd: folder });
    swhost(['calendars', project, 'add', 'Fixtures']);
    swhost(['calendars', project, 'add', 'Contact']);
    writeFileSync(join(folder, 'club', 'fixtures.csv'), 'Derby;2024-03-09;15:00\nCup tie;2024-03-16;15:00\n');
    swhost(['set', project, '--calendar', 'dayloom1', 'dataSource=csv-file', 'localFilePath=fixtures.csv']);
    const outline = swhost(['outline', project, '--calendar', 'dayloom2']);
    const fixtures = /page "Fixtures"\s+(\S+)/.exec(outline)[1];
    assert.equal(fixtures, '../fixtures.html');
    swhost(['events', project, '--calendar', 'dayloom2', 'add', 'title=Members meet',
            'start=2024-03-14', `url=${fixtures}`]);
    return { folder, project };
}

test('a site made from nothing renders, and a link from the sub-folder opens the other page', async () => {
    const { folder, project } = makeClub();
    const site = join(folder, 'site');
    // Run from another folder: the CSV file is still read beside the project.
    mkdirSync(join(folder, 'elsewhere'));
    swhost(['publish', join('..', 'club', 'club.swp'), site], { cwd: join(folder, 'elsewhere') });
    const server = await serveStatic(site);
    try {
        await withPage(`${server.url}about-us/contact.html`, {}, async ({ page, errors }) => {
            await waitForCalendar(page);
            assert.ok((await eventTitles(page)).includes('Members meet'));
            await page.click('a.fc-event:has-text("Members meet")');
            await page.waitForURL(`${server.url}fixtures.html`);
            await waitForCalendar(page);
            assert.deepEqual(await eventTitles(page), ['Cup tie', 'Derby']);
            assert.deepEqual(errors, []);
        });
        await withPage(`${server.url}index.html`, {}, async ({ page, errors }) => {
            assert.equal(await page.title(), 'Home');
            assert.deepEqual(errors, []);
        });
    } finally {
        await server.close();
    }
    assert.ok(existsSync(project));
});

// An opener that writes down what it was asked to open, as the desktop's browser would get it.
function recordingOpener() {
    const folder = tempDir('dayloom-opener-');
    const opener = join(folder, 'opener.sh');
    const record = join(folder, 'opened.txt');
    writeFileSync(opener, `#!/bin/sh\nprintf '%s' "$1" > '${record}.part' && mv '${record}.part' '${record}'\n`);
    chmodSync(opener, 0o755);
    // The temporary sites go where the test's own temporaries go.
    return { env: { DAYLOOM_OPEN_COMMAND: opener, TMPDIR: folder }, record };
}

test('open shows a page with its own events in the browser at once', async () => {
    const { project } = makeClub();
    const opener = recordingOpener();
    swhost(['open', project, '--page', 'Contact'], { env: opener.env });
    await waitFor(async () => existsSync(opener.record), { what: 'the opener' });
    const opened = readFileSync(opener.record, 'utf8');
    assert.ok(opened.startsWith(`${opener.env.TMPDIR}/swhost-open-`), opened);
    assert.match(opened, /\/about-us\/contact\.html$/);
    await withPage(`file://${opened}`, {}, async ({ page, errors }) => {
        await waitForCalendar(page);
        assert.ok((await eventTitles(page)).includes('Members meet'));
        assert.deepEqual(errors, []);
    });
});

test('open shows a page whose events are read on the server through swhost serve', { skip: skipWithout(phpAvailable(), 'php') }, async () => {
    const { folder, project } = makeClub();
    writeFileSync(join(folder, 'events.json'), '[{"title": "Served", "start": "2024-03-12"}]');
    swhost(['set', project, '--calendar', 'dayloom1', 'dataSource=json-online',
            `onlineFilePath=${join(folder, 'events.json')}`]);
    const opener = recordingOpener();
    const open = startProcess(swhostPath(), ['open', project],
                              { env: { DAYLOOM_TODAY: DEFAULT_TODAY, ...opener.env } });
    try {
        await waitFor(async () => existsSync(opener.record), { what: 'the opener', process: open });
        const url = readFileSync(opener.record, 'utf8');
        assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/fixtures\.php$/);
        await withPage(url, {}, async ({ page, errors }) => {
            await waitForCalendar(page);
            assert.deepEqual(await eventTitles(page), ['Served']);
            assert.deepEqual(errors, []);
        });
    } finally {
        await open.stop();
    }
    assert.match(open.output(), /opening http:\/\/127\.0\.0\.1:\d+\/fixtures\.php/);
});
