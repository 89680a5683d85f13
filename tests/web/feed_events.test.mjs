// The feed reader of a published page (the script that turns an iCalendar feed into
// FullCalendar's events in the visitor's browser) on hostile feeds: whatever the feed holds,
// the calendar gets a list, every value in it checked, and the reading ends.
//
// The page's own script runs in node with the ical.js it ships, a page and a FullCalendar
// that only record what they are given, and a fetch that answers with the feed.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import vm from 'node:vm';

import { publishSite } from '../browser/support/site.mjs';

const MESSAGE = 'The events of this calendar could not be loaded.';
const MARCH = { start: new Date('2024-03-01T00:00:00Z'), end: new Date('2024-04-01T00:00:00Z') };
// The colour names the stand-in for the browser's CSS.supports takes.
const BROWSER_COLOURS = ['red', 'rebeccapurple'];

const site = publishSite({ dataSource: 'ics-online', onlineFilePath: 'feeds/club.ics' });
const page = readFileSync(site.page, 'utf8');
const open = '<SCRIPT type="text/javascript">';
const pageScript = page.slice(page.indexOf(open) + open.length, page.lastIndexOf('</SCRIPT>'));
const icalJs = readFileSync(join(site.dir, 'scripts', 'ical.min.js'), 'utf8');
const detailsJs = readFileSync(join(site.dir, 'scripts', 'dayloom-details.js'), 'utf8');
const rruleJs = readFileSync(join(site.dir, 'scripts', 'rrule.min.js'), 'utf8');

// What the calendar is given for each of ranges when the feed's text is feed (a string) or
// when it cannot be had (null): {items (of the first range), all (one list a range), messages,
// parses (the times ical.js was asked to parse the feed)}.
async function shownIn(feed, ranges) {
    const messages = [];
    let options;
    let loaded;
    const element = {
        previousElementSibling: null,
        parentNode: { insertBefore(message) { messages.push(message.textContent); } },
        style: { setProperty() {} },
    };
    const context = vm.createContext({
        document: {
            addEventListener(type, listener) { if (type === 'DOMContentLoaded') loaded = listener; },
            getElementById(id) { return id === 'dayloom-details-style' ? {} : element; },
            createElement() { return {}; },
        },
        getComputedStyle: () => ({ position: 'relative' }),
        FullCalendar: { Calendar: class { constructor(el, o) { options = o; } on() {} render() {} } },
        fetch: async () => (feed === null ? { ok: false } : { ok: true, text: async () => feed }),
        CSS: { supports: (property, value) => property === 'color' &&
                                               BROWSER_COLOURS.includes(value.toLowerCase()) },
    });
    context.window = context;
    vm.runInContext(icalJs, context);
    vm.runInContext(detailsJs, context);
    vm.runInContext(rruleJs, context);
    let parses = 0;
    const parse = context.ICAL.parse;
    context.ICAL.parse = Object.assign((text) => { if (text === feed) parses++; return parse(text); }, parse);
    vm.runInContext(pageScript, context);
    loaded();
    const all = [];
    for (const range of ranges) {
        const items = await new Promise((resolve) => options.events(range, resolve));
        assert.ok(Array.isArray(items), 'the calendar gets a list');
        all.push(JSON.parse(JSON.stringify(items)));
    }
    return { items: all[0], all, messages, parses };
}

const shown = (feed, range = MARCH) => shownIn(feed, [range]);

// What FullCalendar may be given of one event, whatever the feed said.
function assertChecked(item) {
    for (const [key, value] of Object.entries(item)) {
        assert.ok(['title', 'start', 'end', 'color', 'url', 'description', 'location', 'category',
                   'status'].includes(key), `no ${key}`);
        assert.equal(typeof value, 'string', `${key} is text`);
    }
    if ('status' in item) assert.equal(item.status, 'cancelled');
    assert.ok(!Number.isNaN(Date.parse(item.start)), `start ${item.start} is a date`);
    if ('end' in item) assert.ok(!Number.isNaN(Date.parse(item.end)), `end ${item.end} is a date`);
    if ('url' in item) {
        assert.doesNotMatch(item.url.replace(/[\u0000-\u0020]/g, ''), /^(javascript|vbscript|data):/i);
    }
    if ('color' in item) {
        assert.ok(/^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i.test(item.color) ||
                  BROWSER_COLOURS.includes(item.color.toLowerCase()), `colour ${item.color}`);
    }
}

