// A calendar every visitor can read: the page adds no accessibility fault to FullCalendar's
// own (axe-core, WCAG 2.1 A and AA), the report's contrast lines agree with what axe-core
// measures, a phone shows the whole toolbar, and a keyboard reaches what the guide says.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { contrastReadings, plainCopy, runAxe, violationKeys } from './support/axe.mjs';
import { openPage, withBrowser } from './support/browser.mjs';
import { publishSite } from './support/site.mjs';

const CUSTOM = {
    views: 'dayGridMonth,timeGridWeek,timeGridDay,listWeek',
    backgroundColor: '#FFFDF5',
    textColor: '#1A1A1A',
    titleColor: '#5B2A86',
    borderColor: '#8899AA',
    buttonTextColor: '#FFFFFF',
    buttonBackgroundColor: '#0B5394',
    buttonHoverColor: '#073763',
    eventBackgroundColor: '#1E5631',
    eventTextColor: '#FFFFFF',
    todayBackgroundColor: '#A0C4FF',
    fontFamily: 'DejaVu Serif',
    fontSize: '12',
    titleFontSize: '24',
    titleFontStyle: '3',
    roundedButtons: '0',
};

const CALENDARS = [
    { name: 'a default calendar', settings: {} },
    { name: 'a calendar of custom colours and fonts', settings: CUSTOM },
];

const NAVIGATION = new Set(['prev', 'next', 'prevYear', 'nextYear', 'today']);

// The views the toolbar offers, by their buttons.
async function toolbarViews(page) {
    const names = await page.$$eval('.fc-toolbar button', (buttons) =>
        buttons.map((b) => [...b.classList].map((c) => c.match(/^fc-(\w+)-button$/)?.[1]).find(Boolean)));
    return names.filter((name) => name && !NAVIGATION.has(name));
}

async function showView(page, view) {
    await page.click(`.fc-${view}-button`);
    await page.waitForSelector(`.fc-${view}-view`);
}

describe('axe-core finds nothing that plain FullCalendar does not have', () => {
    for (const { name, settings } of CALENDARS) {
        test(`in every view of ${name}`, async () => {
            const site = publishSite(settings);
            const plainUrl = plainCopy(site);
            await withBrowser(async (browser) => {
                const ours = await openPage(browser, site.url, { waitFor: '.fc-toolbar-title' });
                const plain = await openPage(browser, plainUrl, { waitFor: '.fc-toolbar-title' });
                const views = await toolbarViews(ours.page);
                assert.deepEqual(await toolbarViews(plain.page), views);
                assert.ok(views.length >= 3, `views: ${views}`);
                for (const view of views) {
                    await showView(ours.page, view);
                    await showView(plain.page, view);
                    const own = violationKeys(await runAxe(ours.page));
                    const theirs = new Set(violationKeys(await runAxe(plain.page)));
                    assert.deepEqual(own.filter((key) => !theirs.has(key)), [], view);
                }
                assert.deepEqual(ours.errors, []);
            });
        });
    }
});

