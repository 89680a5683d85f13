// The calendar's language: German needs the locales bundle beside the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { serveStatic, withPage } from './support/browser.mjs';
import { toolbarTitle, waitForCalendar } from './support/calendar.mjs';
import { publishSite } from './support/site.mjs';

test('language de names the months in German and loads the locales bundle', async () => {
    const site = publishSite({ language: 'de' });
    const server = await serveStatic(site.dir);
    try {
        await withPage(server.url, {}, async ({ page, errors, requests }) => {
            await waitForCalendar(page);
            assert.equal(await toolbarTitle(page), 'März 2024');
            assert.ok(requests.some((url) => url.endsWith('/fullcalendar-locales.min.js')), requests.join('\n'));
            // German weeks start on Monday unless the calendar says otherwise: firstDay 0 wins.
            assert.equal(await page.textContent('.fc-col-header-cell:first-child'), 'So');
            // The captions are the calendar's own, not the locale's.
            assert.equal(await page.textContent('.fc-today-button'), 'today');
            await page.click('.fc-next-button');
            assert.equal(await toolbarTitle(page), 'April 2024');
            await page.click('.fc-next-button');
            assert.equal(await toolbarTitle(page), 'Mai 2024');
            assert.deepEqual(errors, []);
        });
    } finally {
        await server.close();
    }
});

test('language en loads no locales bundle', async () => {
    const site = publishSite();
    await withPage(site.url, {}, async ({ page, requests }) => {
        await waitForCalendar(page);
        assert.equal(await toolbarTitle(page), 'March 2024');
        assert.ok(!requests.some((url) => url.includes('locales')), requests.join('\n'));
    });
});
