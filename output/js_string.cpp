#include "output/js_string.h"

namespace {

bool NeedsEscape(char16_t ch) {
    return (ch < 0x20 && ch != u'\t') || ch == u'\\' || ch == u'\'' || ch == u'"' || ch == u'<' ||
           ch == 0x2028 || ch == 0x2029 || (ch >= 0xD800 && ch <= 0xDFFF);
}

bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

void AppendUnicodeEscape(CString& script, char16_t ch) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    script += u"\\u";
    for (int shift = 12; shift >= 0; shift -= 4) script += kHex[(ch >> shift) & 0xF];
}

}  // namespace

void AppendJsStringContent(CString& script, std::u16string_view value) {
    size_t plain = 0;  // start of the run not yet copied
    for (size_t i = 0; i < value.size(); ++i) {
        char16_t ch = value[i];
        if (!NeedsEscape(ch)) continue;
        // A well-formed pair is ordinary text; only a lone half needs spelling out,
        // since the page's UTF-8 cannot carry it.
        if (IsHighSurrogate(ch) && i + 1 < value.size() && IsLowSurrogate(value[i + 1])) {
            ++i;
            continue;
        }
        script += value.substr(plain, i - plain);
        plain = i + 1;
        switch (ch) {
            case u'\\':
                script += u"\\\\";
                break;
            case u'\'':
                script += u"\\'";
                break;
            case u'"':
                script += u"\\\"";
                break;
            case u'\r':
                script += u"\\r";
                break;
            case u'\n':
                script += u"\\n";
                break;
            case u'<':
                script += u"\\x3C";
                break;
            default:
                AppendUnicodeEscape(script, ch);
                break;
        }
    }
    script += value.substr(plain);
}