const calendar = (body) => `BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n${body}END:VCALENDAR\r\n`;
let uid = 0;
const event = (...lines) =>
    `BEGIN:VEVENT\r\nUID:${++uid}@test\r\nDTSTAMP:20240301T000000Z\r\n${lines.join('\r\n')}\r\nEND:VEVENT\r\n`;
const plain = (title) => event('DTSTART;VALUE=DATE:20240312', `SUMMARY:${title}`);
const titles = (items) => [...new Set(items.map((item) => item.title))];

const FEEDS = [
    {
        what: 'text that is no calendar gives no events and the message',
        feed: 'hello world\r\n',
        titles: [], message: true,
    },
    {
        what: 'a malformed line is left out of its event alone',
        feed: calendar(event('DTSTART:20240312T100000', 'SUMMARY:broken', 'NOCOLON', 'X-A;B="open:1') +
                       plain('kept')),
        titles: ['broken', 'kept'],
    },
    {
        what: 'an end that is no date leaves the event without its end',
        feed: calendar(event('DTSTART:20240312T100000', 'DTEND:2024031X', 'SUMMARY:endless')),
        titles: ['endless'], starts: ['2024-03-12T10:00:00'],
    },
    {
        what: 'empty and unknown properties are no fault',
        feed: calendar(event('DTSTART;VALUE=DATE:20240312', 'SUMMARY:kept', 'DESCRIPTION:', 'LOCATION:',
                             'X-GOOGLE-CONFERENCE:https://meet.example/x', 'LINK;VALUE=URI:https://example.org',
                             'RELATED-TO;VALUE=UID:1@test', 'DTSTAMP:20240301T1000Z')),
        titles: ['kept'],
    },
    {
        what: 'every calendar object of a stream is read',
        feed: calendar(plain('first')) + calendar(plain('second')),
        titles: ['first', 'second'],
    },
    {
        what: 'a date that is no date loses its own event only',
        feed: calendar(event('DTSTART:2024-03-1x', 'SUMMARY:broken') + plain('kept')),
        titles: ['kept'],
    },
    {
        what: 'an event without its end ends the feed, the events before it stay',
        feed: calendar(plain('kept') + 'BEGIN:VEVENT\r\nSUMMARY:open\r\n'),
        titles: ['kept'],
    },
    {
        what: 'a feed of events that never end is read in one pass',
        feed: 'BEGIN:VCALENDAR\r\n' + 'BEGIN:VEVENT\r\n'.repeat(200000),
        titles: [], message: true,
    },
    {
        what: 'components nested deep do not stop the events after them',
        feed: calendar('BEGIN:X\r\n'.repeat(20000) + 'END:X\r\n'.repeat(20000) + plain('kept')),
        titles: ['kept'],
    },
    {
        what: 'markup in a title stays text',
        feed: calendar(plain('<script>alert(1)</script><img src=x onerror=alert(2)>')),
        titles: ['<script>alert(1)</script><img src=x onerror=alert(2)>'],
    },
    {
        what: 'a cancelled event and a cancelled occurrence stay, marked so',
        feed: calendar(event('DTSTART;VALUE=DATE:20240312', 'SUMMARY:off', 'STATUS:CANCELLED') +
                       event('DTSTART:20240305T180000', 'RRULE:FREQ=WEEKLY;COUNT=2', 'SUMMARY:series') +
                       `BEGIN:VEVENT\r\nUID:${uid}@test\r\nDTSTAMP:20240301T000000Z\r\nRECURRENCE-ID:20240312T180000\r\n` +
                       'DTSTART:20240312T180000\r\nSUMMARY:series\r\nSTATUS:CANCELLED\r\nEND:VEVENT\r\n'),
        titles: ['off', 'series'], statuses: ['cancelled', undefined, 'cancelled'],
    },
    {
        what: 'details that are markup, or of another type, arrive as text; the first category',
        feed: calendar(event('DTSTART;VALUE=DATE:20240312', 'SUMMARY:details',
                             'DESCRIPTION:<img src=x onerror=alert(1)>\\nline two',
                             'LOCATION;VALUE=INTEGER:12', 'CATEGORIES:<b>Home</b>,Away',
                             'STATUS:TENTATIVE')),
        titles: ['details'],
        details: [{ description: '<img src=x onerror=alert(1)>\nline two', location: '12', category: '<b>Home</b>' }],
    },
    {
        what: 'values of another type arrive as text',
        feed: calendar(event('DTSTART;VALUE=DATE:20240312', 'SUMMARY;VALUE=INTEGER:5',
                             'URL;VALUE=INTEGER:7', 'COLOR;VALUE=INTEGER:9')),
        titles: ['5'],
    },
    {
        what: 'an occurrence whose series is not in the feed is drawn on its own, as a file\'s is',
        feed: calendar(event('DTSTART:20240312T100000', 'RECURRENCE-ID:20240305T100000',
                             'SUMMARY:orphan') + plain('kept')),
        titles: ['kept', 'orphan'],
    },
    {
        what: 'a zone the browser does not know leaves the time as written',
        feed: calendar(event('DTSTART;TZID=Nowhere/Land:20240312T100000', 'SUMMARY:zone')),
        titles: ['zone'], starts: ['2024-03-12T10:00:00'],
    },
];

