// A month of a MySQL table of 1,000,000 events over ten years, as the visitor's calendar asks
// for it: the calendar's answer file (NAME-events/events.php?start=...&end=..., published by
// swhost) beside a minimal PHP range query on the same index (minimal-mysql-range.php), both
// behind nginx and php-fpm with Debian's defaults and a private MariaDB, in turns in the same
// run. Each figure is the median over the rounds of ab's mean time per request at 1 and at 10
// visitors at once.
//
// Prints the table and, for scripts/bench.sh, each row as "figure|path|ours|baseline|ratio|
// goal|met or MISSED". Run through the build's bench/mysql_range_bench (it sets SWHOST).
import { copyFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { abAvailable, abRun, median } from './ab_run.mjs';
import { mariadbAvailable, startMariaDb } from '../../tests/browser/support/mariadb.mjs';
import { phpAvailable, startPhp } from '../../tests/browser/support/php-server.mjs';
import { publishSite, tempDir } from '../../tests/browser/support/site.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const ROWS = 1_000_000;
const DAYS = 3653;  // 2016 to 2025
const VISITORS = [1, 10];
const REQUESTS = { 1: 10, 10: 30 };
const ROUNDS = 3;
const GOAL = 1.5;
// The month view of March 2024 in a browser one hour east of UTC, as FullCalendar asks for it.
const RANGE = 'start=2024-02-26T00%3A00%3A00%2B01%3A00&end=2024-04-08T00%3A00%3A00%2B02%3A00';

function fail(message) {
    console.error(`mysql_range_bench: ${message}`);
    process.exit(1);
}

async function main() {
    if (!phpAvailable() || !mariadbAvailable()) fail('needs nginx, php-fpm, php and mariadb-server (scripts/setup.sh)');
    if (!abAvailable()) fail('needs ab (apache2-utils)');
    const root = tempDir('dayloom-bench-root-');
    const db = await startMariaDb();
    let host = null;
    try {
        db.sql(`CREATE DATABASE calendar; CREATE USER 'web'@'127.0.0.1' IDENTIFIED BY 'secret';
                GRANT SELECT ON calendar.* TO 'web'@'127.0.0.1';
                CREATE TABLE calendar.events (name VARCHAR(100), color VARCHAR(20), url VARCHAR(200),
                  startdate DATE, starttime TIME, enddate DATE, endtime TIME) CHARACTER SET utf8mb4;
                USE calendar;
                INSERT INTO calendar.events SELECT CONCAT('Event ', seq), '#3788d8', CONCAT('https://example.org/', seq),
                  DATE_ADD('2016-01-01', INTERVAL seq % ${DAYS} DAY), '10:00:00',
                  DATE_ADD('2016-01-01', INTERVAL seq % ${DAYS} DAY), '11:00:00' FROM seq_1_to_${ROWS};
                CREATE INDEX dayloom_range ON calendar.events (startdate, enddate);
                ANALYZE TABLE calendar.events;`);
        const dir = join(root, 'mysql');
        publishSite({ dataSource: '2', mysqlHost: '127.0.0.1', mysqlUser: 'web', mysqlPassword: 'secret',
                      mysqlDatabase: 'calendar', mysqlTable: 'events' }, { dir });
        writeFileSync(join(dir, 'bench-config.php'), "<?php $mysql_host = '127.0.0.1'; $mysql_user = 'web'; " +
                      "$mysql_password = 'secret'; $mysql_database = 'calendar'; $mysql_table = 'events';\n");
        copyFileSync(join(here, 'minimal-mysql-range.php'), join(dir, 'minimal.php'));
        host = await startPhp(root, { mysqlPort: db.port, ini: { display_errors: '0' } });
        const pages = { ours: `${host.url}mysql/dayloom1-events/events.php?${RANGE}`,
                        minimal: `${host.url}mysql/minimal.php?${RANGE}` };
        // Both answer the month: ours with a day either side of it.
        const ours = await (await fetch(pages.ours)).json();
        const minimal = await (await fetch(pages.minimal)).json();
        const titles = new Set(ours.events.map((e) => e.title));
        if (ours.message !== null || minimal.length < 1000 || !minimal.every((e) => titles.has(e.title)) ||
            ours.events.length > minimal.length * 1.1)
            fail(`the answers differ: ours ${ours.events.length} events (${ours.message}), minimal ${minimal.length}`);
        const rows = [];
        for (const visitors of VISITORS) {
            const times = { ours: [], minimal: [] };
            for (let round = 0; round < ROUNDS; ++round) {
                const order = round % 2 ? ['minimal', 'ours'] : ['ours', 'minimal'];
                for (const side of order) times[side].push(abRun(pages[side], REQUESTS[visitors], visitors));
            }
            rows.push({ path: `MySQL ${ROWS.toLocaleString('en')} events, a month, ${visitors} visitor${visitors > 1 ? 's' : ''}`,
                        ours: median(times.ours), baseline: median(times.minimal) });
        }
        console.log(`\n${'path'.padEnd(50)} ${'ours'.padEnd(10)} ${'minimal PHP range query (same run)'.padEnd(36)} ratio    goal`);
        const lines = [];
        for (const row of rows) {
            const ratio = row.ours / row.baseline;
            const met = ratio <= GOAL ? 'met' : 'MISSED';
            const baseline = `minimal PHP range query: ${row.baseline.toFixed(1)} ms`;
            console.log(`${row.path.padEnd(50)} ${`${row.ours.toFixed(1)} ms`.padEnd(10)} ${baseline.padEnd(36)} ` +
                        `${ratio.toFixed(2).padEnd(8)} at most ${GOAL}x ${met}`);
            lines.push(`figure|server range, ${row.path}|${row.ours.toFixed(1)} ms|${baseline}|${ratio.toFixed(2)}|at most ${GOAL}x|${met}`);
        }
        console.log(`\nA month: ours ${ours.events.length} events (a day either side), minimal ${minimal.length}; ` +
                    `nginx + php-fpm (pm.max_children = 5), MariaDB on 127.0.0.1, index on (startdate, enddate); ${ROUNDS} rounds.`);
        for (const line of lines) console.log(line);
    } finally {
        await host?.stop();
        await db.stop();
    }
}

await main().catch((error) => fail(error.message));
