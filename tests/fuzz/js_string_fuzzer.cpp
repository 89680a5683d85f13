// Any text escaped for a script string must read back as itself and carry nothing that the
// HTML parser or the script's line structure would act on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "output/js_string.h"
#include "output/script_link.h"

namespace {

int HexValue(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
    std::abort();
}

// Reads the escapes the writer uses, the way a script engine would; aborts on text that
// could not stand inside the literal.
std::u16string Unescape(std::u16string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t ch = text[i];
        if (ch != u'\\') {
            // Outside an escape none of these may stand: each would end the string, the
            // line or the script element.
            if (ch == u'<' || ch == u'\'' || ch == u'"' || ch == u'\r' || ch == u'\n' ||
                ch == 0x2028 || ch == 0x2029 || ch == 0)
                std::abort();
            out += ch;
            continue;
        }
        if (++i >= text.size()) std::abort();  // a dangling backslash would eat the quote
        switch (text[i]) {
            case u'r':
                out += u'\r';
                break;
            case u'n':
                out += u'\n';
                break;
            case u'x':
                if (i + 2 >= text.size()) std::abort();
                out += static_cast<char16_t>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
                i += 2;
                break;
            case u'u': {
                if (i + 4 >= text.size()) std::abort();
                int value = 0;
                for (int k = 1; k <= 4; ++k) value = value * 16 + HexValue(text[i + k]);
                out += static_cast<char16_t>(value);
                i += 4;
                break;
            }
            case u'\\':
            case u'\'':
            case u'"':
                out += text[i];
                break;
            default:
                std::abort();
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string value(size / 2, u'\0');
    for (size_t i = 0; i < value.size(); ++i)
        value[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);

    CString literal;
    AppendJsStringContent(literal, value);
    if (Unescape(literal.view()) != value) std::abort();

    (void)IsScriptLink(value);
    return 0;
}
