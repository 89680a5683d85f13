// A club's whole site made with swhost's commands alone, as the club's designer does it, and
// seen by its members: a German calendar of fixtures from a calendar file that opens on
// today's month, a subscription that keeps its address when the calendar and its folder move,
// links that follow the pages they lead to, and a phone's narrow screen.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { runAxe, violationKeys } from './support/axe.mjs';
import { fileUrl, openPage, serveStatic, withBrowser } from './support/browser.mjs';
import { toolbarTitle, waitForCalendar } from './support/calendar.mjs';
import { runSwhost, tempDir } from './support/site.mjs';

// The calendar was placed in January; the members look at it in June.
const PLACED = '2027-01-15';
const TODAY = '2027-06-10';

const FIXTURES = ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//club//fixtures//DE',
    'BEGIN:VEVENT', 'UID:home@club', 'DTSTAMP:20270101T000000Z', 'SUMMARY:Heimspiel',
    'DTSTART:20270612T150000', 'DTEND:20270612T170000', 'END:VEVENT',
    'BEGIN:VEVENT', 'UID:away@club', 'DTSTAMP:20270101T000000Z', 'SUMMARY:Ausw\u00e4rtsspiel',
    'DTSTART:20270619T150000', 'DTEND:20270619T170000', 'END:VEVENT',
    'BEGIN:VEVENT', 'UID:cup@club', 'DTSTAMP:20270101T000000Z', 'SUMMARY:Pokal',
    'DTSTART:20270626T180000', 'DTEND:20270626T200000', 'END:VEVENT',
    'END:VCALENDAR', ''].join('\r\n');

function swhost(args) {
    const result = runSwhost(args, { env: { DAYLOOM_TODAY: PLACED } });
    assert.equal(result.status, 0, `swhost ${args.join(' ')}: ${result.stderr}`);
    return result.stdout;
}

// Home (a calendar of the club's own events, one linking to the club's page), Termine (the
// fixtures) and Club/Info.
function makeClub() {
    const folder = tempDir('dayloom-verein-');
    mkdirSync(join(folder, 'club'));
    const project = join(folder, 'club', 'club.swp');
    writeFileSync(join(folder, 'club', 'spielplan.ics'), FIXTURES);
    swhost(['new', project, 'Home', 'Termine', 'Club/Info']);
    swhost(['set', project, '--site-language', 'de']);
    swhost(['calendars', project, 'add', 'Termine']);
    const set = swhost(['set', project, '--calendar', 'dayloom1', 'dataSource=ics-file',
                        `localFilePath=${join(folder, 'club', 'spielplan.ics')}`, 'language=de',
                        'buttonTextToday=', 'buttonTextMonth=', 'buttonTextWeek=', 'buttonTextDay=',
                        'buttonTextList=', 'navigation=prev,next today subscribe',
                        'views=dayGridMonth,listMonth', 'narrowView=listMonth']);
    assert.match(set, /^initialDate cleared: /m);
    swhost(['calendars', project, 'add', 'Home']);
    swhost(['set', project, '--calendar', 'dayloom2', 'language=de', 'buttonTextToday=',
            'buttonTextMonth=', 'buttonTextWeek=', 'buttonTextDay=', 'buttonTextList=',
            'events=Vorstand|2027-06-14|19:00||||club/info.html']);
    return { folder, project, site: join(folder, 'site') };
}

async function subscribeMenu(page) {
    await page.click('.fc-subscribe-button');
    return page.$$eval('.dayloom-subscribe-menu a', (links) => links.map((a) => ({
        caption: a.firstChild.textContent, href: a.getAttribute('href'), download: a.hasAttribute('download'),
    })));
}

