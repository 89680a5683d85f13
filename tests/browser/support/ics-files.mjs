// iCalendar files for the browser tests, and what a calendar shows of them in March 2027.
//
//   ICS_FILES              {name: {text, berlin, newYork}}: the file's text, and the events the
//                          list view shows (listedEvents form) with the browser in
//                          Europe/Berlin and in America/New_York; null where the calendar shows
//                          none. Berlin starts summer time on 28 March 2027, New York on 14 March.
//   ICS_OPTIONS            settings every calendar of these tests takes

import { LIST_VIEW } from './event-list.mjs';

export const ICS_OPTIONS = { initialDate: '2027-03-01', extraOptions: LIST_VIEW };

const BERLIN_ZONE = [
    'BEGIN:VTIMEZONE',
    'TZID:Europe/Berlin',
    'BEGIN:DAYLIGHT',
    'TZOFFSETFROM:+0100',
    'TZOFFSETTO:+0200',
    'TZNAME:CEST',
    'DTSTART:19700329T020000',
    'RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU',
    'END:DAYLIGHT',
    'BEGIN:STANDARD',
    'TZOFFSETFROM:+0200',
    'TZOFFSETTO:+0100',
    'TZNAME:CET',
    'DTSTART:19701025T030000',
    'RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU',
    'END:STANDARD',
    'END:VTIMEZONE',
];

function calendar(lines, lineEnd) {
    return ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//Tests//Club//EN', ...lines, 'END:VCALENDAR', '']
        .join(lineEnd);
}

function event(...lines) {
    return ['BEGIN:VEVENT', 'DTSTAMP:20270101T000000Z', ...lines, 'END:VEVENT'];
}

// A club's month: a timed event in Berlin time, an all-day and a multi-day event, a weekly
// series with an exception date, a moved and a cancelled occurrence (drawn where it stands,
// with no end as it gives none), a folded title with
// escapes and non-ASCII letters, and one event whose start is no date. CR LF line ends.
const club = calendar([
    ...BERLIN_ZONE,
    ...event('UID:board@club', 'SUMMARY:Board meeting', 'DTSTART;TZID=Europe/Berlin:20270304T100000',
             'DTEND;TZID=Europe/Berlin:20270304T113000'),
    ...event('UID:open@club', 'SUMMARY:Open day', 'DTSTART;VALUE=DATE:20270306'),
    ...event('UID:fair@club', 'SUMMARY:Spring fair', 'DTSTART;VALUE=DATE:20270312',
             'DTEND;VALUE=DATE:20270315', 'COLOR:green', 'URL:https://example.org/fair'),
    ...event('UID:training@club', 'SUMMARY:Training', 'DTSTART;TZID=Europe/Berlin:20270302T180000',
             'DTEND;TZID=Europe/Berlin:20270302T193000', 'RRULE:FREQ=WEEKLY;UNTIL=20270330T160000Z',
             'EXDATE;TZID=Europe/Berlin:20270309T180000'),
    ...event('UID:training@club', 'RECURRENCE-ID;TZID=Europe/Berlin:20270316T180000',
             'SUMMARY:Training (moved)', 'DTSTART;TZID=Europe/Berlin:20270317T190000',
             'DTEND;TZID=Europe/Berlin:20270317T203000'),
    ...event('UID:training@club', 'RECURRENCE-ID;TZID=Europe/Berlin:20270323T180000',
             'SUMMARY:Training', 'STATUS:CANCELLED', 'DTSTART;TZID=Europe/Berlin:20270323T180000'),
    ...event('UID:cafe@club', 'SUMMARY:Caf\u00e9 M\u00fcller\\, Saal 2\\; Eintritt frei \u2013 mit ',
             ' Kuchen und Gespr\u00e4chen \u00fcber die n\u00e4chste Saison', 'DTSTART:20270320T150000',
             'DTEND:20270320T170000'),
    ...event('UID:broken@club', 'SUMMARY:Broken', 'DTSTART:soon'),
], '\r\n');

const cafe = 'Caf\u00e9 M\u00fcller, Saal 2; Eintritt frei \u2013 mit Kuchen und Gespr\u00e4chen \u00fcber die n\u00e4chste Saison';
const fair = (date) => ({ date, time: 'all-day', title: 'Spring fair', href: 'https://example.org/fair',
                          color: 'green' });
const timed = (date, time, title) => ({ date, time, title, href: null, color: '' });
const allDay = (date, title) => ({ date, time: 'all-day', title, href: null, color: '' });

export const ICS_FILES = {
    'club.ics': {
        text: club,
        berlin: [
            timed('2027-03-02', '18:00 - 19:30', 'Training'),
            timed('2027-03-04', '10:00 - 11:30', 'Board meeting'),
            allDay('2027-03-06', 'Open day'),
            fair('2027-03-12'), fair('2027-03-13'), fair('2027-03-14'),
            timed('2027-03-17', '19:00 - 20:30', 'Training (moved)'),
            timed('2027-03-20', '15:00 - 17:00', cafe),
            timed('2027-03-23', '18:00', 'Training'),
            timed('2027-03-30', '18:00 - 19:30', 'Training'),
        ],
        newYork: [
            timed('2027-03-02', '12:00 - 13:30', 'Training'),
            timed('2027-03-04', '04:00 - 05:30', 'Board meeting'),
            allDay('2027-03-06', 'Open day'),
            fair('2027-03-12'), fair('2027-03-13'), fair('2027-03-14'),
            timed('2027-03-17', '14:00 - 15:30', 'Training (moved)'),
            timed('2027-03-20', '15:00 - 17:00', cafe),
            timed('2027-03-23', '13:00', 'Training'),
            timed('2027-03-30', '12:00 - 13:30', 'Training'),
        ],
    },
    // LF line ends; a UTC time and a zone the file does not define but the system knows.
    'plain.ics': {
        text: calendar([
            ...event('UID:utc@plain', 'SUMMARY:Call', 'DTSTART:20270308T150000Z', 'DURATION:PT45M'),
            ...event('UID:ny@plain', 'SUMMARY:Concert', 'DTSTART;TZID=America/New_York:20270310T200000',
                     'DTEND;TZID=America/New_York:20270310T220000'),
        ], '\n'),
        berlin: [timed('2027-03-08', '16:00 - 16:45', 'Call'), timed('2027-03-11', '02:00 - 04:00', 'Concert')],
        newYork: [timed('2027-03-08', '10:00 - 10:45', 'Call'), timed('2027-03-10', '20:00 - 22:00', 'Concert')],
    },
    'empty.ics': { text: '', berlin: null, newYork: null },
    'notes.ics': { text: 'title;startdate\r\nMeeting;2027-03-04\r\n', berlin: null, newYork: null },
};
