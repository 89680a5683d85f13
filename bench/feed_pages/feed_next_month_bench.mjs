// "Next month" on a large iCalendar feed, in Chromium: the page a feed calendar is published
// as, beside a page of FullCalendar's own iCalendar plugin (@fullcalendar/icalendar 6.1.4 with
// the ical.js the pages ship) reading the same feed from the same server, in turns. The feed
// is a club's three years in the shape calendar services export: a zone, one-off events and
// weekly and monthly series. Each side's figure is the median over the rounds of the time from
// the click on "next" to the next month's events being drawn, on a page whose first month is
// already drawn; both must list the same number of events.
//
// Prints the table and, for scripts/bench.sh, each row as "figure|path|ours|baseline|ratio|
// goal|met or MISSED". Run through the build's bench/feed_next_month_bench (it sets SWHOST,
// DAYLOOM_BUILD_DIR and DAYLOOM_NODE_MODULES).
import { copyFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { openPage, serveStatic, withBrowser } from '../../tests/browser/support/browser.mjs';
import { buildDir, publishSite } from '../../tests/browser/support/site.mjs';

const ROUNDS = 9;
const MONTHS = 3;  // "next" clicks a round, each timed
const GOAL = 1.2;  // ours at most this many times the plugin's time
const LIST = "initialView: 'listMonth'";

function fail(message) {
    console.error(`feed_next_month_bench: ${message}`);
    process.exit(1);
}

const two = (n) => String(n).padStart(2, '0');
const stamp = (d) => `${d.getUTCFullYear()}${two(d.getUTCMonth() + 1)}${two(d.getUTCDate())}T${two(d.getUTCHours())}${two(d.getUTCMinutes())}00`;

function feedText() {
    const lines = ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//Example Hosting//Calendar//EN', 'CALSCALE:GREGORIAN',
        'METHOD:PUBLISH', 'X-WR-CALNAME:Club', 'X-WR-TIMEZONE:Europe/Berlin',
        'BEGIN:VTIMEZONE', 'TZID:Europe/Berlin', 'BEGIN:DAYLIGHT', 'TZOFFSETFROM:+0100', 'TZOFFSETTO:+0200',
        'TZNAME:CEST', 'DTSTART:19700329T020000', 'RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU', 'END:DAYLIGHT',
        'BEGIN:STANDARD', 'TZOFFSETFROM:+0200', 'TZOFFSETTO:+0100', 'TZNAME:CET', 'DTSTART:19701025T030000',
        'RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU', 'END:STANDARD', 'END:VTIMEZONE'];
    const event = (uid, start, end, summary, extra = []) => lines.push('BEGIN:VEVENT',
        `DTSTART;TZID=Europe/Berlin:${stamp(start)}`, `DTEND;TZID=Europe/Berlin:${stamp(end)}`,
        'DTSTAMP:20261201T100000Z', `UID:${uid}@club.example`, 'CREATED:20261101T100000Z',
        `DESCRIPTION:${summary}: bring your kit\\, a drink and a friend. The hall opens half an hour before.`,
        'LAST-MODIFIED:20261115T100000Z', `LOCATION:Hall ${uid.length % 4 + 1}\\, Club house`, 'SEQUENCE:0',
        'STATUS:CONFIRMED', `SUMMARY:${summary}`, 'TRANSP:OPAQUE', ...extra, 'END:VEVENT');
    const hour = 3600000;
    for (let i = 0; i < 2400; i++) {
        const start = new Date(Date.UTC(2026, 0, 1, 9 + i % 10) + Math.floor(i / 2.2) * 86400000);
        event(`once-${i}`, start, new Date(start.getTime() + 2 * hour), `Match ${i}`);
    }
    const days = ['MO', 'TU', 'WE', 'TH', 'FR', 'SA', 'SU'];
    for (let i = 0; i < 60; i++) {
        const start = new Date(Date.UTC(2025, 0, 6 + i % 7, 17 + i % 4));
        event(`weekly-${i}`, start, new Date(start.getTime() + 1.5 * hour), `Training ${i}`,
              [`RRULE:FREQ=WEEKLY;BYDAY=${days[i % 7]}`]);
    }
    for (let i = 0; i < 20; i++) {
        const start = new Date(Date.UTC(2025, 0, 1 + i, 19));
        event(`monthly-${i}`, start, new Date(start.getTime() + hour), `Meeting ${i}`,
              [`RRULE:FREQ=MONTHLY;BYMONTHDAY=${1 + i}`]);
    }
    lines.push('END:VCALENDAR');
    return lines.join('\r\n') + '\r\n';
}

