// Pages whose events are read on the web server, on a small host (nginx and php-fpm with
// Debian's default pool and php.ini, as the tests run them, and a private MariaDB): for each
// server source at 1,000 and 100,000 rows, the published calendar's answer for every event
// (NAME-events/events.php without a range) beside a minimal PHP script doing the same read
// (minimal-*.php: no checks, no decoding), both served by the same host
// in the same run, in turns. Each figure is the median over the rounds of the mean time per
// request that `ab` measured at 1 and at 10 visitors at once, and the peak PHP memory of one
// request (memory_get_peak_usage, logged by peak-memory.php, prepended to every page).
//
// Prints the table and, for scripts/bench.sh, each row as "figure|path|ours|baseline|ratio|
// goal|met or MISSED". Run through the build's bench/server_pages_bench (it sets SWHOST).
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { abAvailable, abRun, median } from './ab_run.mjs';
import { mariadbAvailable, startMariaDb } from '../../tests/browser/support/mariadb.mjs';
import { phpAvailable, startPhp } from '../../tests/browser/support/php-server.mjs';
import { publishSite, tempDir } from '../../tests/browser/support/site.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const ROWS = [1000, 100000];
const VISITORS = [1, 10];
const ROUNDS = 3;
// Requests per ab run, by rows and visitors: enough for a steady mean, few enough that a run
// of the whole benchmark stays within a few minutes.
const REQUESTS = { 1000: { 1: 100, 10: 200 }, 100000: { 1: 6, 10: 20 } };
// Goals: ours at most this many times the minimal script's time; peak memory at most this.
const TIME_GOAL = 4;
const MEMORY_GOAL_MB = 32;

function fail(message) {
    console.error(`server_pages_bench: ${message}`);
    process.exit(1);
}

function csvRows(rows) {
    const lines = [];
    for (let i = 0; i < rows; ++i) {
        const day = `2024-${String(1 + i % 12).padStart(2, '0')}-${String(1 + i % 28).padStart(2, '0')}`;
        lines.push([`Event ${i}`, day, '10:00:00', day, '11:00:00', '#3788d8', `https://example.org/${i}`]);
    }
    return lines;
}

