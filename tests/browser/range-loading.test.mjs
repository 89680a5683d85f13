// A calendar of many events loads them by the month, from script files beside its page: opened
// from disk and over HTTP it draws what the page that holds its events draws, a repeating event
// in every month its series reaches, and a month whose file is missing leaves the others drawn
// under a line that says so.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage, serveStatic, withBrowser } from './support/browser.mjs';
import { LIST_VIEW, listedEvents } from './support/event-list.mjs';
import { publishSite, tempDir } from './support/site.mjs';

const MONTHS = ['2024-02', '2024-03', '2024-04'];

// title;startdate;starttime;enddate;endtime;color;url;rrule;exdate
const shown = [
    'Team meeting;2024-03-12;10:30;2024-03-12;12:30;#ff0000;https://example.org/meeting',
    'Across the month;2024-03-30;;2024-04-03',
    'Overnight;2024-02-29;22:00;2024-03-01;02:00',
    'Weekly until;2024-02-20;18:00;;;;;FREQ=WEEKLY UNTIL=20240410',
    'Ten Thursdays;2024-02-15;;;;;;FREQ=WEEKLY BYDAY=TH COUNT=10;2024-03-07',
    'Every Monday;2023-01-02;07:00;;;;;FREQ=WEEKLY',
    'Last day;2023-11-30;;;;;;FREQ=MONTHLY BYMONTHDAY=-1 COUNT=8',
    // forms only the browser places: the page keeps them itself
    'Month only;2024-03',
    'Spaced date; 2024-04-09',
    'Caf\u00e9 </script>;2024-04-20;09:00',
];

// Enough events for the calendar to be range-loaded, none of them in 2024.
function filler(count) {
    const lines = [];
    for (let i = 0; i < count; i++) {
        const month = String(1 + (i % 12)).padStart(2, '0');
        const day = String(1 + (i % 28)).padStart(2, '0');
        lines.push(`Filler ${i};${2026 + (i % 5)}-${month}-${day};${i % 2 ? '09:00' : ''}`);
    }
    return lines;
}

function publishCsv(lines) {
    const csv = join(tempDir('dayloom-range-'), 'events.csv');
    writeFileSync(csv, lines.join('\n'));
    return publishSite({ dataSource: '0', localFilePath: csv, csvSeparator: ';',
                         initialDate: `${MONTHS[0]}-01`, extraOptions: LIST_VIEW });
}

// The events of each month in turn, moving on with the toolbar's next button.
async function drawnMonths(page) {
    const months = [];
    for (let i = 0; i < MONTHS.length; i++) {
        if (i > 0) {
            const title = await page.textContent('.fc-toolbar-title');
            await page.click('.fc-next-button');
            await page.waitForFunction((before) => document.querySelector('.fc-toolbar-title').textContent !== before, title);
        }
        // The files of a month arrive after it is drawn empty: the calendar is busy until then.
        await page.waitForSelector('#dayloom1:not([aria-busy])');
        months.push(await listedEvents(page));
    }
    return months;
}

async function monthsOf(browser, url) {
    const { page, errors, requests } = await openPage(browser, url);
    return { months: await drawnMonths(page), errors, requests, page };
}

