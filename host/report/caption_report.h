// The calendar's language in the report: in a calendar of another language, a caption that is
// still the English default shows an English word among the language's own; a calendar whose
// language is not its page's is read out in the page's.
#pragma once

#include <span>
#include <string>

#include "core/settings_table.h"

class Report;

// The code FullCalendar takes for the calendar's language ("de" for "de-LI"), or empty when it
// takes none of its codes.
std::string TakenLanguage(std::span<const Setting> table, CSitewrightExtension& calendar);

void ReportCaptions(Report& report, const std::string& calendarId, std::span<const Setting> table,
                    CSitewrightExtension& calendar);

// A calendar in another language than its page (the page's <html lang>, pageLanguage): a screen
// reader reads the calendar's words in the page's language.
void ReportPageLanguage(Report& report, const std::string& calendarId,
                        std::span<const Setting> table, CSitewrightExtension& calendar,
                        const std::string& pageLanguage);
