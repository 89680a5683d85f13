// Server pages on a small host (nginx and php-fpm with Debian's defaults) when things go
// wrong: sources just over the reading budget, a database that stops answering, a file
// rewritten while it is read, an answer that PHP ends halfway. The visitor always gets a
// calendar that says what is missing; never a blank one, never one short of events in silence.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents } from './support/event-list.mjs';
import { mariadbAvailable } from './support/mariadb.mjs';
import { startPhpWithMariaDb } from './support/php-mariadb.mjs';
import { phpAvailable, withPhp } from './support/php-server.mjs';
import { skipWithout } from './support/required.mjs';
import { askEvents } from './support/server-answer.mjs';
import { publishSite } from './support/site.mjs';

const skip = skipWithout(phpAvailable(), 'nginx and php-fpm') || skipWithout(mariadbAvailable(), 'mariadb-server');
const SOME_MISSING = 'Some events of this calendar could not be loaded.';
// The reading budget of a server page: at most this many events.
const EVENT_LIMIT = 150_000;
// A visitor of a page whose database hangs is answered within MySQL's connect and read
// timeouts (5 s and 10 s) and this much more.
const DATABASE_BOUND_MS = 15_000 + 5_000;

let servers, db, php, root;
before(async () => {
    if (skip) return;
    ({ db, php, root } = servers = await startPhpWithMariaDb(`
        CREATE DATABASE calendar;
        CREATE TABLE calendar.events (name VARCHAR(100), color VARCHAR(20) NULL, url VARCHAR(200) NULL,
            startdate DATE, starttime TIME NULL, enddate DATE NULL, endtime TIME NULL) CHARACTER SET utf8mb4;
        USE calendar;
        INSERT INTO calendar.events SELECT IF(seq <= 3, CONCAT('March ', seq), CONCAT('Event ', seq)), NULL, NULL,
            IF(seq <= 3, DATE_ADD('2024-03-04', INTERVAL seq DAY), DATE_ADD('1990-01-01', INTERVAL seq % 12000 DAY)),
            '10:00:00', NULL, NULL FROM seq_1_to_${EVENT_LIMIT + 1};
        CREATE USER 'web'@'127.0.0.1' IDENTIFIED BY 'secret';
        GRANT SELECT ON calendar.* TO 'web'@'127.0.0.1';
    `));
    writeFileSync(join(root, 'other.php'), "<?php echo 'other page';");
});
after(() => servers?.stop());

function publish(name, settings) {
    publishSite({ initialDate: '2024-03-01', extraOptions: LIST_VIEW, ...settings }, { dir: join(root, name) });
    return `${php.url}${name}/`;
}

function publishTable(name, settings = {}) {
    return publish(name, { dataSource: '2', mysqlHost: '127.0.0.1', mysqlUser: 'web', mysqlPassword: 'secret',
                           mysqlDatabase: 'calendar', mysqlTable: 'events', ...settings });
}

// The calendar's answer for every event (no range), as the browser would get it: its status,
// the events and whether it says some are missing (or is no whole answer).
async function fetchPage(url) {
    const started = Date.now();
    const answer = await askEvents(url);
    return {
        status: answer.status, text: answer.text, ms: Date.now() - started, events: answer.events ?? null,
        message: answer.message, says: answer.message === SOME_MISSING || answer.events === undefined,
    };
}

// What a visitor sees: the events listed for March 2024 and the line above the calendar.
async function look(url) {
    return withPage(url, { timeout: 60_000 }, async ({ page, errors }) => {
        const titles = (await listedEvents(page)).map((e) => e.title);
        const line = await page.$eval('body', (b) => b.querySelector('.dayloom-message')?.textContent ?? null);
        return { titles, line, errors };
    });
}

test('a JSON document and a MySQL table just over the budget show the events read and the line, not a 500',
     { skip, timeout: 240_000 }, async () => {
    const entries = Array.from({ length: EVENT_LIMIT + 1 }, (_, i) => i < 3
        ? { title: `March ${i + 1}`, start: `2024-03-0${5 + i}T10:00:00` }
        : { title: `Event ${i}`, start: `${1990 + i % 30}-0${1 + i % 9}-1${i % 9}` });
    const json = publish('json-over', { dataSource: '4', onlineFilePath: 'events.json' });
    writeFileSync(join(root, 'json-over', 'events.json'), JSON.stringify(entries));
    for (const url of [json, publishTable('mysql-over')]) {
        const seen = await fetchPage(url);
        assert.equal(seen.status, 200, url);
        assert.equal(seen.events.length, EVENT_LIMIT, `${url}: as many events as the budget allows`);
        assert.equal(seen.message, SOME_MISSING, `${url}: the answer says some are missing`);
        // The visitor's month is answered whole: the budget counts the events answered.
        const visitor = await look(url);
        assert.deepEqual(visitor.titles, ['March 1', 'March 2', 'March 3'], url);
        assert.equal(visitor.line, null, url);
        assert.deepEqual(visitor.errors, [], url);
    }
    // One event fewer is within the budget: all of them, no line.
    writeFileSync(join(root, 'json-over', 'events.json'), JSON.stringify(entries.slice(0, EVENT_LIMIT)));
    const within = await fetchPage(json);
    assert.equal(within.events.length, EVENT_LIMIT);
    assert.equal(within.message, null);
});