async function main() {
    if (!phpAvailable() || !mariadbAvailable()) fail('needs nginx, php-fpm, php and mariadb-server (scripts/setup.sh)');
    if (!abAvailable()) fail('needs ab (apache2-utils)');
    const root = tempDir('dayloom-bench-root-');
    const db = await startMariaDb();
    let host = null;
    try {
        db.sql("CREATE DATABASE calendar; CREATE USER 'web'@'127.0.0.1' IDENTIFIED BY 'secret';" +
               "GRANT SELECT ON calendar.* TO 'web'@'127.0.0.1';");
        const cases = [];
        for (const rows of ROWS) {
            const lines = csvRows(rows);
            const table = `events_${rows}`;
            const values = (line) => `(${[line[0], line[5], line[6], line[1], line[2], line[3], line[4]]
                .map((v) => `'${v}'`).join(',')})`;
            db.sql(`CREATE TABLE calendar.${table} (name VARCHAR(100), color VARCHAR(20), url VARCHAR(200),
                    startdate DATE, starttime TIME, enddate DATE, endtime TIME) CHARACTER SET utf8mb4;`);
            for (let i = 0; i < lines.length; i += 5000) {
                db.sql(`INSERT INTO calendar.${table} VALUES ${lines.slice(i, i + 5000).map(values).join(',')};`);
            }
            const sources = {
                csv: { settings: { dataSource: '1', onlineFilePath: 'events.csv', csvSeparator: ';' },
                       data: ['events.csv', lines.map((l) => l.join(';')).join('\n') + '\n'] },
                json: { settings: { dataSource: '4', onlineFilePath: 'events.json' },
                        data: ['events.json', JSON.stringify(lines.map((l) => ({
                            title: l[0], start: `${l[1]}T${l[2]}`, end: `${l[3]}T${l[4]}`, color: l[5], url: l[6] })))] },
                mysql: { settings: { dataSource: '2', mysqlHost: '127.0.0.1', mysqlUser: 'web', mysqlPassword: 'secret',
                                     mysqlDatabase: 'calendar', mysqlTable: table },
                         data: ['bench-config.php', "<?php $mysql_host = '127.0.0.1'; $mysql_user = 'web'; " +
                                `$mysql_password = 'secret'; $mysql_database = 'calendar'; $mysql_table = '${table}';\n`] },
            };
            for (const [source, { settings, data }] of Object.entries(sources)) {
                const dir = join(root, `${source}-${rows}`);
                publishSite(settings, { dir });
                writeFileSync(join(dir, data[0]), data[1]);
                copyFileSync(join(here, `minimal-${source}.php`), join(dir, 'minimal.php'));
                cases.push({ source, rows, dir: `${source}-${rows}` });
            }
        }
        host = await startPhp(root, { mysqlPort: db.port, ini: { display_errors: '0',
                                                                  auto_prepend_file: join(here, 'peak-memory.php') } });
        const peakLog = join(host.tempDir, 'dayloom-peak.log');
        const rowsOut = [];
        for (const c of cases) {
            // The calendar's answer for every event (no range): the same read as the minimal script's.
            const pages = { ours: `${host.url}${c.dir}/dayloom1-events/events.php`, minimal: `${host.url}${c.dir}/minimal.php` };
            const page = await (await fetch(pages.ours)).text();
            const expected = c.rows;
            const printed = (page.match(/"title":"Event \d+"/g) ?? []).length;
            if (printed !== expected) fail(`${pages.ours} printed ${printed} of ${expected} events`);
            for (const visitors of VISITORS) {
                const times = { ours: [], minimal: [] };
                for (let round = 0; round < ROUNDS; ++round) {
                    const order = round % 2 ? ['minimal', 'ours'] : ['ours', 'minimal'];
                    for (const side of order) times[side].push(abRun(pages[side], REQUESTS[c.rows][visitors], visitors));
                }
                rowsOut.push({ path: `${c.source} ${c.rows} rows, ${visitors} visitor${visitors > 1 ? 's' : ''}: ms per request`,
                               ours: median(times.ours), baseline: median(times.minimal), unit: 'ms', goal: TIME_GOAL });
            }
            rmSync(peakLog, { force: true });
            for (const side of ['ours', 'minimal']) await (await fetch(pages[side])).text();
            const peaks = Object.fromEntries(readFileSync(peakLog, 'utf8').trim().split('\n')
                .map((line) => line.split(' ')).map(([uri, bytes]) => [uri.includes('minimal') ? 'minimal' : 'ours', Number(bytes)]));
            rowsOut.push({ path: `${c.source} ${c.rows} rows: peak PHP memory per request`,
                           ours: peaks.ours / 1048576, baseline: peaks.minimal / 1048576, unit: 'MB', memory: true });
        }
        print(rowsOut);
    } finally {
        await host?.stop();
        await db.stop();
    }
}

function print(rows) {
    const format = (value, unit) => `${value < 10 ? value.toFixed(2) : value.toFixed(1)} ${unit}`;
    console.log(`\n${'path'.padEnd(52)} ${'ours'.padEnd(11)} ${'minimal PHP (same run)'.padEnd(24)} ratio    goal`);
    const lines = [];
    for (const row of rows) {
        const ratio = row.ours / row.baseline;
        const goal = row.memory ? `at most ${MEMORY_GOAL_MB} MB` : `at most ${row.goal}x`;
        const met = row.memory ? row.ours <= MEMORY_GOAL_MB : ratio <= row.goal;
        const baseline = `minimal PHP: ${format(row.baseline, row.unit)}`;
        console.log(`${row.path.padEnd(52)} ${format(row.ours, row.unit).padEnd(11)} ${baseline.padEnd(24)} ` +
                    `${ratio.toFixed(2).padEnd(8)} ${goal} ${met ? 'met' : 'MISSED'}`);
        lines.push(`figure|server page, ${row.path}|${format(row.ours, row.unit)}|${baseline}|${ratio.toFixed(2)}|${goal}|${met ? 'met' : 'MISSED'}`);
    }
    console.log(`\nnginx + php-fpm (pm.max_children = 5, memory_limit = 128M), MariaDB on 127.0.0.1; ${ROUNDS} rounds.`);
    for (const line of lines) console.log(line);
    console.log('note|Server pages: mean time per request from ab at 1 and 10 visitors, medians of ' +
                `${ROUNDS} rounds in turns with a minimal PHP script doing the same read; peak PHP memory of one request.`);
}

await main().catch((error) => fail(error.message));
