// The buttons' captions in the report: in a calendar of another language, a caption that is
// still the English default shows an English word among the language's own.
#pragma once

#include <span>
#include <string>

#include "core/settings_table.h"

class Report;

void ReportCaptions(Report& report, const std::string& calendarId, std::span<const Setting> table,
                    CSitewrightExtension& calendar);
