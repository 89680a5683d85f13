#include "core/extension.h"
#include "output/color_format.h"
#include "output/font_size.h"

namespace {

void AppendProperty(CString& css, const char16_t* name, const CString& value) {
    css += u"   ";
    css += name;
    css += u": ";
    css += value;
    css += u";\r\n";
}

// The text inside a single-quoted CSS string. A quote or backslash would end or bend the
// string, a line break ends it, and "<" could close the page's style element ("</style>").
CString CssStringContent(const CString& text) {
    CString out;
    for (char16_t ch : text.view()) {
        switch (ch) {
            case u'\\':
                out += u"\\\\";
                break;
            case u'\'':
                out += u"\\'";
                break;
            case u'<':
                out += u"\\3C ";
                break;
            case u'\n':
                out += u"\\A ";
                break;
            case u'\r':
                out += u"\\D ";
                break;
            case u'\f':
                out += u"\\C ";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

}  // namespace

CString CSitewrightExtension::GetCSS() {
    CString css;
    css += u"#$ID$\r\n";
    css += u"{\r\n";
    AppendProperty(css, u"--fc-border-color", FormatHexColor(borderColor));
    AppendProperty(css, u"--fc-button-text-color", FormatHexColor(buttonTextColor));
    AppendProperty(css, u"--fc-button-bg-color", FormatHexColor(buttonBackgroundColor));
    AppendProperty(css, u"--fc-button-border-color", FormatHexColor(buttonBackgroundColor));
    AppendProperty(css, u"--fc-button-hover-bg-color", FormatHexColor(buttonHoverColor));
    AppendProperty(css, u"--fc-button-hover-border-color", FormatHexColor(buttonHoverColor));
    AppendProperty(css, u"--fc-button-active-bg-color", FormatHexColor(buttonHoverColor));
    AppendProperty(css, u"--fc-button-active-border-color", FormatHexColor(buttonHoverColor));
    AppendProperty(css, u"--fc-event-bg-color", FormatHexColor(eventBackgroundColor));
    AppendProperty(css, u"--fc-event-border-color", FormatHexColor(eventBackgroundColor));
    AppendProperty(css, u"--fc-event-text-color", FormatHexColor(eventTextColor));
    AppendProperty(css, u"--fc-page-bg-color", FormatHexColor(backgroundColor));
    // Today's colour always shows through at 38 of 255.
    AppendProperty(css, u"--fc-today-bg-color", FormatRgbaColor(todayBackgroundColor, 38));
    AppendProperty(css, u"background-color", FormatHexColor(backgroundColor));
    AppendProperty(css, u"color", FormatHexColor(textColor));
    AppendProperty(css, u"font-family", u"'" + CssStringContent(fontFamily) + u"'");
    AppendProperty(css, u"font-size", FontSizeToPixels(fontSize) + u"px");
    if (clipOverflow != 0) AppendProperty(css, u"overflow", u"hidden");
    AppendProperty(css, u"vertical-align", u"top");
    AppendProperty(css, u"width", u"100%");
    css += u"}\r\n";

    // The style reads as two bits, italic and bold; beyond 3 only "bold" remains.
    const bool italic = titleFontStyle == 1 || titleFontStyle == 3;
    const bool bold = titleFontStyle >= 2;
    css += u"#$ID$.fc .fc-toolbar-title\r\n";
    css += u"{\r\n";
    AppendProperty(css, u"color", FormatHexColor(titleColor));
    AppendProperty(css, u"font-style", italic ? u"italic" : u"normal");
    AppendProperty(css, u"font-size", FontSizeToPixels(titleFontSize) + u"px");
    AppendProperty(css, u"font-weight", bold ? u"bold" : u"normal");
    css += u"}\r\n";

    if (roundedButtons == 0) {
        css += u"#$ID$.fc .fc-button\r\n";
        css += u"{\r\n";
        AppendProperty(css, u"border-radius", u"0");
        css += u"}\r\n";
    }
    return css;
}

CString CSitewrightExtension::GetBreakPointCSS(int, int, int, int) { return CString(); }
