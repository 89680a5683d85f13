/*
 * Sorts a feed calendar's address into one of four kinds and writes the script that loads its
 * events accordingly. Another server's address gets PHP that fetches it, written ahead of the
 * JavaScript; a path is handed to the JavaScript itself; a missing or refused one yields only the
 * unread form. The subscribe address rests on the same sorting, so button and script agree on
 * which addresses are usable.
 */
#include "output/calendar_feed.h"

#include "core/extension.h"
#include "output/js_string.h"
#include "output/page_words.h"
#include "output/php_literal.h"
#include "output/rule_allow_list.h"
#include "resources/web_glue.h"

using namespace std::string_view_literals;

namespace {

// Only text is lowered, and only A to Z, so prefix must already be in lower case.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Strips control characters as well as blanks, since everything up to U+0020 counts; the result is
// a view into the caller's text.
std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
    return text;
}

}  // namespace

FeedAddress ClassifyFeedAddress(std::u16string_view address) {
    address = Trim(address);
    if (address.empty()) return FeedAddress::Missing;
    // Must come before the scheme test below, which would refuse http and https too.
    if (StartsWithNoCase(address, u"http://") || StartsWithNoCase(address, u"https://"))
        return FeedAddress::OtherServer;
    // A scheme is letters, digits, "+", "-" or "." before the first ":" ahead of any "/".
    const size_t colon = address.find(u':');
    const size_t slash = address.find_first_of(u"/?#");
    if (colon != std::u16string_view::npos && (slash == std::u16string_view::npos || colon < slash))
        return FeedAddress::Refused;
    if (StartsWithNoCase(address, u"//")) return FeedAddress::Refused;  // another server, no scheme
    return FeedAddress::SameServer;
}

CString FeedSubscribeAddress(const CSitewrightExtension& calendar) {
    const FeedAddress kind = ClassifyFeedAddress(calendar.onlineFilePath.view());
    if (kind != FeedAddress::SameServer && kind != FeedAddress::OtherServer) return {};
    return CString(Trim(calendar.onlineFilePath.view()));
}

// The code is in resources/web: php/feed_fetch.php, js/feed_events.js, js/feed_calendar.js and
// php/feed_relayed.php.
void AppendFeedEvents(const CSitewrightExtension& calendar, CString& script) {
    // A view into the calendar's own string, which must stay unchanged while the script is
    // written.
    const std::u16string_view address = Trim(calendar.onlineFilePath.view());
    const FeedAddress kind = ClassifyFeedAddress(address);
    CString relayed, quotedAddress;
    if (kind == FeedAddress::OtherServer) {
        script += u"<?php\r\n"sv;
        WebGlue::File(u"php/feed_fetch.php").Write(script);
        script += u"   $dayloom_feed = dayloom_fetch_feed('"sv;
        script += PhpSingleQuoted(CString(address));
        script += u"', "sv;
        CString limits;
        limits.Format(u"%d, %d, %d, %d", kFeedTimeLimit, kFeedSizeLimit, kFeedCacheSeconds,
                      kFeedRetrySeconds);
        script += limits;
        script += u");\r\n?>\r\n"sv;
        // Goes into relayed rather than script, because feed_calendar.js takes it as a value
        // below.
        WebGlue::File(u"php/feed_relayed.php").Write(relayed);
    } else if (kind == FeedAddress::SameServer) {
        AppendJsStringContent(quotedAddress, address);
    }
    // The feed's rules are checked as the server pages check theirs.
    const std::u16string ruleValues = RuleAllowListJs();
    const WebValue fill[] = {{u"rule_values", ruleValues}};
    WebGlue::File(u"js/feed_events.js").Write(script, fill);
    CString missing;
    AppendJsStringContent(missing, PageWordIn(calendar.language, PageWord::EventsMissing));
    // At most one of relayed and address is filled; both stay empty when the unread switch is on.
    const WebValue values[] = {{u"relayed", relayed.view()},
                               {u"address", quotedAddress.view()},
                               {u"events_missing", missing.view()}};
    const WebSwitch switches[] = {
        {u"same_server", kind == FeedAddress::SameServer},
        {u"unread", kind != FeedAddress::SameServer && kind != FeedAddress::OtherServer}};
    WebGlue::File(u"js/feed_calendar.js").Write(script, values, switches);
}
