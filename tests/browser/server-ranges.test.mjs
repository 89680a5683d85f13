// Calendars read on the web server answer the range the visitor looks at: a CSV file, a JSON
// document and a MySQL table of the same events, series among them, behind nginx and php-fpm.
// What FullCalendar draws from the range answers is what it draws from the whole calendar; a
// start or end that is not one of FullCalendar's dates asks for the whole calendar, and none of
// it reaches SQL or a path.
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { withBrowser } from './support/browser.mjs';
import { LIST_VIEW, listedEvents } from './support/event-list.mjs';
import { mariadbAvailable } from './support/mariadb.mjs';
import { startPhpWithMariaDb } from './support/php-mariadb.mjs';
import { phpAvailable } from './support/php-server.mjs';
import { skipWithout } from './support/required.mjs';
import { askEvents } from './support/server-answer.mjs';
import { publishSite } from './support/site.mjs';

const skip = skipWithout(phpAvailable(), 'nginx and php-fpm') || skipWithout(mariadbAvailable(), 'mariadb-server');

// [title, start date, start time, end date, end time, rule, exception dates]
const events = [
    ['January', '2024-01-10', '', '', '', '', ''],
    ['Into March', '2024-02-27', '', '2024-03-03', '', '', ''],
    ['Winter to spring', '2023-12-01', '', '2024-05-01', '', '', ''],
    ['Party', '2024-03-12', '10:00:00', '2024-03-12', '11:30:00', '', ''],
    ['Last day shown', '2024-04-06', '', '', '', '', ''],
    ['June', '2024-06-01', '', '', '', '', ''],
    ['Tuesdays since 2020', '2020-01-07', '18:00:00', '', '19:00:00', 'FREQ=WEEKLY;BYDAY=TU', '2024-03-19'],
    ['Ended series', '2023-01-02', '', '', '', 'FREQ=WEEKLY;UNTIL=20230301', ''],
    ['Four months', '2024-01-03', '', '', '', 'FREQ=MONTHLY;COUNT=4', ''],
    ['Until mid March', '2024-02-01', '', '', '', 'FREQ=WEEKLY;UNTIL=20240310', ''],
    ['Long weekly', '2024-02-28', '', '2024-03-02', '', 'FREQ=WEEKLY;UNTIL=20240228', ''],
];
const titlesOf = (list) => [...new Set(list.map((e) => e.title))].sort();
// The list-month views whose ranges FullCalendar asks for: February to April 2024.
const MONTHS = 3;

const sql = (text) => (text === '' ? 'NULL' : `'${text}'`);
let php, db, root, servers;
before(async () => {
    if (skip) return;
    ({ db, php, root } = servers = await startPhpWithMariaDb(`
        CREATE DATABASE calendar;
        CREATE TABLE calendar.events (name VARCHAR(100), color VARCHAR(20) NULL, url VARCHAR(200) NULL,
          startdate DATE, starttime TIME NULL, enddate DATE NULL, endtime TIME NULL,
          rrule VARCHAR(200) NULL, exdate VARCHAR(200) NULL, INDEX (startdate, enddate)) CHARACTER SET utf8mb4;
        INSERT INTO calendar.events VALUES ${events.map(([title, sd, st, ed, et, rule, ex]) =>
            `('${title}', NULL, NULL, ${sql(sd)}, ${sql(st)}, ${sql(ed)}, ${sql(et)}, ${sql(rule)}, ${sql(ex)})`).join(', ')};
        CREATE TABLE calendar.plain (name VARCHAR(100), color VARCHAR(20) NULL, url VARCHAR(200) NULL,
          startdate DATE, starttime TIME NULL, enddate DATE NULL, endtime TIME NULL) CHARACTER SET utf8mb4;
        INSERT INTO calendar.plain SELECT name, color, url, startdate, starttime, enddate, endtime
          FROM calendar.events WHERE rrule IS NULL;
        CREATE USER 'web'@'127.0.0.1' IDENTIFIED BY 'secret';
        GRANT SELECT ON calendar.* TO 'web'@'127.0.0.1';
    `));
});
after(() => servers?.stop());

function publish(name, settings) {
    publishSite({ initialDate: '2024-02-01', extraOptions: LIST_VIEW, ...settings }, { dir: join(root, name) });
    return `${php.url}${name}/`;
}

