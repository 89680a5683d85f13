// The calendar's own iCalendar file read back by two readers independent of ours, ical.js and
// python icalendar (with python-dateutil for its repeats), as exactly the events the page
// draws: the page's list of three months in Chromium beside each reader's occurrences of the
// same months, with their times, titles and colours.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import vm from 'node:vm';

import { openPage, withBrowser } from './support/browser.mjs';
import { listedEvents } from './support/event-list.mjs';
import { skipWithout } from './support/required.mjs';
import { buildDir, fixturesDir, publishSite } from './support/site.mjs';

const FROM = '2027-03-01', TO = '2027-06-01';
const OPTIONS = {
    initialDate: FROM, navigation: 'prev,next subscribe',
    extraOptions: "initialView: 'listThree', views: { listThree: { type: 'list', duration: { months: 3 } } }, " +
                  "eventTimeFormat: { hour: '2-digit', minute: '2-digit', hour12: false }",
};

// One occurrence as the list view shows it: "date time title colour", the time "all-day" or
// "HH:MM - HH:MM" on the visitor's clock, an all-day event on each of its days.
function rows(occurrences) {
    const out = [];
    for (const o of occurrences) {
        if (o.allDay) {
            for (let day = new Date(`${o.start}T00:00:00Z`); day < new Date(`${o.end ?? o.start}T00:00:00Z`) ||
                 day.getTime() === new Date(`${o.start}T00:00:00Z`).getTime(); day = new Date(day.getTime() + 86400000))
                out.push(`${day.toISOString().slice(0, 10)} all-day ${o.title} ${o.color ?? ''}`);
        } else {
            out.push(`${o.start.slice(0, 10)} ${o.start.slice(11, 16)}${o.end ? ` - ${o.end.slice(11, 16)}` : ''} ` +
                     `${o.title} ${o.color ?? ''}`);
        }
    }
    return out.filter((row) => row.slice(0, 10) >= FROM && row.slice(0, 10) < TO).sort();
}

// ical.js: every VEVENT's occurrences in the months, on the clock of `zone` (local wall times
// of the node process are avoided: each time is given as it reads in that zone).
function icalJsOccurrences(text, zone) {
    const context = vm.createContext({});
    vm.runInContext(readFileSync(join(buildDir(), 'fullcalendar', 'ical.min.js'), 'utf8') + ';this.ICAL = ICAL;', context);
    const ICAL = context.ICAL;
    const root = new ICAL.Component(ICAL.parse(text));
    root.getAllSubcomponents('vtimezone').forEach((z) => ICAL.TimezoneService.register(z));
    const wall = (time) => {
        if (time.isDate) return time.toString();
        if (!time.zone || time.zone === ICAL.Timezone.localTimezone) return time.toString();
        const at = time.toJSDate();
        const parts = Object.fromEntries(new Intl.DateTimeFormat('en-CA', { timeZone: zone, hourCycle: 'h23',
            year: 'numeric', month: '2-digit', day: '2-digit', hour: '2-digit', minute: '2-digit' })
            .formatToParts(at).map((p) => [p.type, p.value]));
        return `${parts.year}-${parts.month}-${parts.day}T${parts.hour}:${parts.minute}`;
    };
    const events = root.getAllSubcomponents('vevent').map((c) => new ICAL.Event(c));
    const masters = events.filter((e) => !e.isRecurrenceException());
    for (const e of events.filter((e) => e.isRecurrenceException())) {
        const series = masters.filter((m) => m.uid === e.uid);
        series.forEach((m) => m.relateException(e));
        // an occurrence whose series the file does not hold stands alone
        if (!series.length) masters.push(e);
    }
    const out = [];
    const last = ICAL.Time.fromDateString(TO);
    for (const event of masters) {
        if (event.isRecurrenceException()) {
            out.push({ allDay: event.startDate.isDate, start: wall(event.startDate), title: event.summary,
                       color: event.component.getFirstPropertyValue('color') ?? undefined });
            continue;
        }
        const it = event.iterator();
        for (let next, n = 0; n < 500 && (next = it.next()) && next.compare(last) < 0; n++) {
            const details = event.getOccurrenceDetails(next);
            if (String(details.item.component.getFirstPropertyValue('status') || '').toUpperCase() === 'CANCELLED') continue;
            const end = details.endDate && details.endDate.compare(details.startDate) > 0 ? details.endDate : null;
            out.push({ allDay: details.startDate.isDate, start: wall(details.startDate),
                       end: end && (details.startDate.isDate ? end.toString() : wall(end)),
                       title: details.item.summary, color: details.item.component.getFirstPropertyValue('color') ?? undefined });
        }
    }
    return out;
}

