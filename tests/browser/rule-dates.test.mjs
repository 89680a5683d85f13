// The repeat rules of tests/fixtures/rule-dates.txt as a calendar's own events: the page draws
// each on the dates RFC 5545 gives it and at its start time, in Berlin and in New York.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { withBrowser } from './support/browser.mjs';
import { listedEvents } from './support/event-list.mjs';
import { fixturesDir, publishSite } from './support/site.mjs';

const cases = readFileSync(join(fixturesDir(), 'rule-dates.txt'), 'utf8').split('\n')
    .filter((line) => line.trim() && !line.startsWith('#'))
    .map((line, i) => {
        const [rule, start, dates] = line.split('|').map((field) => field.trim());
        return { title: `Rule ${i + 1}`, rule, start, dates: dates.split(/\s+/) };
    });

// A list of nine years from the first of January: every case's dates, and, for a rule the
// page is given the dates of, inside the page's range (a year before its initial date to three
// after).
const LIST_YEARS = "initialView: 'listYears', views: { listYears: { type: 'list', duration: { years: 9 } } }, " +
    "eventTimeFormat: { hour: '2-digit', minute: '2-digit', hour12: false }";

// title|startdate|starttime|enddate|endtime|color|url|rrule|exdate
const record = (c) => [c.title, c.start.slice(0, 10), c.start.slice(11), '', '', '', '', c.rule].join('|');

const years = [...new Set(cases.map((c) => c.start.slice(0, 4)))];
const sites = years.map((year) => ({
    cases: cases.filter((c) => c.start.startsWith(year)),
    site: publishSite({ events: cases.filter((c) => c.start.startsWith(year)).map(record),
                        initialDate: `${year}-01-01`, extraOptions: LIST_YEARS }),
}));

for (const timezoneId of ['Europe/Berlin', 'America/New_York']) {
    test(`each rule shows on the dates RFC 5545 gives it, in ${timezoneId}`, async () => {
        await withBrowser(async (browser) => {
            for (const { cases: group, site } of sites) {
                const context = await browser.newContext({ timezoneId });
                const page = await context.newPage();
                const errors = [];
                page.on('pageerror', (error) => errors.push(error.message));
                await page.goto(site.url);
                const listed = await listedEvents(page);
                for (const c of group) {
                    const time = c.start.length > 10 ? c.start.slice(11) : 'all-day';
                    assert.deepEqual(listed.filter((e) => e.title === c.title).map((e) => `${e.date} ${e.time}`),
                                     c.dates.map((date) => `${date} ${time}`), `${c.rule} from ${c.start}`);
                }
                assert.deepEqual(errors, []);
                await context.close();
            }
        });
    });
}