// Each source of the same events: its page's address.
function sources() {
    const csv = publish('csv', { dataSource: '1', onlineFilePath: 'events.csv', csvSeparator: ';' });
    writeFileSync(join(root, 'csv', 'events.csv'), events.map(([title, sd, st, ed, et, rule, ex]) =>
        [title, sd, st, ed, et, '', '', rule.replaceAll(';', ' '), ex].join(';') + '\n').join(''));
    const json = publish('json', { dataSource: '4', onlineFilePath: 'events.json' });
    writeFileSync(join(root, 'json', 'events.json'), JSON.stringify(events.map(([title, sd, st, ed, et, rule, ex]) => ({
        title, start: st ? `${sd}T${st}` : sd, ...(ed || et ? { end: `${ed || sd}${et ? `T${et}` : ''}` } : {}),
        ...(rule ? { rrule: rule } : {}), ...(ex ? { exdate: ex } : {}) }))));
    const mysql = publish('mysql', { dataSource: '2', mysqlHost: '127.0.0.1', mysqlUser: 'web',
                                     mysqlPassword: 'secret', mysqlDatabase: 'calendar', mysqlTable: 'events' });
    const plain = publish('plain', { dataSource: '2', mysqlHost: '127.0.0.1', mysqlUser: 'web',
                                     mysqlPassword: 'secret', mysqlDatabase: 'calendar', mysqlTable: 'plain' });
    return { csv, json, mysql, plain };
}

// What the visitor sees in each month from February on, and what the calendar asked for. With
// whole, every request of the answer file is sent without its range: the calendar as a page
// that holds all its events draws it.
async function monthsSeen(browser, url, { whole = false, timezoneId } = {}) {
    const context = await browser.newContext(timezoneId ? { timezoneId } : {});
    const page = await context.newPage();
    const errors = [], asked = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.route('**/events.php?*', (route) => {
        asked.push(new URL(route.request().url()).search);
        const address = new URL(route.request().url());
        if (whole) address.search = '';
        return route.continue({ url: address.href });
    });
    await page.goto(url);
    const months = [];
    for (let month = 0; month < MONTHS; ++month) {
        if (month) await page.click('.fc-next-button');
        months.push((await listedEvents(page)).map((e) => `${e.date} ${e.time} ${e.title}`));
    }
    const line = await page.$eval('body', (b) => b.querySelector('.dayloom-message')?.textContent ?? null);
    await context.close();
    return { months, errors, asked, line };
}

test('every source draws from its range answers what it draws from the whole calendar, series included',
     { skip, timeout: 120_000 }, async () => {
    const urls = sources();
    await withBrowser(async (browser) => {
        let drawn = null;
        for (const [source, url] of Object.entries(urls)) {
            const ranged = await monthsSeen(browser, url);
            const whole = await monthsSeen(browser, url, { whole: true });
            assert.equal(ranged.asked.length, MONTHS, `${source}: one answer per month shown`);
            assert.match(ranged.asked[0], /^\?start=2024-02-01.*&end=2024-03-01/, `${source}: ${ranged.asked[0]}`);
            assert.deepEqual(ranged.months, whole.months, source);
            assert.deepEqual([ranged.errors, ranged.line], [[], null], source);
            if (source === 'plain') continue;
            // Every source holds the same events: it draws the same.
            if (drawn) assert.deepEqual(ranged.months, drawn, source);
            drawn = ranged.months;
        }
        // A visitor far east or west of UTC asks for ranges with offsets of up to 14 hours.
        for (const timezoneId of ['Pacific/Kiritimati', 'Pacific/Pago_Pago']) {
            const ranged = await monthsSeen(browser, urls.json, { timezoneId });
            const whole = await monthsSeen(browser, urls.json, { whole: true, timezoneId });
            assert.deepEqual(ranged.months, whole.months, timezoneId);
            assert.match(ranged.asked[0], /^\?start=2024-02-01T00%3A00%3A00(%2B14|-11)%3A00&/, timezoneId);
        }
        const seen = drawn.flat().join('\n');
        for (const title of ['Tuesdays since 2020', 'Four months', 'Until mid March', 'Into March', 'Winter to spring'])
            assert.match(seen, new RegExp(title), 'the test draws what it is about');
    });
    // The answer of March has what shows in March (a day either side) and nothing else.
    for (const [source, url] of Object.entries(urls)) {
        const march = await askEvents(url, { start: '2024-03-01', end: '2024-04-01' });
        const expected = source === 'plain'
            ? ['Into March', 'Party', 'Winter to spring']
            : ['Four months', 'Into March', 'Long weekly', 'Party', 'Tuesdays since 2020', 'Until mid March',
               'Winter to spring'];
        assert.deepEqual([titlesOf(march.events), march.message], [expected, null], `${source}: ${march.text}`);
    }
});

