/*
 * Converts an event's details between plain text and their escaped form in a record:
 * AppendEventDetail writes the escapes that ReadEventDetails undoes. Both work through the text
 * from left to right and compare the whole separator, which may be longer than one unit.
 */
#include "calendar/event_details.h"

EventDetailTexts ReadEventDetails(std::u16string_view details, std::u16string_view separator) {
    EventDetailTexts texts;
    if (details.empty()) return texts;
    std::size_t k = 0;
    for (std::size_t at = 0; at < details.size();) {
        const char16_t unit = details[at];
        if (unit == u'\\' && at + 1 < details.size()) {
            const std::u16string_view next = details.substr(at + 1);
            if (next[0] == u'\\' || next[0] == u'n') {
                texts[k] += next[0] == u'n' ? u'\n' : u'\\';
                at += 2;
                continue;
            }
            // Tested before the plain separator below, so an escaped one becomes text and does not
            // end the detail.
            if (!separator.empty() && next.starts_with(separator)) {
                texts[k] += separator;
                at += 1 + separator.size();
                continue;
            }
        }
        if (!separator.empty() && details.substr(at).starts_with(separator)) {
            // The separator after the fourth detail ends the reading, as k would leave the array.
            if (++k == kEventDetailCount) break;
            at += separator.size();
            continue;
        }
        texts[k] += unit;
        ++at;
    }
    return texts;
}

void AppendEventDetail(std::u16string& record, std::u16string_view value,
                       std::u16string_view separator) {
    for (std::size_t at = 0; at < value.size();) {
        const char16_t unit = value[at];
        if (unit == u'\\') {
            record += u"\\\\";
        } else if (unit == u'\n' || unit == u'\r') {
            record += u"\\n";
            // Steps over the CR of a CR LF, and the common step below takes the LF, so the pair
            // gives one break.
            if (unit == u'\r' && at + 1 < value.size() && value[at + 1] == u'\n') ++at;
        } else if (!separator.empty() && value.substr(at).starts_with(separator)) {
            record += u'\\';
            record += separator;
            at += separator.size();
            continue;
        } else {
            record += unit;
        }
        ++at;
    }
}

void AppendEventDetails(std::u16string& record, const EventDetailTexts& details) {
    // Only empty details at the end go. One before a filled detail keeps its "|", as place decides
    // meaning: a location alone is written "||Stadium".
    std::size_t count = kEventDetailCount;
    while (count > 0 && details[count - 1].empty()) --count;
    for (std::size_t k = 0; k < count; ++k) {
        record += u'|';
        AppendEventDetail(record, details[k]);
    }
}

bool IsCancelledStatus(std::u16string_view status) {
    while (!status.empty() && (status.front() == u' ' || status.front() == u'\t'))
        status.remove_prefix(1);
    while (!status.empty() && (status.back() == u' ' || status.back() == u'\t'))
        status.remove_suffix(1);
    // The two spellings have 9 and 8 letters, so other lengths need no lower-case copy.
    if (status.size() != 9 && status.size() != 8) return false;
    std::u16string lower;
    for (char16_t unit : status)
        lower += unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
    return lower == u"cancelled" || lower == u"canceled";
}