// Light text on light backgrounds, and events of their own colours: every pair the page draws
// text with, the line the report prints for it (none from 4.5:1 up).
const LOW_CONTRAST = {
    textColor: '#EEEEEE',
    titleColor: '#F5F5F5',
    buttonTextColor: '#FFFFFF',
    buttonBackgroundColor: '#E0E0E0',
    buttonHoverColor: '#D0D0D0',
    events: ['Sun|2024-03-12||||#FFFF00', 'Night|2024-03-13||||#000080', 'Plain|2024-03-14||||'],
};
const PAIRS = [
    { subject: 'textColor on backgroundColor', fg: '#eeeeee', bg: '#ffffff', line: 'warning' },
    { subject: 'titleColor on backgroundColor', fg: '#f5f5f5', bg: '#ffffff', line: 'warning' },
    { subject: 'buttonTextColor on buttonBackgroundColor', fg: '#ffffff', bg: '#e0e0e0', line: 'warning' },
    // The active view's button wears the hover colour.
    { subject: 'buttonTextColor on buttonHoverColor', fg: '#ffffff', bg: '#d0d0d0', line: 'warning' },
    { subject: 'eventTextColor on eventBackgroundColor', fg: '#ffffff', bg: '#3788d8', line: 'note' },
    { subject: 'eventTextColor on the colour of event 1 "Sun"', fg: '#ffffff', bg: '#ffff00', line: 'warning' },
    { subject: 'eventTextColor on the colour of event 2 "Night"', fg: '#ffffff', bg: '#000080', line: null },
];
const CONTRAST_LINE = /^(warning|note): dayloom1: (.+?): (#[0-9A-F]{6}) on (#[0-9A-F]{6}) is (\d+\.\d\d):1, .*; (\w+)=(#[0-9A-F]{6}) reads at (\d+\.\d\d):1$/;

function contrastLines(report) {
    return report.split('\n').map((line) => line.match(CONTRAST_LINE)).filter(Boolean).map(
        ([, kind, subject, fg, bg, ratio, setting, passing]) =>
            ({ kind, subject, fg: fg.toLowerCase(), bg: bg.toLowerCase(), ratio: Number(ratio), setting, passing }));
}

async function monthReadings(browser, url) {
    const { page } = await openPage(browser, url, { waitFor: '.fc-toolbar-title' });
    return contrastReadings(await runAxe(page, { rules: ['color-contrast'] }));
}

test('the contrast lines name the pairs and ratios axe-core measures, and their colours pass', async () => {
    const site = publishSite(LOW_CONTRAST);
    const lines = contrastLines(site.report);
    assert.deepEqual(lines.map((l) => l.subject), PAIRS.filter((p) => p.line).map((p) => p.subject), site.report);
    await withBrowser(async (browser) => {
        const readings = await monthReadings(browser, site.url);
        for (const pair of PAIRS) {
            const measured = readings.filter((r) => r.fg === pair.fg && r.bg === pair.bg);
            assert.ok(measured.length > 0, `axe-core measured no text of ${pair.subject}`);
            const line = lines.find((l) => l.subject === pair.subject);
            for (const reading of measured) {
                if (!pair.line) {
                    assert.ok(reading.ratio >= 4.5, `${pair.subject}: ${reading.ratio}`);
                    continue;
                }
                assert.equal(line.kind, pair.line, pair.subject);
                assert.deepEqual([line.fg, line.bg, line.ratio], [pair.fg, pair.bg, reading.ratio], pair.subject);
                assert.equal(line.kind, reading.ratio < 3 ? 'warning' : 'note', pair.subject);
            }
        }

        // Each colour the report offers, put in its place, reads well.
        const settings = { ...LOW_CONTRAST, events: [...LOW_CONTRAST.events] };
        for (const line of lines) {
            if (line.setting !== 'color') settings[line.setting] = line.passing;
            else settings.events = settings.events.map((e) => e.replace(line.bg.toUpperCase(), line.passing));
        }
        const mended = publishSite(settings);
        assert.deepEqual(contrastLines(mended.report), [], mended.report);
        const after = await monthReadings(browser, mended.url);
        for (const line of lines) {
            const changesText = line.setting === 'textColor' || line.setting === 'titleColor';
            const fg = changesText ? line.passing.toLowerCase() : line.fg;
            const bg = changesText ? line.bg : line.passing.toLowerCase();
            const measured = after.filter((r) => r.fg === fg && r.bg === bg);
            assert.ok(measured.length > 0, `axe-core measured no text of ${line.subject} once mended`);
            for (const reading of measured) assert.ok(!reading.violation && reading.ratio >= 4.5, line.subject);
        }
    });
});

describe('on a phone 360 px wide', () => {
    for (const { name, settings } of CALENDARS) {
        test(`${name} fits, and every toolbar button can be reached, in every view`, async () => {
            const site = publishSite(settings);
            await withBrowser(async (browser) => {
                const { page } = await openPage(browser, site.url, {
                    viewport: { width: 360, height: 740 }, mobile: true, waitFor: '.fc-toolbar-title' });
                // The viewport meta lays the page out at the phone's width instead of 980 px.
                assert.equal(await page.evaluate(() => window.innerWidth), 360);
                for (const view of await toolbarViews(page)) {
                    await showView(page, view);
                    const fit = await page.evaluate(() => {
                        const calendar = document.querySelector('#dayloom1').getBoundingClientRect();
                        const toolbar = document.querySelector('.fc-header-toolbar');
                        const wider = [...document.querySelectorAll('#dayloom1 *')]
                            .filter((e) => e.getClientRects().length > 0)
                            .filter((e) => {
                                const box = e.getBoundingClientRect();
                                // Wholly left of the page: text kept for screen readers only
                                // (the list view's column headings).
                                if (box.width === 0 || box.right <= 0) return false;
                                return box.left < calendar.left - 0.5 || box.right > calendar.right + 0.5;
                            })
                            .map((e) => `${e.tagName}.${e.className} "${e.textContent.slice(0, 30)}"`);
                        const buttons = [...toolbar.querySelectorAll('button')].map((b) => {
                            const box = b.getBoundingClientRect();
                            return { name: b.className, inside: box.left >= 0 && box.right <= window.innerWidth };
                        });
                        return { scroll: toolbar.scrollWidth, width: toolbar.clientWidth, page: document.documentElement.scrollWidth,
                                 wider, outside: buttons.filter((b) => !b.inside).map((b) => b.name), buttons: buttons.length };
                    });
                    assert.ok(fit.scroll <= fit.width, `${view}: the toolbar scrolls (${fit.scroll} > ${fit.width})`);
                    assert.deepEqual(fit.outside, [], view);
                    assert.ok(fit.buttons >= 7, view);
                    assert.deepEqual(fit.wider, [], `${view}: wider than the calendar`);
                    assert.ok(fit.page <= 360, `${view}: the page scrolls sideways (${fit.page})`);
                }
            });
        });
    }
});

// The guide's example of extra options, as a designer would copy it from the guide.
function guideExample() {
    const guide = readFileSync(resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', 'docs', 'guide', 'guide.html'), 'utf8');
    const section = guide.match(/<section class="chapter" id="accessibility">([\s\S]*?)<\/section>/);
    assert.ok(section, 'the guide has an accessibility chapter');
    const example = section[1].match(/<pre class="example-extra-options">([\s\S]*?)<\/pre>/);
    assert.ok(example, 'the chapter shows the extra options to type');
    return example[1].replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
}

// Presses Tab until the focus comes round again: what each stop is, in order.
async function tabStops(page) {
    await page.evaluate(() => document.querySelectorAll('[data-tab-stop]').forEach((e) => delete e.dataset.tabStop));
    const stops = [];
    for (let i = 0; i < 400; i++) {
        await page.keyboard.press('Tab');
        const stop = await page.evaluate(() => {
            const e = document.activeElement;
            if (!e || e === document.body) return null;
            if (e.dataset.tabStop) return 'again';
            e.dataset.tabStop = 'seen';
            return { button: e.matches('.fc-button'), event: e.matches('.fc-event'), text: e.textContent.trim() };
        });
        if (stop === 'again') break;
        if (stop) stops.push(stop);
    }
    return stops;
}

describe('with the keyboard alone', () => {
    test('Tab reaches every toolbar button, each day and the events with a link', async () => {
        const site = publishSite({});
        await withBrowser(async (browser) => {
            const { page } = await openPage(browser, site.url, { waitFor: '.fc-toolbar-title' });
            const stops = await tabStops(page);
            // "today" is disabled while today is shown.
            assert.equal(stops.filter((s) => s.button).length, await page.locator('.fc-toolbar button:enabled').count());
            const days = await page.locator('.fc-daygrid-day-number').allTextContents();
            assert.deepEqual(stops.filter((s) => !s.button && !s.event).map((s) => s.text), days);
            // Of the sample events only the one with a link.
            assert.deepEqual(stops.filter((s) => s.event).map((s) => s.text), ['Click for Google']);

            // A week's day headings open their day too.
            await showView(page, 'dayGridWeek');
            await page.focus('.fc-dayGridWeek-button');
            const headings = await page.locator('.fc-col-header-cell-cushion').allTextContents();
            assert.equal(headings.length, 7);
            const weekStops = (await tabStops(page)).map((s) => s.text);
            for (const heading of headings) assert.ok(weekStops.includes(heading), heading);
        });
    });

    test('on a phone the "+ more" links of crowded days are stops too', async () => {
        const site = publishSite({});
        await withBrowser(async (browser) => {
            const { page } = await openPage(browser, site.url, {
                viewport: { width: 360, height: 740 }, mobile: true, waitFor: '.fc-toolbar-title' });
            const more = await page.locator('.fc-more-link').allTextContents();
            assert.ok(more.length > 0, 'no day is crowded at 360 px');
            const stops = (await tabStops(page)).map((s) => s.text);
            assert.deepEqual(stops.filter((text) => /more$/.test(text)), more);
        });
    });

    test('the guide\'s extra options make every event a stop of its own', async () => {
        const site = publishSite({ extraOptions: guideExample() });
        await withBrowser(async (browser) => {
            const { page, errors } = await openPage(browser, site.url, { waitFor: '.fc-toolbar-title' });
            for (const view of await toolbarViews(page)) {
                await showView(page, view);
                await page.focus(`.fc-${view}-button`);
                const events = await page.locator('.fc-event:visible').count();
                assert.ok(events > 0, view);
                assert.equal((await tabStops(page)).filter((s) => s.event).length, events, view);
            }
            assert.deepEqual(errors, []);
        });
    });

    test('Enter on an event with a link follows it, as a click does', async () => {
        const site = publishSite({ events: ['Agenda|2024-03-12||||#000080|agenda.html'] });
        writeFileSync(join(site.dir, 'agenda.html'), '<!DOCTYPE html><title>Agenda</title>');
        await withBrowser(async (browser) => {
            const { page } = await openPage(browser, site.url, { waitFor: '.fc-toolbar-title' });
            await page.focus('.fc-dayGridDay-button');
            let stop = null;
            for (let i = 0; i < 60 && stop !== 'Agenda'; i++) {
                await page.keyboard.press('Tab');
                stop = await page.evaluate(() => document.activeElement.textContent.trim());
            }
            assert.equal(stop, 'Agenda');
            await Promise.all([page.waitForURL(/agenda\.html$/), page.keyboard.press('Enter')]);
            assert.equal(await page.title(), 'Agenda');
        });
    });
});
