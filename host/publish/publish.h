// Publishing a project into a site folder: the one path of `swhost publish`, whether the
// project was read from its file or holds one page with a new calendar.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/publish/calendar_files.h"

class Project;

// Hands every calendar the project's outline, sets it to breakpoint when one is given, and
// writes every page with its calendars' files into site (PublishPage), adding each file
// written to written. Every page is checked before the first is written (its address stays
// inside the site; no two pages become one file, as a page whose events are read on the
// server becomes .php), so a refused project leaves the site as it was. Returns an error
// message on failure. A page is also refused where it would stand over a folder, over the
// site's own script and style files or over its record (PageAddressProblem), or where another
// page's folder must go. The calendars' own files go where plan says (PlanCalendarFiles, made
// here when null, its warnings then unsaid). After the pages, what publisher wrote before and
// no longer writes is removed (TidySite), each file added to removed.
std::optional<std::string> PublishProject(Project& project, const std::filesystem::path& site,
                                          std::optional<int> breakpoint,
                                          std::vector<std::string>& written,
                                          const std::string& publisher,
                                          std::vector<std::string>& removed,
                                          const CalendarFilePlan* plan = nullptr);
