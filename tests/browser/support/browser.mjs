// Chromium for browser tests: Debian's chromium (from PATH, or $CHROMIUM) driven by
// playwright-core, which downloads no browser of its own.
//
//   withBrowser(fn)               launches chromium, returns await fn(browser), and always
//                                 closes the browser, also when fn throws
//   openPage(browser, url, opts)  a new page in a fresh context, with the clock fixed
//                                 before the page loads; returns {page, errors, requests}:
//                                   errors    console errors, uncaught exceptions and failed
//                                             requests, as text, in the order seen
//                                   requests  every URL the page requested
//                                 opts.today 'YYYY-MM-DD' fixes Date to that day at noon
//                                 (default 2024-03-05; null leaves the clock alone);
//                                 opts.waitFor a selector to wait for after loading;
//                                 opts.timezoneId the browser's time zone (default the
//                                 machine's); opts.viewport (default 1280 x 1000);
//                                 opts.mobile a phone's browser (the page's viewport
//                                 meta counts, touch); opts.timeout for
//                                 loading and waiting, in ms (default 15000)
//   withPage(url, opts, fn)       withBrowser + openPage: returns await fn({page, errors,
//                                 requests, browser})
//   fixClock(page, today)         page.clock.setFixedTime at local noon of that day
//   serveStatic(dir)              a tiny static file server on 127.0.0.1 at a free port:
//                                 {url, close()} (url ends with "/"); await close()
//   fileUrl(path)                 file:// URL of a local file
import { accessSync, constants, createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { delimiter, extname, join, normalize, sep } from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

import { DEFAULT_TODAY, buildDir } from './site.mjs';

// The pinned packages live in the build tree ($DAYLOOM_NODE_MODULES, by default
// BUILD_DIR/npm/node_modules), where ctest's browser.npm_ci step installs them.
export const nodeModules = process.env.DAYLOOM_NODE_MODULES || join(buildDir(), 'npm', 'node_modules');
let chromium;
try {
    ({ chromium } = createRequire(join(nodeModules, 'noop.js'))('playwright-core'));
} catch (error) {
    throw new Error(`playwright-core is not installed in ${nodeModules}: run ` +
                    '`ctest -R browser.npm_ci` in the build folder (scripts/test.sh does) ' +
                    `(${error.message})`);
}

function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || '').split(delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = join(dir, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {}
        }
    }
    throw new Error('chromium not found on PATH (apt-get install chromium, or set CHROMIUM)');
}

export async function withBrowser(fn) {
    const browser = await chromium.launch({ executablePath: findChromium(), headless: true });
    try {
        return await fn(browser);
    } finally {
        await browser.close().catch(() => {});
    }
}

export async function fixClock(page, today = DEFAULT_TODAY) {
    const [year, month, day] = today.split('-').map(Number);
    await page.clock.setFixedTime(new Date(year, month - 1, day, 12, 0, 0));
}

export async function openPage(browser, url,
                               { today = DEFAULT_TODAY, waitFor, viewport = { width: 1280, height: 1000 },
                                 mobile = false, timeout = 15_000, timezoneId } = {}) {
    const context = await browser.newContext({
        viewport, ...(mobile ? { isMobile: true, hasTouch: true } : {}),
        ...(timezoneId ? { timezoneId } : {}) });
    const page = await context.newPage();
    page.setDefaultTimeout(timeout);
    const errors = [];
    const requests = [];
    // Chromium asks for /favicon.ico by itself; that is no fault of the page.
    const own = (url) => !url.endsWith('/favicon.ico');
    page.on('console', (message) => {
        if (message.type() === 'error' && own(message.location()?.url ?? ''))
            errors.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => errors.push(`exception: ${error.message}`));
    page.on('request', (request) => requests.push(request.url()));
    page.on('requestfailed', (request) => {
        if (own(request.url())) errors.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
    });
    page.on('response', (response) => {
        if (response.status() >= 400 && own(response.url()))
            errors.push(`HTTP ${response.status()}: ${response.url()}`);
    });
    if (today) await fixClock(page, today);
    await page.goto(url, { waitUntil: 'load' });
    if (waitFor) await page.waitForSelector(waitFor);
    return { page, errors, requests };
}

export async function withPage(url, options, fn) {
    return withBrowser(async (browser) => fn({ ...(await openPage(browser, url, options)), browser }));
}

export function fileUrl(path) {
    return pathToFileURL(path).href;
}

const MIME = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.csv': 'text/csv; charset=utf-8',
    '.png': 'image/png',
    '.ics': 'text/calendar; charset=utf-8',
};

export async function serveStatic(dir) {
    const root = normalize(dir);
    const server = createServer((request, response) => {
        let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        if (path.endsWith('/')) path += 'index.html';
        const file = normalize(join(root, path));
        let ok = file.startsWith(root + sep);
        try {
            ok = ok && statSync(file).isFile();
        } catch {
            ok = false;
        }
        if (!ok) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'content-type': MIME[extname(file)] || 'application/octet-stream' });
        createReadStream(file).pipe(response);
    });
    await new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(0, '127.0.0.1', done);
    });
    const { port } = server.address();
    return {
        url: `http://127.0.0.1:${port}/`,
        close: () => new Promise((done) => {
            server.closeAllConnections?.();
            server.close(() => done());
        }),
    };
}
