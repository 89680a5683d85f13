// The settings of one calendar in the report, walked from the library's settings table: values
// the visitor's FullCalendar does not take as the designer meant (a number none of its
// choices, a language code it does not have, a toolbar name it does not know, an initial
// date it cannot read).
#pragma once

#include <span>
#include <string>

#include "core/settings_table.h"

class ExtensionLibrary;
class Report;

void ReportSettings(Report& report, const std::string& calendarId, const ExtensionLibrary& library,
                    CSitewrightExtension& calendar);
