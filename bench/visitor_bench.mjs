// What a visitor waits for: a calendar of many events published by swhost, opened in Chromium
// over HTTP, beside the same FullCalendar page fed by a range-limited JSON feed (FullCalendar's
// own advice for large calendars: `events: {url}`, which asks for the visible range only), served
// by the same server in the same run. Figures: the time from the start of the navigation to the
// first event drawn, the script heap then (after a collection), and the time from a press of
// "next" to the next month's events drawn; each the median of its side's runs, the sides in
// turns. Below the range-loading threshold (2,000 events) the page holds its events: the rows
// of 1,000 and 1,999 events show what that costs against the feed, those of 2,000 and 4,000 the
// same calendars range-loaded, which is where the threshold comes from.
//
//   node bench/visitor_bench.mjs    (SWHOST and DAYLOOM_NODE_MODULES as the browser tests take)
//
// Prints the table of bench/support/side_by_side.h's form and its "figure|" lines.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';

import { withBrowser } from '../tests/browser/support/browser.mjs';
import { runSwhost } from '../tests/browser/support/site.mjs';

const RUNS = Number(process.env.DAYLOOM_VISITOR_RUNS || 7);
const INITIAL = '2024-03-01';
const NEXT = '2024-04';

// count events over the ten years 2020-2029, the same for both sides.
function makeEvents(count) {
    let seed = 12345;  // mulberry32
    const random = (n) => {
        seed = (seed + 0x6D2B79F5) | 0;
        let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) % n;
    };
    const colors = ['#3788d8', '#1e5631', '#8b0000', '#4b0082', ''];
    const events = [];
    for (let i = 0; i < count; i++) {
        const year = 2020 + Math.floor((i * 10) / count);
        const date = `${year}-${String(1 + random(12)).padStart(2, '0')}-${String(1 + random(28)).padStart(2, '0')}`;
        const timed = random(3) > 0;
        const hour = String(8 + random(10)).padStart(2, '0');
        events.push({ title: `Event ${i}`, date, time: timed ? `${hour}:00` : '',
                      end: timed ? `${hour}:45` : '', color: colors[random(colors.length)] });
    }
    return events;
}

function publishOurs(dir, events) {
    const csv = join(dir, 'events.csv');
    writeFileSync(csv, events.map((e) => [e.title, e.date, e.time, e.end ? e.date : '', e.end, e.color].join(';')).join('\n'));
    const site = join(dir, 'ours');
    const result = runSwhost(['publish', site, 'dataSource=0', `localFilePath=${csv}`, 'csvSeparator=;',
                              `initialDate=${INITIAL}`, '--force']);
    if (result.status !== 0) throw new Error(`swhost publish failed: ${result.stderr}`);
    return site;
}

// The peer: the page FullCalendar's documentation gives for a JSON feed, with our site's bundle.
function peerPage() {
    return `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>feed</title>
<script src="ours/scripts/fullcalendar.min.js"></script>
<script>
document.addEventListener('DOMContentLoaded', function() {
  var calendar = new FullCalendar.Calendar(document.getElementById('calendar'), {
    initialDate: '${INITIAL}', navLinks: true, editable: false, dayMaxEvents: true,
    events: { url: 'feed' }
  });
  calendar.render();
});
</script></head><body><div id="calendar"></div></body></html>`;
}

// The feed's answer: the events that overlap [start, end), as FullCalendar asks for them.
function feedAnswer(events, start, end) {
    const from = start.slice(0, 10), to = end.slice(0, 10);
    const answer = [];
    for (const e of events) {
        if (e.date < from || e.date >= to) continue;
        const item = { title: e.title, start: e.time ? `${e.date}T${e.time}` : e.date };
        if (e.end) item.end = `${e.date}T${e.end}`;
        if (e.color) item.color = e.color;
        answer.push(item);
    }
    return JSON.stringify(answer);
}

const MIME = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
               '.css': 'text/css; charset=utf-8' };

