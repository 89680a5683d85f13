// One calendar in the report: where it stands, where its events come from and how many were
// read, and every setting, event or source the visitor will not see as the designer meant.
#pragma once

#include <string>

class CSitewrightExtension;
class ExtensionLibrary;
class Report;
class SitePages;

struct CalendarPlace {
    std::string elementId;
    std::string pageName;
    std::string pageFile;  // the file the page is published as, relative to the site folder
    std::string pageLanguage = "en";  // the page's <html lang>
};

// Whether the calendar's script is compiled for the report: only extraOptions goes into it as
// code, so a check of other settings alone may leave it.
enum class ScriptCompile { Yes, No };

// Whether the calendar's local file or database is read: a command that holds the project's
// lock (`set`, `edit`) only asks whether it is there, so that a large or costly file never
// keeps other changes of the project waiting.
enum class SourceReading { Read, Unread };

// Adds the calendar's lines to the report; the library reads its events as publishing does.
void ReportCalendar(Report& report, const CalendarPlace& place, const ExtensionLibrary& library,
                    CSitewrightExtension& calendar, const SitePages& pages,
                    ScriptCompile compile = ScriptCompile::Yes,
                    SourceReading reading = SourceReading::Read);
