// The calendar's script in the report: compiled by a real JavaScript engine, and a syntax
// error named by its line in extraOptions, where the designer typed code, with the engine's
// own words.
#pragma once

#include <span>
#include <string>

#include "core/settings_table.h"

class Report;

// Without readSources the script is made with the events of a local file or database left
// out (only they are not compiled), so that the file is not read.
void ReportScript(Report& report, const std::string& calendarId, std::span<const Setting> table,
                  CSitewrightExtension& calendar, bool readSources = true);