test('the club\'s calendar opens on today, keeps its subscription address and follows its pages', async () => {
    const { project, site } = makeClub();
    const first = swhost(['publish', project, site]);
    assert.match(first, /^subscribers of dayloom1 find its calendar at dayloom1\.ics$/m);

    // The calendar and its folder move; the file stays where the members subscribed to it.
    const moved = swhost(['calendars', project, 'move', 'dayloom1', 'Club/Info']);
    assert.match(moved, /^moved the calendar dayloom1 to the page 'Club\/Info'; saved /);
    const renamed = swhost(['folders', project, 'rename', 'Club', 'Verein', '--dir', 'verein']);
    assert.match(renamed, /^  dayloom2 event 1 "Vorstand": url club\/info\.html -> verein\/info\.html$/m);
    const again = swhost(['publish', project, site]);
    assert.match(again, /^subscribers of dayloom1 find its calendar at dayloom1\.ics, where it was published before \(its page is now verein\/info\.html\)$/m);

    const server = await serveStatic(site);
    try {
        await withBrowser(async (browser) => {
            const { page, errors } = await openPage(browser, `${server.url}verein/info.html`, { today: TODAY });
            await waitForCalendar(page);
            assert.equal(await toolbarTitle(page), 'Juni 2027');
            assert.deepEqual(await subscribeMenu(page), [
                { caption: 'Abonnieren', href: `webcal://${server.url.slice('http://'.length)}dayloom1.ics`, download: false },
                { caption: 'Webadresse', href: `${server.url}dayloom1.ics`, download: false },
                { caption: 'Herunterladen', href: `${server.url}dayloom1.ics`, download: true },
            ]);
            // The open menu breaks no rule of WCAG 2.1 A and AA.
            const axe = await runAxe(page);
            assert.deepEqual(violationKeys(axe).filter((key) => key.includes('subscribe')), []);
            const [download] = await Promise.all([page.waitForEvent('download'),
                                                  page.click('.dayloom-subscribe-menu a[download]')]);
            assert.equal(download.suggestedFilename(), 'dayloom1.ics');
            await page.waitForSelector('.dayloom-subscribe-menu', { state: 'detached' });
            // Escape closes the menu and gives the button the focus back.
            await page.click('.fc-subscribe-button');
            await page.keyboard.press('Escape');
            assert.equal(await page.evaluate(() => document.activeElement.classList.contains('fc-subscribe-button')), true);
            assert.deepEqual(errors, []);

            // The home page's event leads to the club's page where it now is.
            const home = await openPage(browser, `${server.url}index.html`, { today: TODAY });
            await waitForCalendar(home.page);
            await home.page.click('a.fc-event:has-text("Vorstand")');
            await home.page.waitForURL(`${server.url}verein/info.html`);
            assert.deepEqual(home.errors, []);
        });
    } finally {
        await server.close();
    }
});

test('on a phone the calendar shows its list, grown to its events, and the month again when wide', async () => {
    const { project, site } = makeClub();
    swhost(['publish', project, site]);
    const server = await serveStatic(site);
    try {
        await withBrowser(async (browser) => {
            const { page, errors } = await openPage(browser, `${server.url}termine.html`,
                                                    { today: TODAY, viewport: { width: 360, height: 640 }, mobile: true });
            await waitForCalendar(page);
            assert.equal(await page.locator('.fc-listMonth-view').count(), 1);
            const titles = await page.$$eval('.fc-list-event-title', (cells) => cells.map((c) => c.textContent));
            assert.deepEqual(titles, ['Heimspiel', 'Ausw\u00e4rtsspiel', 'Pokal']);
            // Nothing scrolls inside the calendar: the page does.
            const cut = await page.$$eval('.fc-scroller', (scrollers) =>
                scrollers.some((s) => s.scrollHeight > s.clientHeight + 1));
            assert.equal(cut, false);
            const toolbar = await page.$eval('.fc-header-toolbar', (bar) => bar.scrollWidth <= bar.clientWidth);
            assert.equal(toolbar, true, 'the toolbar fits the phone');
            await page.setViewportSize({ width: 1000, height: 800 });
            await page.waitForSelector('.fc-dayGridMonth-view');
            await page.setViewportSize({ width: 360, height: 640 });
            await page.waitForSelector('.fc-listMonth-view');
            assert.deepEqual(errors, []);
        });
    } finally {
        await server.close();
    }
});

test('a page opened from the disk offers the calendar\'s file for download alone', async () => {
    const { project, site } = makeClub();
    swhost(['publish', project, site]);
    await withBrowser(async (browser) => {
        const { page, errors } = await openPage(browser, fileUrl(join(site, 'termine.html')), { today: TODAY });
        await waitForCalendar(page);
        assert.deepEqual(await subscribeMenu(page), [
            { caption: 'Herunterladen', href: fileUrl(join(site, 'dayloom1.ics')), download: true },
        ]);
        assert.deepEqual(errors, []);
    });
});
