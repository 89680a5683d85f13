/*
 * Rates how readable a calendar's text is on its backgrounds and words a finding with a
 * replacement colour. Colours are paired first, from the calendar's settings or from one event's
 * own colour, and each pair records which side may change. CheckContrast then measures a pair and,
 * below 4.5, asks PassingColorNear for a new value for that side; ContrastLevelOf gives the level
 * alone.
 */
#include "output/contrast_report.h"

#include "calendar/css_color.h"
#include "core/extension.h"
#include "output/color_format.h"
#include "output/contrast.h"

namespace {

constexpr double kReadable = 4.5;  // WCAG 2.1 AA for text below 18 pt (14 pt bold)
constexpr double kHardForAnyone = 3.0;

ContrastPair Pair(const char16_t* textName, unsigned text, const char16_t* backgroundName,
                  unsigned background, bool changesText) {
    ContrastPair pair;
    pair.subject = CString(textName) + u" on " + backgroundName;
    // The top byte is dropped here so that later steps work on plain 24-bit colours.
    pair.text = text & 0xFFFFFF;
    pair.background = background & 0xFFFFFF;
    pair.changed = changesText ? textName : backgroundName;
    pair.changesText = changesText;
    return pair;
}

// "4.54:1", the ratio already cut to two decimals.
CString RatioText(double ratio) {
    // A cut ratio such as 4.54 may come out just under 454 once multiplied; adding 0.5 before the
    // cast keeps it from printing as 4.53. The two-digit field keeps 4.05 from reading as "4.5".
    const long hundredths = static_cast<long>(ratio * 100.0 + 0.5);
    CString text;
    text.Format(u"%ld.%02ld:1", hundredths / 100, hundredths % 100);
    return text;
}

}  // namespace

ContrastColors ContrastColorsOf(const CSitewrightExtension& calendar) {
    // Values are matched by position, so this order must follow the members of ContrastColors.
    return {calendar.textColor,       calendar.backgroundColor,       calendar.titleColor,
            calendar.buttonTextColor, calendar.buttonBackgroundColor, calendar.buttonHoverColor,
            calendar.eventTextColor,  calendar.eventBackgroundColor};
}

std::vector<ContrastPair> CalendarContrastPairs(const ContrastColors& colors) {
    // The text colour of a pair shared by two is left alone: the suggestion changes the other.
    return {
        Pair(u"textColor", colors.textColor, u"backgroundColor", colors.backgroundColor, true),
        Pair(u"titleColor", colors.titleColor, u"backgroundColor", colors.backgroundColor, true),
        Pair(u"buttonTextColor", colors.buttonTextColor, u"buttonBackgroundColor",
             colors.buttonBackgroundColor, false),
        Pair(u"buttonTextColor", colors.buttonTextColor, u"buttonHoverColor",
             colors.buttonHoverColor, false),
        Pair(u"eventTextColor", colors.eventTextColor, u"eventBackgroundColor",
             colors.eventBackgroundColor, false),
    };
}

std::optional<unsigned> EventColorRgb(const CSitewrightExtension& calendar,
                                      std::u16string_view color) {
    const std::optional<unsigned> own = ReadCssColor(ToUtf8(color)).rgb;
    // An event colour equal to the default background gives nothing, as the eventTextColor pair of
    // CalendarContrastPairs already covers it.
    if (!own || *own == (calendar.eventBackgroundColor & 0xFFFFFF)) return std::nullopt;
    return own;
}

std::optional<ContrastPair> EventContrastPair(const CSitewrightExtension& calendar,
                                              std::u16string_view color, const CString& eventName) {
    const std::optional<unsigned> own = EventColorRgb(calendar, color);
    if (!own) return std::nullopt;
    ContrastPair pair = Pair(u"eventTextColor", calendar.eventTextColor, u"color", *own, false);
    // Only the subject is replaced; changed stays "color", so the suggestion names the event's own
    // setting.
    pair.subject = u"eventTextColor on the colour of " + eventName;
    return pair;
}

ContrastLevel ContrastLevelOf(const ContrastPair& pair) {
    return ContrastLevelOf(pair.text, pair.background);
}

ContrastLevel ContrastLevelOf(unsigned text, unsigned background) {
    // The ratio is cut before it is compared, so level and printed figure agree: 4.499 becomes
    // 4.49 and is a Note, 2.999 becomes 2.99 and is a Warning, while exactly 3 is a Note.
    // CheckContrast applies the same limits and must stay in step.
    const double ratio = TruncatedRatio(ContrastRatio(text & 0xFFFFFF, background & 0xFFFFFF));
    if (ratio >= kReadable) return ContrastLevel::Fine;
    return ratio < kHardForAnyone ? ContrastLevel::Warning : ContrastLevel::Note;
}

ContrastFinding CheckContrast(const ContrastPair& pair) {
    ContrastFinding finding;
    finding.ratio = TruncatedRatio(ContrastRatio(pair.text, pair.background));
    // A readable pair returns with its ratio but no text.
    if (finding.ratio >= kReadable) return finding;
    finding.level = finding.ratio < kHardForAnyone ? ContrastLevel::Warning : ContrastLevel::Note;
    const unsigned fixed = pair.changesText ? pair.background : pair.text;
    const unsigned changed = pair.changesText ? pair.text : pair.background;
    // Only the first argument is moved; 4.5 is within what PassingColorNear reaches against any
    // colour.
    const unsigned passing = PassingColorNear(changed, fixed, kReadable);
    finding.text = FormatHexColor(pair.text) + u" on " + FormatHexColor(pair.background) + u" is " +
                   RatioText(finding.ratio);
    finding.text += finding.level == ContrastLevel::Warning
                        ? u", below 3:1: hard to read for anyone"
                        : u", below the 4.5:1 WCAG 2.1 AA asks of text: hard to read for some "
                          u"visitors";
    finding.text += u"; " + pair.changed + u"=" + FormatHexColor(passing) + u" reads at " +
                    RatioText(TruncatedRatio(ContrastRatio(passing, fixed)));
    return finding;
}
