// A CSV file on the web server, read by the page's PHP on every request.
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents, listIsEmpty } from './support/event-list.mjs';
import { phpAvailable, startPhp } from './support/php-server.mjs';
import { publishSite } from './support/site.mjs';

const skip = !phpAvailable() && 'php is not installed';

let site, php;
before(async () => {
    if (skip) return;
    site = publishSite({ dataSource: '1', onlineFilePath: 'events.csv', csvSeparator: ';',
                         initialDate: '2024-03-01', extraOptions: LIST_VIEW });
    php = await startPhp(site.dir);
});
after(async () => php?.stop());

function writeEvents(lines) {
    writeFileSync(join(site.dir, 'events.csv'), lines.map((line) => line + '\n').join(''));
}

test('the rows of the file are the events, with their times, colours and links', { skip }, async () => {
    writeEvents([
        'Party;2024-03-12;10:00:00;2024-03-12;11:30:00;#ff0000;https://example.org/party?a=1&b=2',
        'Trip;2024-03-14;;2024-03-16;;;',
        '</script><b>bold</b> \u{1F600};2024-03-18;09:00:00;;;#00aa00;',
        'Script link;2024-03-20;;;;; JavaScript:alert(1)',
        'Short row;2024-03-21',
    ]);
    await withPage(php.url, {}, async ({ page, errors }) => {
        assert.deepEqual(await listedEvents(page), [
            { date: '2024-03-12', time: '10:00 - 11:30', title: 'Party', href: 'https://example.org/party?a=1&b=2',
              color: 'rgb(255, 0, 0)' },
            { date: '2024-03-14', time: 'all-day', title: 'Trip', href: null, color: '' },
            { date: '2024-03-15', time: 'all-day', title: 'Trip', href: null, color: '' },
            { date: '2024-03-18', time: '09:00', title: '</script><b>bold</b> \u{1F600}', href: null,
              color: 'rgb(0, 170, 0)' },
            { date: '2024-03-20', time: 'all-day', title: 'Script link', href: null, color: '' },
            { date: '2024-03-21', time: 'all-day', title: 'Short row', href: null, color: '' },
        ]);
        assert.equal(await page.$('.fc-list-event-title b'), null, 'markup in a title stays text');
        assert.deepEqual(errors, []);
    });
});

test('the file is read again on every request', { skip }, async () => {
    writeEvents(['First;2024-03-04']);
    await withPage(php.url, {}, async ({ page }) => {
        assert.deepEqual((await listedEvents(page)).map((e) => e.title), ['First']);
        writeEvents(['Second;2024-03-05']);
        await page.reload();
        assert.deepEqual((await listedEvents(page)).map((e) => e.title), ['Second']);
    });
});

test('a missing file gives an empty calendar', { skip }, async () => {
    rmSync(join(site.dir, 'events.csv'), { force: true });
    const response = await fetch(php.url);
    assert.equal(response.status, 200);
    assert.match(await response.text(), /var events = \[\];/);
    await withPage(php.url, {}, async ({ page, errors }) => {
        assert.equal(await listIsEmpty(page), true);
        assert.deepEqual(errors, []);
    });
});
