// What the answer file of a calendar read on the web server (NAME-events/events.php beside
// the page) says: for a range (start and end as FullCalendar sends them), for a query string
// of any shape, or with no query for every event.
export async function askEvents(pageUrl, { start, end, query, id = 'dayloom1' } = {}) {
    const address = new URL(`${id}-events/events.php`, pageUrl);
    if (query !== undefined) address.search = query;
    else if (start !== undefined) {
        address.searchParams.set('start', start);
        address.searchParams.set('end', end);
    }
    const response = await fetch(address);
    const text = await response.text();
    let answer = null;
    try {
        answer = JSON.parse(text);
    } catch {
        // not whole: the caller reads text
    }
    return { status: response.status, type: response.headers.get('content-type'), text,
             events: answer?.events, message: answer?.message };
}
