// Repeating events drawn by FullCalendar's rrule plugin: the dates the page shows are the
// dates libical expands for the same rule; a bad rule shows its event once and stops nothing.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage, withBrowser, withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents } from './support/event-list.mjs';
import { buildDir, publishSite, tempDir } from './support/site.mjs';

const MONTH = { from: '2027-03-01', to: '2027-04-01' };
const common = { initialDate: MONTH.from, extraOptions: LIST_VIEW };

// libical's expansion (tests/tools/expand_rule): ["2027-03-09 18:00", ...].
function libicalStarts(rule, start, exdate = '') {
    const program = process.env.DAYLOOM_EXPAND_RULE || join(buildDir(), 'tests', 'expand_rule');
    const result = spawnSync(program, [rule, start, MONTH.from, MONTH.to, exdate], { encoding: 'utf8' });
    if (result.status !== 0) throw new Error(`expand_rule ${rule}: ${result.stderr}${result.error ?? ''}`);
    return result.stdout.split('\n').filter(Boolean);
}

// title|startdate|starttime|enddate|endtime|color|url|rrule|exdate
const record = (c) => [c.title, c.date, c.time ?? '', '', '', '', '', c.rule, c.exdate ?? ''].join('|');

const rules = [
    { title: 'Weekly three times', rule: 'FREQ=WEEKLY;COUNT=3', date: '2027-03-02', time: '18:00' },
    // the whole UNTIL day counts, also for an event in its evening
    { title: 'Weekly until', rule: 'FREQ=WEEKLY;UNTIL=20270317', date: '2027-03-03', time: '19:00' },
    { title: 'Mon Wed Fri', rule: 'FREQ=WEEKLY;BYDAY=MO,WE,FR', date: '2027-03-01' },
    { title: 'Second Tuesday', rule: 'FREQ=MONTHLY;BYDAY=2TU', date: '2027-01-12', time: '20:00' },
    { title: 'Last Friday', rule: 'monthly on last fr', date: '2027-02-01' },
    { title: 'Birthday', rule: 'FREQ=YEARLY', date: '2025-03-15' },
    { title: 'Fortnightly', rule: 'FREQ=WEEKLY INTERVAL=2 BYDAY=TH', date: '2027-02-25', time: '07:30' },
    { title: 'Daily but two', rule: 'FREQ=DAILY;COUNT=10', date: '2027-03-20', time: '10:00',
      exdate: '2027-03-22,2027-03-25' },
    { title: 'Month end', rule: 'FREQ=MONTHLY;BYMONTHDAY=-1', date: '2027-01-31' },
];

test('each rule shows on the dates libical expands for it, and a bad rule shows once', async () => {
    const bad = 'Bad Rule|2027-03-10|12:00||||| FREQ=SOMETIMES';
    const site = publishSite({ events: [...rules.map(record), bad], ...common });
    assert.ok(readdirSync(join(site.dir, 'scripts')).includes('fullcalendar-rrule.min.js'));
    await withPage(site.url, {}, async ({ page, errors }) => {
        const listed = await listedEvents(page);
        for (const c of rules) {
            const shown = listed.filter((e) => e.title === c.title)
                .map((e) => (e.time === 'all-day' ? e.date : `${e.date} ${e.time}`));
            const expected = libicalStarts(c.rule, c.time ? `${c.date}T${c.time}` : c.date, c.exdate);
            assert.ok(expected.length > 0, `${c.title}: libical gives no date in the month`);
            assert.deepEqual(shown, expected, `${c.title} (${c.rule})`);
        }
        assert.deepEqual(listed.filter((e) => e.title === 'Bad Rule').map((e) => e.date), ['2027-03-10']);
        assert.deepEqual(errors, []);
    });
});

