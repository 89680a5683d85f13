/*
 * Reads XML in a simple way and holds a CXmlDocument to the result. Load cuts the text at angle
 * brackets, ClassifyTag sorts each tag, and OpenElement adds an element and moves the document's
 * current pointer down, while a closing tag moves it up to the parent without comparing names.
 * Values and inner texts pass through DecodeReferences. TreeDifference then walks both trees
 * together and describes the first mismatch, or returns an empty string.
 */
#include "tests/support/reference_xml_reader.h"

#include <functional>
#include <utility>

namespace {

// ---- references ----

struct NamedEntity {
    std::u16string_view name;
    char16_t character;
};

constexpr NamedEntity kNamedEntities[] = {
    {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''},
};

// Leaves out the surrogates D800 to DFFF, FFFE, FFFF and the control characters below 0x20 other
// than tab, line feed and carriage return.
bool IsXmlCharacter(char32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The 99 is above both bases in use, so a character that is no digit gives -1, as does a digit too
// large for the base: 'a' is 10 in base 16 but -1 in base 10.
int DigitValue(char16_t ch, int base) {
    int value = ch >= u'0' && ch <= u'9'   ? ch - u'0'
                : ch >= u'a' && ch <= u'f' ? ch - u'a' + 10
                : ch >= u'A' && ch <= u'F' ? ch - u'A' + 10
                                           : 99;
    return value < base ? value : -1;
}

// body must start with '#', which the caller has checked. Only a lower-case x selects hexadecimal:
// "#x41" and "#65" both give 0x41, while "#X41" fails at the X.
bool NumericReference(std::u16string_view body, char32_t& code) {
    int base = 10;
    body.remove_prefix(1);
    if (!body.empty() && body[0] == u'x') {
        base = 16;
        body.remove_prefix(1);
    }
    if (body.empty()) return false;
    char32_t value = 0;
    for (char16_t ch : body) {
        int digit = DigitValue(ch, base);
        if (digit < 0) return false;
        value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
        // Checked after every digit, so a long run of digits stops here before value can overflow
        // 32 bits.
        if (value > 0x10FFFF) return false;
    }
    code = value;
    return IsXmlCharacter(code);
}

// Writes one UTF-16 unit or a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits
// 0x3D give D83D and lower ten bits 0x200 give DE00.
void AppendCodePoint(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

// body is the text between '&' and ';'. On false nothing has been appended, so the caller can
// still write the ampersand literally.
bool AppendReference(std::u16string& out, std::u16string_view body) {
    if (!body.empty() && body[0] == u'#') {
        char32_t code = 0;
        if (!NumericReference(body, code)) return false;
        AppendCodePoint(out, code);
        return true;
    }
    for (const NamedEntity& entity : kNamedEntities) {
        if (body == entity.name) {
            out += entity.character;
            return true;
        }
    }
    return false;
}

// Decodes in one pass and does not look at its own output again, so "&amp;lt;" becomes "&lt;" and
// not "<".
CString DecodeReferences(std::u16string_view text) {
    constexpr auto npos = std::u16string_view::npos;
    if (text.find(u'&') == npos) return CString(text);
    std::u16string out;
    out.reserve(text.size());
    size_t from = 0;
    while (from < text.size()) {
        size_t amp = text.find(u'&', from);
        out.append(text.substr(from, amp == npos ? npos : amp - from));
        if (amp == npos) break;
        size_t next = text.find(u'&', amp + 1);
        // The candidate ends at the next ampersand, so a bare one cannot reach a later reference's
        // semicolon: in "a & b &lt; c" the first stays as it is and the second becomes "<".
        std::u16string_view candidate = text.substr(amp + 1, next == npos ? npos : next - amp - 1);
        size_t semicolon = candidate.find(u';');
        if (semicolon != npos && AppendReference(out, candidate.substr(0, semicolon))) {
            from = amp + 1 + semicolon + 1;
        } else {
            // Copies only the ampersand and resumes right after it; the rest of an unknown
            // reference follows as ordinary text.
            out += u'&';
            from = amp + 1;
        }
    }
    return CString(std::move(out));
}

// ---- tags ----

enum class TagKind { Open, Closing, SelfClosing, Ignored };

// Leaves in content the tag without its angle brackets and without the slash that marks its kind:
// <br/> gives "br" and SelfClosing, </a> gives "a" and Closing. A slash elsewhere, as in a quoted
// path, stays.
TagKind ClassifyTag(std::u16string_view tag, std::u16string& content) {
    content.clear();
    TagKind kind = TagKind::Open;
    char16_t previous = 0;
    for (char16_t ch : tag) {
        if (previous == u'<' && (ch == u'!' || ch == u'?')) return TagKind::Ignored;
        if (previous == u'<' && ch == u'/') {
            kind = TagKind::Closing;
        } else if (previous == u'/' && ch == u'>') {
            // The slash was stored one step earlier, before it was known to end the tag. In "</>"
            // it was not stored, hence the check for empty.
            if (!content.empty()) content.pop_back();
            kind = TagKind::SelfClosing;
        } else if (ch != u'<' && ch != u'>') {
            content.push_back(ch);
        }
        previous = ch;
    }
    return kind;
}

// The result points into text's characters and must not outlive them.
std::u16string_view TrimmedView(std::u16string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first])) ++first;
    while (last > first && IsWhiteSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// A key is the trimmed text before '=', a value what stands between the next two double quotes;
// single quotes do not delimit. So a="1" b="x&amp;y" gives a as 1 and b as x&y. Without an opening
// quote the value is empty, without a closing one it runs to the end, and both end the parsing. A
// repeated key keeps its last value.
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

// The first element fills the root, recognised by its empty tagName, and leaves current alone.
// Later ones are appended under current and become current themselves; for a self-closing tag Load
// steps back up at once.
void OpenElement(ReferenceXmlDocument& document, std::u16string_view content) {
    size_t space = content.find(u' ');
    std::u16string_view attributes;
    if (space != content.npos) attributes = TrimmedView(content.substr(space + 1));
    ReferenceXmlElement* element = &document.root;
    if (!document.root.tagName.IsEmpty()) {
        auto child = std::make_unique<ReferenceXmlElement>();
        child->parent = document.current;
        element = child.get();
        document.current->children.push_back(std::move(child));
        document.current = element;
    }
    // Without a space in the tag, space is npos and the whole content is the name.
    element->tagName = CString(content.substr(0, space));
    element->attributeText = CString(attributes);
    ParseAttributes(attributes, element->attributes);
}

// ---- comparing ----

std::string Quoted(std::u16string_view text) { return "\"" + ToUtf8(text) + "\""; }

// The callback fetches the next entry, so one loop serves both trees' maps. Entries come in the
// map's own order, so the resulting texts match only when the orders match too.
std::string Attributes(POSITION position,
                       const std::function<void(POSITION&, CString&, CString&)>& next) {
    std::string text;
    CString key, value;
    while (position) {
        next(position, key, value);
        text += Quoted(key.view()) + "=" + Quoted(value.view()) + " ";
    }
    return text;
}

}  // namespace

// Takes the tree apart with a list instead of recursion, which would use stack for every level of
// a deeply nested document. Each element's children are moved to the list before it is destroyed,
// so its own destructor finds none.
ReferenceXmlElement::~ReferenceXmlElement() {
    std::vector<std::unique_ptr<ReferenceXmlElement>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<ReferenceXmlElement> last = std::move(pending.back());
        pending.pop_back();
        for (auto& child : last->children) pending.push_back(std::move(child));
        last->children.clear();
    }
}

