// The site outline of a swhost project, as the host hands it to the project's calendars.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/project/site_outline.h"

class CalendarObject;
class CSitewrightExtension;
class ExtensionLibrary;
class Project;
struct ProjectPage;

// True when the calendar's events are read by PHP on the web server (the sources CSV, MySQL
// and JSON online), so only a page that PHP runs shows them.
bool ReadsEventsOnServer(const ExtensionLibrary& library, CSitewrightExtension& calendar);

// The file a page is published as, relative to the site folder: its url, with the extension
// ".php" when one of its calendars reads its events on the server.
std::string PublishedFileName(const ExtensionLibrary& library, const ProjectPage& page);

// The project's pages in their order, each in its folder; a folder stands where its first
// page does, a folder without pages after the rest of its parent. Page addresses as OutlineUrl gives them, of the files PublishedFileName names,
// relative to the folder of the page published as `fromFile` ("./contact.html" from the top,
// "../contact.html" from a page in "about/"), so a link chosen from the outline works on the
// page that holds the calendar.
std::vector<OutlineItem> ProjectOutline(const Project& project, const std::string& fromFile = "");

// Passes the outline of items to the calendar (SetSiteStructure).
void HandSiteStructure(CalendarObject& calendar, const std::vector<OutlineItem>& items);

// Hands every calendar of the project the project's outline, as seen from its own page.
void HandProjectOutline(Project& project);

// Hands every calendar of the project the folder of the project file (SetRootFolder), as an
// absolute path: the file is often named relative to the current folder.
void HandProjectFolder(Project& project, const std::filesystem::path& projectFile);
