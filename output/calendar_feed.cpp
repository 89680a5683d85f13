/*
 * Writes the part of a page's script that loads an online iCalendar feed and hands its events to
 * FullCalendar. ClassifyFeedAddress sorts the typed address first, and that choice sets who
 * fetches: PHP on the server for another server's feed, the browser for a file on the same server,
 * nobody for an absent or refused address. Each way ends in a promise named feedText, so the
 * events function after it is the same for all. When the promise fails, the page shows a message
 * and a calendar without events. The helpers must be written before the script that calls them.
 */
#include "output/calendar_feed.h"

#include "core/extension.h"
#include "output/js_string.h"
#include "output/php_literal.h"
#include "output/server_blocks.h"

using namespace std::string_view_literals;

namespace {

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Cuts blanks and control characters, the units up to U+0020, from both ends; a no-break space
// stays. The result is a view into the caller's text and lives no longer than it.
std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
    return text;
}

// The PHP that fetches the feed: declared once per page, called with the typed address only.
void AppendFetcher(CString& script) {
    // A copy younger than $keep seconds is returned without a request. A fresh answer goes to a
    // file named after the process and is then renamed over the copy, so another request does not
    // read half a file. Redirects are followed by hand, with follow_location at 0, because the
    // scheme must be checked on each hop; $hop runs from 0 to 3, which is one request and three
    // redirects. One $deadline covers all hops and reads, so the time does not start afresh at a
    // redirect. ignore_errors lets a 404 be reported by its status instead of as "no answer".
    AppendLines(script, {
        u"   if (!function_exists('dayloom_fetch_feed'))"sv,
        u"   {"sv,
        u"      // The feed's text, or null and why: http and https only, at most 3 redirects,"sv,
        u"      // $limit bytes and $seconds seconds; a copy is kept for $keep seconds, and an"sv,
        u"      // older copy still serves when the feed fails."sv,
        u"      function dayloom_fetch_feed($address, $seconds, $limit, $keep)"sv,
        u"      {"sv,
        u"         $cache = rtrim(sys_get_temp_dir(), '/\\\\') . '/dayloom-feed-' . sha1($address) . '.ics';"sv,
        u"         $age = @filemtime($cache);"sv,
        u"         if ($age !== false && time() - $age < $keep)"sv,
        u"         {"sv,
        u"            $text = @file_get_contents($cache);"sv,
        u"            if ($text !== false) return array('text' => $text, 'error' => null);"sv,
        u"         }"sv,
        u"         $result = dayloom_fetch_feed_now($address, $seconds, $limit);"sv,
        u"         if ($result['text'] !== null)"sv,
        u"         {"sv,
        u"            $part = $cache . '.' . getmypid();"sv,
        u"            if (@file_put_contents($part, $result['text']) !== false) @rename($part, $cache);"sv,
        u"            return $result;"sv,
        u"         }"sv,
        u"         $text = $age !== false ? @file_get_contents($cache) : false;"sv,
        u"         return $text !== false ? array('text' => $text, 'error' => null) : $result;"sv,
        u"      }"sv,
        u"      function dayloom_fetch_feed_now($url, $seconds, $limit)"sv,
        u"      {"sv,
        u"         $deadline = microtime(true) + $seconds;"sv,
        u"         for ($hop = 0; $hop <= 3; $hop++)"sv,
        u"         {"sv,
        u"            $scheme = strtolower((string) parse_url($url, PHP_URL_SCHEME));"sv,
        u"            if ($scheme !== 'http' && $scheme !== 'https')"sv,
        u"               return array('text' => null, 'error' => 'not an http or https address');"sv,
        u"            $context = stream_context_create(array('http' => array('method' => 'GET',"sv,
        u"               'timeout' => max(1, $deadline - microtime(true)), 'follow_location' => 0,"sv,
        u"               'ignore_errors' => true, 'header' => \"Accept: text/calendar\\r\\n\")));"sv,
        u"            $handle = @fopen($url, 'rb', false, $context);"sv,
        u"            if ($handle === false) return array('text' => null, 'error' => 'no answer');"sv,
        u"            $meta = stream_get_meta_data($handle);"sv,
        u"            $status = 0;"sv,
        u"            $location = null;"sv,
        u"            foreach ((isset($meta['wrapper_data']) ? $meta['wrapper_data'] : array()) as $header)"sv,
        u"            {"sv,
        u"               if (preg_match('~^HTTP/\\S+\\s+(\\d{3})~', $header, $m)) $status = (int) $m[1];"sv,
        u"               if (preg_match('~^Location:\\s*(.+)$~i', $header, $m)) $location = trim($m[1]);"sv,
        u"            }"sv,
        u"            if ($status >= 300 && $status < 400 && $location !== null)"sv,
        u"            {"sv,
        u"               fclose($handle);"sv,
        u"               if ($location[0] === '/')"sv,
        u"               {"sv,
        u"                  $parts = parse_url($url);"sv,
        u"                  $location = $parts['scheme'] . '://' . $parts['host'] ."sv,
        u"                     (isset($parts['port']) ? ':' . $parts['port'] : '') . $location;"sv,
        u"               }"sv,
        u"               $url = $location;"sv,
        u"               continue;"sv,
        u"            }"sv,
        u"            if ($status !== 200)"sv,
        u"            {"sv,
        u"               fclose($handle);"sv,
        u"               return array('text' => null, 'error' => 'HTTP status ' . $status);"sv,
        u"            }"sv,
        u"            $text = '';"sv,
        u"            while (!feof($handle))"sv,
        u"            {"sv,
        u"               stream_set_timeout($handle, max(1, (int) ceil($deadline - microtime(true))));"sv,
        u"               $chunk = fread($handle, 65536);"sv,
        u"               $info = stream_get_meta_data($handle);"sv,
        u"               if ($chunk === false || $info['timed_out'] || microtime(true) > $deadline)"sv,
        u"               {"sv,
        u"                  fclose($handle);"sv,
        u"                  return array('text' => null, 'error' => 'too slow');"sv,
        u"               }"sv,
        u"               $text .= $chunk;"sv,
        u"               if (strlen($text) > $limit)"sv,
        u"               {"sv,
        u"                  fclose($handle);"sv,
        u"                  return array('text' => null, 'error' => 'too large');"sv,
        u"               }"sv,
        u"            }"sv,
        u"            fclose($handle);"sv,
        u"            if (strpos($text, 'BEGIN:VCALENDAR') === false)"sv,
        u"               return array('text' => null, 'error' => 'not an iCalendar file');"sv,
        u"            return array('text' => $text, 'error' => null);"sv,
        u"         }"sv,
        u"         return array('text' => null, 'error' => 'too many redirects');"sv,
        u"      }"sv,
        u"   }"sv,
    });
}