// FullCalendar's own forms of a range's edges; each asks for the same days.
const rangeForms = [
    ['2024-03-01', '2024-04-01'],
    ['2024-03-01T00:00:00', '2024-04-01T00:00:00'],
    ['2024-03-01T00:00:00Z', '2024-04-01T00:00:00Z'],
    ['2024-03-01T00:00:00+01:00', '2024-04-01T00:00:00+02:00'],
    ['2024-03-01T00:00:00.000-05:00', '2024-04-01T00:00:00.000-04:00'],
    ['2024-03-01T00:00:00+0100', '2024-04-01T00:00:00+0200'],
];
// Anything else asks for the whole calendar, as a page without ranges does.
const hostileQueries = [
    'start[]=2024-03-01&end[]=2024-04-01',
    'start[a]=2024-03-01&end=2024-04-01',
    `start=${'9'.repeat(4000)}&end=2024-04-01`,
    "start=2024-03-01'%20OR%201=1%20--%20&end=2024-04-01",
    'start=2024-03-01&end=2024-04-01%27);%20DROP%20TABLE%20events;%20--',
    'start=../../../../etc/passwd&end=2024-04-01',
    'start=2024-03-01%00&end=2024-04-01',
    'start=2024-03-01%0A&end=2024-04-01',
    'start=2024-02-30&end=2024-04-01',
    'start=2024-13-01&end=2024-14-01',
    'start=2024-03-01T25:00:00&end=2024-04-01',
    'start=2024-03-01T00:00:00%2B25:00&end=2024-04-01',
    'start=20240301&end=20240401',
    'start=1709251200&end=1711929600',
    'start=01/03/2024&end=01/04/2024',
    'start=+2024-03-01&end=2024-04-01',
    'start=2024-03-01',
    'end=2024-04-01',
    'start=2024-04-01&end=2024-03-01',
    'start=&end=',
    'start=2024-03-01&start=x&end=2024-04-01&end=y',
];

test('a range is read in FullCalendar\'s forms only; anything else is the whole calendar, and none of it reaches SQL',
     { skip, timeout: 120_000 }, async () => {
    const urls = sources();
    for (const [source, url] of Object.entries(urls)) {
        const whole = await askEvents(url);
        assert.equal(whole.status, 200, source);
        const march = await askEvents(url, { start: '2024-03-01', end: '2024-04-01' });
        assert.ok(march.events.length < whole.events.length, `${source}: a range answers less than the whole`);
        for (const [start, end] of rangeForms) {
            const answer = await askEvents(url, { start, end });
            assert.deepEqual(answer.events, march.events, `${source}: ${start} ${end}`);
        }
        for (const query of hostileQueries) {
            const answer = await askEvents(url, { query });
            assert.equal(answer.status, 200, `${source}: ${query.slice(0, 80)}`);
            assert.match(answer.type, /^application\/json/);
            assert.deepEqual([answer.events, answer.message], [whole.events, null], `${source}: ${query.slice(0, 80)}`);
        }
    }
    const log = db.generalLog();
    for (const text of ['OR 1=1', 'DROP TABLE', 'passwd', '9999999999', '1709251200'])
        assert.ok(!log.includes(text), `the request's "${text}" reached the database`);
    // The range reached it as the parameters of a prepared query.
    assert.match(log, /Prepare\t.* WHERE \(startdate <= \? AND \(startdate >= \? OR enddate >= \? OR \(rrule IS NOT NULL/);
    assert.match(log, /Execute\t.* WHERE \(startdate <= '2024-04-02' AND \(startdate >= '2024-02-29' OR enddate >= '2024-02-29'/);
});

test('FullCalendar\'s own repeats in a JSON document are in every range they may reach', { skip }, async () => {
    const url = publish('json-recurring', { dataSource: '4', onlineFilePath: 'events.json' });
    writeFileSync(join(root, 'json-recurring', 'events.json'), JSON.stringify([
        { title: 'Mondays since 2020', daysOfWeek: [1], startRecur: '2020-01-01' },
        { title: 'Mondays until 2021', daysOfWeek: [1], startTime: '18:00', endRecur: '2021-01-01' },
        { title: 'June', start: '2024-06-01' },
    ]));
    const march = await askEvents(url, { start: '2024-03-01', end: '2024-04-01' });
    assert.deepEqual(titlesOf(march.events), ['Mondays since 2020', 'Mondays until 2021'], march.text);
});

// The answer file not uploaded, one that answers no JSON, and an answer cut short: the visitor
// reads the line above a calendar, never a calendar short of events in silence.
test('an answer that is missing, no JSON or cut shows the line', { skip, timeout: 60_000 }, async () => {
    const url = publish('answer-faults', { dataSource: '1', onlineFilePath: 'events.csv', csvSeparator: ';' });
    writeFileSync(join(root, 'answer-faults', 'events.csv'), 'Party;2024-02-12\n');
    const answer = join(root, 'answer-faults', 'dayloom1-events', 'events.php');
    for (const [what, make] of [
        ['missing', () => rmSync(answer)],
        ['no JSON', () => writeFileSync(answer, '<p>Not found</p>')],
        ['cut', () => writeFileSync(answer, '<?php echo \'{"events":[{"title":"Party","start":"2024-02-12"},\';')],
    ]) {
        make();
        await withBrowser(async (browser) => {
            const seen = await monthsSeen(browser, url);
            assert.deepEqual(seen.months[0], [], what);
            assert.equal(seen.line, 'Some events of this calendar could not be loaded.', what);
        });
    }
});
