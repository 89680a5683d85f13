// A MySQL table read on the web server for the page, against a private MariaDB server.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents } from './support/event-list.mjs';
import { mariadbAvailable } from './support/mariadb.mjs';
import { startPhpWithMariaDb } from './support/php-mariadb.mjs';
import { phpAvailable } from './support/php-server.mjs';
import { skipWithout } from './support/required.mjs';
import { askEvents } from './support/server-answer.mjs';
import { publishSite } from './support/site.mjs';

const skip = skipWithout(phpAvailable(), 'php') || skipWithout(mariadbAvailable(), 'mariadb-server');

// Names and texts that are hard to write into PHP literals and SQL, as the designer types them.
const hostile = {
    database: 'd\'b"$\\x',
    table: 't\'a"b$c\\`x',
    user: 'o\'ha"ra$\\',
    password: 'p\'w"$x\\{$y}',
    title: 'Back\\slash "$x" {$y} it\'s',
    filter: 'name = \'Back\\\\slash "$x" {$y} it\'\'s\'',
};

const sqlName = (name) => '`' + name.replaceAll('`', '``') + '`';
const sqlText = (text) => "'" + text.replaceAll('\\', '\\\\').replaceAll("'", "''") + "'";

const columns = `(name VARCHAR(100), color VARCHAR(20) NULL, url VARCHAR(200) NULL, startdate DATE,
                  starttime TIME NULL, enddate DATE NULL, endtime TIME NULL) CHARACTER SET utf8mb4`;

let db, php, root, servers;
before(async () => {
    if (skip) return;
    ({ db, php, root } = servers = await startPhpWithMariaDb(`
        CREATE DATABASE calendar;
        CREATE TABLE calendar.events ${columns};
        INSERT INTO calendar.events VALUES
          ('Party', '#ff0000', 'https://example.org/party?a=1&b=2', '2024-03-12', '10:00:00', '2024-03-12', '11:30:00'),
          ('Trip', NULL, NULL, '2024-03-14', NULL, '2024-03-16', NULL),
          ('</script><b>bold</b> \u{1F600}', '', '', '2024-03-18', '09:00:00', NULL, NULL),
          ('Script link', NULL, 'javascript:alert(1)', '2024-03-20', NULL, NULL, NULL),
          (NULL, NULL, NULL, '2024-03-22', NULL, NULL, NULL),
          ('Late', NULL, NULL, '2024-03-24', '15:30:00', NULL, '17:15:00');
        CREATE USER 'web'@'127.0.0.1' IDENTIFIED BY 'secret';
        GRANT SELECT ON calendar.* TO 'web'@'127.0.0.1';
        CREATE DATABASE ${sqlName(hostile.database)};
        CREATE TABLE ${sqlName(hostile.database)}.${sqlName(hostile.table)} ${columns};
        INSERT INTO ${sqlName(hostile.database)}.${sqlName(hostile.table)} VALUES
          (${sqlText(hostile.title)}, NULL, NULL, '2024-03-05', NULL, NULL, NULL),
          ('Not chosen', NULL, NULL, '2024-03-06', NULL, NULL, NULL);
        CREATE USER ${sqlText(hostile.user)}@'127.0.0.1' IDENTIFIED BY ${sqlText(hostile.password)};
        GRANT SELECT ON *.* TO ${sqlText(hostile.user)}@'127.0.0.1';
    `));
});
after(() => servers?.stop());

// Publishes a calendar on the table into its own folder of the served root; returns its URL.
function publishTable(name, settings) {
    publishSite({ dataSource: '2', mysqlHost: '127.0.0.1', mysqlUser: 'web', mysqlPassword: 'secret',
                  mysqlDatabase: 'calendar', mysqlTable: 'events', initialDate: '2024-03-01',
                  extraOptions: LIST_VIEW, ...settings },
                { dir: join(root, name) });
    return `${php.url}${name}/`;
}

test('the rows of the table are the events, with their times, colours and links', { skip }, async () => {
    await withPage(publishTable('plain', {}), {}, async ({ page, errors }) => {
        assert.deepEqual(await listedEvents(page), [
            { date: '2024-03-12', time: '10:00 - 11:30', title: 'Party', href: 'https://example.org/party?a=1&b=2',
              color: 'rgb(255, 0, 0)' },
            // NULL and empty colours and links are left out, not shown as "null"
            { date: '2024-03-14', time: 'all-day', title: 'Trip', href: null, color: '' },
            { date: '2024-03-15', time: 'all-day', title: 'Trip', href: null, color: '' },
            { date: '2024-03-18', time: '09:00', title: '</script><b>bold</b> \u{1F600}', href: null, color: '' },
            { date: '2024-03-20', time: 'all-day', title: 'Script link', href: null, color: '' },
            { date: '2024-03-22', time: 'all-day', title: '', href: null, color: '' },
            // An end time without an end date ends on the day the event starts.
            { date: '2024-03-24', time: '15:30 - 17:15', title: 'Late', href: null, color: '' },
        ]);
        assert.deepEqual(errors, []);
    });
});