// Clears no earlier tree, so it expects a fresh document.
void ReferenceXmlDocument::Load(std::u16string_view text) {
    sourceText = CString(text);
    std::u16string tag, data, content;
    bool insideTag = false;
    for (char16_t ch : text) {
        if (ch == u'<') {
            tag += ch;
            // Replaces the text at every '<', so an element keeps only the last run before a tag
            // while it was current: after <a>x<b>y</b>z</a> the text of a is "z", and after
            // <a><b>y</b></a> it is empty.
            current->innerText = DecodeReferences(TrimmedView(data));
            data.clear();
            insideTag = true;
        } else if (ch == u'>') {
            tag += ch;
            TagKind kind = ClassifyTag(tag, content);
            tag.clear();
            insideTag = false;
            if (kind == TagKind::Ignored) continue;
            if (kind == TagKind::Open || kind == TagKind::SelfClosing) OpenElement(*this, content);
            if (kind == TagKind::Closing || kind == TagKind::SelfClosing) {
                // An element without a parent stays current, so surplus closing tags do no more.
                if (current->parent) current = current->parent;
            }
        } else if (insideTag) {
            tag += ch;
        } else {
            data += ch;
        }
    }
}

// Walks with an explicit stack, so depth costs no call stack. Each pair carries a path for the
// message, such as "root/0:item" for a first child named item.
std::string TreeDifference(CXmlDocument& document, const ReferenceXmlDocument& reference) {
    if (document.sourceText.view() != reference.sourceText.view()) return "the source texts differ";
    struct Pair {
        CXmlElement* ours;
        const ReferenceXmlElement* theirs;
        std::string path;
    };
    std::vector<Pair> pending{{&document.rootElement, &reference.root, "root"}};
    // Paths of the elements where each reader ended, compared after the walk because pointers of
    // two trees cannot be; "none" remains if the pointer is not met in the tree.
    std::string oursStop = "none", theirsStop = "none";
    while (!pending.empty()) {
        Pair pair = std::move(pending.back());
        pending.pop_back();
        CXmlElement& ours = *pair.ours;
        const ReferenceXmlElement& theirs = *pair.theirs;
        auto differs = [&](const char* what, std::u16string_view a, std::u16string_view b) {
            return pair.path + ": " + what + " " + Quoted(a) + ", the reference has " + Quoted(b);
        };
        if (ours.tagName.view() != theirs.tagName.view())
            return differs("tagName", ours.tagName, theirs.tagName.view());
        if (ours.attributeText.view() != theirs.attributeText.view())
            return differs("attributeText", ours.attributeText, theirs.attributeText.view());
        if (ours.innerText.view() != theirs.innerText.view())
            return differs("innerText", ours.innerText, theirs.innerText.view());
        const std::string ourAttributes = Attributes(
            ours.attributeMap.GetStartPosition(),
            [&](POSITION& p, CString& k, CString& v) { ours.attributeMap.GetNextAssoc(p, k, v); });
        const std::string theirAttributes = Attributes(
            theirs.attributes.GetStartPosition(),
            [&](POSITION& p, CString& k, CString& v) { theirs.attributes.GetNextAssoc(p, k, v); });
        if (ourAttributes != theirAttributes)
            return pair.path + ": attributes " + ourAttributes + ", the reference has " +
                   theirAttributes;
        if (&ours == document.currentElement) oursStop = pair.path;
        if (&theirs == reference.current) theirsStop = pair.path;
        std::vector<CXmlElement*> children;
        // GetNextChild is given only the parent, so the position is kept outside this loop; all
        // children are collected before any of them is visited.
        for (CXmlElement* child = document.GetFirstChild(&ours); child;
             child = document.GetNextChild(&ours)) {
            if (child->parentElement != &ours) return pair.path + ": a child's parent is wrong";
            children.push_back(child);
        }
        // Must come before the pairing below, which uses one index for both lists.
        if (children.size() != theirs.children.size())
            return pair.path + ": " + std::to_string(children.size()) +
                   " children, the reference has " + std::to_string(theirs.children.size());
        // Pushed last to first, so the first child is popped first and the difference reported is
        // the earliest in document order.
        for (size_t i = children.size(); i-- > 0;)
            pending.push_back({children[i], theirs.children[i].get(),
                               pair.path + "/" + std::to_string(i) + ":" +
                                   ToUtf8(theirs.children[i]->tagName.view())});
    }
    if (oursStop != theirsStop)
        return "the reader stops in " + oursStop + ", the reference in " + theirsStop;
    return "";
}
