// What a new designer types, the line the report prints for it, and what the visitor's browser
// shows after the mends: each row of one table is a published site opened in Chromium.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { withBrowser, openPage } from './support/browser.mjs';
import { buttonTexts } from './support/calendar.mjs';
import { LIST_VIEW, listedEvents } from './support/event-list.mjs';
import { publishSite, tempDir } from './support/site.mjs';

const csv = join(tempDir('dayloom-typed-'), 'club.csv');
writeFileSync(csv, 'Titel;Datum;Zeit;Ende;Endzeit\nProbe;2024-03-12;15:30;;17:15\n');
const list = { initialDate: '2024-03-01', extraOptions: LIST_VIEW };
const noCaptions = { buttonTextToday: '', buttonTextMonth: '', buttonTextWeek: '', buttonTextDay: '', buttonTextList: '' };

// settings: what is typed; line: the start of the report's line ('' for none); sees(page,
// errors): what the visitor sees.
const cases = [
    {
        name: 'options separated by a semicolon',
        settings: { extraOptions: "initialView: 'listMonth'; weekNumbers: true" },
        line: "warning: dayloom1: extraOptions: the script does not compile at line 1 (node says \"SyntaxError: Unexpected token ';'\")",
        sees: async (page, errors) => {
            assert.equal(await page.locator('.fc-toolbar-title').count(), 0);
            assert.match(errors.join('\n'), /Unexpected token ';'/);
        },
    },
    {
        name: 'the language alone, English captions kept',
        settings: { language: 'de', initialDate: '2024-03-12' },
        line: 'warning: dayloom1: language: "de" keeps the English captions "today", "month", "week", "day", "list"',
        sees: async (page) => assert.deepEqual(await buttonTexts(page), ['today', 'month', 'week', 'day']),
    },
    {
        name: 'the language with the captions left empty: its own words',
        settings: { language: 'de', initialDate: '2024-03-12', ...noCaptions },
        line: '',
        sees: async (page) => assert.deepEqual(await buttonTexts(page), ['Heute', 'Monat', 'Woche', 'Tag']),
    },
    {
        name: 'one caption empty: the language word, not an empty button',
        settings: { buttonTextToday: '', initialDate: '2024-03-12' },
        line: '',
        sees: async (page) => assert.deepEqual(await buttonTexts(page), ['today', 'month', 'week', 'day']),
    },
    {
        name: 'an end time without an end date',
        settings: { events: 'Probe|2024-03-12|15:30||17:15', ...list },
        line: '',
        sees: async (page) => assert.deepEqual((await listedEvents(page)).map((e) => [e.date, e.time]),
                                               [['2024-03-12', '15:30 - 17:15']]),
    },
    {
        name: 'the same in a CSV file with a header row of German names',
        settings: { dataSource: 'csv-file', localFilePath: csv, ...list },
        line: 'note: dayloom1: club.csv line 1 "Titel": looks like a header row',
        sees: async (page) => assert.deepEqual((await listedEvents(page)).map((e) => [e.title, e.date, e.time]),
                                               [['Probe', '2024-03-12', '15:30 - 17:15']]),
    },
    {
        name: 'a colour that is no CSS colour',
        settings: { events: 'Probe|2024-03-12||||#ff000', ...list },
        line: 'warning: dayloom1: event 1 "Probe": color "#ff000" is no CSS colour',
        sees: async (page) => assert.deepEqual((await listedEvents(page)).map((e) => e.color), ['']),
    },
    {
        name: 'a date in a local form',
        settings: { events: 'Probe|12.03.2024\nKonzert|2024-03-14', ...list },
        line: 'warning: dayloom1: event 1 "Probe": startdate "12.03.2024" is not a date FullCalendar reads (YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] or YYYY-MM-DD HH:MM[:SS]; did you mean 2024-03-12?)',
        sees: async (page) => assert.deepEqual((await listedEvents(page)).map((e) => e.title), ['Konzert']),
    },
    {
        // What events add explains: the end date is the first day after the event.
        name: 'an all-day end date',
        settings: { events: 'Probe|2024-03-27||2024-03-29', ...list },
        line: '',
        sees: async (page) => assert.deepEqual((await listedEvents(page)).map((e) => e.date), ['2024-03-27', '2024-03-28']),
    },
];

test('what is typed, the line the report prints, and what the visitor sees', async () => {
    await withBrowser(async (browser) => {
        for (const c of cases) {
            const site = publishSite(c.settings);
            const lines = site.report.split('\n').filter((l) => l.startsWith('warning: ') || l.startsWith('note: '));
            if (c.line) assert.ok(lines.some((l) => l.startsWith(c.line)), `${c.name}:\n${site.report}`);
            // FullCalendar's own event colour under white text always brings the contrast note,
            // and a calendar in another language than the one-page publish's English page the
            // note on the page's language.
            else assert.deepEqual(lines.filter((l) => !l.includes(' WCAG 2.1 AA ') &&
                                                      !l.includes(' on a page in English ')), [], c.name);
            const { page, errors } = await openPage(browser, site.url);
            await page.waitForLoadState('load');
            await c.sees(page, errors);
            if (!c.name.startsWith('options')) assert.deepEqual(errors, [], c.name);
            await page.context().close();
        }
    });
});
