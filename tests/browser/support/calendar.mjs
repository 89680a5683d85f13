// Reading a rendered calendar.
//
//   waitForCalendar(page)   waits until FullCalendar has drawn its toolbar title
//   eventTitles(page)       the distinct titles of the events drawn and visible, sorted
//                           (an event that crosses a week draws in several pieces; one
//                           hidden behind "+ more" does not count)
//   toolbarTitle(page)      the toolbar's title text, e.g. "March 2024"
//   buttonTexts(page)       the captions of the toolbar buttons that have text
export async function waitForCalendar(page) {
    await page.waitForSelector('.fc .fc-toolbar-title');
}

export async function eventTitles(page) {
    const titles = await page.$$eval('.fc-event .fc-event-title', (nodes) =>
        nodes.filter((n) => n.checkVisibility({ visibilityProperty: true })).map((n) => n.textContent));
    return [...new Set(titles)].sort();
}

export async function toolbarTitle(page) {
    return page.textContent('.fc-toolbar-title');
}

export async function buttonTexts(page) {
    const texts = await page.$$eval('.fc-toolbar button', (nodes) => nodes.map((n) => n.textContent.trim()));
    return texts.filter((text) => text !== '');
}