// The script that turns a feed's text into FullCalendar's events with ical.js: defined once
// per page. Each event is read on its own, so one it cannot read leaves the others.
void AppendExpander(CString& script) {
    // The whole feed is parsed at once, and only when that throws are its VEVENT blocks tried
    // singly and the bad ones dropped. Zones are registered before events are read so that their
    // times can find them, and moved occurrences are tied to their masters before a repeat is
    // drawn out. inZone corrects its guess twice: 17:00 in New York in winter, taken as 17:00 UTC,
    // shows there as 12:00, so 5 hours are added; at 22:00 UTC the second pass finds 17:00 and
    // adds nothing. That pass matters when the first guess lies across a clock change.
    AppendLines(script, {
        u"      if (!window.dayloomFeedEvents) window.dayloomFeedEvents = function(text, from, to)"sv,
        u"      {"sv,
        u"         function parse(text)"sv,
        u"         {"sv,
        u"            try { return new ICAL.Component(ICAL.parse(text)); } catch (e) {}"sv,
        u"            // Left without the events that stop the whole file from reading."sv,
        u"            var kept = text.replace(/BEGIN:VEVENT[\\s\\S]*?END:VEVENT\\r?\\n?/g, function(block)"sv,
        u"            {"sv,
        u"               try { ICAL.parse('BEGIN:VCALENDAR\\r\\n' + block + '\\r\\nEND:VCALENDAR'); return block; }"sv,
        u"               catch (e) { return ''; }"sv,
        u"            });"sv,
        u"            return new ICAL.Component(ICAL.parse(kept));"sv,
        u"         }"sv,
        u"         // A zone the feed names but does not define, from the browser's zone data."sv,
        u"         function inZone(time, tzid)"sv,
        u"         {"sv,
        u"            var format;"sv,
        u"            try"sv,
        u"            {"sv,
        u"               format = new Intl.DateTimeFormat('en-US', { timeZone: tzid, hourCycle: 'h23', year: 'numeric',"sv,
        u"                  month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric' });"sv,
        u"            } catch (e) { return null; }"sv,
        u"            var wall = Date.UTC(time.year, time.month - 1, time.day, time.hour, time.minute, time.second);"sv,
        u"            var guess = wall;"sv,
        u"            for (var i = 0; i < 2; i++)"sv,
        u"            {"sv,
        u"               var part = {};"sv,
        u"               format.formatToParts(new Date(guess)).forEach(function(p) { part[p.type] = +p.value; });"sv,
        u"               guess += wall - Date.UTC(part.year, part.month - 1, part.day, part.hour, part.minute, part.second);"sv,
        u"            }"sv,
        u"            return new Date(guess).toISOString();"sv,
        u"         }"sv,
        u"         function when(time)"sv,
        u"         {"sv,
        u"            if (time.isDate) return time.toString();"sv,
        u"            if (!time.zone || time.zone === ICAL.Timezone.localTimezone)"sv,
        u"               return (time.timezone && inZone(time, time.timezone)) || time.toString();"sv,
        u"            return time.toJSDate().toISOString();"sv,
        u"         }"sv,
        u"         function cancelled(component)"sv,
        u"         {"sv,
        u"            return String(component.getFirstPropertyValue('status') || '').toUpperCase() === 'CANCELLED';"sv,
        u"         }"sv,
        u"         function object(event, start, end)"sv,
        u"         {"sv,
        u"            var item = { title: event.summary || '', start: when(start) };"sv,
        u"            if (end && end.compare(start) > 0) item.end = when(end);"sv,
        u"            var color = event.component.getFirstPropertyValue('color');"sv,
        u"            if (color) item.color = String(color);"sv,
        u"            var url = event.component.getFirstPropertyValue('url');"sv,
        u"            // A link that would run script in the page is left out."sv,
        u"            if (url && !/^(javascript|vbscript|data):/i.test(String(url).replace(/[\\u0000-\\u0020]/g, '')))"sv,
        u"               item.url = String(url);"sv,
        u"            return item;"sv,
        u"         }"sv,
        u"         var root = parse(text);"sv,
        u"         root.getAllSubcomponents('vtimezone').forEach(function(zone)"sv,
        u"         {"sv,
        u"            try { ICAL.TimezoneService.register(zone); } catch (e) {}"sv,
        u"         });"sv,
        u"         var masters = [], moved = [], items = [];"sv,
        u"         root.getAllSubcomponents('vevent').forEach(function(component)"sv,
        u"         {"sv,
        u"            try"sv,
        u"            {"sv,
        u"               var event = new ICAL.Event(component);"sv,
        u"               if (!event.startDate) return;"sv,
        u"               (event.isRecurrenceException() ? moved : masters).push(event);"sv,
        u"            } catch (e) {}"sv,
        u"         });"sv,
        u"         moved.forEach(function(exception)"sv,
        u"         {"sv,
        u"            masters.forEach(function(master)"sv,
        u"            {"sv,
        u"               if (master.uid === exception.uid) try { master.relateException(exception); } catch (e) {}"sv,
        u"            });"sv,
        u"         });"sv,
        u"         var first = ICAL.Time.fromJSDate(from, true), last = ICAL.Time.fromJSDate(to, true);"sv,
        u"         masters.forEach(function(event)"sv,
        u"         {"sv,
        u"            try"sv,
        u"            {"sv,
        u"               if (cancelled(event.component)) return;"sv,
        u"               if (!event.isRecurring())"sv,
        u"               {"sv,
        u"                  items.push(object(event, event.startDate, event.endDate));"sv,
        u"                  return;"sv,
        u"               }"sv,
        u"               var iterator = event.iterator();"sv,
        u"               for (var next, n = 0; (next = iterator.next()) && n < 5000; n++)"sv,
        u"               {"sv,
        u"                  if (next.compare(last) > 0) break;"sv,
        u"                  var details = event.getOccurrenceDetails(next);"sv,
        u"                  if (cancelled(details.item.component) || details.endDate.compare(first) < 0) continue;"sv,
        u"                  items.push(object(details.item, details.startDate, details.endDate));"sv,
        u"               }"sv,
        u"            } catch (e) {}"sv,
        u"         });"sv,
        u"         return items;"sv,
        u"      };"sv,
    });
}