test('the filter chooses the rows', { skip }, async () => {
    await withPage(publishTable('filtered', { mysqlFilter: "color = '#ff0000' OR starttime IS NOT NULL" }), {},
                   async ({ page }) => {
        assert.deepEqual([...new Set((await listedEvents(page)).map((e) => e.title))],
                         ['Party', '</script><b>bold</b> \u{1F600}', 'Late']);
    });
});

test('quotes, backslashes, "$" and backticks in the settings reach the server as typed', { skip }, async () => {
    const url = publishTable('hostile', { mysqlDatabase: hostile.database, mysqlTable: hostile.table,
                                          mysqlUser: hostile.user, mysqlPassword: hostile.password,
                                          mysqlFilter: hostile.filter });
    await withPage(url, {}, async ({ page, errors }) => {
        assert.deepEqual((await listedEvents(page)).map((e) => e.title), [hostile.title]);
        assert.deepEqual(errors, []);
    });
    const query = "SELECT *, name, color, url, IF(starttime IS NULL, startdate, CONCAT(startdate, 'T', starttime)) " +
                  "AS start, IF(enddate IS NULL, IF(endtime IS NULL, '', CONCAT(startdate, 'T', endtime)), " +
                  "IF(endtime IS NULL, enddate, CONCAT(enddate, 'T', endtime))) " +
                  `AS end FROM ${sqlName(hostile.table)} WHERE ${hostile.filter}`;
    // The visitor's range: the filter as typed, the dates as parameters of a prepared query.
    const ranged = `${query.replace(' WHERE ', ' WHERE (')}) AND (startdate <= ? AND (startdate >= ? OR enddate >= ?))`;
    assert.ok(db.generalLog().includes(`Prepare\t${ranged}\n`), 'the range\'s query in the server log is the one typed');
    assert.deepEqual((await askEvents(url)).events.map((e) => e.title), [hostile.title]);
    assert.ok(db.generalLog().includes(`Query\t${query}\n`), 'the query of every event in the server log is the one typed');
});

// MySQL's own text goes to the web server's log; the visitor reads the calendar's message above
// a calendar without events, and the rest of the page is there. The text may hold what the
// designer typed, such as a table name with markup in it.
for (const [what, settings, logged] of [
    ['a wrong password', { mysqlPassword: 'wrong' }, "Access denied for user 'web'@'127.0.0.1' (using password: YES)"],
    ['an unknown table', { mysqlTable: 'missing' }, "Table 'calendar.missing' doesn't exist"],
    ['an unknown database', { mysqlDatabase: 'nothing' }, "Access denied for user 'web'@'127.0.0.1' to database 'nothing'"],
    ['a table name that holds markup', { mysqlTable: '</script><script>window.injected = 1</script>' },
     "Table 'calendar.</script><script>window.injected = 1</script>' doesn't exist"],
    ['a filter that is no SQL', { mysqlFilter: "name = 'x" },
     "You have an error in your SQL syntax; check the manual that corresponds to your " +
     "MariaDB server version for the right syntax to use near ''x' at line 1"],
]) {
    test(`${what} shows the calendar's message, and the server's to the log only`, { skip }, async () => {
        const url = publishTable(what.replaceAll(' ', '-'), settings);
        for (const answer of [await askEvents(url), await askEvents(url, { start: '2024-02-26', end: '2024-04-08' })]) {
            assert.equal(answer.status, 200);
            assert.deepEqual([answer.events, answer.message], [[], 'SQL QUERY ERROR'], answer.text);
            assert.doesNotMatch(answer.text, /Fatal error|Stack trace|mysqli_sql_exception|Warning|Notice/);
            assert.ok(!answer.text.includes(logged), 'the answer does not hold the server\'s text');
        }
        assert.ok(php.output().includes(`dayloom: MySQL: ${logged}`), php.output());
        await withPage(url, {}, async ({ page, errors }) => {
            await page.waitForSelector('.dayloom-message');
            assert.equal(await page.textContent('.dayloom-message'), 'SQL QUERY ERROR');
            assert.ok(await page.$('.fc'), 'the calendar is drawn, without events');
            assert.equal(await page.$('.fc-list-event, .fc-daygrid-event'), null);
            assert.equal(await page.evaluate(() => window.injected), undefined);
            assert.deepEqual(errors, []);
        });
    });
}
