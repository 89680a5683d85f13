// What a visitor learns about an event beyond its title and time: the details view that a
// click (or Enter) opens, the legend of categories, cancelled events, and one event as a file
// for the visitor's own calendar, for events of every source. Every detail is another party's
// text: hostile values in every field must reach the page as text, and run no script.
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import vm from 'node:vm';

import { runAxe, violationKeys } from './support/axe.mjs';
import { openPage, serveStatic, withBrowser, withPage } from './support/browser.mjs';
import { mariadbAvailable } from './support/mariadb.mjs';
import { startPhpWithMariaDb } from './support/php-mariadb.mjs';
import { phpAvailable, startPhp } from './support/php-server.mjs';
import { skipWithout } from './support/required.mjs';
import { buildDir, publishSite, tempDir } from './support/site.mjs';

// Each would set window.ran if the page ran it.
const TITLE = 'Match <img src=x onerror="window.ran=1">';
const DESCRIPTION = 'Home game\nbring your pass: https://example.org/tickets.\n' +
    '<script>window.ran=1</script> javascript:window.ran=1 <a href="javascript:window.ran=1">x</a>';
const LOCATION = 'Park <b onmouseover="window.ran=1">Gate 3</b>';
const CATEGORY = 'Home <svg onload="window.ran=1">';
const MONTH = { initialDate: '2024-03-01' };

// A detail as the record and a local CSV file keep it: backslashes, line breaks and the
// separator escaped.
const recordText = (text, separator) => text.replaceAll('\\', '\\\\').replaceAll('\n', '\\n')
    .replaceAll(separator, '\\' + separator);
const recordLine = (separator) => [TITLE, '2024-03-09', '15:00', '2024-03-09', '17:00', '', '', '', '',
    recordText(DESCRIPTION, separator), recordText(LOCATION, separator), recordText(CATEGORY, separator),
    'cancelled'].join(separator);
// RFC 5545 TEXT.
const icsText = (text) => text.replaceAll('\\', '\\\\').replaceAll(';', '\\;').replaceAll(',', '\\,')
    .replaceAll('\n', '\\n');
const icsFile = () => ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//test//EN', 'BEGIN:VEVENT',
    'UID:match@test', 'DTSTAMP:20240301T000000Z', `SUMMARY:${icsText(TITLE)}`,
    'DTSTART:20240309T150000', 'DTEND:20240309T170000', `DESCRIPTION:${icsText(DESCRIPTION)}`,
    `LOCATION:${icsText(LOCATION)}`, `CATEGORIES:${icsText(CATEGORY)},Second`, 'STATUS:CANCELLED',
    'END:VEVENT', 'END:VCALENDAR', ''].join('\r\n');
const jsonEvent = () => JSON.stringify([{ title: TITLE, start: '2024-03-09T15:00:00', end: '2024-03-09T17:00:00',
    description: DESCRIPTION, extendedProps: { location: LOCATION, category: CATEGORY }, status: 'CANCELLED' }]);

// What the details view shows, as the visitor reads it, and whether the page ran a script.
async function openedDetails(page, title = TITLE) {
    const event = page.locator('.fc-event', { hasText: title.slice(0, 5) }).first();
    await event.click();
    const dialog = page.locator('[role="dialog"]');
    await dialog.waitFor();
    return page.evaluate(() => {
        const dialog = document.querySelector('[role="dialog"]');
        const label = document.getElementById(dialog.getAttribute('aria-labelledby'));
        const text = (selector) => dialog.querySelector(selector)?.textContent ?? null;
        return {
            title: label.querySelector('.dayloom-details-cancelled')?.textContent ?? label.textContent,
            cancelled: label.querySelector('.dayloom-details-label')?.textContent ?? null,
            when: text('.dayloom-details-when'),
            location: text('.dayloom-details-location'),
            category: text('.dayloom-details-category'),
            description: dialog.querySelector('.dayloom-details-description')?.innerText ?? null,
            links: [...dialog.querySelectorAll('a')].map((a) => a.href),
            // Nothing but the view's own elements: no element of another party's text.
            tags: [...new Set([...dialog.querySelectorAll('*')].map((e) => e.tagName.toLowerCase()))].sort(),
            ran: window.ran ?? null,
        };
    });
}

const EXPECTED = {
    title: TITLE, cancelled: 'cancelled', location: LOCATION, category: CATEGORY,
    description: DESCRIPTION,
    links: ['https://example.org/tickets'],
    tags: ['a', 'br', 'button', 'dd', 'dl', 'dt', 'h2', 'p', 'span'],
    ran: null,
};