test('start and end of the first occurrence give every occurrence its length', async () => {
    const events = ['Lesson|2027-03-04|10:00|2027-03-04|11:30||./lesson.html|FREQ=WEEKLY;COUNT=2',
                    'Camp|2027-03-05||2027-03-07||||FREQ=WEEKLY;COUNT=2',
                    // an end time alone ends on the start's day
                    'Evening|2027-03-01|19:00||20:15|||FREQ=WEEKLY;COUNT=2'];
    const site = publishSite({ events, ...common });
    await withPage(site.url, {}, async ({ page, errors }) => {
        assert.deepEqual(await listedEvents(page), [
            { date: '2027-03-01', time: '19:00 - 20:15', title: 'Evening', href: null, color: '' },
            { date: '2027-03-04', time: '10:00 - 11:30', title: 'Lesson', href: './lesson.html', color: '' },
            { date: '2027-03-05', time: 'all-day', title: 'Camp', href: null, color: '' },
            { date: '2027-03-06', time: 'all-day', title: 'Camp', href: null, color: '' },
            { date: '2027-03-08', time: '19:00 - 20:15', title: 'Evening', href: null, color: '' },
            { date: '2027-03-11', time: '10:00 - 11:30', title: 'Lesson', href: './lesson.html', color: '' },
            { date: '2027-03-12', time: 'all-day', title: 'Camp', href: null, color: '' },
            { date: '2027-03-13', time: 'all-day', title: 'Camp', href: null, color: '' },
        ]);
        assert.deepEqual(errors, []);
    });
});

// Berlin changes to summer time on 28 March 2027, New York on 14 March.
for (const timezoneId of ['Europe/Berlin', 'America/New_York']) {
    test(`a weekly 18:00 event stays at 18:00 across the clock change in ${timezoneId}`, async () => {
        const site = publishSite({ events: ['Choir|2027-03-06|18:00|||||FREQ=WEEKLY;COUNT=5|2027-03-20'],
                                   ...common, initialDate: '2027-03-01',
                                   extraOptions: LIST_VIEW.replace('listMonth', 'listYear') });
        await withBrowser(async (browser) => {
            const context = await browser.newContext({ timezoneId });
            const page = await context.newPage();
            const errors = [];
            page.on('pageerror', (error) => errors.push(error.message));
            await page.goto(site.url);
            const listed = await listedEvents(page);
            assert.deepEqual(listed.map((e) => `${e.date} ${e.time}`),
                             ['2027-03-06 18:00', '2027-03-13 18:00', '2027-03-27 18:00', '2027-04-03 18:00']);
            assert.equal(await page.evaluate(() => Intl.DateTimeFormat().resolvedOptions().timeZone), timezoneId);
            assert.deepEqual(errors, []);
        });
    });
}

test('a local CSV file repeats its events, its rule written with blanks between the parts', async () => {
    const csv = join(tempDir('dayloom-csv-'), 'events.csv');
    writeFileSync(csv, [
        'Training;2027-03-02;18:00;;;;;FREQ=WEEKLY BYDAY=TU,TH UNTIL=20270311;2027-03-04',
        'Broken;2027-03-15;;;;;;FREQ=WEEKLY BYDAY=XX',
        'Plain;2027-03-20',
    ].join('\r\n'));
    const site = publishSite({ dataSource: '0', localFilePath: csv, csvSeparator: ';', ...common });
    await withPage(site.url, {}, async ({ page, errors }) => {
        assert.deepEqual((await listedEvents(page)).map((e) => `${e.date} ${e.title}`), [
            '2027-03-02 Training', '2027-03-09 Training', '2027-03-11 Training',
            '2027-03-15 Broken', '2027-03-20 Plain']);
        assert.deepEqual(errors, []);
    });
});

test('a page without repeating events loads no rrule script', async () => {
    const site = publishSite({ events: ['Once|2027-03-02'], ...common });
    assert.deepEqual(readdirSync(join(site.dir, 'scripts')), ['fullcalendar.min.js']);
    await withBrowser(async (browser) => {
        const { page, requests } = await openPage(browser, site.url, {});
        assert.deepEqual((await listedEvents(page)).map((e) => e.title), ['Once']);
        assert.ok(!requests.some((url) => url.includes('rrule')), requests.join('\n'));
    });
});