// The message a visitor reads above a calendar whose feed failed, shown once.
void AppendMessage(CString& script) {
    // The events function runs for each range the visitor opens, so a failed feed can call this
    // many times; the class of the element just before the calendar tells that the message is
    // already there. The text gives no reason for the failure, which stays in the 'error' entry of
    // the PHP result.
    AppendLines(script, {
        u"      var showFeedMessage = function()"sv,
        u"      {"sv,
        u"         var element = document.getElementById('$ID$');"sv,
        u"         if (!element || element.previousElementSibling && element.previousElementSibling.className === 'dayloom-message') return;"sv,
        u"         var message = document.createElement('p');"sv,
        u"         message.className = 'dayloom-message';"sv,
        u"         message.textContent = 'The events of this calendar could not be loaded.';"sv,
        u"         element.parentNode.insertBefore(message, element);"sv,
        u"      };"sv,
    });
}

}  // namespace

FeedAddress ClassifyFeedAddress(std::u16string_view address) {
    address = Trim(address);
    if (address.empty()) return FeedAddress::Missing;
    // Must come before the colon test, which would refuse these two schemes as well.
    if (StartsWithNoCase(address, u"http://") || StartsWithNoCase(address, u"https://"))
        return FeedAddress::OtherServer;
    // A scheme is letters, digits, "+", "-" or "." before the first ":" ahead of any "/".
    const size_t colon = address.find(u':');
    const size_t slash = address.find_first_of(u"/?#");
    // A colon after "/", "?" or "#" belongs to a path or query: in "feeds/a:b.ics" the slash is at
    // 5 and the colon at 7, so the address goes on to SameServer. "webcal:" has no slash before
    // its colon and is refused.
    if (colon != std::u16string_view::npos && (slash == std::u16string_view::npos || colon < slash))
        return FeedAddress::Refused;
    // The colon test lets these through, since their slash comes first.
    if (StartsWithNoCase(address, u"//")) return FeedAddress::Refused;  // another server, no scheme
    return FeedAddress::SameServer;
}

