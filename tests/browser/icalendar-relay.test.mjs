// The PHP that fetches an iCalendar feed from another server, behind nginx and php-fpm, against
// loopback servers that the test controls: feeds that fail, hang, are slow, huge or redirected;
// twenty visitors at once; the cache kept private (planted copies, dates in the future, a link
// at the temporary's name, a full disk); redirects that lead inward.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
    chmodSync, chownSync, existsSync, mkdirSync, readFileSync, readdirSync, statSync, symlinkSync, utimesSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { test } from 'node:test';

import { openPage, withBrowser } from './support/browser.mjs';
import { listedEvents } from './support/event-list.mjs';
import { ICS_FILES, ICS_OPTIONS } from './support/ics-files.mjs';
import { WEB_USER, phpAvailable, withPhp } from './support/php-server.mjs';
import { waitFor } from './support/processes.mjs';
import { skipWithout } from './support/required.mjs';
import { publishSite, tempDir } from './support/site.mjs';

const skip = skipWithout(phpAvailable(), 'nginx and php-fpm');
const asRoot = process.getuid?.() === 0;
const rootOnly = skip || (!asRoot && process.env.CI !== 'true' && 'needs root (another user, a mount)');
const MESSAGE = 'The events of this calendar could not be loaded.';
const GOOD = ICS_FILES['plain.ics'];
// The relay's own limits: a visitor without a copy waits at most 8 s for the feed; a copy is
// kept 5 minutes; a failure is remembered 1 minute.
const FEED_WAIT_MS = 8_000;
// Every visitor of a page whose feed hangs is answered within the feed's wait and this much
// more (twenty visitors share five workers).
const BOUND_MS = FEED_WAIT_MS + 4_000;