// The plugin's page: the same bundles and feed, the calendar made as the plugin's guide does.
const pluginPage = `<!DOCTYPE html><html><head><meta charset="utf-8"><link rel="icon" href="data:,">
<script src="scripts/fullcalendar.min.js"></script><script src="scripts/ical.min.js"></script>
<script src="fullcalendar-icalendar.min.js"></script></head><body><div id="calendar"></div><script>
document.addEventListener('DOMContentLoaded', function () {
  new FullCalendar.Calendar(document.getElementById('calendar'), { initialDate: '2027-03-01', ${LIST},
    events: { url: 'feeds/club.ics', format: 'ics' } }).render();
});
</script></body></html>`;

// The number of events the month lists once it is drawn and its events are in: its first
// day's heading shown and the count unchanged for a tenth of a second of frames.
function settled(page, month) {
    return page.evaluate((m) => new Promise((resolve) => {
        let count = -1, since = 0;
        (function poll() {
            const now = document.querySelectorAll('.fc-list-event').length;
            if (!document.querySelector(`.fc-list-day[data-date^="${m}"]`) || now !== count) {
                count = now;
                since = performance.now();
            } else if (performance.now() - since > 100) {
                return resolve(count);
            }
            requestAnimationFrame(poll);
        })();
    }), month);
}

// Milliseconds from the click on "next" to the month's `want` events listed.
function timeNext(page, month, want) {
    return page.evaluate(([m, n]) => new Promise((resolve) => {
        const start = performance.now();
        document.querySelector('.fc-next-button').click();
        (function poll() {
            if (document.querySelector(`.fc-list-day[data-date^="${m}"]`) &&
                document.querySelectorAll('.fc-list-event').length === n) resolve(performance.now() - start);
            else requestAnimationFrame(poll);
        })();
    }), [month, want]);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
    const feed = feedText();
    const site = publishSite({ dataSource: 'ics-online', onlineFilePath: 'feeds/club.ics',
                               initialDate: '2027-03-01', extraOptions: LIST });
    mkdirSync(join(site.dir, 'feeds'));
    writeFileSync(join(site.dir, 'feeds', 'club.ics'), feed);
    writeFileSync(join(site.dir, 'plugin.html'), pluginPage);
    copyFileSync(join(buildDir(), 'fullcalendar', 'fullcalendar-icalendar.min.js'),
                 join(site.dir, 'fullcalendar-icalendar.min.js'));
    const months = ['2027-04', '2027-05', '2027-06'].slice(0, MONTHS);
    const server = await serveStatic(site.dir);
    const sides = { ours: server.url, plugin: `${server.url}plugin.html` };
    const times = { ours: [], plugin: [] };
    const counts = {};
    try {
        await withBrowser(async (browser) => {
            for (let round = 0; round < ROUNDS; round++) {
                const order = round % 2 ? ['plugin', 'ours'] : ['ours', 'plugin'];
                for (const side of order) {
                    const { page, errors } = await openPage(browser, sides[side],
                                                            { today: '2027-03-05', timezoneId: 'Europe/Berlin' });
                    await settled(page, '2027-03');
                    for (const month of months) {
                        if (!counts[`${side} ${month}`]) {
                            // The first round finds how many events each month lists.
                            await page.click('.fc-next-button');
                            counts[`${side} ${month}`] = await settled(page, month);
                            continue;
                        }
                        times[side].push(await timeNext(page, month, counts[`${side} ${month}`]));
                    }
                    if (errors.length) fail(`${side}: ${errors.join('; ')}`);
                    await page.context().close();
                }
            }
        });
    } finally {
        await server.close();
    }
    for (const month of months)
        if (counts[`ours ${month}`] !== counts[`plugin ${month}`])
            fail(`the two pages list other events in ${month}: ${counts[`ours ${month}`]} and ${counts[`plugin ${month}`]}`);
    const ours = median(times.ours), plugin = median(times.plugin);
    const ratio = ours / plugin;
    const path = `feed, next month (${(feed.length / 1048576).toFixed(1)} MB feed, ${counts[`ours ${months[0]}`]} events a month)`;
    const baseline = `icalendar plugin: ${plugin.toFixed(0)} ms`;
    const met = ratio <= GOAL ? 'met' : 'MISSED';
    console.log(`${'path'.padEnd(60)} ${'ours'.padEnd(8)} ${'FullCalendar icalendar plugin (same run)'.padEnd(42)} ratio goal`);
    console.log(`${path.padEnd(60)} ${`${ours.toFixed(0)} ms`.padEnd(8)} ${baseline.padEnd(42)} ${ratio.toFixed(2)} at most ${GOAL}x ${met}`);
    console.log(`figure|${path}|${ours.toFixed(0)} ms|${baseline}|${ratio.toFixed(2)}|at most ${GOAL}x|${met}`);
    console.log(`note|Feed: time from the click on next to the month listed in Chromium, the median of ` +
                `${ROUNDS - 1} rounds of ${MONTHS} months each (the first round counts the events), the page ` +
                'published for the feed and a page of @fullcalendar/icalendar 6.1.4 on the same feed in turns.');
}

await main();
