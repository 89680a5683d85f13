// Publishing sites with swhost for browser tests.
//
// ctest passes SWHOST (the swhost program), DAYLOOM_BUILD_DIR and DAYLOOM_FIXTURES_DIR;
// run by hand (`node --test tests/browser/x.test.mjs`) the defaults are build/swhost
// and the repository's tests/fixtures.
//
//   swhostPath(), buildDir()      paths of the program and of the build tree
//   fixturesDir()                 the test data folder (tests/fixtures)
//   tempDir(prefix)               a new empty folder, removed when the process ends
//                                 (kept when DAYLOOM_KEEP_TEMP is set)
//   runSwhost(args, {env, cwd})   runs swhost; {status, stdout, stderr}, never throws
//   publishSite(settings, opts)   `swhost publish [...opts.before] DIR NAME=VALUE...`
//                                 with DAYLOOM_TODAY=opts.today (default 2024-03-05);
//                                 settings is {name: value}, values are strings (an
//                                 array joins with newlines, as lists take one element
//                                 per line); opts.dir (default a temp folder),
//                                 opts.env, opts.args (more arguments after the settings),
//                                 opts.page (the page's path in the site, passed as
//                                 --page; default index.html).
//                                 Returns {dir, page, url, stdout, report}: page is the page
//                                 file written (index.php or index.html, or opts.page with
//                                 .php or .html), url its file:// URL, report what swhost
//                                 printed to standard error.
//                                 Throws with swhost's message when it fails. Settings that
//                                 leave the visitor no calendar are published all the same
//                                 (--force), as the tests look at what the browser makes of them.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const repoDir = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

export const DEFAULT_TODAY = '2024-03-05';

export function buildDir() {
    return process.env.DAYLOOM_BUILD_DIR || join(repoDir, 'build');
}

export function swhostPath() {
    return process.env.SWHOST || join(buildDir(), 'swhost');
}

export function fixturesDir() {
    return process.env.DAYLOOM_FIXTURES_DIR || join(repoDir, 'tests', 'fixtures');
}

const tempDirs = [];
process.on('exit', () => {
    if (process.env.DAYLOOM_KEEP_TEMP) return;
    for (const dir of tempDirs) rmSync(dir, { recursive: true, force: true });
});

export function tempDir(prefix = 'dayloom-') {
    const dir = mkdtempSync(join(tmpdir(), prefix));
    tempDirs.push(dir);
    return dir;
}

export function runSwhost(args, { env = {}, cwd } = {}) {
    const program = swhostPath();
    if (!existsSync(program)) throw new Error(`swhost not found at ${program} (build first, or set SWHOST)`);
    const result = spawnSync(program, args, {
        cwd,
        env: { ...process.env, ...env },
        encoding: 'utf8',
        timeout: 60_000,
    });
    if (result.error) throw result.error;
    return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

export function publishSite(settings = {},
                            { dir, today = DEFAULT_TODAY, env = {}, before = [], args = [], page: pagePath } = {}) {
    const site = dir ?? join(tempDir('dayloom-site-'), 'site');
    const assignments = Object.entries(settings).map(
        ([name, value]) => `${name}=${Array.isArray(value) ? value.join('\n') : value}`);
    const pageArgs = pagePath ? ['--page', pagePath] : [];
    const result = runSwhost(['publish', ...before, site, ...pageArgs, ...assignments, '--force', ...args],
                             { env: { DAYLOOM_TODAY: today, ...env } });
    if (result.status !== 0) {
        throw new Error(`swhost publish failed (${result.status}): ${result.stderr.trim()}`);
    }
    const stem = (pagePath ?? 'index.html').replace(/\.[^./]*$/, '');
    const page = [`${stem}.php`, `${stem}.html`].map((name) => join(site, name)).find(existsSync);
    if (!page) throw new Error(`swhost publish wrote no page into ${site}:\n${result.stdout}`);
    return { dir: site, page, url: pathToFileURL(page).href, stdout: result.stdout, report: result.stderr };
}