// A feed server on 127.0.0.1 (and ::1) whose answers the test sets by path; it counts what was
// asked for. A held answer (hang, slow) waits until release() or close().
async function feedServer() {
    const hits = [];
    const held = [];
    const state = { failing: false, body: GOOD.text };
    let internal = null;
    const routes = {
        '/good.ics': (res) => (state.failing ? res.writeHead(500).end('down')
                                            : res.writeHead(200, { 'content-type': 'text/calendar' }).end(state.body)),
        '/failing.ics': (res) => res.writeHead(503).end('maintenance'),
        '/missing.ics': (res) => res.writeHead(404).end(),
        '/page.ics': (res) => res.writeHead(200).end('<html>not a calendar</html>'),
        '/to-file.ics': (res) => res.writeHead(302, { location: 'file:///etc/hostname' }).end(),
        '/loop.ics': (res) => res.writeHead(302, { location: '/loop.ics' }).end(),
        '/relative.ics': (res) => res.writeHead(302, { location: 'good.ics' }).end(),
        '/rooted.ics': (res) => res.writeHead(301, { location: '/dir/../good.ics' }).end(),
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
        // Headers and a first line, then nothing.
        '/hang.ics': (res) => {
            res.writeHead(200, { 'content-type': 'text/calendar' });
            res.write('BEGIN:VCALENDAR\r\n');
        },
        // The headers at once, the feed once the test releases it.
        '/slow.ics': (res) => {
            res.writeHead(200, { 'content-type': 'text/calendar' });
            res.flushHeaders();
            held.push(() => res.end(GOOD.text));
        },
    };
    const server = createServer((req, res) => {
        hits.push(req.url);
        res.on('error', () => {});
        const inward = req.url.match(/^\/inward\/(.*)$/);
        if (inward) return res.writeHead(302, { location: decodeURIComponent(inward[1]).replace('PORT', internal.port) }).end();
        (routes[req.url] ?? ((r) => r.writeHead(404).end()))(res);
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    internal = await internalServer();
    return {
        url: `http://127.0.0.1:${server.address().port}`, hits, state, internal,
        count: (path) => hits.filter((hit) => hit === path).length,
        release: () => held.splice(0).forEach((answer) => answer()),
        close: async () => {
            await internal.close();
            await new Promise((done) => { server.closeAllConnections(); server.close(done); });
        },
    };
}

// What an attacker wants to reach: a server of this machine, on 127.0.0.1 and on ::1, that
// would hand out a calendar.
async function internalServer() {
    const hits = [];
    const handler = (req, res) => {
        hits.push(req.url);
        res.writeHead(200).end('BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Internal secret\r\nDTSTART:20270305T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n');
    };
    const v4 = createServer(handler);
    await new Promise((done) => v4.listen(0, '127.0.0.1', done));
    const port = v4.address().port;
    const v6 = createServer(handler);
    await new Promise((done) => v6.once('error', done).listen(port, '::1', done));
    return {
        port, hits,
        close: () => Promise.all([v4, v6].map((s) => new Promise((done) => s.close(() => done())))),
    };
}

function publishFeed(address, dir) {
    return publishSite({ dataSource: 'ics-online', onlineFilePath: address, ...ICS_OPTIONS }, dir ? { dir } : {});
}

// The page's answer as a visitor's browser gets it, without drawing it: the status, how long it
// took, and the feed text the page carries (null when it has none).
async function fetchPage(url) {
    const started = Date.now();
    const response = await fetch(url);
    const html = await response.text();
    const feed = html.match(/var feed = (.*);\r?\n/);
    return { status: response.status, ms: Date.now() - started, html, feed: feed ? JSON.parse(feed[1]) : undefined };
}

// The calendar a visitor in Berlin sees.
async function visit(browser, url) {
    const { page, errors } = await openPage(browser, url, { timezoneId: 'Europe/Berlin', today: '2027-03-05' });
    await page.waitForSelector('.fc-list-event, .dayloom-message');
    const message = await page.$eval('body', (b) => b.querySelector('.dayloom-message')?.textContent ?? null);
    const events = message ? [] : await listedEvents(page);
    await page.context().close();
    return { events, message, errors };
}

const sha1 = (text) => createHash('sha1').update(text).digest('hex');
const cacheFolder = (php) => join(php.tempDir, `dayloom-feeds-${spawnSync('id', ['-u', php.user]).stdout.toString().trim()}`);
const age = (file, seconds) => {
    const then = new Date(Date.now() + seconds * 1000);
    utimesSync(file, then, then);
};

test('feeds that fail leave the calendar empty under a message, never a blank page', { skip }, async () => {
    const feeds = await feedServer();
    try {
        await withBrowser(async (browser) => {
            const cases = [
                { path: '/relative.ics', shows: 'events', why: 'a relative redirect is read against the feed\'s address' },
                { path: '/rooted.ics', shows: 'events', why: 'a path redirect, its dot segments resolved' },
                { path: '/failing.ics' },
                { path: '/missing.ics' },
                { path: '/to-file.ics', why: 'a redirect to file: is not followed' },
                { path: '/loop.ics', why: 'redirects end' },
                { path: '/page.ics', why: 'an answer that is no calendar' },
                { path: '/huge.ics', why: 'more than the size limit' },
            ];
            for (const c of cases) {
                const site = publishFeed(feeds.url + c.path);
                await withPhp(site.dir, {}, async (php) => {
                    const seen = await visit(browser, php.url);
                    if (c.shows === 'events') {
                        assert.deepEqual(seen.events, GOOD.berlin, `${c.path}: ${c.why}`);
                        assert.equal(seen.message, null, c.path);
                    } else {
                        assert.equal(seen.message, MESSAGE, `${c.path}: ${c.why ?? ''}`);
                    }
                    assert.deepEqual(seen.errors, [], c.path);
                    assert.doesNotMatch(php.output(), /PHP (Warning|Notice|Fatal|Deprecated)/, c.path);
                });
            }
        });
    } finally {
        await feeds.close();
    }
});

test('an address that is not http(s) is never read, and the report says so', { skip }, async () => {
    const feeds = await feedServer();
    try {
        await withBrowser(async (browser) => {
            for (const address of ['file:///etc/hostname', 'ftp://127.0.0.1/good.ics',
                                   `webcal://${feeds.url.slice(7)}/good.ics`]) {
                const site = publishFeed(address);
                assert.match(site.page, /index\.html$/, 'no PHP is published to fetch it');
                assert.match(site.report, /is not an http or https address/);
                await withPhp(site.dir, {}, async (php) => {
                    const seen = await visit(browser, php.url);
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

test('redirects lead only to public addresses; the typed loopback address itself is read', { skip }, async () => {
    const feeds = await feedServer();
    try {
        const inward = ['http://127.0.0.1:PORT/x.ics', 'http://[::1]:PORT/x.ics', 'http://localhost:PORT/x.ics',
                        'http://[::ffff:127.0.0.1]:PORT/x.ics', 'http://[::ffff:7f00:1]:PORT/x.ics',
                        'http://10.0.0.1/x.ics', 'http://169.254.169.254/latest/x.ics', 'http://0.0.0.0:PORT/x.ics',
                        'http://[fe80::1]/x.ics', 'http://224.0.0.1/x.ics'];
        const site = publishFeed(`${feeds.url}/good.ics`);
        assert.match(site.report, /'127\.0\.0\.1' is an address of the web server itself/);
        for (const [index, target] of inward.entries()) {
            publishFeed(`${feeds.url}/inward/${encodeURIComponent(target)}`, join(site.dir, `inward-${index}`));
        }
        await withPhp(site.dir, {}, async (php) => {
            const typed = await fetchPage(php.url);
            assert.match(typed.feed, /SUMMARY:Call/, 'the typed address on this machine is the designer\'s choice');
            for (const [index, target] of inward.entries()) {
                const seen = await fetchPage(`${php.url}inward-${index}/`);
                assert.equal(seen.status, 200, target);
                assert.equal(seen.feed, null, `a redirect to ${target} is refused`);
            }
            assert.deepEqual(feeds.internal.hits, [], 'nothing reached the inward server');
            assert.match(php.output(), /a redirect to 127\.0\.0\.1 was refused/);
        });
    } finally {
        await feeds.close();
    }
});

// Publishing only: none of these addresses is asked for anything.
test('the report notes a typed address of the web server itself or of its private network', () => {
    for (const [address, inward] of [
        ['http://127.0.0.1:8080/club.ics', true], ['http://localhost/club.ics', true], ['https://[::1]/club.ics', true],
        ['http://10.1.2.3/club.ics', true], ['http://192.168.0.10/club.ics', true], ['http://172.31.0.1/club.ics', true],
        ['http://169.254.169.254/club.ics', true], ['http://[fd00::1]/club.ics', true],
        ['http://[::ffff:10.0.0.1]/club.ics', true], ['http://user@127.0.0.1/club.ics', true],
        ['https://calendar.example.org/club.ics', false], ['http://172.32.0.1/club.ics', false],
        ['http://8.8.8.8/club.ics', false], ['http://[2001:4860::8888]/club.ics', false],
    ]) {
        assert.equal(/is an address of the web server itself/.test(publishFeed(address).report), inward, address);
    }
});

test('twenty visitors at once: one fetch per feed, nobody held by a hanging, failing or slow feed, other pages answered', { skip, timeout: 120_000 }, async () => {
    const feeds = await feedServer();
    try {
        const site = publishFeed(`${feeds.url}/good.ics`);
        writeFileSync(join(site.dir, 'other.php'), "<?php echo 'other page';");
        const cases = [
            { path: '/hang.ics', copy: false, feed: null },
            { path: '/hang.ics', copy: true, feed: 'old' },
            { path: '/failing.ics', copy: false, feed: null },
            { path: '/failing.ics', copy: true, feed: 'old' },
            { path: '/slow.ics', copy: false, feed: 'new', release: true },
        ];
        for (const [index, c] of cases.entries()) {
            const address = `${feeds.url}${c.path}`;
            const dir = join(site.dir, `case-${index}`);
            publishFeed(address, dir);
            await withPhp(site.dir, {}, async (php) => {
                if (c.copy) {
                    // A copy an hour old, as an earlier fetch left it.
                    const folder = cacheFolder(php);
                    mkdirSync(folder, { mode: 0o700 });
                    const copy = join(folder, `${sha1(address)}.ics`);
                    writeFileSync(copy, GOOD.text.replace('SUMMARY:Call', 'SUMMARY:Old call'));
                    if (WEB_USER) {
                        const [uid, gid] = ['-u', '-g'].map((flag) => Number(spawnSync('id', [flag, WEB_USER]).stdout));
                        chownSync(folder, uid, gid);
                        chownSync(copy, uid, gid);
                    }
                    age(copy, -3600);
                }
                const before = feeds.count(c.path);
                const visitors = Array.from({ length: 20 }, () => fetchPage(`${php.url}case-${index}/`));
                // A page of the same host that has nothing to do with the feed.
                await waitFor(async () => feeds.count(c.path) > before || c.copy, { what: 'the first fetch' });
                if (c.release) feeds.release();
                const other = await fetchPage(`${php.url}other.php`);
                const seen = await Promise.all(visitors);
                const what = `${c.path} with${c.copy ? '' : 'out'} a copy`;
                assert.equal(other.html, 'other page', what);
                assert.ok(other.ms < BOUND_MS, `${what}: the other page took ${other.ms} ms`);
                // With a copy, the one fetch comes after a page is sent.
                await waitFor(async () => feeds.count(c.path) > before, { what: `${what}: the renewal` });
                assert.equal(feeds.count(c.path) - before, 1, `${what}: one fetch for twenty visitors`);
                for (const visitor of seen) {
                    assert.equal(visitor.status, 200, what);
                    assert.ok(visitor.ms < BOUND_MS, `${what}: a visitor waited ${visitor.ms} ms`);
                    if (c.feed === null) assert.equal(visitor.feed, null, what);
                    else assert.match(visitor.feed ?? '', c.feed === 'old' ? /SUMMARY:Old call/ : /SUMMARY:Call/, what);
                }
                if (c.copy) {
                    // The copy was served at once: no visitor waited for the feed.
                    assert.ok(Math.max(...seen.map((v) => v.ms)) < FEED_WAIT_MS, `${what}: served from the copy at once`);
                }
                feeds.release();
            });
        }
    } finally {
        await feeds.close();
    }
});

test('a copy is renewed after five minutes, a failure remembered for one, an old copy serves while the feed fails', { skip }, async () => {
    const feeds = await feedServer();
    try {
        const address = `${feeds.url}/good.ics`;
        const site = publishFeed(address);
        await withPhp(site.dir, {}, async (php) => {
            const copy = join(cacheFolder(php), `${sha1(address)}.ics`);
            assert.match((await fetchPage(php.url)).feed, /SUMMARY:Call/);
            // Whatever a visitor puts into the request, the page asks for its feed alone.
            const hostile = `index.php?url=${encodeURIComponent(`${feeds.url}/page.ics`)}&onlineFilePath=x`;
            assert.match((await fetchPage(php.url + hostile)).feed, /SUMMARY:Call/);
            assert.deepEqual(feeds.hits, ['/good.ics'], 'the second visit came from the copy');

            feeds.state.failing = true;
            age(copy, -301);
            assert.match((await fetchPage(php.url)).feed, /SUMMARY:Call/, 'the old copy serves');
            await waitFor(async () => feeds.count('/good.ics') === 2, { what: 'the renewal after the page' });
            await waitFor(async () => existsSync(copy.replace(/\.ics$/, '.failed')), { what: 'the failure kept' });
            assert.match((await fetchPage(php.url)).feed, /SUMMARY:Call/);
            assert.equal(feeds.count('/good.ics'), 2, 'a failure is not asked again at once');

            feeds.state.failing = false;
            feeds.state.body = GOOD.text.replace('SUMMARY:Call', 'SUMMARY:New call');
            age(copy.replace(/\.ics$/, '.failed'), -61);
            await fetchPage(php.url);
            await waitFor(async () => /New call/.test(readFileSync(copy, 'utf8')), { what: 'the renewed copy' });
            assert.match((await fetchPage(php.url)).feed, /SUMMARY:New call/);
            assert.equal(feeds.count('/good.ics'), 3);
        });
    } finally {
        await feeds.close();
    }
});

test('the cache is private: copies planted by another user, dated in the future or linked at the temporary are not used', { skip: rootOnly }, async () => {
    const feeds = await feedServer();
    const planted = GOOD.text.replace('SUMMARY:Call', 'SUMMARY:Planted');
    // Runs a few lines of node as the user nobody.
    const asNobody = (code, ...args) => {
        const result = spawnSync(process.execPath, ['-e', code, ...args], { uid: 65534, gid: 65534 });
        assert.equal(result.status, 0, result.stderr.toString());
    };
    try {
        const address = `${feeds.url}/good.ics`;
        const site = publishFeed(address);
        // The folder taken before PHP made it, by another user, with a copy dated next year.
        await withPhp(site.dir, {}, async (php) => {
            const folder = cacheFolder(php);
            const copy = join(folder, `${sha1(address)}.ics`);
            asNobody(`const fs = require('fs'); const [folder, copy, text] = process.argv.slice(1);
                      fs.mkdirSync(folder, { mode: 0o777 }); fs.writeFileSync(copy, text);
                      const next = new Date(Date.now() + 365 * 86400_000); fs.utimesSync(copy, next, next);`,
                     folder, copy, planted);
            assert.match((await fetchPage(php.url)).feed, /SUMMARY:Call/);
            assert.match((await fetchPage(php.url)).feed, /SUMMARY:Call/);
            assert.equal(feeds.count('/good.ics'), 2, 'without a private folder nothing is cached');
            assert.equal(readFileSync(copy, 'utf8'), planted, 'the other user\'s file is left alone');
            assert.match(php.output(), /no private folder for feed copies/);
        });
        // In PHP's own folder: a copy of another user's, then one of its own dated in the future.
        await withPhp(site.dir, {}, async (php) => {
            assert.match((await fetchPage(php.url)).feed, /SUMMARY:Call/);
            const copy = join(cacheFolder(php), `${sha1(address)}.ics`);
            assert.equal(statSync(cacheFolder(php)).mode & 0o777, 0o700);
            writeFileSync(copy, planted);
            chownSync(copy, 65534, 65534);
            assert.match((await fetchPage(php.url)).feed, /SUMMARY:Call/, 'a copy of another user');
            assert.equal(feeds.count('/good.ics'), 4, 'fetched again');
            await waitFor(async () => !readFileSync(copy, 'utf8').includes('Planted'), { what: 'the copy replaced' });
            age(copy, 3600 * 24 * 365);
            assert.match((await fetchPage(php.url)).feed, /SUMMARY:Call/);
            assert.equal(feeds.count('/good.ics'), 5, 'a copy dated in the future is fetched again');
        });
        // A link at the temporary's name, to a file PHP's user may write.
        await withPhp(site.dir, {}, async (php) => {
            assert.match((await fetchPage(php.url)).feed, /SUMMARY:Call/);
            const copy = join(cacheFolder(php), `${sha1(address)}.ics`);
            const victim = join(tempDir('dayloom-victim-'), 'victim.txt');
            writeFileSync(victim, 'keep me');
            chmodSync(victim, 0o666);
            chmodSync(join(victim, '..'), 0o755);
            symlinkSync(victim, `${copy}.part`);
            age(copy, -3600);
            feeds.state.body = GOOD.text.replace('SUMMARY:Call', 'SUMMARY:Renewed');
            await fetchPage(php.url);
            await waitFor(async () => /Renewed/.test(readFileSync(copy, 'utf8')), { what: 'the renewed copy' });
            assert.equal(readFileSync(victim, 'utf8'), 'keep me', 'the link was not followed');
            assert.ok(!existsSync(`${copy}.part`));
        });
    } finally {
        await feeds.close();
    }
});

test('a full disk under the cache leaves no part file, and the feed is still shown', { skip: rootOnly }, async () => {
    const feeds = await feedServer();
    const mount = tempDir('dayloom-small-disk-');
    const mounted = spawnSync('mount', ['-t', 'tmpfs', '-o', 'size=256k,mode=1777', 'tmpfs', mount]);
    assert.equal(mounted.status, 0, `cannot mount a small tmpfs: ${mounted.stderr}`);
    try {
        // A feed of about 400 KB, larger than the whole disk.
        feeds.state.body = GOOD.text.replace('END:VCALENDAR', `X-FILL:${'x'.repeat(400_000)}\r\nEND:VCALENDAR`);
        const site = publishFeed(`${feeds.url}/good.ics`);
        await withPhp(site.dir, { ini: { sys_temp_dir: mount } }, async (php) => {
            for (let visit = 1; visit <= 3; ++visit) {
                const seen = await fetchPage(php.url);
                assert.match(seen.feed, /SUMMARY:Call/, 'the fetched feed is shown though it cannot be kept');
            }
            const left = readdirSync(cacheFolder(php));
            assert.deepEqual(left.filter((name) => name.endsWith('.part')), [], left.join(', '));
            assert.equal(feeds.count('/good.ics'), 3, 'nothing kept, so every visit fetches');
        });
    } finally {
        spawnSync('umount', [mount]);
        await feeds.close();
    }
});
