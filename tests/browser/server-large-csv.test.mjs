// A CSV file on the web server larger than PHP's memory limit: the events are printed into the
// page as they are read, so the page comes whole and the calendar renders.
import assert from 'node:assert/strict';
import { closeSync, openSync, rmSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents } from './support/event-list.mjs';
import { phpAvailable, withPhp } from './support/php-server.mjs';
import { skipWithout } from './support/required.mjs';
import { askEvents } from './support/server-answer.mjs';
import { publishSite, tempDir } from './support/site.mjs';

const skip = skipWithout(phpAvailable(), 'php');

// About 115 MB: rows of 1 KB over three decades, then the three events of March 2024, read last.
function writeLargeFile(path) {
    const file = openSync(path, 'w');
    const padding = 'x'.repeat(1000);
    let size = 0;
    let rows = 0;
    try {
        while (size < 115 * 1024 * 1024) {
            let chunk = '';
            for (let i = 0; i < 1000; ++i, ++rows) {
                const day = `${1990 + rows % 34}-${String(1 + rows % 12).padStart(2, '0')}-` +
                            String(1 + rows % 28).padStart(2, '0');
                chunk += `Event ${rows} ${padding};${day};10:00:00;${day};11:00:00;#3788d8;https://example.org/${rows}\n`;
            }
            size += writeSync(file, chunk);
        }
        writeSync(file, 'First;2024-03-04;09:00:00\nSecond;2024-03-12\nLast;2024-03-28;18:30:00\n');
        return rows + 3;
    } finally {
        closeSync(file);
    }
}

test('a 115 MB file renders under memory_limit=128M', { skip, timeout: 240_000 }, async () => {
    const dir = tempDir('dayloom-large-csv-');
    try {
        const csv = join(dir, 'events.csv');
        const rows = writeLargeFile(csv);
        const site = publishSite({ dataSource: '1', onlineFilePath: csv, csvSeparator: ';',
                                   initialDate: '2024-03-01', extraOptions: LIST_VIEW },
                                 { dir: join(dir, 'site') });
        await withPhp(site.dir, { ini: { memory_limit: '128M' } }, async (server) => {
            const whole = await askEvents(server.url);
            assert.doesNotMatch(whole.text.slice(-2000), /memory size|Fatal error/);
            assert.deepEqual([whole.events?.length, whole.message], [rows, null], whole.text.slice(-300));

            await withPage(server.url, { timeout: 120_000 }, async ({ page, errors }) => {
                assert.deepEqual((await listedEvents(page)).map((e) => `${e.date} ${e.time} ${e.title}`),
                                 ['2024-03-04 09:00 First', '2024-03-12 all-day Second', '2024-03-28 18:30 Last']);
                assert.deepEqual(errors, []);
            });
        });
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
});