test('a database that stops answering gives the calendar without events and the message within its timeouts',
     { skip, timeout: 120_000 }, async () => {
    const url = publishTable('stopped');
    assert.equal((await fetchPage(url)).events.length, EVENT_LIMIT);
    process.kill(db.pid, 'SIGSTOP');
    try {
        const visitors = Array.from({ length: 3 }, () => fetchPage(url));
        const other = await (await fetch(`${php.url}other.php`)).text();
        assert.equal(other, 'other page', 'a page without the database is answered meanwhile');
        for (const seen of await Promise.all(visitors)) {
            assert.equal(seen.status, 200);
            assert.ok(seen.ms < DATABASE_BOUND_MS, `a visitor waited ${seen.ms} ms`);
            assert.deepEqual([seen.events, seen.message], [[], 'SQL QUERY ERROR']);
        }
        const visitor = await look(url);
        assert.deepEqual(visitor.titles, [], 'the calendar is drawn, without events');
        assert.equal(visitor.line, 'SQL QUERY ERROR');
    } finally {
        process.kill(db.pid, 'SIGCONT');
    }
});

// Two versions of a file, rewritten in place (truncated, then written in 4 KB blocks, as `cat
// >`, FTP clients and editors save) in a loop while visitors ask for the page.
test('a file rewritten in place while it is read gives every visitor all of one version, or the line',
     { skip, timeout: 180_000 }, async () => {
    const version = (name, count) => Array.from({ length: count }, (_, i) => ({ title: `${name} ${i}`, start: '2024-03-12' }));
    const versions = { A: version('A', 600), B: version('B', 900) };
    for (const [source, file, text] of [
        ['csv', 'events.csv', (list) => list.map((e) => `${e.title};${e.start}\n`).join('')],
        ['json', 'events.json', (list) => JSON.stringify(list)],
    ]) {
        const url = publish(`rewritten-${source}`, source === 'csv'
            ? { dataSource: '1', onlineFilePath: file, csvSeparator: ';' }
            : { dataSource: '4', onlineFilePath: file });
        const dir = join(root, `rewritten-${source}`);
        for (const [name, list] of Object.entries(versions)) writeFileSync(join(dir, name), text(list));
        writeFileSync(join(dir, file), text(versions.A));
        const writer = spawn('sh', ['-c', `for i in $(seq 1 3000); do
            dd if=A of=${file} bs=4k 2>/dev/null; dd if=B of=${file} bs=4k 2>/dev/null; done`], { cwd: dir });
        const done = new Promise((resolve) => writer.once('exit', resolve));
        const counts = { A: 0, B: 0, line: 0 };
        try {
            for (let round = 0; round < 40; ++round) {
                for (const seen of await Promise.all(Array.from({ length: 10 }, () => fetchPage(url)))) {
                    assert.equal(seen.status, 200);
                    const titles = (seen.events ?? []).map((e) => e.title).join('|');
                    const whole = Object.keys(versions).find((name) => titles === versions[name].map((e) => e.title).join('|'));
                    assert.ok(whole || seen.says, `${source}: ${seen.events?.length} events of neither version, in silence`);
                    counts[seen.says ? 'line' : whole]++;
                }
            }
        } finally {
            writer.kill();
            await done;
        }
        assert.ok(counts.A + counts.B > 0, `${source}: ${JSON.stringify(counts)}`);
    }
});

test('an answer that PHP ends while it prints the events ends with the line, not a blank calendar',
     { skip, timeout: 60_000 }, async () => {
    // One entry larger than what a host with a memory_limit of 16M can hold twice.
    const site = publishSite({ dataSource: '4', onlineFilePath: 'events.json', initialDate: '2024-03-01',
                               extraOptions: LIST_VIEW });
    writeFileSync(join(site.dir, 'events.json'), JSON.stringify([
        { title: 'First', start: '2024-03-05' }, { title: 'x'.repeat(12 << 20), start: '2024-03-06' }]));
    await withPhp(site.dir, { ini: { memory_limit: '16M', display_errors: '0' } }, async (small) => {
        const seen = await fetchPage(small.url);
        assert.equal(seen.message, SOME_MISSING, seen.text.slice(-400));
        assert.match(small.output(), /Allowed memory size of 16777216 bytes exhausted/);
        await withPage(small.url, {}, async ({ page }) => {
            await page.waitForSelector('.dayloom-message');
            assert.equal(await page.textContent('.dayloom-message'), SOME_MISSING);
        });
    });
});
