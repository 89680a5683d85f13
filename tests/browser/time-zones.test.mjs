// A calendar in Europe/Berlin seen by visitors in Berlin, New York and Tokyo, in both display
// modes: every source's timed event, all-day event and weekly series (across the change of the
// clocks in New York on 14 March 2027 and in Berlin on 28 March) at the exact clock times the
// page shows, the local ones (own events, CSV, Access, iCalendar) as published and the server's
// (feed, CSV, JSON, MySQL) as the page's PHP reads them; the line that names the zone; the
// calendar's file read back by ical.js; and the guide's worked example.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { delimiter, dirname, join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import vm from 'node:vm';

import { serveStatic, withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents } from './support/event-list.mjs';
import { mariadbAvailable, startMariaDb } from './support/mariadb.mjs';
import { privateOdbc } from './support/odbc.mjs';
import { phpAvailable, startPhp } from './support/php-server.mjs';
import { skipWithout } from './support/required.mjs';
import { buildDir, fixturesDir, publishSite, swhostPath, tempDir } from './support/site.mjs';

const ZONE = 'Europe/Berlin';
const common = { timeZone: ZONE, initialDate: '2027-03-01', language: 'en',
                 extraOptions: `${LIST_VIEW}, initialView: 'listYear'` };

// The club's week: a match at 15:00, a free day, training on Saturdays at 18:00 to 19:30 but
// not on 27 March, all on Berlin's clock.
const records = ['Match|2027-03-20|15:00', 'Free day|2027-03-21',
                 'Training|2027-03-06|18:00|2027-03-06|19:30|||FREQ=WEEKLY;COUNT=5|2027-03-27'];

// What each visitor sees: "date time title", as the list draws it.
const berlinClock = ['2027-03-06 18:00 - 19:30 Training', '2027-03-13 18:00 - 19:30 Training',
                     '2027-03-20 15:00 Match', '2027-03-20 18:00 - 19:30 Training',
                     '2027-03-21 all-day Free day', '2027-04-03 18:00 - 19:30 Training'];
const expected = {
    calendar: { 'Europe/Berlin': berlinClock, 'America/New_York': berlinClock, 'Asia/Tokyo': berlinClock },
    visitor: {
        'Europe/Berlin': berlinClock,
        // six hours behind, five between the two changes
        'America/New_York': ['2027-03-06 12:00 - 13:30 Training', '2027-03-13 12:00 - 13:30 Training',
                             '2027-03-20 10:00 Match', '2027-03-20 13:00 - 14:30 Training',
                             '2027-03-21 all-day Free day', '2027-04-03 12:00 - 13:30 Training'],
        // eight hours ahead, seven after Berlin's change
        'Asia/Tokyo': ['2027-03-07 02:00 - 03:30 Training', '2027-03-14 02:00 - 03:30 Training',
                       '2027-03-20 23:00 Match', '2027-03-21 all-day Free day',
                       '2027-03-21 02:00 - 03:30 Training', '2027-04-04 01:00 - 02:30 Training'],
    },
};
// The line under the calendar: none where the clocks agree.
const zoneLine = {
    calendar: { 'Europe/Berlin': null, 'America/New_York': 'Times in Central European Time',
                'Asia/Tokyo': 'Times in Central European Time' },
    visitor: { 'Europe/Berlin': null, 'America/New_York': 'Times in Eastern Time',
               'Asia/Tokyo': 'Times in Japan Standard Time' },
};

// An Access table has no column for exception dates: there the training of 27 March stays.
const training27 = {
    calendar: { 'Europe/Berlin': '2027-03-27 18:00 - 19:30 Training', 'America/New_York': '2027-03-27 18:00 - 19:30 Training',
                'Asia/Tokyo': '2027-03-27 18:00 - 19:30 Training' },
    visitor: { 'Europe/Berlin': '2027-03-27 18:00 - 19:30 Training', 'America/New_York': '2027-03-27 13:00 - 14:30 Training',
               'Asia/Tokyo': '2027-03-28 02:00 - 03:30 Training' },
};
const withTraining27 = (mode, zone) => {
    const list = [...expected[mode][zone]];
    const shown = training27[mode][zone];
    const at = list.findIndex((line) => line.slice(0, 10) > shown.slice(0, 10));
    list.splice(at < 0 ? list.length : at, 0, shown);
    return list;
};

