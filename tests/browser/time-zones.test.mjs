// A calendar in Europe/Berlin seen by visitors in Berlin, New York and Tokyo, in both display
// modes: every source's timed event, all-day event and weekly series (across the change of the
// clocks in New York on 14 March 2027 and in Berlin on 28 March) at the exact clock times the
// page shows; the line that names the zone; and the calendar's file read back by ical.js.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import vm from 'node:vm';

import { serveStatic, withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents } from './support/event-list.mjs';
import { phpAvailable, startPhp } from './support/php-server.mjs';
import { skipWithout } from './support/required.mjs';
import { buildDir, publishSite, tempDir } from './support/site.mjs';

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

const json = [
    { title: 'Match', start: '2027-03-20T14:00:00Z' },  // an instant keeps its moment
    { title: 'Free day', start: '2027-03-21' },
    { title: 'Training', start: '2027-03-06T18:00:00', end: '2027-03-06T19:30:00',
      rrule: 'FREQ=WEEKLY;COUNT=5', exdate: '2027-03-27' },
];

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
];

const noPhp = skipWithout(phpAvailable(), 'php');

async function served(source, site) {
    for (const [name, text] of Object.entries(source.files ?? {})) writeFileSync(join(site.dir, name), text);
    if (source.serve === 'php') {
        const php = await startPhp(site.dir);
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
        test(`${source.name}, times shown in the ${mode}'s zone`, { skip: source.serve === 'php' && noPhp }, async () => {
            const site = publishSite({ ...common, ...source.settings(), timesShownIn: mode });
            const server = await served(source, site);
            try {
                for (const timezoneId of Object.keys(expected[mode])) {
                    await withPage(server.url, { timezoneId, today: '2027-03-05' }, async ({ page, errors }) => {
                        const shown = (await listedEvents(page)).map((e) => `${e.date} ${e.time} ${e.title}`);
                        assert.deepEqual(shown, expected[mode][timezoneId], timezoneId);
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