test('what the reader keeps of a hostile feed', async (t) => {
    for (const c of FEEDS) {
        await t.test(c.what, async () => {
            const { items, messages } = await shown(c.feed);
            items.forEach(assertChecked);
            assert.deepEqual(titles(items), c.titles);
            if (c.starts) assert.deepEqual(items.map((item) => item.start), c.starts);
            if (c.statuses) assert.deepEqual(items.map((item) => item.status), c.statuses);
            if (c.details) {
                assert.deepEqual(items.map(({ description, location, category }) =>
                    ({ description, location, category })), c.details);
            }
            assert.deepEqual(messages, c.message ? [MESSAGE] : []);
        });
    }
});

test('links that would run script and colours the browser would not take are left out', async () => {
    const links = {
        'JaVaScRiPt:alert(1)': false, ' javascript:alert(1)': false, 'java\tscript:alert(1)': false,
        '\u0001javascript:alert(1)': false, 'vbscript:msgbox(1)': false,
        'data:text/html,<script>alert(1)</script>': false,
        'https://example.org/?q=javascript:x': true, 'club/match.html': true,
    };
    const colours = {
        'red': true, ' RebeccaPurple ': true, '#f00': true, '#3788D8': true,
        'red;background:url(x)': false, 'expression(alert(1))': false, '"><img src=x>': false,
        '#12345G': false, 'var(--x)': false, 'rgb(1,2,3)': false, 'nosuchcolour': false,
    };
    const feed = calendar(
        Object.keys(links).map((url, i) => event('DTSTART;VALUE=DATE:20240312', `SUMMARY:link ${i}`,
                                                 `URL:${url}`)).join('') +
        Object.keys(colours).map((colour, i) => event('DTSTART;VALUE=DATE:20240312',
                                                      `SUMMARY:colour ${i}`, `COLOR:${colour}`)).join(''));
    const { items } = await shown(feed);
    items.forEach(assertChecked);
    const byTitle = Object.fromEntries(items.map((item) => [item.title, item]));
    Object.entries(links).forEach(([url, kept], i) =>
        assert.equal('url' in byTitle[`link ${i}`], kept, JSON.stringify(url)));
    Object.entries(colours).forEach(([colour, kept], i) => {
        assert.equal(byTitle[`colour ${i}`].color, kept ? colour.trim() : undefined, JSON.stringify(colour));
    });
});

