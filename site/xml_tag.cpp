/*
 * Sorts a tag buffer by its brackets and slashes into a kind and its bare content, and cuts an
 * attribute text into names and values. Each routine empties its output and goes through the text
 * from left to right. ClassifyTag copies the content out, while the pairs only view the text
 * handed to SplitAttributes, so that text must outlive them.
 */
#include "site/xml_tag.h"

#include "platform/unit_search.h"

TagKind ClassifyTag(std::u16string_view tag, std::u16string& content) {
    content.clear();
    content.reserve(tag.size());
    TagKind kind = TagKind::Open;
    char16_t previous = 0;
    for (char16_t ch : tag) {
        if (previous == u'<' && (ch == u'!' || ch == u'?')) return TagKind::Ignored;
        if (previous == u'<' && ch == u'/') {
            kind = TagKind::Closing;
        } else if (previous == u'/' && ch == u'>') {
            // The "/" was taken for content one unit earlier: "<br/>" has gathered "br/" here and
            // is cut to "br". In "</>" it was never added, so content is empty.
            if (!content.empty()) content.pop_back();
            kind = TagKind::SelfClosing;
        } else if (ch != u'<' && ch != u'>') {
            content.push_back(ch);
        }
        previous = ch;
    }
    return kind;
}

void SplitAttributes(std::u16string_view text, std::vector<RawAttribute>& pairs) {
    pairs.clear();
    const char16_t* at = text.data();
    const char16_t* const end = at + text.size();
    while (at < end) {
        // Names are short: a plain loop finds their "=" soonest.
        const char16_t* equals = at;
        while (equals < end && *equals != u'=') ++equals;
        if (equals == end) return;
        const std::u16string_view name =
            TrimmedView(std::u16string_view(at, static_cast<size_t>(equals - at)));
        // An unquoted value is passed over to the next quote: a=b c="d" gives a the value d.
        const char16_t* open =
            equals + 1 < end && equals[1] == u'"' ? equals + 1 : FindUnit(equals + 1, end, u'"');
        if (open == end) {
            pairs.push_back({name, {}, false});
            return;
        }
        // The closing quote, noting on the way whether the value holds a reference; the value
        // runs to the end of the text when there is no closing quote.
        bool hasReference = false;
        const char16_t* close = FindEither(open + 1, end, u'"', u'&');
        while (close != end && *close == u'&') {
            hasReference = true;
            close = FindEither(close + 1, end, u'"', u'&');
        }
        pairs.push_back({name, std::u16string_view(open + 1, static_cast<size_t>(close - open - 1)),
                         hasReference});
        if (close == end) return;
        at = close + 1;
    }
}