async function expectDetailsOf(url, what) {
    await withPage(url, { waitFor: '.fc-event' }, async ({ page, errors }) => {
        assert.ok(await page.locator('.fc-event.dayloom-cancelled').count() >= 1, `${what}: shown cancelled`);
        const shown = await openedDetails(page);
        assert.match(shown.when, /March 9, 2024/, what);
        assert.match(shown.when, /3:00/, what);
        delete shown.when;
        assert.deepEqual(shown, EXPECTED, what);
        // Hovering what was markup, and the event itself, runs nothing either.
        await page.hover('.dayloom-details-location');
        assert.equal(await page.evaluate(() => window.ran ?? null), null, what);
        assert.deepEqual(errors, [], what);
    });
}

describe('the details of an event of every source, hostile texts in every field', () => {
    test('the events kept in the settings', async () => {
        await expectDetailsOf(publishSite({ events: [recordLine('|')], ...MONTH }).url, 'own events');
    });

    test('a local CSV file, the columns after the nine', async () => {
        const csv = join(tempDir('dayloom-csv-'), 'events.csv');
        writeFileSync(csv, recordLine(';') + '\n');
        await expectDetailsOf(publishSite({ dataSource: 'csv-file', localFilePath: csv, csvSeparator: ';',
                                            ...MONTH }).url, 'local CSV');
    });

    test('a local CSV file of more events than a page holds, loaded by the month', async () => {
        const dir = tempDir('dayloom-csv-');
        const csv = join(dir, 'events.csv');
        // Two a day from 2021 on, none on the match's day, so the page loads its months' files.
        const lines = [recordLine(';')];
        for (let day = 0; lines.length <= 2100; day++) {
            const date = new Date(Date.UTC(2021, 0, 1 + day)).toISOString().slice(0, 10);
            if (date !== '2024-03-09') lines.push(`Plain ${day};${date};10:00`, `Other ${day};${date};12:00`);
        }
        writeFileSync(csv, lines.join('\n') + '\n');
        const site = publishSite({ dataSource: 'csv-file', localFilePath: csv, csvSeparator: ';', ...MONTH });
        assert.doesNotMatch(readFileSync(site.page, 'utf8'), /Home game/, 'the match is in its month\'s file');
        await expectDetailsOf(site.url, 'local CSV loaded by the month');
    });

    test('a local iCalendar file, and a feed on the page\'s own server', async () => {
        const ics = join(tempDir('dayloom-ics-'), 'club.ics');
        writeFileSync(ics, icsFile());
        await expectDetailsOf(publishSite({ dataSource: 'ics-file', localFilePath: ics, ...MONTH }).url,
                              'local iCalendar file');
        const site = publishSite({ dataSource: 'ics-online', onlineFilePath: 'feeds/club.ics', ...MONTH });
        mkdirSync(join(site.dir, 'feeds'));
        copyFileSync(ics, join(site.dir, 'feeds', 'club.ics'));
        const server = await serveStatic(site.dir);
        try {
            await expectDetailsOf(server.url, 'feed');
        } finally {
            await server.close();
        }
    });

    const skipPhp = skipWithout(phpAvailable(), 'php');
    test('a CSV file and a JSON document on the web server', { skip: skipPhp }, async () => {
        for (const [what, settings, file, text] of [
            ['CSV online', { dataSource: 'csv-online', onlineFilePath: 'events.csv', csvSeparator: ';' },
             'events.csv', recordLine(';') + '\n'],
            ['JSON online', { dataSource: 'json-online', onlineFilePath: 'events.json' }, 'events.json', jsonEvent()],
        ]) {
            const site = publishSite({ ...settings, ...MONTH });
            writeFileSync(join(site.dir, file), text);
            const php = await startPhp(site.dir);
            try {
                await expectDetailsOf(php.url, what);
            } finally {
                await php.stop();
            }
        }
    });

    const skipMySql = skipPhp || skipWithout(mariadbAvailable(), 'mariadb-server');
    test('a MySQL table with description, location, category and status columns', { skip: skipMySql }, async () => {
        const sql = (text) => "'" + text.replaceAll('\\', '\\\\').replaceAll("'", "''") + "'";
        const servers = await startPhpWithMariaDb(`
            CREATE DATABASE calendar;
            CREATE TABLE calendar.events (name VARCHAR(100), color VARCHAR(20) NULL, url VARCHAR(200) NULL,
              startdate DATE, starttime TIME NULL, enddate DATE NULL, endtime TIME NULL, description TEXT NULL,
              location VARCHAR(200) NULL, category VARCHAR(100) NULL, status VARCHAR(20) NULL) CHARACTER SET utf8mb4;
            INSERT INTO calendar.events VALUES (${sql(TITLE)}, NULL, NULL, '2024-03-09', '15:00:00', '2024-03-09',
              '17:00:00', ${sql(DESCRIPTION)}, ${sql(LOCATION)}, ${sql(CATEGORY)}, 'Cancelled');
            CREATE TABLE calendar.plain (name VARCHAR(100), color VARCHAR(20) NULL, url VARCHAR(200) NULL,
              startdate DATE, starttime TIME NULL, enddate DATE NULL, endtime TIME NULL);
            INSERT INTO calendar.plain VALUES ('Plain', NULL, NULL, '2024-03-09', NULL, NULL, NULL);
            CREATE USER 'web'@'127.0.0.1' IDENTIFIED BY 'secret';
            GRANT SELECT ON calendar.* TO 'web'@'127.0.0.1';`);
        try {
            const publish = (name, table) => {
                publishSite({ dataSource: 'mysql-online', mysqlHost: '127.0.0.1', mysqlUser: 'web',
                              mysqlPassword: 'secret', mysqlDatabase: 'calendar', mysqlTable: table, ...MONTH },
                            { dir: join(servers.root, name) });
                return `${servers.php.url}${name}/`;
            };
            await expectDetailsOf(publish('details', 'events'), 'MySQL');
            // A table without the columns is read as it always was.
            await withPage(publish('plain', 'plain'), { waitFor: '.fc-event' }, async ({ page, errors }) => {
                assert.equal(await page.locator('.fc-event').count(), 1);
                assert.equal(await page.locator('.fc-event[tabindex]').count(), 0, 'no details to open');
                assert.deepEqual(errors, []);
            });
        } finally {
            await servers.stop();
        }
    });
});

