// iCalendar files through both sources: the local file read when the page is published, and
// the feed read on every visit (from the page's own server by the browser, from another
// server through the page's PHP), drawn with the exact dates and times of a browser in Berlin
// and one in New York. And the calendar's own NAME.ics read back by ical.js.
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage, serveStatic, withBrowser } from './support/browser.mjs';
import { listedEvents, listIsEmpty } from './support/event-list.mjs';
import { ICS_FILES, ICS_OPTIONS } from './support/ics-files.mjs';
import { withPhp } from './support/php-server.mjs';
import { buildDir, fixturesDir, publishSite, tempDir } from './support/site.mjs';

const ZONES = [['Europe/Berlin', 'berlin'], ['America/New_York', 'newYork']];
const MESSAGE = 'The events of this calendar could not be loaded.';

function writeFiles() {
    const dir = tempDir('dayloom-ics-');
    for (const [name, { text }] of Object.entries(ICS_FILES)) writeFileSync(join(dir, name), text);
    return dir;
}

// What the calendar shows once its events are in: the list, and the feed's message if any.
async function shown(page) {
    await page.waitForSelector('.fc-list-event, .fc-list-empty');
    // A feed's events arrive after the first drawing.
    await page.waitForFunction(() => document.querySelector('.fc-list-event, .dayloom-message') ||
                                     !window.dayloomFeed);
    const message = await page.$eval('body', (body) =>
        body.querySelector('.dayloom-message')?.textContent ?? null);
    return { events: (await listIsEmpty(page)) ? null : await listedEvents(page), message };
}

async function expectDrawn(browser, url, name, { feed }) {
    for (const [timezoneId, key] of ZONES) {
        const { page, errors } = await openPage(browser, url, { timezoneId, today: '2027-03-05' });
        const { events, message } = await shown(page);
        const expected = ICS_FILES[name][key];
        assert.deepEqual(events, expected, `${name} in ${timezoneId}`);
        // A feed without events says so; a local file's report does.
        assert.equal(message, feed && expected === null ? MESSAGE : null, `${name} in ${timezoneId}`);
        assert.deepEqual(errors, [], `${name} in ${timezoneId}`);
        await page.context().close();
    }
}

test('a local iCalendar file is drawn with its times in the visitor\'s zone', async () => {
    const files = writeFiles();
    await withBrowser(async (browser) => {
        for (const name of Object.keys(ICS_FILES)) {
            const site = publishSite({ dataSource: 'ics-file', localFilePath: join(files, name),
                                       ...ICS_OPTIONS });
            await expectDrawn(browser, site.url, name, { feed: false });
        }
    });
});

test('a feed on the page\'s own server is read by the browser', async () => {
    const files = writeFiles();
    await withBrowser(async (browser) => {
        for (const name of Object.keys(ICS_FILES)) {
            const site = publishSite({ dataSource: 'ics-online', onlineFilePath: `feeds/${name}`,
                                       ...ICS_OPTIONS });
            assert.match(site.page, /index\.html$/, 'no PHP for a feed on the same server');
            mkdirSync(join(site.dir, 'feeds'));
            copyFileSync(join(files, name), join(site.dir, 'feeds', name));
            const server = await serveStatic(site.dir);
            try {
                await expectDrawn(browser, server.url, name, { feed: true });
            } finally {
                await server.close();
            }
        }
    });
});

// A desktop mail client's calendar as a feed: a series in its zone with an exception date and a
// moved occurrence, read once and drawn month after month as the visitor goes on.
test('a feed is read once and each month drawn from it as the visitor goes on', async () => {
    const site = publishSite({ dataSource: 'ics-online', onlineFilePath: 'feeds/club.ics', ...ICS_OPTIONS });
    mkdirSync(join(site.dir, 'feeds'));
    copyFileSync(join(fixturesDir(), 'ics', 'mail-client.ics'), join(site.dir, 'feeds', 'club.ics'));
    const server = await serveStatic(site.dir);
    const board = (date, title = 'Board meeting') => ({ date, time: '19:00 - 20:30', title, href: null, color: '' });
    try {
        await withBrowser(async (browser) => {
            const { page, errors, requests } = await openPage(browser, server.url,
                                                              { timezoneId: 'Europe/Berlin', today: '2027-03-05' });
            assert.deepEqual((await shown(page)).events, [board('2027-03-04')]);
            // From here on the feed is not read again.
            await page.evaluate(() => {
                window.parsed = 0;
                const parse = ICAL.parse;
                ICAL.parse = (...args) => (window.parsed++, parse(...args));
            });
            const months = [];
            for (let i = 0; i < 3; i++) {
                await page.click('.fc-next-button');
                months.push((await listIsEmpty(page)) ? [] : await listedEvents(page));
            }
            assert.deepEqual(months, [[], [board('2027-05-07', 'Board meeting (Friday)')], [board('2027-06-03')]]);
            assert.equal(await page.evaluate(() => window.parsed), 0);
            assert.equal(requests.filter((url) => url.includes('feeds/club.ics')).length, 1);
            assert.deepEqual(errors, []);
        });
    } finally {
        await server.close();
    }
});

