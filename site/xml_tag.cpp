#include "site/xml_tag.h"

#include "site/xml_references.h"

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
            if (!content.empty()) content.pop_back();
            kind = TagKind::SelfClosing;
        } else if (ch != u'<' && ch != u'>') {
            content.push_back(ch);
        }
        previous = ch;
    }
    return kind;
}

void ParseAttributes(std::u16string_view text, CMapStringToString& map) {
    constexpr auto npos = std::u16string_view::npos;
    size_t from = 0;
    while (from < text.size()) {
        size_t equals = text.find(u'=', from);
        if (equals == npos) return;
        CString key(TrimmedView(text.substr(from, equals - from)));
        size_t open = text.find(u'"', equals + 1);
        if (open == npos) {
            map.SetAt(key, CString());
            return;
        }
        size_t close = text.find(u'"', open + 1);
        if (close == npos) {
            map.SetAt(key, DecodeReferences(text.substr(open + 1)));
            return;
        }
        map.SetAt(key, DecodeReferences(text.substr(open + 1, close - open - 1)));
        from = close + 1;
    }
}

std::u16string_view TrimmedView(std::u16string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first])) ++first;
    while (last > first && IsWhiteSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}
