// The publish report against FullCalendar itself. Dates: an event the report says nothing
// about is shown as written, one it says the visitor does not see is dropped by the browser,
// one it says is read as another moment is shown then, and one whose end it says is lost is
// shown without it. Settings: an initial date, a language or a toolbar name the report
// warns about does in the browser what the report says.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { withBrowser, openPage } from './support/browser.mjs';
import { listedEvents } from './support/event-list.mjs';
import { publishSite } from './support/site.mjs';

// Each event's fields (date, time, end date, end time) and what the visitor sees:
//   ok        shown on `day` (at `time`), no warning
//   dropped   not shown; the report says the visitor does not see it
//   moved     shown on `day` (at `time`); the report says it is read as that moment
//   endless   shown on `day` without its end; the report says so
const cases = [
    { fields: ['2024-03-12'], is: 'ok', day: '2024-03-12', time: 'all-day' },
    { fields: ['2024-03-12', '10:30'], is: 'ok', day: '2024-03-12', time: '10:30' },
    { fields: ['2024-03-12', '10:30:45'], is: 'ok', day: '2024-03-12', time: '10:30' },
    { fields: ['2024-03-12 10:30:00'], is: 'ok', day: '2024-03-12', time: '10:30' },
    { fields: ['20240312T1030'], is: 'ok', day: '2024-03-12', time: '10:30' },
    { fields: ['2024-02-29'], is: 'ok', day: '2024-02-29', time: 'all-day' },
    { fields: ['2024-03-12', '10:00', '2024-03-12', '12:00'], is: 'ok', day: '2024-03-12', time: '10:00 - 12:00' },
    { fields: ['2024-3-12'], is: 'dropped' },
    { fields: ['31/12/2024'], is: 'dropped' },
    { fields: ['12.03.2024'], is: 'dropped' },
    { fields: ['2024-03-12', '9:30'], is: 'dropped' },
    { fields: ['2024-03-12 '], is: 'dropped' },
    { fields: ['2024-03-12', '10:30 '], is: 'dropped' },
    { fields: [''], is: 'dropped' },
    { fields: ['', '10:00'], is: 'dropped' },
    { fields: ['2024-02-30'], is: 'moved', day: '2024-03-01', time: 'all-day' },
    { fields: ['2023-02-29'], is: 'moved', day: '2023-03-01', time: 'all-day' },
    { fields: ['2024-03-00'], is: 'moved', day: '2024-02-29', time: 'all-day' },
    { fields: ['2024-13-01'], is: 'moved', day: '2025-01-01', time: 'all-day' },
    { fields: ['2024-03-12', '24:00'], is: 'moved', day: '2024-03-13', time: '00:00' },
    { fields: ['2024-03-12', '10:75'], is: 'moved', day: '2024-03-12', time: '11:15' },
    { fields: ['2024-03'], is: 'moved', day: '2024-03-01', time: 'all-day' },
    { fields: ['0024-03-12'], is: 'moved', day: '1924-03-12', time: 'all-day' },
    { fields: ['2024-03-12', '10:00', '2024-03-12', '09:00'], is: 'endless', day: '2024-03-12', time: '10:00' },
    { fields: ['2024-03-12', '10:00', '2024-03-12'], is: 'endless', day: '2024-03-12', time: '10:00' },
    { fields: ['2024-03-12', '', '2024-03-1'], is: 'endless', day: '2024-03-12', time: 'all-day' },
    { fields: ['2024-03-12', '', '2024-03-10'], is: 'endless', day: '2024-03-12', time: 'all-day' },
    // An end time without an end date ends on the start's day.
    { fields: ['2024-03-12', '10:00', '', '12:00'], is: 'ok', day: '2024-03-12', time: '10:00 - 12:00' },
    { fields: ['2024-03-12', '10:00', '', '09:00'], is: 'endless', day: '2024-03-12', time: '10:00' },
];
const title = (i) => `E${String(i + 1).padStart(2, '0')}`;
const events = cases.map((c, i) => [title(i), ...c.fields].join('|'));

// The report's warnings about event i.
function warningsOf(report, i) {
    const subject = `warning: dayloom1: event ${i + 1} "${title(i)}": `;
    return report.split('\n').filter((line) => line.startsWith(subject)).map((line) => line.slice(subject.length));
}

// A list of a whole year, times in 24 hours.
const yearList = "initialView: 'listYear', eventTimeFormat: { hour: '2-digit', minute: '2-digit', hour12: false }";

