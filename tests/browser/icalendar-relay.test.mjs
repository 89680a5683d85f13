// The PHP that fetches an iCalendar feed from another server, against a loopback server: feeds
// that are slow, huge, failing, redirected or not http(s); the cache; and no request of a
// visitor that makes it fetch another address.
import assert from 'node:assert/strict';
import { readdirSync, utimesSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage, withBrowser } from './support/browser.mjs';
import { listedEvents } from './support/event-list.mjs';
import { ICS_FILES, ICS_OPTIONS } from './support/ics-files.mjs';
import { withPhp } from './support/php-server.mjs';
import { publishSite, tempDir } from './support/site.mjs';

const MESSAGE = 'The events of this calendar could not be loaded.';
const GOOD = ICS_FILES['plain.ics'];

// A feed server whose answers the test sets by path; it counts what was asked for.
async function feedServer() {
    const hits = [];
    const state = { failing: false };
    const routes = {
        '/good.ics': (res) => (state.failing ? res.writeHead(500).end('down')
                                            : res.writeHead(200, { 'content-type': 'text/calendar' }).end(GOOD.text)),
        '/other.ics': (res) => res.writeHead(200).end(GOOD.text),
        '/failing.ics': (res) => res.writeHead(503).end('maintenance'),
        '/missing.ics': (res) => res.writeHead(404).end(),
        '/moved.ics': (res) => res.writeHead(302, { location: '/good.ics' }).end(),
        '/to-file.ics': (res) => res.writeHead(302, { location: 'file:///etc/hostname' }).end(),
        '/loop.ics': (res) => res.writeHead(302, { location: '/loop.ics' }).end(),
        '/page.ics': (res) => res.writeHead(200).end('<html>not a calendar</html>'),
        '/huge.ics': (res) => {
            res.writeHead(200, { 'content-type': 'text/calendar' });
            res.write('BEGIN:VCALENDAR\r\n');
            const line = `X-FILL:${'x'.repeat(1000)}\r\n`;
            const write = (left) => {
                while (left > 0 && res.write(line)) left--;
                if (left > 0) res.once('drain', () => write(left));
                else res.end('END:VCALENDAR\r\n');
            };
            write(6000);
        },
        // Headers and a first line, then nothing until the test ends.
        '/slow.ics': (res) => {
            res.writeHead(200, { 'content-type': 'text/calendar' });
            res.write('BEGIN:VCALENDAR\r\n');
        },
    };
    const server = createServer((req, res) => {
        hits.push(req.url);
        res.on('error', () => {});
        (routes[req.url] ?? ((r) => r.writeHead(404).end()))(res);
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    return {
        url: `http://127.0.0.1:${server.address().port}`, hits, state,
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    };
}

// The calendar of a page whose feed is address, as a visitor in Berlin sees it at path.
async function visit(browser, server, path = '') {
    const { page, errors } = await openPage(browser, server.url + path,
                                            { timezoneId: 'Europe/Berlin', today: '2027-03-05' });
    await page.waitForSelector('.fc-list-event, .dayloom-message');
    const message = await page.$eval('body', (b) => b.querySelector('.dayloom-message')?.textContent ?? null);
    const events = message ? [] : await listedEvents(page);
    const html = await page.content();
    await page.context().close();
    return { events, message, errors, html };
}

function publishFeed(address) {
    return publishSite({ dataSource: 'ics-online', onlineFilePath: address, ...ICS_OPTIONS });
}

test('feeds that fail leave the calendar empty under a message, never a blank page', async () => {
    const feeds = await feedServer();
    try {
        await withBrowser(async (browser) => {
            const cases = [
                { path: '/moved.ics', shows: 'events', why: 'a redirect on the same scheme is followed' },
                { path: '/failing.ics', shows: 'message' },
                { path: '/missing.ics', shows: 'message' },
                { path: '/to-file.ics', shows: 'message', why: 'a redirect to file: is not followed' },
                { path: '/loop.ics', shows: 'message', why: 'redirects end' },
                { path: '/page.ics', shows: 'message', why: 'an answer that is no calendar' },
                { path: '/huge.ics', shows: 'message', why: 'more than the size limit' },
                { path: '/slow.ics', shows: 'message', why: 'the time limit ends the wait' },
            ];
            for (const c of cases) {
                const site = publishFeed(feeds.url + c.path);
                await withPhp(site.dir, { ini: { sys_temp_dir: tempDir('dayloom-cache-') } }, async (php) => {
                    const seen = await visit(browser, php);
                    if (c.shows === 'events') {
                        assert.deepEqual(seen.events, GOOD.berlin, c.path);
                        assert.equal(seen.message, null, c.path);
                    } else {
                        assert.equal(seen.message, MESSAGE, `${c.path}: ${c.why ?? ''}`);
                        assert.equal(await seen.events.length, 0, c.path);
                    }
                    assert.deepEqual(seen.errors, [], c.path);
                    assert.doesNotMatch(seen.html, /Warning|Notice|Fatal|Deprecated/, c.path);
                    assert.ok(php.output().indexOf('PHP Warning') < 0, php.output());
                });
            }
            assert.ok(!feeds.hits.includes('/etc/hostname'));
        });
    } finally {
        await feeds.close();
    }
});

test('an address that is not http(s) is never read, and the report says so', async () => {
    const feeds = await feedServer();
    try {
        await withBrowser(async (browser) => {
            for (const address of ['file:///etc/hostname', 'ftp://127.0.0.1/good.ics',
                                   `webcal://${feeds.url.slice(7)}/good.ics`]) {
                const site = publishFeed(address);
                assert.match(site.page, /index\.html$/, 'no PHP is published to fetch it');
                assert.match(site.report, /is not an http or https address/);
                await withPhp(site.dir, {}, async (php) => {
                    const seen = await visit(browser, php);
                    assert.equal(seen.message, MESSAGE, address);
                    assert.deepEqual(seen.errors, [], address);
                });
            }
            assert.deepEqual(feeds.hits, []);
        });
    } finally {
        await feeds.close();
    }
});

test('the feed is cached, an old copy serves while the feed fails, and visitors choose no address',
     async () => {
    const feeds = await feedServer();
    const cache = tempDir('dayloom-cache-');
    try {
        await withBrowser(async (browser) => {
            const site = publishFeed(`${feeds.url}/good.ics`);
            await withPhp(site.dir, { ini: { sys_temp_dir: cache } }, async (php) => {
                assert.deepEqual((await visit(browser, php)).events, GOOD.berlin);
                // Whatever a visitor puts into the request, the page asks for its feed alone.
                const hostile = `index.php?url=${encodeURIComponent(`${feeds.url}/other.ics`)}` +
                                `&onlineFilePath=${encodeURIComponent(`${feeds.url}/other.ics`)}&address=x`;
                assert.deepEqual((await visit(browser, php, hostile)).events, GOOD.berlin);
                assert.deepEqual(feeds.hits, ['/good.ics'], 'the second visit came from the cache');

                // An old copy, and the feed down: the copy still serves, after one try.
                const [file] = readdirSync(cache).filter((name) => name.startsWith('dayloom-feed-'));
                const hourAgo = new Date(Date.now() - 3600_000);
                utimesSync(join(cache, file), hourAgo, hourAgo);
                feeds.state.failing = true;
                assert.deepEqual((await visit(browser, php)).events, GOOD.berlin);
                assert.deepEqual(feeds.hits, ['/good.ics', '/good.ics']);
            });
        });
    } finally {
        await feeds.close();
    }
});