// The own events of a club: two categories, an event of neither, a cancelled one with a link.
const CLUB = [
    'Home match|2024-03-09|15:00|2024-03-09|17:00||./tickets.html|||Gates open at 14:00.\\nBring your season pass.|Park Stadium|Home|',
    'Away match|2024-03-16|15:00|2024-03-16|17:00||||||Town Ground|Away|cancelled',
    'Training|2024-03-12|18:00|2024-03-12|19:30|||||||Home|',
    'Meeting|2024-03-20|19:00|||||||',
];

// Kept for a look (the guide's pictures are taken from them).
async function keepScreenshot(page, name, clip) {
    mkdirSync(join(buildDir(), 'screenshots', 'browser'), { recursive: true });
    await page.screenshot({ path: join(buildDir(), 'screenshots', 'browser', `${name}.png`), clip });
}

const drawn = (page) => page.$$eval('.fc-event', (events) =>
    [...new Set(events.filter((e) => e.offsetParent !== null).map((e) => e.textContent))].length);

test('the keyboard opens the view and Escape gives the focus back to the event', async () => {
    await withPage(publishSite({ events: CLUB, ...MONTH }).url, { waitFor: '.fc-event' }, async ({ page, errors }) => {
        await page.focus('.fc-next-button');
        let focused = '';
        for (let i = 0; i < 80 && !focused.includes('Training'); i++) {
            await page.keyboard.press('Tab');
            focused = await page.evaluate(() => document.activeElement.closest('.fc-event')?.textContent ?? '');
        }
        assert.match(focused, /Training/, 'Tab reaches an event without a link that has details');
        await page.keyboard.press('Enter');
        await page.waitForSelector('[role="dialog"]');
        assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'dialog');
        assert.equal(await page.evaluate(() => document.querySelector('[role="dialog"]').getAttribute('aria-labelledby')
            && document.getElementById(document.querySelector('[role="dialog"]').getAttribute('aria-labelledby')).textContent),
                     'Training');
        await page.keyboard.press('Escape');
        assert.equal(await page.locator('[role="dialog"]').count(), 0);
        assert.match(await page.evaluate(() => document.activeElement.closest('.fc-event')?.textContent ?? ''), /Training/);

        // A click outside closes it too; the event without details is no stop for Tab.
        await page.click('.fc-event:has-text("Training")');
        await page.waitForSelector('[role="dialog"]');
        await page.mouse.click(5, 5);
        assert.equal(await page.locator('[role="dialog"]').count(), 0);
        assert.equal(await page.locator('.fc-event:has-text("Meeting")[tabindex]').count(), 0);

        // An event with a link and details opens them, the link offered inside.
        await page.click('.fc-event:has-text("Home match")');
        await page.waitForSelector('[role="dialog"]');
        assert.ok((await page.$eval('.dayloom-details-link', (a) => a.href)).endsWith('/tickets.html'));
        assert.equal(new URL(page.url()).pathname.endsWith('tickets.html'), false, 'the page stays');
        assert.equal(await page.locator('.dayloom-details-description').innerText(),
                     'Gates open at 14:00.\nBring your season pass.');
        await keepScreenshot(page, 'details-view', { x: 0, y: 0, width: 1280, height: 560 });
        assert.deepEqual(errors, []);
    });
});