CString FeedSubscribeAddress(const CSitewrightExtension& calendar) {
    const FeedAddress kind = ClassifyFeedAddress(calendar.onlineFilePath.view());
    // Missing and Refused give empty text, so an empty result means there is nothing to subscribe
    // to.
    if (kind != FeedAddress::SameServer && kind != FeedAddress::OtherServer) return {};
    return CString(Trim(calendar.onlineFilePath.view()));
}

void AppendFeedEvents(const CSitewrightExtension& calendar, CString& script) {
    const std::u16string_view address = Trim(calendar.onlineFilePath.view());
    const FeedAddress kind = ClassifyFeedAddress(address);
    // A browser does not let a page read another server's answer without that server's leave, so
    // PHP fetches the feed while the page is built.
    if (kind == FeedAddress::OtherServer) {
        script += u"<?php\r\n"sv;
        // PHP declares a function inside an if only when it runs that line, so the fetcher has to
        // stand above the call.
        AppendFetcher(script);
        script += u"   $dayloom_feed = dayloom_fetch_feed('"sv;
        // The address stands in a PHP string between single quotes, where a bare quote or
        // backslash would change the code, hence PhpSingleQuoted.
        script += PhpSingleQuoted(CString(address));
        script += u"', "sv;
        CString limits;
        // The order follows the parameters $seconds, $limit and $keep; all three are plain numbers
        // to PHP, so a swap would raise no error.
        limits.Format(u"%d, %d, %d", kFeedTimeLimit, kFeedSizeLimit, kFeedCacheSeconds);
        script += limits;
        script += u");\r\n?>\r\n"sv;
    }
    // Written for each kind of address, even a refused one, as the events function below names
    // dayloomFeedEvents in every case. For a repeating event it walks the occurrences from the
    // first on, stops at one that starts after the range or after 5000 steps, and passes over
    // those that ended before the range. An event without repeats is handed over whatever its
    // date.
    AppendExpander(script);
    AppendMessage(script);
    switch (kind) {
        // $dayloom_feed['text'] is null after a failure, and json_encode turns that into a script
        // null. JSON_HEX_TAG writes "<" and ">" as escapes, so a closing script tag in an event's
        // text does not end the element. JSON_INVALID_UTF8_SUBSTITUTE replaces broken bytes;
        // without it json_encode would return false for the whole text and the line would lack a
        // value.
        case FeedAddress::OtherServer:
            // Safe inside the script element, whatever the feed holds.
            script +=
                u"      var feed = <?php echo json_encode($dayloom_feed['text'], JSON_HEX_TAG | "
                u"JSON_HEX_AMP | JSON_INVALID_UTF8_SUBSTITUTE); ?>;\r\n"sv;
            // A null feed becomes a rejected promise, so it fails the same way as a fetch in the
            // browser.
            script += u"      var feedText = feed === null ? Promise.reject() : Promise.resolve(feed);\r\n"sv;
            break;
        // A status such as 404 does not reject a fetch by itself, so response.ok is tested to send
        // it down the failure path.
        case FeedAddress::SameServer:
            script += u"      var feedText = fetch('"sv;
            AppendJsStringContent(script, address);
            script += u"').then(function(response) { return response.ok ? response.text() : Promise.reject(); });\r\n"sv;
            break;
        // Missing and Refused make no request; the promise is rejected from the start and the
        // visitor sees the message.
        default:
            script += u"      var feedText = Promise.reject();\r\n"sv;
    }
    // feedText is one promise for the life of the page: the text is loaded once, and each call of
    // events expands it again for the range asked for. The empty catch only keeps the browser from
    // reporting an unhandled rejection when the feed fails before the calendar has asked for
    // events; the rejection still reaches the handler in events. success is called after a failure
    // too, with an empty list, so FullCalendar does not go on waiting.
    AppendLines(script, {
        u"      feedText.catch(function() {});"sv,
        u"      var events = function(range, success)"sv,
        u"      {"sv,
        u"         feedText.then(function(text)"sv,
        u"         {"sv,
        u"            var items = [];"sv,
        u"            try { items = dayloomFeedEvents(text, range.start, range.end); } catch (e) { showFeedMessage(); }"sv,
        u"            success(items);"sv,
        u"         }, function() { showFeedMessage(); success([]); });"sv,
        u"      };"sv,
    });
}