test('the report says of each date what FullCalendar does with it', async () => {
    const years = [...new Set(['2024', ...cases.filter((c) => c.day).map((c) => c.day.slice(0, 4))])];
    await withBrowser(async (browser) => {
        for (const year of years) {
            // Every line of the report, none counted in a group.
            const site = publishSite({ events, initialDate: `${year}-06-01`, extraOptions: yearList },
                                     { args: ['--all'] });
            const { page, errors } = await openPage(browser, site.url);
            const listed = await listedEvents(page);
            assert.deepEqual(errors, []);
            cases.forEach((c, i) => {
                const name = `${title(i)} ${JSON.stringify(c.fields)}`;
                const shown = listed.filter((event) => event.title === title(i));
                const warnings = warningsOf(site.report, i);
                if (c.is === 'dropped') {
                    assert.deepEqual(shown, [], `${name} is shown in ${year}`);
                    assert.equal(warnings.length, 1, `${name}: ${site.report}`);
                    assert.match(warnings[0], /: the visitor does not see the event$/, name);
                    return;
                }
                if (c.day.slice(0, 4) !== year) return;
                assert.deepEqual(shown.map((event) => [event.date, event.time]), [[c.day, c.time]], name);
                if (c.is === 'ok') assert.deepEqual(warnings, [], name);
                if (c.is === 'moved') {
                    assert.equal(warnings.length, 1, `${name}: ${site.report}`);
                    assert.match(warnings[0], new RegExp(`is read by FullCalendar as ${c.day}\\b`), name);
                }
                if (c.is === 'endless') {
                    assert.equal(warnings.length, 1, `${name}: ${site.report}`);
                    assert.match(warnings[0], /: the visitor sees the event without its end$/, name);
                }
            });
            await page.context().close();
        }
    });
});

test('an initial date the report refuses leaves the visitor without a calendar', async () => {
    await withBrowser(async (browser) => {
        for (const [initialDate, shows] of [['2024-03-12', true], ['12.03.2024', false], ['2024-3-12', false]]) {
            const site = publishSite({ initialDate });
            const warned = site.report.includes('warning: dayloom1: initialDate: ');
            const { page, errors } = await openPage(browser, site.url);
            await page.waitForLoadState('load');
            const toolbars = await page.locator('.fc-toolbar-title').count();
            assert.equal(toolbars === 1, shows, `${initialDate}: calendar drawn ${toolbars === 1}`);
            assert.equal(warned, !shows, `${initialDate}: ${site.report}`);
            if (!shows) assert.ok(errors.length > 0, `${initialDate}: the browser said nothing`);
            await page.context().close();
        }
    });
});

async function toolbarTitle(page) {
    await page.waitForLoadState('load');
    const title = page.locator('.fc-toolbar-title');
    return (await title.count()) === 1 ? title.textContent() : null;
}

test('a language the report warns about does what the report says', async () => {
    await withBrowser(async (browser) => {
        const titleIn = async (language) => {
            // Empty captions show the language's words: the report says nothing of them.
            const site = publishSite({ language, initialDate: '2024-03-12', buttonTextToday: '', buttonTextMonth: '',
                                       buttonTextWeek: '', buttonTextDay: '', buttonTextList: '' });
            const { page, errors } = await openPage(browser, site.url);
            const title = await toolbarTitle(page);
            await page.context().close();
            return { title, errors, report: site.report };
        };
        for (const language of ['de', 'zh-tw', 'DE', 'de-LI', 'EN', 'klingon', 'zh_CN', 'x', 'de ']) {
            const { title, errors, report } = await titleIn(language);
            const warning = report.split('\n').find((line) => line.startsWith('warning: dayloom1: language: '));
            if (!warning) {
                assert.notEqual(title, null, `${language}: no calendar`);
                assert.deepEqual(errors, [], language);
                continue;
            }
            const takenAs = warning.match(/FullCalendar takes it as "([^"]+)"/);
            if (takenAs) assert.equal(title, (await titleIn(takenAs[1])).title, `${language}: ${warning}`);
            else if (warning.endsWith(': FullCalendar shows English')) assert.equal(title, 'March 2024', warning);
            else if (warning.endsWith('the visitor sees no calendar at all')) assert.equal(title, null, warning);
            else assert.fail(`${language}: unexpected ${warning}`);
        }
    });
});

test('a toolbar name the report warns about is an empty button that does nothing', async () => {
    const site = publishSite({ views: 'dayGridMonth,timeGridweek,listWeek', navigation: 'prev,nxt today',
                               initialDate: '2024-03-12' });
    const warned = [...site.report.matchAll(/^warning: dayloom1: (?:views|navigation): "([^"]+)" is no view/gm)]
        .map((match) => match[1]);
    assert.deepEqual(warned.sort(), ['nxt', 'timeGridweek']);
    await withBrowser(async (browser) => {
        const { page } = await openPage(browser, site.url);
        for (const name of ['dayGridMonth', 'timeGridweek', 'listWeek', 'prev', 'nxt', 'today']) {
            const button = page.locator(`.fc-${name}-button`);
            assert.equal(await button.count(), 1, name);
            const empty = (await button.innerHTML()) === '';
            assert.equal(empty, warned.includes(name), `${name}: ${await button.innerHTML()}`);
            if (!empty) continue;
            const title = await toolbarTitle(page);
            await button.click();
            assert.equal(await toolbarTitle(page), title, `${name} changed the calendar`);
        }
        await page.context().close();
    });
});
