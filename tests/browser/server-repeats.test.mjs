// Repeating events read on the web server: a CSV file, a JSON document and a MySQL table, each
// with a good rule and a bad one. The page's PHP passes on only rules the rrule plugin reads
// as the designer's checks do; the bad one shows its event once and the calendar still draws.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents } from './support/event-list.mjs';
import { mariadbAvailable } from './support/mariadb.mjs';
import { startPhpWithMariaDb } from './support/php-mariadb.mjs';
import { phpAvailable } from './support/php-server.mjs';
import { skipWithout } from './support/required.mjs';
import { publishSite } from './support/site.mjs';

const skip = skipWithout(phpAvailable(), 'php') || skipWithout(mariadbAvailable(), 'mariadb-server');
const common = { initialDate: '2027-03-01', extraOptions: LIST_VIEW };

// What every source below holds, drawn in March 2027.
const expected = [
    '2027-03-02 18:00 - 19:30 Training', '2027-03-04 18:00 - 19:30 Training',
    '2027-03-10 all-day Broken',
    '2027-03-11 18:00 - 19:30 Training',
    '2027-03-15 all-day Market', '2027-03-22 all-day Market',
];
const shown = async (page) => (await listedEvents(page)).map((e) => `${e.date} ${e.time} ${e.title}`);

let db, php, root, servers;
before(async () => {
    if (skip) return;
    ({ db, php, root } = servers = await startPhpWithMariaDb(`
        CREATE DATABASE calendar;
        CREATE TABLE calendar.events (name VARCHAR(100), color VARCHAR(20) NULL, url VARCHAR(200) NULL,
          startdate DATE, starttime TIME NULL, enddate DATE NULL, endtime TIME NULL,
          rrule VARCHAR(200) NULL, exdate VARCHAR(200) NULL) CHARACTER SET utf8mb4;
        INSERT INTO calendar.events VALUES
          ('Training', NULL, NULL, '2027-03-02', '18:00:00', NULL, '19:30:00',
           'FREQ=WEEKLY;BYDAY=TU,TH;UNTIL=20270311', '2027-03-09'),
          ('Broken', NULL, NULL, '2027-03-10', NULL, NULL, NULL, 'FREQ=SOMETIMES', NULL),
          ('Market', NULL, NULL, '2027-03-15', NULL, NULL, NULL, 'FREQ=WEEKLY COUNT=3', '2027-03-29');
        CREATE TABLE calendar.plain (name VARCHAR(100), color VARCHAR(20) NULL, url VARCHAR(200) NULL,
          startdate DATE, starttime TIME NULL, enddate DATE NULL, endtime TIME NULL);
        INSERT INTO calendar.plain VALUES ('Once', NULL, NULL, '2027-03-03', NULL, NULL, NULL);
        CREATE USER 'web'@'127.0.0.1' IDENTIFIED BY 'secret';
        GRANT SELECT ON calendar.* TO 'web'@'127.0.0.1';
    `));
});
after(() => servers?.stop());

function publish(name, settings) {
    publishSite({ ...common, ...settings }, { dir: join(root, name) });
    return `${php.url}${name}/`;
}

test('a CSV file on the server repeats its events; a bad rule shows once', { skip }, async () => {
    const url = publish('csv', { dataSource: '1', onlineFilePath: 'events.csv', csvSeparator: ';' });
    writeFileSync(join(root, 'csv', 'events.csv'), [
        // an end time alone: every occurrence ends then
        'Training;2027-03-02;18:00;;19:30;;;FREQ=WEEKLY BYDAY=TU,TH UNTIL=20270311;2027-03-09',
        'Broken;2027-03-10;;;;;;FREQ=SOMETIMES',
        'Market;2027-03-15;;;;;;FREQ=WEEKLY COUNT=3;2027-03-29',
    ].join('\r\n'));
    await withPage(url, {}, async ({ page, errors }) => {
        assert.deepEqual(await shown(page), expected);
        assert.deepEqual(errors, []);
    });
});

test("a JSON document's rrule, exdate and duration pass the check; a bad rule shows once", { skip }, async () => {
    const url = publish('json', { dataSource: '4', onlineFilePath: 'events.json' });
    writeFileSync(join(root, 'json', 'events.json'), JSON.stringify([
        // FullCalendar's own forms: the rule text with its start, and a duration
        { title: 'Training', rrule: 'DTSTART:20270302T180000\nRRULE:FREQ=WEEKLY;BYDAY=TU,TH;UNTIL=20270311',
          duration: '01:30', exdate: ['2027-03-09T18:00:00'] },
        { title: 'Broken', start: '2027-03-10', rrule: 'FREQ=SOMETIMES' },
        // the object form, and parts the plugin would read otherwise are not let through
        { title: 'Market', start: '2027-03-15', rrule: { freq: 'weekly', count: 3 }, exdate: '2027-03-29' },
        { title: 'Hourly', start: '2027-03-20T08:00:00', rrule: 'FREQ=HOURLY;COUNT=3' },
        // rrule.js throws on a position beyond 366, which would blank the calendar
        { title: 'Far', start: '2027-03-21', rrule: 'FREQ=MONTHLY;BYDAY=MO;BYSETPOS=400' },
        // the plugin counts a weekly BYSETPOS from the start, not from the week's first day
        { title: 'Weekdays', start: '2027-03-24', rrule: 'FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1,3' },
        // a yearly BYMONTHDAY is the start's month's (the plugin would take every month's), and
        // a number may have leading zeros
        { title: 'Yearly', start: '2027-02-25', rrule: 'FREQ=YEARLY;BYMONTHDAY=25;INTERVAL=01' },
    ]));
    await withPage(url, {}, async ({ page, errors }) => {
        assert.deepEqual(await shown(page), [...expected.slice(0, 5), '2027-03-20 08:00 Hourly', '2027-03-21 all-day Far',
                                             expected[5], '2027-03-24 all-day Weekdays']);
        assert.deepEqual(errors, []);
    });
});

test('a MySQL table with rrule and exdate columns repeats; one without them is read as before',
     { skip }, async () => {
    const settings = { dataSource: '2', mysqlHost: '127.0.0.1', mysqlUser: 'web', mysqlPassword: 'secret',
                       mysqlDatabase: 'calendar' };
    await withPage(publish('mysql', { ...settings, mysqlTable: 'events' }), {}, async ({ page, errors }) => {
        assert.deepEqual(await shown(page), expected);
        assert.deepEqual(errors, []);
    });
    await withPage(publish('plain', { ...settings, mysqlTable: 'plain' }), {}, async ({ page, errors }) => {
        assert.deepEqual(await shown(page), ['2027-03-03 all-day Once']);
        assert.deepEqual(errors, []);
    });
});
