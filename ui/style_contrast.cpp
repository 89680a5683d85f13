/*
 * Builds the question about colour pairs that are hard to read by comparing the pairs of the
 * current colours with those of the opening ones. A pair that changed and still gets a warning
 * adds a paragraph with a better colour for one of its two sides. The order of touched decides
 * which side that is, and an empty text tells the caller there is nothing to ask.
 */
#include "ui/style_contrast.h"

#include <algorithm>

#include "output/color_format.h"
#include "output/contrast.h"
#include "ui/setting_words.h"

namespace {

constexpr double kReadable = 4.5;

CString RatioText(double ratio) {
    // The half keeps binary fractions from losing a hundredth: 4.35 * 100 comes out just under 435
    // and would be cut to 434.
    const long hundredths = static_cast<long>(ratio * 100.0 + 0.5);
    CString text;
    text.Format(u"%ld.%02ld:1", hundredths / 100, hundredths % 100);
    return text;
}

// Searches from the back, since a setting chosen twice counts by its latest choice. The -1 for an
// untouched one sorts below every index.
int TouchedAt(const std::vector<CString>& touched, const CString& setting) {
    for (size_t i = touched.size(); i-- > 0;)
        if (touched[i] == setting) return static_cast<int>(i);
    return -1;
}

}  // namespace

CString StyleLabelOf(const CString& setting) {
    const CString label = SettingWordsOf(setting).label;
    return label.IsEmpty() ? setting : label;
}

ContrastQuestion StyleContrastQuestion(const ContrastColors& now, const ContrastColors& opened,
                                       const std::vector<CString>& touched) {
    ContrastQuestion question;
    // Both lists are walked by one index, so CalendarContrastPairs must give the same pairs in the
    // same order whatever the colours.
    const std::vector<ContrastPair> pairs = CalendarContrastPairs(now);
    const std::vector<ContrastPair> before = CalendarContrastPairs(opened);
    CString lines;
    for (size_t i = 0; i < pairs.size(); ++i) {
        ContrastPair pair = pairs[i];
        if (pair.text == before[i].text && pair.background == before[i].background) continue;
        if (CheckContrast(pair).level != ContrastLevel::Warning) continue;
        // The subject splits into two setting names: in "textColor on backgroundColor" the
        // separator is at 9, so the second name starts at 13.
        const int on = pair.subject.Find(u" on ");
        const CString textName = pair.subject.Left(on);
        const CString backgroundName = pair.subject.Mid(on + 4);
        const int textAt = TouchedAt(touched, textName),
                  backgroundAt = TouchedAt(touched, backgroundName);
        // With textColor touched at 0 and backgroundColor at 1, the background is the side to
        // change. With neither touched, the pair's own changesText stands.
        if (textAt >= 0 || backgroundAt >= 0) pair.changesText = textAt > backgroundAt;
        pair.changed = pair.changesText ? textName : backgroundName;
        const unsigned changed = pair.changesText ? pair.text : pair.background;
        const unsigned fixed = pair.changesText ? pair.background : pair.text;
        const unsigned passing = PassingColorNear(changed, fixed, kReadable);
        lines += StyleLabelOf(textName) + u" " + FormatHexColor(pair.text) + u" on " +
                 StyleLabelOf(backgroundName) + u" " + FormatHexColor(pair.background) +
                 u" reads at " +
                 RatioText(TruncatedRatio(ContrastRatio(pair.text, pair.background))) +
                 u", below 3:1. " + StyleLabelOf(pair.changed) + u" " + FormatHexColor(passing) +
                 u" would read at " + RatioText(TruncatedRatio(ContrastRatio(passing, fixed))) +
                 u".\n\n";
        question.subjects.push_back(pairs[i].subject);
        // The first pair reported decides, so later ones do not move it.
        if (question.change.IsEmpty()) question.change = pair.changed;
    }
    if (lines.IsEmpty()) return question;
    question.text = u"Some text of the calendar would be hard to read for anyone:\n\n" + lines +
                    u"Change the colours, or keep them as they are?";
    return question;
}