// The same week as an iCalendar file: the match written in New York's zone (09:00 there is
// 15:00 in Berlin), the training in Berlin's.
const ICS = ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//test//EN',
    'BEGIN:VEVENT', 'UID:match@test', 'DTSTAMP:20270101T000000Z', 'SUMMARY:Match',
    'DTSTART;TZID=America/New_York:20270320T100000', 'END:VEVENT',
    'BEGIN:VEVENT', 'UID:day@test', 'DTSTAMP:20270101T000000Z', 'SUMMARY:Free day',
    'DTSTART;VALUE=DATE:20270321', 'END:VEVENT',
    'BEGIN:VEVENT', 'UID:training@test', 'DTSTAMP:20270101T000000Z', 'SUMMARY:Training',
    'DTSTART;TZID=Europe/Berlin:20270306T180000', 'DTEND;TZID=Europe/Berlin:20270306T193000',
    'RRULE:FREQ=WEEKLY;COUNT=5', 'EXDATE;TZID=Europe/Berlin:20270327T180000', 'END:VEVENT',
    'END:VCALENDAR', ''].join('\r\n');

// In a CSV file the rule's parts are separated by blanks, as ";" separates the fields.
const csv = records.map((r) => r.replace('WEEKLY;COUNT', 'WEEKLY COUNT').replaceAll('|', ';')).join('\n') + '\n';

// Times with an offset keep their moments; the training, given as moments too, still repeats
// at 18:00 on Berlin's clock.
const json = [
    { title: 'Match', start: '2027-03-20T14:00:00Z' },
    { title: 'Free day', start: '2027-03-21' },
    { title: 'Training', start: '2027-03-06T17:00:00Z', end: '2027-03-06T19:30:00+01:00',
      rrule: 'FREQ=WEEKLY;COUNT=5', exdate: '2027-03-27T18:00:00+01:00' },
];

// The week as a MySQL table, and as the table "Club Schedule" of tests/fixtures/access/zones.mdb
// (its rule's parts separated by blanks, as ";" separates the row's fields there).
const TABLE_SQL = `
    CREATE DATABASE calendar;
    CREATE TABLE calendar.events (name VARCHAR(100), color VARCHAR(20) NULL, url VARCHAR(200) NULL,
      startdate DATE, starttime TIME NULL, enddate DATE NULL, endtime TIME NULL,
      rrule VARCHAR(200) NULL, exdate VARCHAR(200) NULL) CHARACTER SET utf8mb4;
    INSERT INTO calendar.events VALUES
      ('Match', NULL, NULL, '2027-03-20', '15:00:00', NULL, NULL, NULL, NULL),
      ('Free day', NULL, NULL, '2027-03-21', NULL, NULL, NULL, NULL, NULL),
      ('Training', NULL, NULL, '2027-03-06', '18:00:00', '2027-03-06', '19:30:00', 'FREQ=WEEKLY;COUNT=5', '2027-03-27');
    CREATE USER 'web'@'127.0.0.1' IDENTIFIED BY 'secret';
    GRANT SELECT ON calendar.* TO 'web'@'127.0.0.1';`;
let database;
const tableServer = () => (database ??= startMariaDb().then((db) => {
    db.sql(TABLE_SQL);
    return db;
}));
after(async () => (await database)?.stop());

const csvDir = () => {
    const dir = tempDir('dayloom-zone-csv-');
    writeFileSync(join(dir, 'week.csv'), csv);
    return join(dir, 'week.csv');
};
const icsFile = () => {
    const path = join(tempDir('dayloom-zone-ics-'), 'club.ics');
    writeFileSync(path, ICS);
    return path;
};

// Each source: its settings, and how its page is served ({url, stop}).
const sources = [
    { name: 'its own events', settings: () => ({ events: records }) },
    { name: 'a local CSV file', settings: () => ({ dataSource: 'csv-file', localFilePath: csvDir() }) },
    { name: 'a local iCalendar file', settings: () => ({ dataSource: 'ics-file', localFilePath: icsFile() }) },
    { name: 'an iCalendar feed', serve: 'static', settings: () => ({ dataSource: 'ics-online', onlineFilePath: 'club.ics' }),
      files: { 'club.ics': ICS } },
    { name: 'a CSV file online', serve: 'php', settings: () => ({ dataSource: 'csv-online', onlineFilePath: 'week.csv' }),
      files: { 'week.csv': csv } },
    { name: 'a JSON document online', serve: 'php', settings: () => ({ dataSource: 'json-online', onlineFilePath: 'week.json' }),
      files: { 'week.json': JSON.stringify(json) } },
    { name: 'an Access table', env: privateOdbc, expected: withTraining27,
      settings: () => ({ dataSource: 'access-file', localFilePath: join(fixturesDir(), 'access', 'zones.mdb'),
                         accessTable: 'Club Schedule' }) },
    { name: 'a MySQL table online', serve: 'mysql',
      settings: () => ({ dataSource: 'mysql-online', mysqlHost: '127.0.0.1', mysqlUser: 'web', mysqlPassword: 'secret',
                         mysqlDatabase: 'calendar', mysqlTable: 'events' }) },
];

