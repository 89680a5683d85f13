// The calendar's script in the report: compiled by a real JavaScript engine, and a syntax
// error named by its line in extraOptions, where the designer typed code, with the engine's
// own words.
#pragma once

#include <span>
#include <string>

#include "core/settings_table.h"

class Report;

void ReportScript(Report& report, const std::string& calendarId, std::span<const Setting> table,
                  CSitewrightExtension& calendar);
