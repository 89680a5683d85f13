// What the Style page asks when its colours make text hard to read for anyone: the report's
// warnings (output/contrast_report.h), and whether to go back to the page or keep them.
#pragma once

#include "output/contrast_report.h"
#include "platform/cstring.h"

// The message box's text: each pair below 3:1 on a line of its own, as the report words it;
// empty when there is none. Yes goes back to the page, No keeps the colours.
CString StyleContrastQuestion(const ContrastColors& colors);