test('axe-core finds nothing on the open view that the page without it has not', async () => {
    await withPage(publishSite({ events: CLUB, ...MONTH }).url, { waitFor: '.fc-event' }, async ({ page, errors }) => {
        const closed = new Set(violationKeys(await runAxe(page)));
        await page.click('.fc-event:has-text("Away match")');
        await page.waitForSelector('[role="dialog"]');
        const open = violationKeys(await runAxe(page));
        assert.deepEqual(open.filter((key) => !closed.has(key)), []);
        assert.deepEqual(errors, []);
    });
});

test('the legend shows and hides the events of each category, by mouse and keyboard', async () => {
    await withPage(publishSite({ events: CLUB, categoryColors: 'Home=#1E5631', ...MONTH }).url,
                   { waitFor: '.fc-event' }, async ({ page, errors }) => {
        const legend = page.locator('[role="group"].dayloom-legend');
        assert.equal(await legend.getAttribute('aria-label'), 'Categories');
        assert.deepEqual(await legend.locator('button').allTextContents(), ['Away', 'Home']);
        assert.equal(await page.evaluate(() =>
            document.querySelector('.dayloom-legend').nextElementSibling.id), 'dayloom1', 'above the calendar');
        assert.equal(await drawn(page), 4);
        assert.equal(await page.$eval('.fc-event:has-text("Training") .fc-daygrid-event-dot',
                                      (dot) => getComputedStyle(dot).borderColor), 'rgb(30, 86, 49)',
                     'the category\'s colour');
        const home = legend.locator('button', { hasText: 'Home' });
        await home.click();
        assert.equal(await home.getAttribute('aria-pressed'), 'false');
        assert.equal(await drawn(page), 2, 'Home\'s two events hidden');
        await legend.locator('button', { hasText: 'Away' }).focus();
        await page.keyboard.press('Space');
        assert.equal(await drawn(page), 1, 'only the event of no category');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Enter');
        assert.equal(await home.getAttribute('aria-pressed'), 'true');
        assert.equal(await drawn(page), 3);
        // The next month keeps what is hidden.
        await page.click('.fc-next-button');
        await page.click('.fc-prev-button');
        assert.equal(await drawn(page), 3);
        assert.deepEqual(errors, []);
    });
});

test('settings turn the view, the legend and the cancelled events off', async () => {
    const events = CLUB.map((line) => line.replace('./tickets.html', '#followed'));
    await withPage(publishSite({ events, eventDetails: 'false', categoryLegend: 'none', cancelledEvents: 'hidden',
                                 ...MONTH }).url, { waitFor: '.fc-event' }, async ({ page, errors }) => {
        assert.equal(await page.locator('.dayloom-legend').count(), 0);
        assert.equal(await drawn(page), 3, 'the cancelled match hidden');
        await page.click('.fc-event:has-text("Home match")');
        assert.equal(new URL(page.url()).hash, '#followed', 'the click follows the link, as without details');
        assert.equal(await page.locator('[role="dialog"]').count(), 0);
        assert.deepEqual(errors, []);
    });
    // One category: no legend.
    await withPage(publishSite({ events: [CLUB[0], CLUB[3]], ...MONTH }).url, { waitFor: '.fc-event' },
                   async ({ page }) => assert.equal(await page.locator('.dayloom-legend').count(), 0));
});

test('a calendar whose events have no details loads nothing for them', async () => {
    const site = publishSite({ events: [CLUB[3]], ...MONTH });
    assert.doesNotMatch(readFileSync(site.page, 'utf8'), /dayloom-details/);
    await withPage(site.url, { waitFor: '.fc-event' }, async ({ page }) => {
        assert.equal(await page.evaluate(() => typeof window.DayloomDetails), 'undefined');
    });
});

