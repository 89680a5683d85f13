/*
 * Turns settings text into sections of name and value pairs and back. Parse cuts the text into
 * lines, undoes the escapes and stores each pair through Set, so a section that appears twice is
 * merged into its first appearance. Lookups scan the vectors from the front, and Serialize writes
 * them in that same order. Comments and skipped lines are not stored, so reading a file and
 * writing it again drops them.
 */
#include "platform/ini_document.h"

namespace {

// What a backslash escapes in each place, besides the backslash and the line breaks.
enum class Place { Section, Name, Value };

// Escapes just what Parse would misread. Line breaks are escaped because Parse cuts lines before
// it unescapes; "[", ";" and "#" matter only as the first character of a line. The name "a=b"
// becomes "a\=b", while the same text as a value stays as it is.
void AppendEscaped(std::u16string& out, const CString& text, Place place) {
    for (int i = 0; i < text.GetLength(); ++i) {
        char16_t ch = text[i];
        if (ch == u'\\') {
            out += u"\\\\";
        } else if (ch == u'\n') {
            out += u"\\n";
        } else if (ch == u'\r') {
            out += u"\\r";
        } else if ((place == Place::Name && ch == u'=') || (place == Place::Section && ch == u']') ||
                   (place == Place::Name && i == 0 && (ch == u'[' || ch == u';' || ch == u'#'))) {
            out += u'\\';
            out += ch;
        } else {
            out += ch;
        }
    }
}

// Reads text[from, to) undoing the escapes; stops early at an unescaped stop character and
// reports where through end.
CString Unescape(std::u16string_view text, size_t from, char16_t stop, size_t* end) {
    std::u16string out;
    size_t i = from;
    for (; i < text.size(); ++i) {
        char16_t ch = text[i];
        if (ch == stop) break;
        // Taking the next character here keeps an escaped stop character from ending the text: in
        // "a\=b=c" the name is "a=b" and end is 4. An unknown escape gives the character itself,
        // and a lone backslash at the end is kept.
        if (ch == u'\\' && i + 1 < text.size()) {
            char16_t next = text[++i];
            out += next == u'n' ? u'\n' : next == u'r' ? u'\r' : next;
        } else {
            out += ch;
        }
    }
    if (end) *end = i;
    return CString(std::move(out));
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view utf8) {
    IniDocument document;
    std::u16string text = Utf8ToUtf16(utf8);
    CString section;
    size_t start = 0;
    while (start < text.size()) {
        size_t newline = text.find(u'\n', start);
        if (newline == std::u16string::npos) newline = text.size();
        std::u16string_view line(text.data() + start, newline - start);
        start = newline + 1;
        // Only a raw carriage return from a CRLF file goes; one belonging to a value was written
        // as an escape.
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        if (line.empty() || line[0] == u';' || line[0] == u'#') continue;
        if (line[0] == u'[') {
            size_t end = 0;
            CString name = Unescape(line, 1, u']', &end);
            if (end >= line.size()) continue;  // no closing bracket: not a section line
            section = name;
            document.AddSection(section);
            continue;
        }
        size_t equals = 0;
        CString name = Unescape(line, 0, u'=', &equals);
        // The stop index equals the line's length when no unescaped "=" was found.
        if (equals >= line.size()) continue;
        // The value runs on through further "=" signs: "a=b=c" gives "b=c", and "a=" gives an
        // empty value.
        document.Set(section, name, Unescape(line, equals + 1, u'\0', nullptr));
    }
    return document;
}

std::string IniDocument::Serialize() const {
    std::u16string out;
    for (const Section& section : sections_) {
        if (!out.empty()) out += u'\n';
        out += u'[';
        AppendEscaped(out, section.name, Place::Section);
        out += u"]\n";
        for (const Value& value : section.values) {
            AppendEscaped(out, value.name, Place::Name);
            out += u'=';
            AppendEscaped(out, value.text, Place::Value);
            out += u'\n';
        }
    }
    return ToUtf8(out);
}

IniDocument::Section* IniDocument::FindSection(const CString& section) {
    for (Section& s : sections_)
        if (s.name.CompareNoCase(section) == 0) return &s;
    return nullptr;
}

const IniDocument::Section* IniDocument::FindSection(const CString& section) const {
    return const_cast<IniDocument*>(this)->FindSection(section);
}

// The pointer reaches into the vectors, so adding or removing sections or values can leave it
// dangling.
const CString* IniDocument::Find(const CString& section, const CString& name) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    for (const Value& value : s->values)
        if (value.name.CompareNoCase(name) == 0) return &value.text;
    return nullptr;
}

bool IniDocument::HasSection(const CString& section) const { return FindSection(section); }

void IniDocument::AddSection(const CString& section) {
    if (!FindSection(section)) sections_.push_back({section, {}});
}

void IniDocument::Set(const CString& section, const CString& name, const CString& text) {
    AddSection(section);
    // Looked up after AddSection, which guarantees a result and may have moved the sections.
    Section* s = FindSection(section);
    for (Value& value : s->values) {
        if (value.name.CompareNoCase(name) == 0) {
            value.text = text;
            return;
        }
    }
    s->values.push_back({name, text});
}

bool IniDocument::Remove(const CString& section, const CString& name) {
    Section* s = FindSection(section);
    if (!s) return false;
    for (auto it = s->values.begin(); it != s->values.end(); ++it) {
        if (it->name.CompareNoCase(name) == 0) {
            // The section stays, even when this was its last value.
            s->values.erase(it);
            return true;
        }
    }
    return false;
}
