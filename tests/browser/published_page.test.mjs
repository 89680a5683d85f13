// The published page as a browser loads it: every file it refers to is there.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { withPage } from './support/browser.mjs';
import { publishSite } from './support/site.mjs';

test('a published page loads with no errors and no missing files', async () => {
    const site = publishSite();
    await withPage(site.url, {}, async ({ page, errors }) => {
        await page.waitForSelector('#dayloom1', { state: 'attached' });
        assert.deepEqual(errors, []);
        assert.equal(await page.evaluate(() => document.characterSet), 'UTF-8');
    });
});