test('on a phone the view is a sheet along the bottom', async () => {
    await withPage(publishSite({ events: CLUB, narrowView: 'listMonth', ...MONTH }).url,
                   { waitFor: '.fc-list-event', viewport: { width: 360, height: 740 }, mobile: true },
                   async ({ page, errors }) => {
        await page.locator('.fc-list-event:has-text("Home match") .fc-list-event-title').click();
        assert.match(await page.locator('.fc-list-event:has-text("Away match") .fc-list-event-title a')
            .evaluate((a) => getComputedStyle(a, '::before').content), /cancelled/, 'labelled in the list too');
        const box = await page.locator('[role="dialog"]').evaluate((dialog) => {
            const r = dialog.getBoundingClientRect();
            return { left: r.left, right: r.right, bottom: r.bottom, height: r.height, viewport: innerHeight,
                     width: innerWidth };
        });
        assert.equal(box.left, 0);
        assert.equal(box.right, box.width);
        assert.ok(Math.abs(box.bottom - box.viewport) < 1, JSON.stringify(box));
        assert.ok(box.height <= box.viewport * 0.7 + 1, JSON.stringify(box));
        await keepScreenshot(page, 'details-sheet');
        assert.deepEqual(errors, []);
    });
});

test('"Add to my calendar" gives one event as a file that ical.js reads back', async () => {
    const events = [CLUB[1].replace('Town Ground', 'Town Ground, North; Gate \\\\2'), 'Cup day|2024-03-23||2024-03-25||||||Final; all day||Cup'];
    await withPage(publishSite({ events, ...MONTH }).url, { waitFor: '.fc-event', timezoneId: 'Europe/Berlin' },
                   async ({ page, errors }) => {
        const files = [];
        for (const title of ['Away match', 'Cup day']) {
            await page.click(`.fc-event:has-text("${title}")`);
            const [download] = await Promise.all([page.waitForEvent('download'),
                                                  page.click('.dayloom-details-add')]);
            files.push({ name: download.suggestedFilename(), text: readFileSync(await download.path(), 'utf8') });
            await page.keyboard.press('Escape');
        }
        const context = vm.createContext({});
        context.window = context;
        vm.runInContext(readFileSync(join(buildDir(), 'fullcalendar', 'ical.min.js'), 'utf8'), context);
        const read = files.map(({ name, text }) => {
            for (const line of text.split('\r\n')) assert.ok(Buffer.byteLength(line) <= 75, line);
            const vevents = new context.ICAL.Component(context.ICAL.parse(text)).getAllSubcomponents('vevent');
            assert.equal(vevents.length, 1, name);
            const e = new context.ICAL.Event(vevents[0]);
            return { name, summary: e.summary, start: e.startDate.toString(), end: e.endDate.toString(),
                     location: e.location, description: e.description,
                     categories: Array.from(vevents[0].getFirstProperty('categories').getValues(), String),
                     status: vevents[0].getFirstPropertyValue('status'), uid: Boolean(e.uid) };
        });
        assert.deepEqual(read, [
            // 15:00 in Berlin, as the visitor saw it, is 14:00 UTC.
            { name: 'Away-match.ics', summary: 'Away match', start: '2024-03-16T14:00:00Z', end: '2024-03-16T16:00:00Z',
              location: 'Town Ground, North; Gate \\2', description: null, categories: ['Away'],
              status: 'CANCELLED', uid: true },
            { name: 'Cup-day.ics', summary: 'Cup day', start: '2024-03-23', end: '2024-03-25', location: null,
              description: 'Final; all day', categories: ['Cup'], status: null, uid: true },
        ]);
        assert.deepEqual(errors, []);
    });
});

test('the view speaks the calendar\'s language', async () => {
    await withPage(publishSite({ events: CLUB, language: 'de', ...MONTH }).url, { waitFor: '.fc-event' },
                   async ({ page, errors }) => {
        assert.equal(await page.locator('.dayloom-legend').getAttribute('aria-label'), 'Kategorien');
        await page.click('.fc-event:has-text("Away match")');
        const view = await page.locator('[role="dialog"]').evaluate((dialog) => ({
            terms: [...dialog.querySelectorAll('dt')].map((dt) => dt.textContent),
            label: dialog.querySelector('.dayloom-details-label').textContent,
            close: dialog.querySelector('.dayloom-details-close').getAttribute('aria-label'),
            add: dialog.querySelector('.dayloom-details-add').textContent,
            when: dialog.querySelector('.dayloom-details-when').textContent,
        }));
        assert.deepEqual({ ...view, when: undefined }, { terms: ['Ort', 'Kategorie'], label: 'abgesagt',
                         close: 'Schließen', add: 'Zu meinem Kalender hinzufügen', when: undefined });
        assert.match(view.when, /^Samstag, 16\. März 2024/);
        assert.deepEqual(errors, []);
    });
});
