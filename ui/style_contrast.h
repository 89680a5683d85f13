// What the sheet asks on OK when the colours the designer chose on the Style page make text
// hard to read for anyone (below 3:1, output/contrast_report.h): each such pair in the page's
// own words ("Events: Text"), with a colour near the one the designer chose last that reads
// at 4.5:1, and whether to change the colours or keep them. No window here.
#pragma once

#include <vector>

#include "output/contrast_report.h"
#include "platform/cstring.h"

struct ContrastQuestion {
    CString text;                   // empty: nothing to ask
    std::vector<CString> subjects;  // the pairs asked about ("textColor on backgroundColor")
    CString change;                 // the colour setting to change first
};

// Asks about the pairs below 3:1 in now of which a colour differs from opened (a pair the
// designer did not touch was there before and is not asked about again). touched lists the
// colour settings the designer chose, the last one last: of a pair's two the later one is the
// one to change; where the designer chose neither, the pair's own (its background, or the
// text of a text shared by two pairs).
ContrastQuestion StyleContrastQuestion(const ContrastColors& now, const ContrastColors& opened,
                                       const std::vector<CString>& touched);

// The Style page's words for a colour setting: its group and its label, "Events: Text".
CString StyleLabelOf(const CString& setting);
