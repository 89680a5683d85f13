// Reading a calendar drawn as a list view (extraOptions LIST_VIEW), where every event shows
// its day, its times, its colour and its link.
//
//   LIST_VIEW              extraOptions for a month list with 24-hour times ("10:00 - 11:30")
//   listedEvents(page)     [{date, time, title, href, color}] in the order drawn: date is the
//                          day heading's YYYY-MM-DD, time the time cell's text ("all-day" for
//                          an all-day event), href the link (null for none), color the dot's
//                          inline border colour ('' when the calendar's own colour is used)
//   listIsEmpty(page)      true when the list says it has no events
//
// Both wait until the calendar has its events: a calendar that loads them while it is drawn
// (range-loaded months, a server's answers) is aria-busy meanwhile.
export const LIST_VIEW =
    "initialView: 'listMonth', eventTimeFormat: { hour: '2-digit', minute: '2-digit', hour12: false }";

async function drawn(page) {
    await page.waitForSelector('.fc-list-table, .fc-list-empty');
    await page.waitForFunction(() => !document.querySelector('.fc[aria-busy]'));
}

export async function listedEvents(page) {
    await drawn(page);
    return page.$$eval('.fc-list-table tr', (rows) => {
        const events = [];
        let date = null;
        for (const row of rows) {
            if (row.classList.contains('fc-list-day')) date = row.getAttribute('data-date');
            if (!row.classList.contains('fc-list-event')) continue;
            const link = row.querySelector('.fc-list-event-title a');
            events.push({
                date,
                time: row.querySelector('.fc-list-event-time')?.textContent ?? '',
                title: row.querySelector('.fc-list-event-title')?.textContent ?? '',
                href: link ? link.getAttribute('href') : null,
                color: row.querySelector('.fc-list-event-dot')?.style.borderColor ?? '',
            });
        }
        return events;
    });
}

export async function listIsEmpty(page) {
    await drawn(page);
    return (await page.$('.fc-list-empty')) !== null;
}