// python icalendar reads the file; python-dateutil draws its repeats out, as wall times of
// each event's zone made instants there and read on the clock of `zone`.
const PYTHON = String.raw`
import sys, json, datetime as dt
from icalendar import Calendar
from dateutil.rrule import rrulestr
from dateutil import tz
path, first, last, zone = sys.argv[1:5]
shown = tz.gettz(zone)
cal = Calendar.from_ical(open(path, 'rb').read())
def wall(t):
    return t.replace(tzinfo=None) if isinstance(t, dt.datetime) else t
def show(t, place):
    if not isinstance(t, dt.datetime): return t.isoformat()
    if place is None: return t.strftime('%Y-%m-%dT%H:%M')
    return place.localize(t).astimezone(shown).strftime('%Y-%m-%dT%H:%M')
def key(t):
    if isinstance(t, dt.datetime) and t.tzinfo: t = t.astimezone(tz.UTC).replace(tzinfo=None)
    return str(t)
def values(event, name):
    found = event.get(name)
    if found is None: return []
    return [d.dt for one in (found if isinstance(found, list) else [found]) for d in one.dts]
events = list(cal.walk('VEVENT'))
moved = {(str(e['UID']), key(e['RECURRENCE-ID'].dt)) for e in events if 'RECURRENCE-ID' in e}
out = []
for e in events:
    start = e['DTSTART'].dt
    place = getattr(start, 'tzinfo', None)
    end = e['DTEND'].dt if 'DTEND' in e else (start + e['DURATION'].dt if 'DURATION' in e else None)
    length = wall(end) - wall(start) if end is not None else None
    starts = [wall(start)]
    if 'RRULE' in e and 'RECURRENCE-ID' not in e:
        rule = e['RRULE'].to_ical().decode()
        parts = dict(p.split('=', 1) for p in rule.split(';'))
        if parts.get('UNTIL', '').endswith('Z') and place is not None:
            until = dt.datetime.strptime(parts['UNTIL'], '%Y%m%dT%H%M%SZ').replace(tzinfo=tz.UTC)
            parts['UNTIL'] = until.astimezone(place).strftime('%Y%m%dT%H%M%S')
        rules = rrulestr(';'.join('%s=%s' % p for p in parts.items()), dtstart=wall(start), forceset=True)
        for d in values(e, 'EXDATE'):
            rules.exdate(place.normalize(d.astimezone(place)).replace(tzinfo=None) if isinstance(d, dt.datetime) and d.tzinfo and place else wall(d) if isinstance(d, dt.datetime) else dt.datetime.combine(d, dt.time()))
        for d in values(e, 'RDATE'): rules.rdate(wall(d) if isinstance(d, dt.datetime) else dt.datetime.combine(d, dt.time()))
        starts = [s if isinstance(start, dt.datetime) else s.date() for s in rules.between(dt.datetime.fromisoformat(first) - dt.timedelta(days=40), dt.datetime.fromisoformat(last), inc=True)]
    elif 'RDATE' in e:
        # RFC 5545 takes a date given twice once
        starts += [wall(d) for d in values(e, 'RDATE') if wall(d) != wall(start)]
    for s in starts:
        real = place.localize(s) if place is not None and isinstance(s, dt.datetime) else s
        if 'RECURRENCE-ID' not in e and (str(e['UID']), key(real)) in moved: continue
        if str(e.get('STATUS', '')).upper() == 'CANCELLED': continue
        out.append({'allDay': not isinstance(s, dt.datetime), 'start': show(s, place),
                    'end': show(s + length, place) if length else None, 'title': str(e.get('SUMMARY', '')),
                    'color': str(e['COLOR']) if 'COLOR' in e else None})
print(json.dumps(out))
`;

