// Titles that would break out of the page's script render as the text the user typed.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { withPage } from './support/browser.mjs';
import { eventTitles, waitForCalendar } from './support/calendar.mjs';
import { publishSite } from './support/site.mjs';

const HOSTILE = ['</script><b>x', "Mom's birthday", '<!-- x', 'back\\slash "quoted"'];

test('markup, quotes and backslashes in titles render as text beside the other events', async () => {
    const site = publishSite({
        events: [
            'Before|2024-03-04||||',
            ...HOSTILE.map((title, i) => `${title}|2024-03-${String(18 + i).padStart(2, '0')}||||`),
            'After|2024-03-29||||#3788d8|https://example.com/?a=1&b=\'2\'',
        ],
    });
    await withPage(site.url, {}, async ({ page, errors }) => {
        await waitForCalendar(page);
        assert.deepEqual(await eventTitles(page), ['After', 'Before', ...HOSTILE].sort());
        assert.equal(await page.locator('#dayloom1 b').count(), 0);
        assert.equal(await page.locator('a.fc-event', { hasText: 'After' }).getAttribute('href'),
                     "https://example.com/?a=1&b='2'");
        assert.deepEqual(errors, []);
    });
});

test('a font family with quotes and markup stays the calendar\'s font family', async () => {
    const family = "O'Brien\\</style><b id=\"injected\">x";
    const site = publishSite({ fontFamily: family });
    await withPage(site.url, {}, async ({ page, errors }) => {
        await waitForCalendar(page);
        assert.equal(await page.locator('#injected').count(), 0);
        // The browser serialises the one family name as a double-quoted string.
        const read = await page.locator('#dayloom1').evaluate((e) => getComputedStyle(e).fontFamily);
        assert.equal(read, JSON.stringify(family));
        assert.equal((await eventTitles(page)).length, 10);
        assert.deepEqual(errors, []);
    });
});