const noPhp = skipWithout(phpAvailable(), 'php');
const noMySql = noPhp || skipWithout(mariadbAvailable(), 'mariadb-server');

async function served(source, site) {
    for (const [name, text] of Object.entries(source.files ?? {})) writeFileSync(join(site.dir, name), text);
    if (source.serve === 'php' || source.serve === 'mysql') {
        const mysqlPort = source.serve === 'mysql' ? (await tableServer()).port : undefined;
        const php = await startPhp(site.dir, { mysqlPort });
        return { url: php.url, stop: () => php.stop() };
    }
    if (source.serve === 'static') {
        const server = await serveStatic(site.dir);
        return { url: server.url + 'index.html', stop: () => server.close() };
    }
    return { url: site.url, stop: async () => {} };
}

for (const source of sources) {
    for (const mode of ['calendar', 'visitor']) {
        const skip = { php: noPhp, mysql: noMySql }[source.serve];
        test(`${source.name}, times shown in the ${mode}'s zone`, { skip }, async () => {
            const site = publishSite({ ...common, ...source.settings(), timesShownIn: mode }, { env: source.env?.() });
            const server = await served(source, site);
            try {
                for (const timezoneId of Object.keys(expected[mode])) {
                    await withPage(server.url, { timezoneId, today: '2027-03-05' }, async ({ page, errors }) => {
                        const shown = (await listedEvents(page)).map((e) => `${e.date} ${e.time} ${e.title}`);
                        assert.deepEqual(shown, source.expected?.(mode, timezoneId) ?? expected[mode][timezoneId], timezoneId);
                        const line = await page.$eval('.dayloom-time-zone', (e) => e.textContent).catch(() => null);
                        assert.equal(line, zoneLine[mode][timezoneId], timezoneId);
                        assert.deepEqual(errors, []);
                    });
                }
            } finally {
                await server.stop();
            }
        });
    }
}

// Without a zone a moment repeats as that moment, as RFC 5545 repeats a start in UTC: in
// Berlin an hour later on the clock after its change.
test('without a zone, a JSON repeat given as a moment repeats that moment', { skip: noPhp }, async () => {
    const site = publishSite({ dataSource: 'json-online', onlineFilePath: 'week.json', initialDate: '2027-03-01',
                               extraOptions: common.extraOptions });
    const server = await served({ serve: 'php', files: { 'week.json': JSON.stringify([json[2]]) } }, site);
    try {
        for (const [timezoneId, times] of [['Europe/Berlin', ['18:00 - 19:30', '18:00 - 19:30', '18:00 - 19:30', '19:00 - 20:30']],
                                           ['Asia/Tokyo', ['02:00 - 03:30', '02:00 - 03:30', '02:00 - 03:30', '02:00 - 03:30']]]) {
            await withPage(server.url, { timezoneId, today: '2027-03-05' }, async ({ page, errors }) => {
                assert.deepEqual((await listedEvents(page)).map((e) => e.time), times, timezoneId);
                assert.deepEqual(errors, []);
            });
        }
    } finally {
        await server.stop();
    }
});

test('the line names the zone in the calendar\'s language', async () => {
    const site = publishSite({ ...common, events: records, language: 'de' });
    await withPage(site.url, { timezoneId: 'America/New_York', today: '2027-03-05' }, async ({ page, errors }) => {
        assert.equal(await page.$eval('.dayloom-time-zone', (e) => e.textContent),
                     'Zeitzone: Mitteleuropäische Zeit');
        assert.deepEqual(errors, []);
    });
});

test('without a zone the page is as before: floating times, no luxon, no line', async () => {
    const site = publishSite({ events: records, initialDate: '2027-03-01', extraOptions: common.extraOptions });
    const page = readFileSync(site.page, 'utf8');
    assert.ok(!page.includes('luxon') && !page.includes('timeZone'));
    await withPage(site.url, { timezoneId: 'Asia/Tokyo', today: '2027-03-05' }, async ({ page: tab }) => {
        const shown = (await listedEvents(tab)).map((e) => `${e.date} ${e.time} ${e.title}`);
        assert.deepEqual(shown, berlinClock);
        assert.equal(await tab.$('.dayloom-time-zone'), null);
    });
});