test('repeats have a budget: many occurrences, many series, rules and zones that never end', async (t) => {
    const years = (from, to) => ({ start: new Date(`${from}-01-01T00:00:00Z`), end: new Date(`${to}-01-01T00:00:00Z`) });
    await t.test('a series gives a range at most 5000 occurrences', async () => {
        const { items } = await shown(calendar(event('DTSTART:20000101T100000Z', 'RRULE:FREQ=DAILY',
                                                     'SUMMARY:many')), years(2000, 2030));
        assert.equal(items.length, 5000);
        items.forEach(assertChecked);
    });
    await t.test('many series give the calendar at most 10000 events', async () => {
        const series = Array.from({ length: 300 }, (_, i) =>
            event('DTSTART:20240101T000000Z', 'RRULE:FREQ=DAILY', `SUMMARY:series ${i}`));
        const { items } = await shown(calendar(series.join('')), years(2024, 2025));
        assert.equal(items.length, 10000);
    });
    await t.test('a rule the designer\'s checks refuse shows its event once', async () => {
        const { items } = await shown(calendar(event('DTSTART:20240301T000000Z',
                                                     'RRULE:FREQ=SECONDLY;COUNT=100000000', 'SUMMARY:many')));
        assert.deepEqual(items.map((item) => item.start), ['2024-03-01T00:00:00Z']);
    });
    // Rules that never give a date would keep a library looking for ever; a zone that changes
    // every minute takes ical.js minutes to work out.
    const zone = 'BEGIN:VTIMEZONE\r\nTZID:Restless\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n' +
                 'TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0000\r\nRRULE:FREQ=MINUTELY\r\nEND:STANDARD\r\n' +
                 'BEGIN:DAYLIGHT\r\nDTSTART:19700101T000030\r\nTZOFFSETFROM:+0000\r\nTZOFFSETTO:+0100\r\n' +
                 'RRULE:FREQ=MINUTELY\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n';
    const endless = [
        ['a day no month has', event('DTSTART:20240301T100000Z', 'RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30',
                                     'SUMMARY:never')],
        ['a weekday no month has', event('DTSTART:20240301T100000Z', 'RRULE:FREQ=WEEKLY;BYMONTH=2;BYDAY=MO;BYMONTHDAY=30',
                                         'SUMMARY:never')],
        ['a position no month has', event('DTSTART:20150111T080000Z', 'RRULE:FREQ=MONTHLY;BYDAY=1TH;BYSETPOS=2',
                                          'SUMMARY:never')],
        ['a zone that never rests', zone + event('DTSTART;TZID=Restless:20240312T100000', 'SUMMARY:never')],
    ];
    for (const [what, hostile] of endless) {
        await t.test(`${what}: the reading ends, and the feed's other events are drawn`, async () => {
            const began = Date.now();
            const { items, messages } = await shown(calendar(hostile + plain('kept')));
            assert.deepEqual(titles(items).filter((title) => title !== 'never'), ['kept']);
            assert.ok(items.filter((item) => item.title === 'never').length <= 1);
            items.forEach(assertChecked);
            assert.deepEqual(messages, []);
            assert.ok(Date.now() - began < 5000, `${Date.now() - began} ms`);
        });
    }
});

// Rules as the page's own events draw them: RFC 5545's dates where the page's library draws
// them right once the rule is written as the page writes it, the event once where it does not.
test('a feed\'s rules are drawn on the dates RFC 5545 gives them, or shown once', async () => {
    const cases = [
        // the last two days of every month
        ['FREQ=DAILY;BYMONTHDAY=-1,-2;COUNT=4', '20240228', ['2024-02-28', '2024-02-29', '2024-03-30', '2024-03-31']],
        // a yearly BYMONTHDAY is the start's month's
        ['FREQ=YEARLY;BYMONTHDAY=12,13', '20240312', ['2024-03-12', '2024-03-13']],
        ['FREQ=MONTHLY;INTERVAL=01;BYDAY=+2TU', '20240213', ['2024-02-13', '2024-03-12']],
        // the page's library counts a weekly BYSETPOS from the start's day: shown once
        ['FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1,3', '20240306', ['2024-03-06']],
        ['FREQ=WEEKLY;BYMONTHDAY=12', '20240305', ['2024-03-05']],
    ];
    const feed = calendar(cases.map(([rule, start], i) =>
        event(`DTSTART;VALUE=DATE:${start}`, `RRULE:${rule}`, `SUMMARY:rule ${i}`)).join(''));
    const feb = { start: new Date('2024-02-01T00:00:00Z'), end: new Date('2024-04-01T00:00:00Z') };
    const { items } = await shown(feed, feb);
    cases.forEach(([rule], i) => assert.deepEqual(
        items.filter((item) => item.title === `rule ${i}`).map((item) => item.start), cases[i][2], rule));
});

test('the feed is read once and each range drawn from what was read', async () => {
    const feed = calendar(event('DTSTART;VALUE=DATE:20240305', 'RRULE:FREQ=WEEKLY', 'SUMMARY:weekly') +
                          event('DTSTART:20240312T100000', 'RECURRENCE-ID:20240312T100000', 'UID:x',
                                'SUMMARY:moved') + plain('once'));
    const month = (m) => ({ start: new Date(Date.UTC(2024, m, 1)), end: new Date(Date.UTC(2024, m + 1, 1)) });
    const ranges = [month(2), month(3), month(4), month(2)];
    const { all, parses } = await shownIn(feed, ranges);
    assert.equal(parses, 1);
    const inRange = (items, range) => items.filter((item) => item.title === 'weekly' &&
        new Date(item.start) >= range.start && new Date(item.start) < range.end);
    assert.deepEqual(all.map((items, i) => inRange(items, ranges[i]).length), [4, 5, 4, 4]);
    assert.deepEqual(all[3], all[0], 'a range drawn again is drawn the same');
});

test('a feed that cannot be had shows the message and an empty calendar', async () => {
    const { items, messages } = await shown(null);
    assert.deepEqual({ items, messages }, { items: [], messages: [MESSAGE] });
});
