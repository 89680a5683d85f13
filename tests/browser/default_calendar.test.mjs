// A new calendar as published with its defaults, seen in the browser on 5 March 2024.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { withPage } from './support/browser.mjs';
import { buttonTexts, eventTitles, toolbarTitle, waitForCalendar } from './support/calendar.mjs';
import { publishSite } from './support/site.mjs';

const SAMPLE_TITLES = [
    'All Day Event', 'Birthday Party', 'Click for Google', 'Conference', 'Dinner', 'Happy Hour',
    'Long Event', 'Lunch', 'Meeting', 'Repeating Event',
];

describe('default calendar', () => {
    const site = publishSite();

    test('shows the sample events of the current month with their links and colour', async () => {
        await withPage(site.url, {}, async ({ page, errors }) => {
            await waitForCalendar(page);
            assert.equal(await toolbarTitle(page), 'March 2024');
            assert.equal(await page.getAttribute('.fc-day-today', 'data-date'), '2024-03-05');
            assert.deepEqual(await eventTitles(page), SAMPLE_TITLES);
            // Twelve events; none falls outside March.
            assert.equal(await page.locator('.fc-event').count(), 12);

            const google = page.locator('a.fc-event', { hasText: 'Click for Google' });
            assert.equal(await google.getAttribute('href'), 'https://www.google.com/');
            const allDay = page.locator('.fc-event', { hasText: 'All Day Event' });
            assert.equal(await allDay.evaluate((e) => getComputedStyle(e).backgroundColor), 'rgb(55, 136, 216)');
            const lunchDot = page.locator('.fc-event', { hasText: 'Lunch' }).locator('.fc-daygrid-event-dot');
            assert.equal(await lunchDot.evaluate((e) => getComputedStyle(e).borderTopColor), 'rgb(55, 136, 216)');
            assert.deepEqual(errors, []);
        });
    });

    test('has the configured toolbar: captions, title size and button colour', async () => {
        await withPage(site.url, {}, async ({ page }) => {
            await waitForCalendar(page);
            assert.deepEqual(await buttonTexts(page), ['today', 'month', 'week', 'day']);
            for (const name of ['prevYear', 'prev', 'next', 'nextYear']) {
                assert.equal(await page.locator(`.fc-${name}-button`).count(), 1, name);
            }
            const title = await page.locator('.fc-toolbar-title').evaluate((e) => {
                const style = getComputedStyle(e);
                return { size: style.fontSize, weight: style.fontWeight, color: style.color };
            });
            assert.deepEqual(title, { size: '21px', weight: '700', color: 'rgb(54, 54, 54)' });
            // The month button is the active view and takes the hover colour instead.
            const prev = page.locator('.fc-prev-button');
            assert.equal(await prev.evaluate((e) => getComputedStyle(e).backgroundColor), 'rgb(44, 62, 80)');
            assert.equal(await prev.evaluate((e) => getComputedStyle(e).color), 'rgb(255, 255, 255)');
            const month = page.locator('.fc-dayGridMonth-button');
            assert.equal(await month.evaluate((e) => getComputedStyle(e).backgroundColor), 'rgb(30, 43, 55)');
        });
    });
});

test('an event colour of its own wins over the calendar event colour', async () => {
    const site = publishSite({
        eventBackgroundColor: '#00FF00',
        events: ['Own colour|2024-03-05||||#ff0000', 'Calendar colour|2024-03-06||||'],
    });
    await withPage(site.url, {}, async ({ page, errors }) => {
        await waitForCalendar(page);
        const background = (title) => page.locator('.fc-event', { hasText: title })
            .evaluate((e) => getComputedStyle(e).backgroundColor);
        assert.equal(await background('Own colour'), 'rgb(255, 0, 0)');
        assert.equal(await background('Calendar colour'), 'rgb(0, 255, 0)');
        assert.deepEqual(errors, []);
    });
});