test('months loaded from their files draw what the page holding every event draws', async () => {
    const inline = publishCsv(shown);
    const ranged = publishCsv([...shown, ...filler(6000)]);
    const files = readdirSync(join(ranged.dir, 'dayloom1-events'));
    assert.ok(files.includes('2024-03.js') && files.includes('2030-12.js'), files.join(' '));
    assert.ok(!existsSync(join(inline.dir, 'dayloom1-events')));
    assert.match(ranged.stdout, /dayloom1-events\/2024-03\.js/);
    await withBrowser(async (browser) => {
        const expected = await monthsOf(browser, inline.url);
        assert.deepEqual(expected.errors, []);
        assert.ok(expected.months.every((month) => month.length > 0));
        assert.ok(expected.months[1].some((e) => e.title === 'Month only'));

        const fromDisk = await monthsOf(browser, ranged.url);
        assert.deepEqual(fromDisk.months, expected.months);
        assert.deepEqual(fromDisk.errors, []);
        // Only the months the list's ranges touch, and the one on either side, each once.
        const loaded = fromDisk.requests.filter((url) => url.includes('/dayloom1-events/'))
            .map((url) => url.replace(/.*\//, '')).sort();
        assert.deepEqual(loaded, ['2024-01.js', '2024-02.js', '2024-03.js', '2024-04.js', '2024-05.js', '2024-06.js']);

        const server = await serveStatic(ranged.dir);
        try {
            const overHttp = await monthsOf(browser, `${server.url}index.html`);
            assert.deepEqual(overHttp.months, expected.months);
            assert.deepEqual(overHttp.errors, []);
        } finally {
            await server.close();
        }
    });
});

test('a month whose file is missing leaves the others drawn and says events are missing', async () => {
    const ranged = publishCsv([...shown, ...filler(6000)]);
    rmSync(join(ranged.dir, 'dayloom1-events', '2024-03.js'));
    // A file that does not call the loader counts as missing too.
    writeFileSync(join(ranged.dir, 'dayloom1-events', '2024-04.js'), 'var nothing = 1;\n');
    await withBrowser(async (browser) => {
        const { page, errors } = await openPage(browser, ranged.url);
        const message = await page.waitForSelector('.dayloom-message');
        await page.waitForSelector('#dayloom1:not([aria-busy])');
        assert.equal(await message.textContent(), 'Some events of this calendar could not be loaded.');
        const titles = (await listedEvents(page)).map((e) => e.title);
        // February's file and the events the page holds itself are drawn.
        assert.ok(titles.includes('Overnight') && titles.includes('Every Monday'), titles.join(', '));
        await page.click('.fc-next-button');
        await page.waitForSelector('#dayloom1:not([aria-busy])');
        const march = (await listedEvents(page)).map((e) => e.title);
        assert.ok(march.includes('Month only') && march.includes('Every Monday'), march.join(', '));
        assert.ok(!march.includes('Team meeting'), march.join(', '));
        assert.equal(await page.locator('.dayloom-message').count(), 1);
        // Asked for again when its month is shown again; nothing else failed.
        const failed = errors.filter((error) => error.startsWith('request failed'));
        assert.ok(failed.length === 2 && failed.every((error) => error.includes('/2024-03.js')),
                  errors.join('\n'));
        assert.ok(errors.every((error) => failed.includes(error) || /Failed to load resource/.test(error)),
                  errors.join('\n'));
    });
});

test('a month no longer written is removed by the next publish, and the report says where they are', () => {
    const csv = join(tempDir('dayloom-range-'), 'events.csv');
    const site = join(tempDir('dayloom-site-'), 'site');
    const settings = { dataSource: '0', localFilePath: csv, csvSeparator: ';' };
    writeFileSync(csv, [...filler(6000), 'Far away;2040-01-15'].join('\n'));
    const first = publishSite(settings, { dir: site });
    assert.ok(existsSync(join(site, 'dayloom1-events', '2040-01.js')));
    assert.match(first.report, /dayloom1: .*6001 events are loaded a month at a time from 62 files in 'dayloom1-events\/' beside index\.html/);
    writeFileSync(csv, filler(6000).join('\n'));
    const second = publishSite(settings, { dir: site });
    assert.match(second.stdout, /removed dayloom1-events\/2040-01\.js/);
    assert.ok(!existsSync(join(site, 'dayloom1-events', '2040-01.js')));
    assert.ok(existsSync(join(site, 'dayloom1-events', '2030-12.js')));
    // Below the threshold the page holds its events again, and the folder goes.
    writeFileSync(csv, filler(10).join('\n'));
    publishSite(settings, { dir: site });
    assert.ok(!existsSync(join(site, 'dayloom1-events')));
});
