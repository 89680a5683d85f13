// Events read from local files while the page is published: a CSV file and an Access
// table, written into the page as its events array.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { fileUrl, withPage } from './support/browser.mjs';
import { LIST_VIEW, listedEvents, listIsEmpty } from './support/event-list.mjs';
import { privateOdbc } from './support/odbc.mjs';
import { fixturesDir, publishSite, runSwhost, tempDir } from './support/site.mjs';

const common = { initialDate: '2024-03-01', extraOptions: LIST_VIEW };

test('a CSV file gives the calendar its events, times, colours and links', async () => {
    const csv = join(tempDir('dayloom-csv-'), 'events.csv');
    writeFileSync(csv, [
        '  Team Meeting;2024-03-12;10:30:00;2024-03-12;12:30:00;#ff0000;https://example.org/meeting  ',
        '',
        'Caf\u00e9 M\u00fcller;2024-03-20;18:00:00;;;;./cafe.html',
        'Trip;2024-03-14;;2024-03-16',
    ].join('\r\n'));
    const site = publishSite({ dataSource: '0', localFilePath: csv, csvSeparator: ';', ...common });
    await withPage(site.url, {}, async ({ page, errors }) => {
        assert.deepEqual(await listedEvents(page), [
            { date: '2024-03-12', time: '10:30 - 12:30', title: 'Team Meeting',
              href: 'https://example.org/meeting', color: 'rgb(255, 0, 0)' },
            { date: '2024-03-14', time: 'all-day', title: 'Trip', href: null, color: '' },
            { date: '2024-03-15', time: 'all-day', title: 'Trip', href: null, color: '' },
            { date: '2024-03-20', time: '18:00', title: 'Caf\u00e9 M\u00fcller', href: './cafe.html', color: '' },
        ]);
        assert.deepEqual(errors, []);
    });
});

function publishTable(table) {
    return publishSite({ dataSource: '3', localFilePath: join(fixturesDir(), 'access', 'events.mdb'),
                         accessTable: table, csvSeparator: ',', ...common }, { env: privateOdbc() });
}

test('the Events table of an Access database gives the calendar its events', async () => {
    const site = publishTable('Events');
    await withPage(site.url, {}, async ({ page, errors }) => {
        assert.deepEqual(await listedEvents(page), [
            { date: '2024-03-01', time: 'all-day', title: 'All Day', href: null, color: '' },
            { date: '2024-03-11', time: 'all-day', title: 'Conference', href: null, color: 'rgb(255, 0, 0)' },
            { date: '2024-03-12', time: 'all-day', title: 'Conference', href: null, color: 'rgb(255, 0, 0)' },
            { date: '2024-03-12', time: '10:30 - 12:30', title: 'Team Meeting',
              href: 'https://example.org/meeting', color: 'rgb(55, 136, 216)' },
            { date: '2024-03-12', time: '12:00', title: 'Lunch', href: null, color: '' },
            { date: '2024-03-13', time: 'all-day', title: 'Conference', href: null, color: 'rgb(255, 0, 0)' },
            { date: '2024-03-20', time: '18:00', title: 'Caf\u00e9 M\u00fcller', href: './cafe.html',
              color: 'rgb(0, 170, 0)' },
        ]);
        assert.deepEqual(errors, []);
    });
});

test('typed Date/Time columns keep their events on the calendar', async () => {
    const site = publishTable('Typed');
    await withPage(site.url, {}, async ({ page, errors }) => {
        assert.deepEqual(await listedEvents(page), [
            { date: '2024-03-12', time: '10:30 - 12:30', title: 'Typed Meeting', href: null, color: '' },
            { date: '2024-03-15', time: 'all-day', title: 'Typed All Day', href: null, color: '' },
        ]);
        assert.deepEqual(errors, []);
    });
});

test('swhost tables lists the user tables the Table list offers', async () => {
    const env = privateOdbc();
    const listed = runSwhost(['tables', join(fixturesDir(), 'access', 'events.mdb')], { env });
    assert.equal(listed.status, 0, listed.stderr);
    assert.deepEqual(listed.stdout.trim().split('\n'),
                     ['Events', 'Holidays', 'Team Events', 'Tags', 'Semicolons', 'Typed']);
    const empty = runSwhost(['tables', join(fixturesDir(), 'access', 'no-tables.mdb')], { env });
    assert.deepEqual([empty.status, empty.stdout], [0, '']);
    // The driver opens any file; one without even the system tables is no database.
    const notDatabase = join(tempDir(), 'notes.mdb');
    writeFileSync(notDatabase, '');
    const refused = runSwhost(['tables', notDatabase], { env });
    assert.equal(refused.status, 1, refused.stdout);
    assert.match(refused.stderr, /'.*notes\.mdb' holds no tables at all: is it an Access database\?/);
    const missing = runSwhost(['tables', join(tempDir(), 'missing.mdb')], { env });
    assert.equal(missing.status, 1);
    assert.match(missing.stderr, /cannot open the database '.*missing\.mdb': no such file/);
});

test('a missing table publishes an empty calendar and shows the driver\'s message', async () => {
    const dir = join(tempDir(), 'site');
    const published = runSwhost(['publish', dir, 'dataSource=3', 'accessTable=No Such Table',
                                 `localFilePath=${join(fixturesDir(), 'access', 'events.mdb')}`,
                                 `initialDate=${common.initialDate}`, `extraOptions=${common.extraOptions}`],
                                { env: privateOdbc() });
    assert.equal(published.status, 0, published.stderr);
    assert.match(published.stderr, /Couldn't parse SQL/);
    await withPage(fileUrl(join(dir, 'index.html')), {}, async ({ page, errors }) => {
        assert.equal(await listIsEmpty(page), true);
        assert.deepEqual(errors, []);
    });
});