async function serve(root, events) {
    const server = createServer((request, response) => {
        const url = new URL(request.url, 'http://localhost');
        if (url.pathname === '/feed') {
            response.writeHead(200, { 'content-type': 'application/json' });
            response.end(feedAnswer(events, url.searchParams.get('start') || '', url.searchParams.get('end') || ''));
            return;
        }
        if (url.pathname === '/peer.html') {
            response.writeHead(200, { 'content-type': MIME['.html'] }).end(peerPage());
            return;
        }
        const file = normalize(join(root, decodeURIComponent(url.pathname)));
        try {
            if (!file.startsWith(root + sep)) throw new Error('outside');
            const bytes = readFileSync(file);
            response.writeHead(200, { 'content-type': MIME[extname(file)] || 'application/octet-stream' }).end(bytes);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) };
}

// Marks the moment the first event element is in the page.
function watchFirstEvent() {
    new MutationObserver(function(changes, observer) {
        if (document.querySelector('.fc-event')) { window.firstEvent = performance.now(); observer.disconnect(); }
    }).observe(document, { childList: true, subtree: true });
}

async function visit(browser, url) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 1000 } });
    const page = await context.newPage();
    await page.addInitScript(watchFirstEvent);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.firstEvent !== undefined, null, { timeout: 60_000 });
    const first = await page.evaluate(() => window.firstEvent);
    const cdp = await context.newCDPSession(page);
    await cdp.send('HeapProfiler.collectGarbage');
    const { usedSize } = await cdp.send('Runtime.getHeapUsage');
    const next = await page.evaluate((month) => new Promise((resolve) => {
        const start = performance.now();
        const drawn = () => document.querySelector(`.fc-daygrid-day[data-date^="${month}"] .fc-event`);
        const observer = new MutationObserver(() => {
            if (drawn()) { observer.disconnect(); resolve(performance.now() - start); }
        });
        observer.observe(document.body, { childList: true, subtree: true });
        document.querySelector('.fc-next-button').click();
        if (drawn()) { observer.disconnect(); resolve(performance.now() - start); }
    }), NEXT);
    await context.close();
    return { first: first / 1000, heap: usedSize, next: next / 1000 };
}

const median = (values) => { const sorted = [...values].sort((a, b) => a - b); return sorted[Math.floor(sorted.length / 2)]; };
const ms = (seconds) => `${(seconds * 1000).toFixed(seconds < 0.1 ? 1 : 0)} ms`;
const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;

const rows = [];
function compare(path, ours, peer, baseline, format, goal) {
    const ratio = ours / peer;
    rows.push([path, format(ours), `${baseline}: ${format(peer)}`, `${ratio.toFixed(2)}x`,
               goal ? `at most ${goal}x` : 'shown', goal ? (ratio <= goal ? 'met' : 'MISSED') : '']);
}

const sizes = [[1000, false], [1999, false], [2000, false], [4000, false], [10000, false], [100000, true]];
const scratch = mkdtempSync(join(tmpdir(), 'dayloom-visitor-bench-'));
if (process.env.DAYLOOM_VISITOR_KEEP) console.log(scratch);
try {
    await withBrowser(async (browser) => {
        for (const [count, goals] of sizes) {
            const dir = mkdtempSync(join(scratch, `${count}-`));
            const events = makeEvents(count);
            publishOurs(dir, events);
            const server = await serve(dir, events);
            const ours = [], peer = [];
            try {
                for (let run = 0; run < RUNS; run++) {
                    // Ours first in one run, last in the next.
                    const order = run % 2 ? ['peer', 'ours'] : ['ours', 'peer'];
                    for (const side of order) {
                        const figures = await visit(browser, `${server.url}${side === 'ours' ? 'ours/index.html' : 'peer.html'}`);
                        (side === 'ours' ? ours : peer).push(figures);
                    }
                }
            } finally {
                await server.close();
            }
            const figure = (list, key) => median(list.map((f) => f[key]));
            const name = `visitor, ${count} events over 10 years`;
            const feed = 'the same page, a range-limited JSON feed';
            compare(`${name}: first event`, figure(ours, 'first'), figure(peer, 'first'), feed, ms, goals ? 1.2 : 0);
            compare(`${name}: script heap`, figure(ours, 'heap'), figure(peer, 'heap'), feed, mb, goals ? 1.5 : 0);
            compare(`${name}: next month`, figure(ours, 'next'), figure(peer, 'next'), feed, ms, goals ? 1.2 : 0);
        }
    });
} finally {
    if (!process.env.DAYLOOM_VISITOR_KEEP) rmSync(scratch, { recursive: true, force: true });
}

for (const row of rows) console.log(row.join('  '));
for (const row of rows) console.log(`figure|${row.join('|')}`);
console.log(`note|The visitor figures are Chromium's over HTTP on 127.0.0.1, median of ${RUNS} runs a side; from 2,000 events on the page loads its events by the month.`);