test('a feed on another server is fetched by the page\'s PHP', async () => {
    const files = writeFiles();
    const feeds = await serveStatic(files);
    try {
        await withBrowser(async (browser) => {
            for (const name of Object.keys(ICS_FILES)) {
                const site = publishSite({ dataSource: 'ics-online', onlineFilePath: feeds.url + name,
                                           ...ICS_OPTIONS });
                assert.match(site.page, /index\.php$/);
                // A cache of its own, so no earlier run answers for the feed.
                await withPhp(site.dir, { ini: { sys_temp_dir: tempDir('dayloom-cache-') } },
                              (php) => expectDrawn(browser, php.url, name, { feed: true }));
            }
        });
    } finally {
        await feeds.close();
    }
});

test('the calendar\'s own file downloads from its button\'s menu and reads back in ical.js', async () => {
    const site = publishSite({
        dataSource: 'none', navigation: 'prev,next subscribe', buttonTextSubscribe: 'Add to my calendar',
        events: ['Caf\u00e9 M\u00fcller, Saal 2; Eintritt frei|2027-03-20|15:00|2027-03-20|17:00||https://example.org/cafe',
                 'Fair|2027-03-12||2027-03-15|||'],
        ...ICS_OPTIONS,
    });
    const first = readFileSync(join(site.dir, 'dayloom1.ics'), 'utf8');
    const server = await serveStatic(site.dir);
    try {
        await withBrowser(async (browser) => {
            const { page, errors } = await openPage(browser, server.url, { today: '2027-03-05' });
            const button = page.locator('.fc-subscribe-button');
            assert.equal(await button.textContent(), 'Add to my calendar');
            await button.click();
            const [download] = await Promise.all([page.waitForEvent('download'),
                                                  page.click('.dayloom-subscribe-menu a[download]')]);
            assert.equal(download.suggestedFilename(), 'dayloom1.ics');
            await page.addScriptTag({ path: join(buildDir(), 'fullcalendar', 'ical.min.js') });
            const events = await page.evaluate(async () => {
                const text = await (await fetch('dayloom1.ics')).text();
                const root = new ICAL.Component(ICAL.parse(text));
                return root.getAllSubcomponents('vevent').map((v) => {
                    const e = new ICAL.Event(v);
                    return { uid: e.uid, title: e.summary, start: e.startDate.toString(),
                             end: e.endDate.toString(), url: v.getFirstPropertyValue('url') };
                });
            });
            assert.deepEqual(events.map(({ uid, ...rest }) => rest), [
                { title: 'Caf\u00e9 M\u00fcller, Saal 2; Eintritt frei', start: '2027-03-20T15:00:00',
                  end: '2027-03-20T17:00:00', url: 'https://example.org/cafe' },
                { title: 'Fair', start: '2027-03-12', end: '2027-03-15', url: null },
            ]);
            assert.equal(new Set(events.map((e) => e.uid)).size, 2);
            assert.deepEqual(errors, []);
        });
    } finally {
        await server.close();
    }
    // Published again, the events keep their UIDs.
    publishSite({ dataSource: 'none', navigation: 'prev,next subscribe',
                  events: ['Caf\u00e9 M\u00fcller, Saal 2; Eintritt frei|2027-03-20|15:00|2027-03-20|17:00||https://example.org/cafe',
                           'Fair|2027-03-12||2027-03-15|||'],
                  ...ICS_OPTIONS }, { dir: site.dir });
    const uids = (text) => text.match(/^UID:.*$/gm);
    assert.deepEqual(uids(readFileSync(join(site.dir, 'dayloom1.ics'), 'utf8')), uids(first));
});
