// A JSON document on the web server, checked by the page's PHP on every request.
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents, listIsEmpty } from './support/event-list.mjs';
import { phpAvailable, startPhp } from './support/php-server.mjs';
import { skipWithout } from './support/required.mjs';
import { askEvents } from './support/server-answer.mjs';
import { publishSite } from './support/site.mjs';

const skip = skipWithout(phpAvailable(), 'php');

let site, php;
before(async () => {
    if (skip) return;
    site = publishSite({ dataSource: '4', onlineFilePath: 'events.json', initialDate: '2024-03-01',
                         extraOptions: LIST_VIEW });
    php = await startPhp(site.dir);
});
after(async () => php?.stop());

const documentPath = () => join(site.dir, 'events.json');

test('the events of the document are shown, with their times, colours and links', { skip }, async () => {
    writeFileSync(documentPath(), JSON.stringify([
        { title: 'Party', start: '2024-03-12T10:00:00', end: '2024-03-12T11:30:00', color: '#ff0000',
          url: 'https://example.org/party' },
        { title: 'Trip', start: '2024-03-14', end: '2024-03-16', color: null, url: null },
        { title: '</script><script>window.injected = 1</script> \u{1F600}', start: '2024-03-18T09:00:00', color: '' },
        { title: 'Script link', start: '2024-03-20', url: 'data:text/html,<script>alert(1)</script>' },
    ]));
    await withPage(php.url, {}, async ({ page, errors }) => {
        assert.deepEqual(await listedEvents(page), [
            { date: '2024-03-12', time: '10:00 - 11:30', title: 'Party', href: 'https://example.org/party',
              color: 'rgb(255, 0, 0)' },
            { date: '2024-03-14', time: 'all-day', title: 'Trip', href: null, color: '' },
            { date: '2024-03-15', time: 'all-day', title: 'Trip', href: null, color: '' },
            { date: '2024-03-18', time: '09:00', title: '</script><script>window.injected = 1</script> \u{1F600}',
              href: null, color: '' },
            { date: '2024-03-20', time: 'all-day', title: 'Script link', href: null, color: '' },
        ]);
        assert.equal(await page.evaluate(() => window.injected), undefined);
        assert.deepEqual(errors, []);
    });
});

// A document cut off (as one caught while it is written) shows what came before it and says
// that some events are missing.
for (const [what, content, line] of [
    ['a missing document', null, null], ['a document that is no list', '{"title": "A", "start": "2024-03-12"}', null],
    ['a document cut off', '[{"title": "A",', 'Some events of this calendar could not be loaded.']]) {
    test(`${what} gives an empty calendar${line ? ' and the line' : ''}`, { skip }, async () => {
        rmSync(documentPath(), { force: true });
        if (content !== null) writeFileSync(documentPath(), content);
        const answer = await askEvents(php.url);
        assert.equal(answer.status, 200);
        assert.deepEqual([answer.events, answer.message], [[], line], answer.text);
        await withPage(php.url, {}, async ({ page, errors }) => {
            assert.equal(await listIsEmpty(page), true);
            assert.equal(await page.$eval('body', (b) => b.querySelector('.dayloom-message')?.textContent ?? null), line);
            assert.deepEqual(errors, []);
        });
    });
}

// One bad value among good events: the others are shown.
for (const [what, bytes, titles] of [
    ['a byte that is not UTF-8 (a file saved as Windows-1252)',
     Buffer.from('[{"title": "Caf\u00e9", "start": "2024-03-12"}, {"title": "B", "start": "2024-03-13"}]', 'latin1'),
     ['Caf\u00e9', 'B']],
    ['an escape of half a surrogate pair',
     Buffer.from('[{"title": "A\\ud800", "start": "2024-03-12"}, {"title": "B \\ud83d\\ude00", "start": "2024-03-13"}]'),
     ['A\ufffd', 'B \u{1F600}']],
    ['an integer beyond 64 bits and a number beyond a double',
     Buffer.from('[{"title": "A", "start": "2024-03-12", "id": 123456789012345678901234567890},' +
                 ' {"title": "Lost", "start": "2024-03-12", "n": 1e999}, {"title": "B", "start": "2024-03-13"}]'),
     ['A', 'B']],
]) {
    test(`${what} among good events leaves the others shown`, { skip }, async () => {
        writeFileSync(documentPath(), bytes);
        await withPage(php.url, {}, async ({ page, errors }) => {
            assert.deepEqual((await listedEvents(page)).map((e) => e.title), titles);
            assert.deepEqual(errors, []);
        });
    });
}
