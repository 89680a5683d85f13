/*
 * Builds the calendar's CSS as one string that grows rule by rule: Stylesheet writes the element's
 * own properties, then the title, the square buttons and the subscribe menu, and the narrow-screen
 * block last. "$ID$" is written as it stands; nothing here replaces it. Colours pass through the
 * formatters, and the font family, the one free text, through CssStringContent. ReadTitleStyle
 * decides the title's style both for the rules and for TitleStyleEffect's words.
 */
#include "output/stylesheet.h"

#include "core/extension.h"
#include "output/color_format.h"
#include "output/font_size.h"
#include "output/subscribe_button.h"

namespace {

// The value goes in unchanged, so a caller must escape free text first: a ";" or "}" in it would
// end the declaration or the rule.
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
                // The blank belongs to the escape: CSS reads up to six hex digits after the
                // backslash and swallows one blank behind them. Without it "<a" would become
                // "\3Ca", the single character U+03CA, instead of "<" and "a". The line break
                // escapes below need theirs for the same reason.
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

// On a phone the toolbar's three parts do not fit one line: they wrap, each centred, so no
// button runs off the calendar; a week's day headings ("Wed 3/13") would spill out of their
// narrow columns. Last, so every rule before it stays as it was.
void AppendNarrowScreenRule(CString& css) {
    css += u"@media (max-width: 640px)\r\n";
    css += u"{\r\n";
    css += u"   #$ID$.fc .fc-toolbar\r\n";
    css += u"   {\r\n";
    css += u"      flex-wrap: wrap;\r\n";
    css += u"      justify-content: center;\r\n";
    css += u"      gap: 0.5em;\r\n";
    css += u"   }\r\n";
    css += u"   #$ID$.fc .fc-toolbar-chunk\r\n";
    css += u"   {\r\n";
    // Wrapping and gap work only in a flex container, so the chunk is made one here.
    css += u"      display: flex;\r\n";
    css += u"      flex-wrap: wrap;\r\n";
    css += u"      justify-content: center;\r\n";
    css += u"      gap: 0.5em;\r\n";
    css += u"   }\r\n";
    css += u"   #$ID$.fc .fc-col-header-cell-cushion\r\n";
    css += u"   {\r\n";
    css += u"      padding: 2px 1px;\r\n";
    css += u"      font-size: 0.85em;\r\n";
    // Unlike break-word, "anywhere" also lowers the text's minimum width, so a narrow column can
    // shrink below its longest word.
    css += u"      overflow-wrap: anywhere;\r\n";
    css += u"   }\r\n";
    css += u"}\r\n";
}

}  // namespace

CString Stylesheet(const CSitewrightExtension& calendar) {
    CString css;
    css += u"#$ID$\r\n";
    css += u"{\r\n";
    AppendProperty(css, u"--fc-border-color", FormatHexColor(calendar.borderColor));
    AppendProperty(css, u"--fc-button-text-color", FormatHexColor(calendar.buttonTextColor));
    AppendProperty(css, u"--fc-button-bg-color", FormatHexColor(calendar.buttonBackgroundColor));
    // Borders take the colour of the background they surround, here and for hovered and active
    // buttons and events; an active button looks like a hovered one.
    AppendProperty(css, u"--fc-button-border-color",
                   FormatHexColor(calendar.buttonBackgroundColor));
    AppendProperty(css, u"--fc-button-hover-bg-color", FormatHexColor(calendar.buttonHoverColor));
    AppendProperty(css, u"--fc-button-hover-border-color",
                   FormatHexColor(calendar.buttonHoverColor));
    AppendProperty(css, u"--fc-button-active-bg-color", FormatHexColor(calendar.buttonHoverColor));
    AppendProperty(css, u"--fc-button-active-border-color",
                   FormatHexColor(calendar.buttonHoverColor));
    AppendProperty(css, u"--fc-event-bg-color", FormatHexColor(calendar.eventBackgroundColor));
    AppendProperty(css, u"--fc-event-border-color", FormatHexColor(calendar.eventBackgroundColor));
    AppendProperty(css, u"--fc-event-text-color", FormatHexColor(calendar.eventTextColor));
    AppendProperty(css, u"--fc-page-bg-color", FormatHexColor(calendar.backgroundColor));
    // Today's colour always shows through at 38 of 255.
    AppendProperty(css, u"--fc-today-bg-color", FormatRgbaColor(calendar.todayBackgroundColor, 38));
    AppendProperty(css, u"background-color", FormatHexColor(calendar.backgroundColor));
    AppendProperty(css, u"color", FormatHexColor(calendar.textColor));
    AppendProperty(css, u"font-family", u"'" + CssStringContent(calendar.fontFamily) + u"'");
    AppendProperty(css, u"font-size", FontSizeToPixels(calendar.fontSize) + u"px");
    if (calendar.clipOverflow != 0) AppendProperty(css, u"overflow", u"hidden");
    AppendProperty(css, u"vertical-align", u"top");
    AppendProperty(css, u"width", u"100%");
    css += u"}\r\n";

    // The names bind by position, so they must follow the order of TitleStyle's members.
    const auto [italic, bold] = ReadTitleStyle(calendar.titleFontStyle);
    // No blank before ".fc": the id and FullCalendar's class are on the same element. The id also
    // outranks selectors made of classes alone, whichever sheet loads first.
    css += u"#$ID$.fc .fc-toolbar-title\r\n";
    css += u"{\r\n";
    AppendProperty(css, u"color", FormatHexColor(calendar.titleColor));
    // "normal" is written out too, here and for the weight, since a heading is bold by default in
    // browsers.
    AppendProperty(css, u"font-style", italic ? u"italic" : u"normal");
    AppendProperty(css, u"font-size", FontSizeToPixels(calendar.titleFontSize) + u"px");
    AppendProperty(css, u"font-weight", bold ? u"bold" : u"normal");
    css += u"}\r\n";

    if (calendar.roundedButtons == 0) {
        css += u"#$ID$.fc .fc-button\r\n";
        css += u"{\r\n";
        AppendProperty(css, u"border-radius", u"0");
        css += u"}\r\n";
    }
    AppendSubscribeMenuRules(css, calendar);
    AppendNarrowScreenRule(css);
    return css;
}

CString BreakpointStylesheet() { return CString(); }

// 0 gives neither, 1 italic, 2 bold, 3 both; 4 or 7 gives bold alone, and a negative value
// neither.
TitleStyle ReadTitleStyle(int titleFontStyle) {
    return {titleFontStyle == 1 || titleFontStyle == 3, titleFontStyle >= 2};
}

// Asks ReadTitleStyle instead of testing the number again, so the words cannot differ from the
// drawn rules.
CString TitleStyleEffect(int titleFontStyle) {
    const TitleStyle style = ReadTitleStyle(titleFontStyle);
    if (style.bold)
        return style.italic ? u"the title is drawn bold italic" : u"the title is drawn bold";
    return style.italic ? u"the title is drawn in italics" : u"the title is drawn in normal type";
}
