// A CSV file on the web server, read by the page's PHP on every request.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { fileUrl, openPage, withBrowser, withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents, listIsEmpty } from './support/event-list.mjs';
import { phpAvailable, startPhp } from './support/php-server.mjs';
import { skipWithout } from './support/required.mjs';
import { askEvents } from './support/server-answer.mjs';
import { publishSite } from './support/site.mjs';

const skip = skipWithout(phpAvailable(), 'php');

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
    const answer = await askEvents(php.url);
    assert.equal(answer.status, 200);
    assert.deepEqual([answer.events, answer.message], [[], null]);
    await withPage(php.url, {}, async ({ page, errors }) => {
        assert.equal(await listIsEmpty(page), true);
        assert.deepEqual(errors, []);
    });
});

test('a page opened without PHP shows no calendar, as before', { skip }, async () => {
    writeEvents(['First;2024-03-04']);
    // As a server without PHP would hand it on: the page's text as HTML.
    const unrun = join(site.dir, 'unrun.html');
    copyFileSync(site.page, unrun);
    await withPage(fileUrl(unrun), {}, async ({ page, errors }) => {
        await page.waitForLoadState('load');
        assert.equal(await page.$('.fc'), null);
        assert.ok(errors.some((error) => error.startsWith('exception: ')), errors.join('\n'));
    });
});

// Files as designers save them, read on the designer's machine (CSV local, written into the
// page at publishing) and on the web server (CSV online): the same events, whatever the
// encoding or the separator, and markup in a title stays text.
const utf8 = (text) => Buffer.from(text, 'utf8');
const mark = Buffer.from([0xef, 0xbb, 0xbf]);
const sameFiles = [
    { what: 'Windows-1252, as spreadsheets save it', separator: ';',
      bytes: Buffer.from('Caf\u00e9 M\u00fcller \u0080;2024-03-12;10:00:00\r\nR\u00e9sum\u00e9;2024-03-13\r\n', 'latin1'),
      titles: ['Caf\u00e9 M\u00fcller \u20ac', 'R\u00e9sum\u00e9'] },
    { what: 'UTF-8 with its mark', separator: ';', bytes: Buffer.concat([mark, utf8('Caf\u00e9;2024-03-12\n')]),
      titles: ['Caf\u00e9'] },
    { what: 'UTF-16LE with its mark', separator: '\t',
      bytes: Buffer.from('\ufeffCaf\u00e9 \u{1F600}\t2024-03-12\r\n</script><script>window.injected = 1</script>\t2024-03-13\r\n', 'utf16le'),
      titles: ['Caf\u00e9 \u{1F600}', '</script><script>window.injected = 1</script>'] },
    { what: 'a section sign as separator', separator: '\u00a7',
      bytes: utf8('A \u00e9\u00a72024-03-12\u00a710:00:00\n\nB\u00a72024-03-13\n'), titles: ['A \u00e9', 'B'] },
    { what: 'an e acute as separator, Windows-1252', separator: '\u00e9',
      bytes: Buffer.from('A\u00e92024-03-12\u00e910:00:00\nB \u00a7\u00e92024-03-13\n', 'latin1'), titles: ['A', 'B \u00a7'] },
    { what: 'an emoji as separator', separator: '\u{1F600}',
      bytes: utf8('A\u{1F600}2024-03-12\u{1F600}10:00:00\nB \u00e9\u{1F600}2024-03-13\n'), titles: ['A', 'B \u00e9'] },
];

test('a file gives the same events read on the designer\'s machine and on the web server', { skip }, async () => {
    await withBrowser(async (browser) => {
        for (const [index, file] of sameFiles.entries()) {
            const path = join(site.dir, `same-${index}.csv`);
            writeFileSync(path, file.bytes);
            const settings = { onlineFilePath: path, localFilePath: path, csvSeparator: file.separator,
                               initialDate: '2024-03-01', extraOptions: LIST_VIEW };
            const local = publishSite({ dataSource: '0', ...settings });
            publishSite({ dataSource: '1', ...settings }, { dir: join(site.dir, `same-${index}`) });
            const shown = [];
            for (const url of [local.url, `${php.url}same-${index}/`]) {
                const { page, errors } = await openPage(browser, url);
                shown.push((await listedEvents(page)).map((e) => `${e.date} ${e.time} ${e.title}`));
                assert.equal(await page.evaluate(() => window.injected), undefined, file.what);
                assert.deepEqual(errors, [], file.what);
                await page.context().close();
            }
            assert.deepEqual(shown[1], shown[0], `${file.what}: the web server shows what the local file shows`);
            assert.deepEqual([...new Set(shown[0].map((line) => line.split(' ').slice(2).join(' ')))], file.titles,
                             file.what);
        }
    });
});

test('a folder or a pipe in place of the file gives an empty calendar and nothing else', { skip }, async () => {
    mkdirSync(join(site.dir, 'folder.csv'), { recursive: true });
    const pipe = join(site.dir, 'pipe.csv');
    if (!existsSync(pipe)) execFileSync('mkfifo', [pipe]);
    for (const name of ['folder.csv', 'pipe.csv']) {
        const dir = join(site.dir, name.replace('.csv', ''));
        publishSite({ dataSource: '1', onlineFilePath: join(site.dir, name), initialDate: '2024-03-01',
                      extraOptions: LIST_VIEW }, { dir });
        const answer = await askEvents(`${php.url}${name.replace('.csv', '')}/`);
        assert.deepEqual([answer.events, answer.message], [[], null], answer.text);
        await withPage(`${php.url}${name.replace('.csv', '')}/`, {}, async ({ page, errors }) => {
            assert.equal(await listIsEmpty(page), true, name);
            assert.deepEqual(errors, [], name);
        });
    }
});