// ical.js as the build fetched it for the feeds, a reader independent of libical, which wrote it.
test('the calendar\'s file gives a phone in New York the Berlin club\'s moments (ical.js)', () => {
    const site = publishSite({ ...common, events: records, navigation: 'prev,next today subscribe' });
    const ics = readFileSync(join(site.dir, 'dayloom1.ics'), 'utf8');
    assert.match(ics, /DTSTART;TZID=Europe\/Berlin:20270306T180000/);
    const context = vm.createContext({});
    vm.runInContext(readFileSync(join(buildDir(), 'fullcalendar', 'ical.min.js'), 'utf8'), context);
    const ICAL = context.ICAL;
    const root = new ICAL.Component(ICAL.parse(ics));
    for (const zone of root.getAllSubcomponents('vtimezone')) ICAL.TimezoneService.register(zone);
    const inNewYork = (date) => new Intl.DateTimeFormat('en-CA', {
        timeZone: 'America/New_York', year: 'numeric', month: '2-digit', day: '2-digit',
        hour: '2-digit', minute: '2-digit', hourCycle: 'h23' }).format(date).replace(',', '');
    const starts = {};
    for (const component of root.getAllSubcomponents('vevent')) {
        const event = new ICAL.Event(component);
        const list = starts[event.summary] = [];
        if (!event.isRecurring()) { list.push(event.startDate.isDate ? event.startDate.toString() : inNewYork(event.startDate.toJSDate())); continue; }
        const it = event.iterator();
        for (let next = it.next(); next; next = it.next()) list.push(inNewYork(next.toJSDate()));
    }
    assert.deepEqual(starts, {
        Match: ['2027-03-20 10:00'],
        'Free day': ['2027-03-21'],
        Training: ['2027-03-06 12:00', '2027-03-13 12:00', '2027-03-20 13:00', '2027-04-03 12:00'],
    });
});

// The guide's worked example, each line run by the shell as a designer copies it, with the
// club's calendar file beside the project: the report and the two pages are what the guide
// says they are for a visitor in New York.
test('the guide\'s worked example of a Berlin club does what the guide says', async () => {
    const guide = readFileSync(resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', 'docs', 'guide', 'guide.html'), 'utf8');
    const example = guide.match(/<pre class="example-time-zones">([\s\S]*?)<\/pre>/);
    assert.ok(example, 'the guide shows the commands of its example');
    const dir = tempDir('dayloom-guide-zones-');
    writeFileSync(join(dir, 'matches.ics'), ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//club//EN',
        'BEGIN:VEVENT', 'UID:match@club', 'DTSTAMP:20270101T000000Z', 'SUMMARY:Match',
        'DTSTART;TZID=Europe/Berlin:20270320T150000', 'DTEND;TZID=Europe/Berlin:20270320T170000', 'END:VEVENT',
        'END:VCALENDAR', ''].join('\r\n'));
    const env = { ...process.env, PATH: `${dirname(swhostPath())}${delimiter}${process.env.PATH}`, DAYLOOM_TODAY: '2027-03-05' };
    let report = '';
    for (const line of example[1].replace(/&amp;/g, '&').split('\n')) {
        const run = spawnSync('sh', ['-c', line], { cwd: dir, env, encoding: 'utf8', timeout: 60_000 });
        assert.equal(run.status, 0, `${line}\n${run.stderr}`);
        if (line.startsWith('swhost check')) report = run.stderr;
    }
    assert.match(report, /^calendar dayloom1 on page 'Training' .*, times in Europe\/Berlin, shown on its clock$/m);
    assert.match(report, /^calendar dayloom2 on page 'Matches' .*, times in Europe\/Berlin, shown on each visitor's own clock$/m);
    const pages = [
        ['index.html', ['2027-03-06 18:00 Training', '2027-03-13 18:00 Training', '2027-03-20 18:00 Training',
                        '2027-03-27 18:00 Training', '2027-04-03 18:00 Training', '2027-04-10 18:00 Training'],
         'Times in Central European Time'],
        ['matches.html', ['2027-03-20 10:00 Match'], 'Times in Eastern Time'],
    ];
    for (const [file, events, line] of pages) {
        await withPage(pathToFileURL(join(dir, 'site', file)).href, { timezoneId: 'America/New_York', today: '2027-03-05' },
                       async ({ page, errors }) => {
            await page.waitForSelector('.fc-daygrid-event');
            // The month's events by day as the cells draw them ("6p Training"), the hour
            // written out ("18:00").
            const shown = await page.$$eval('.fc-daygrid-day[data-date] .fc-daygrid-event', (links) => links.map((link) =>
                `${link.closest('[data-date]').getAttribute('data-date')} ${link.querySelector('.fc-event-time').textContent} ` +
                `${link.querySelector('.fc-event-title').textContent}`));
            const hour = (time) => { const [, h, half] = /^(\d+)(a|p)$/.exec(time); return `${String(+h % 12 + (half === 'p' ? 12 : 0)).padStart(2, '0')}:00`; };
            assert.deepEqual(shown.map((e) => e.replace(/ (\d+[ap]) /, (_, t) => ` ${hour(t)} `)), events, file);
            assert.equal(await page.$eval('.dayloom-time-zone', (e) => e.textContent), line, file);
            assert.deepEqual(errors, [], file);
        });
    }
});
