// The published page as a browser loads it: every file it refers to is there.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { test } from 'node:test';

import { serveStatic, withPage } from './support/browser.mjs';
import { eventTitles, toolbarTitle, waitForCalendar } from './support/calendar.mjs';
import { publishSite } from './support/site.mjs';

test('a published page loads with no errors and no missing files', async () => {
    const site = publishSite();
    await withPage(site.url, {}, async ({ page, errors }) => {
        await page.waitForSelector('#dayloom1', { state: 'attached' });
        assert.deepEqual(errors, []);
        assert.equal(await page.evaluate(() => document.characterSet), 'UTF-8');
    });
});

test('a calendar on a page in a sub-folder loads the site\'s one script folder', async () => {
    const site = publishSite({ language: 'de' }, { page: 'about/team.html' });
    assert.ok(site.page.endsWith('/about/team.html'), site.page);
    assert.deepEqual(readdirSync(site.dir, { recursive: true }).sort(),
                     ['.swhost-published', 'about', 'about/team.html', 'scripts',
                      'scripts/fullcalendar-locales.min.js',
                      'scripts/fullcalendar.min.js']);
    const server = await serveStatic(site.dir);
    try {
        await withPage(`${server.url}about/team.html`, {}, async ({ page, errors, requests }) => {
            await waitForCalendar(page);
            assert.equal(await toolbarTitle(page), 'März 2024');
            assert.ok(requests.includes(`${server.url}scripts/fullcalendar-locales.min.js`), requests.join('\n'));
            assert.ok((await eventTitles(page)).includes('Meeting'));
            assert.deepEqual(errors, []);
        });
    } finally {
        await server.close();
    }
});
