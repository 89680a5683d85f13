#include "site/xml_references.h"

namespace {

struct NamedEntity {
    std::u16string_view name;
    char16_t character;
};

constexpr NamedEntity kNamedEntities[] = {
    {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''},
};

bool IsXmlCharacter(char32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

int DigitValue(char16_t ch, int base) {
    int value = ch >= u'0' && ch <= u'9'   ? ch - u'0'
                : ch >= u'a' && ch <= u'f' ? ch - u'a' + 10
                : ch >= u'A' && ch <= u'F' ? ch - u'A' + 10
                                           : 99;
    return value < base ? value : -1;
}

// The code point of "#NNN" or "#xHHH" (the text between "&" and ";"), or nothing.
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
        if (value > 0x10FFFF) return false;  // also keeps the sum from overflowing
    }
    code = value;
    return IsXmlCharacter(code);
}

// Writes the character that the reference body (between "&" and ";") stands for; the number of
// units written, 0 when the body is no reference.
size_t WriteReference(std::u16string_view body, char16_t* out) {
    if (!body.empty() && body[0] == u'#') {
        char32_t code = 0;
        if (!NumericReference(body, code)) return 0;
        if (code < 0x10000) {
            out[0] = static_cast<char16_t>(code);
            return 1;
        }
        code -= 0x10000;
        out[0] = static_cast<char16_t>(0xD800 + (code >> 10));
        out[1] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        return 2;
    }
    for (const NamedEntity& entity : kNamedEntities) {
        if (body == entity.name) {
            out[0] = entity.character;
            return 1;
        }
    }
    return 0;
}

}  // namespace

size_t DecodeReferencesInto(std::u16string_view text, char16_t* out) {
    constexpr auto npos = std::u16string_view::npos;
    char16_t* const start = out;
    size_t from = 0;
    while (from < text.size()) {
        const size_t amp = text.find(u'&', from);
        const size_t plain = (amp == npos ? text.size() : amp) - from;
        text.copy(out, plain, from);
        out += plain;
        if (amp == npos) break;
        // A reference ends at the first ";" before the next "&", so every stretch of the
        // text is searched once and a text of many "&" stays linear.
        const size_t next = text.find(u'&', amp + 1);
        const std::u16string_view candidate =
            text.substr(amp + 1, next == npos ? npos : next - amp - 1);
        const size_t semicolon = candidate.find(u';');
        // The shortest reference ("&lt;") is four units and gives at most two, so out never
        // overtakes the room the source text gives it.
        const size_t written =
            semicolon == npos ? 0 : WriteReference(candidate.substr(0, semicolon), out);
        if (written) {
            out += written;
            from = amp + 1 + semicolon + 1;
        } else {
            *out++ = u'&';
            from = amp + 1;
        }
    }
    return static_cast<size_t>(out - start);
}
