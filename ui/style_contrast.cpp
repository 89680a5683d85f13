/*
 * Runs the calendar's colour pairs through the contrast check and joins the warnings into one
 * Yes/No question, passing over findings of other levels and returning early without any.
 */
#include "ui/style_contrast.h"

CString StyleContrastQuestion(const ContrastColors& colors) {
    CString warnings;
    for (const ContrastPair& pair : CalendarContrastPairs(colors)) {
        const ContrastFinding finding = CheckContrast(pair);
        if (finding.level == ContrastLevel::Warning)
            warnings += pair.subject + u": " + finding.text + u"\n\n";
    }
    if (warnings.IsEmpty()) return warnings;
    return u"Some text of the calendar is hard to read for anyone:\n\n" + warnings +
           u"Go back to the Style page and change the colours? No keeps them.";
}