function pythonOccurrences(file, zone) {
    const run = spawnSync('/usr/bin/python3', ['-c', PYTHON, file, FROM, TO, zone], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    return JSON.parse(run.stdout).map((o) => ({ ...o, end: o.end ?? undefined, color: o.color ?? undefined }));
}

// The page's list, and each reader's rows of the file, colours as the browser computes them.
async function compare(site, file, zone) {
    await withBrowser(async (browser) => {
        const { page, errors } = await openPage(browser, site.url, { timezoneId: zone, today: '2027-03-05' });
        const computed = (colours) => page.evaluate((list) => list.map((colour) => {
            if (!colour) return '';
            const probe = document.createElement('span');
            probe.style.color = colour;
            document.body.appendChild(probe);
            const value = getComputedStyle(probe).color;
            probe.remove();
            return value;
        }), colours);
        const listed = await listedEvents(page);
        const colours = await computed(listed.map((e) => e.color));
        const drawn = listed.map((e, i) => `${e.date} ${e.time} ${e.title} ${colours[i]}`).sort();
        const text = readFileSync(file, 'utf8');
        for (const [reader, occurrences] of [['ical.js', icalJsOccurrences(text, zone)],
                                             ['python icalendar', pythonOccurrences(file, zone)]]) {
            const read = rows(occurrences);
            const readColours = await computed(read.map((row) => row.split(' ').slice(-1)[0]));
            assert.deepEqual(read.map((row, i) => row.split(' ').slice(0, -1).join(' ') + ' ' + readColours[i]).sort(),
                             drawn, `${reader} reads ${file} in ${zone}`);
        }
        assert.deepEqual(errors, []);
    });
}

// Debian's python3-icalendar and python3-dateutil, for /usr/bin/python3.
const skip = skipWithout(spawnSync('/usr/bin/python3', ['-c', 'import icalendar, dateutil']).status === 0,
                         'python3-icalendar or python3-dateutil');

test('the file of a calendar\'s own events reads back as the events the page draws', { skip }, async () => {
    const events = [
        'Board|2027-03-04|19:00|2027-03-04|20:30|#3788d8|',
        // an end time alone ends on the start's day; an exception date
        'Training|2027-03-02|18:00||19:30|green||FREQ=WEEKLY;BYDAY=TU,TH;UNTIL=20270415|2027-03-09',
        'Camp|2027-04-09||2027-04-12||hsl(30 100% 50%)|',
        'Council|2027-03-09|20:00|2027-03-09|21:00|||FREQ=MONTHLY;BYDAY=2TU',
        // the page is given these dates: RFC 5545 counts a weekly BYSETPOS from the week's first day
        'Weekdays|2027-03-03||||||FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1,3;COUNT=6',
        // a start the rule does not give is no occurrence on the page, nor in the file
        'Mondays|2027-03-03|10:00|2027-03-03|11:00|||FREQ=WEEKLY;BYDAY=MO;COUNT=4',
        // a yearly BYMONTHDAY is the start's month's
        'Anniversary|2027-03-20||||||FREQ=YEARLY;BYMONTHDAY=20',
    ];
    const site = publishSite({ events, ...OPTIONS });
    for (const zone of ['Europe/Berlin', 'America/New_York']) await compare(site, join(site.dir, 'dayloom1.ics'), zone);
});

// The exports of a mail client (a zone, a series with an exception and a moved occurrence), of
// a hosted service (empty and unknown properties) and of a groupware server (a stream of
// objects, a zone it names but does not define) as a local file: its download.
for (const name of ['mail-client', 'hosted-service', 'groupware-stream']) {
    test(`the download of a ${name.replace('-', ' ')} file reads back as the events the page draws`, { skip }, async () => {
        const site = publishSite({ dataSource: 'ics-file', localFilePath: join(fixturesDir(), 'ics', `${name}.ics`),
                                   ...OPTIONS });
        const file = join(site.dir, 'dayloom1.ics');
        assert.doesNotMatch(readFileSync(file, 'utf8'), /X-LIC-/);
        for (const zone of ['Europe/Berlin', 'America/New_York']) await compare(site, file, zone);
    });
}

// The details as python icalendar reads them: the texts whole, whatever they hold of the
// file's own syntax, the category one name, and the cancelled mark. python icalendar 4.0.3
// reads two things against RFC 5545, which ical.js reads as written (RecordsCalendarText's
// unit test): an escaped backslash before an "n" (C:\\new) as a line break, and an escaped
// comma in CATEGORIES as two categories; neither is asked of it here.
test('the details of the calendar\'s own events read back whole by python icalendar', { skip }, async () => {
    const details = [
        ['Home game, bring your pass;\nC:\\temp\\', 'Park; Gate 3, north', 'Home; first team', 'cancelled'],
        ['one line', '', 'Away', ''],
    ];
    // The record's escapes: backslash, line break and the separator.
    const record = (text) => text.replaceAll('\\', '\\\\').replaceAll('\n', '\\n').replaceAll('|', '\\|');
    const events = details.map((d, i) => [`Match ${i}`, `2027-03-0${i + 2}`, '15:00', '', '', '', '', '', '',
                                          ...d.map(record)].join('|'));
    const site = publishSite({ events, ...OPTIONS });
    const run = spawnSync('/usr/bin/python3', ['-c', String.raw`
import sys, json
from icalendar import Calendar
cal = Calendar.from_ical(open(sys.argv[1], 'rb').read())
out = []
for e in cal.walk('VEVENT'):
    cats = e.get('CATEGORIES')
    cats = [str(c) for c in (cats.cats if cats is not None else [])]
    out.append([str(e.get('SUMMARY')), str(e.get('DESCRIPTION', '')), str(e.get('LOCATION', '')), cats,
                str(e.get('STATUS', '')).lower()])
print(json.dumps(sorted(out)))
`, join(site.dir, 'dayloom1.ics')], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    assert.deepEqual(JSON.parse(run.stdout), details.map((d, i) => [`Match ${i}`, d[0], d[1], [d[2]], d[3]]));
});
