// Publishing a project into a site folder: the one path of `swhost publish`, whether the
// project was read from its file or holds one page with a new calendar.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/publish/calendar_files.h"

class Project;
class Report;

// What a publish leaves alone, known before anything is written.
struct PublishPlan {
    // A page that another publisher wrote into the site (its record says so): not replaced.
    struct KeptPage {
        std::string name, file;
        std::vector<std::string> writers;  // who wrote it, as the designer reads them
    };
    std::vector<KeptPage> kept;
    // The entries of the site's record that no publish acts on, with why.
    std::vector<std::string> ignored;
    // Where the calendars' own files go: their subscribers' addresses stay (PlanCalendarFiles).
    CalendarFilePlan calendarFiles;
};

// Whether a page another publisher wrote is replaced (the designer insists: --force).
enum class OtherPublishers { Keep, Replace };

// Checks every page before the first is written: its address stays inside the site; no two
// pages become one file (a page whose events are read on the server becomes .php); no page
// stands over a folder, over the site's own script and style files or over its record
// (PageAddressProblem), or where another page's folder must go; and no folder the publish
// writes into (the pages' folders, the calendars' files' folders, scripts/, styles/) is a
// symbolic link or a file. Returns an error message when the project cannot be published, and
// nothing may be written. Fills plan with where the calendars' files go, the pages the site's
// record says another publisher wrote (left as they are unless others is Replace) and the
// record's entries no publish acts on, and adds the warnings of each to report.
std::optional<std::string> PlanPublish(Project& project, const std::filesystem::path& site,
                                       const std::string& publisher, OtherPublishers others,
                                       Report& report, PublishPlan& plan);

// After PlanPublish: hands every calendar the project's outline, sets it to breakpoint when
// one is given, and writes every page but those the plan keeps, with its calendars' files
// where the plan puts them, into site (PublishPage), adding each file written to written.
// Returns an error message on failure. After the pages, what publisher wrote before and no
// longer writes is removed (TidySite), each file added to removed.
std::optional<std::string> PublishProject(Project& project, const std::filesystem::path& site,
                                          std::optional<int> breakpoint, const PublishPlan& plan,
                                          std::vector<std::string>& written,
                                          const std::string& publisher,
                                          std::vector<std::string>& removed);
