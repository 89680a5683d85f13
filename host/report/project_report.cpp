/*
 * Checks the names in a project and reports on its calendars. ReportProject starts with the site's
 * names, goes through the calendars page by page and ends with what it gathered about zones across
 * them; ReportProjectCalendar makes the calendar report for a single one, without those site-wide
 * parts. Both first collect the published file names of all the project's pages, which
 * ReportCalendar needs as its SitePages. Both also set the calendar's unique name to its element
 * id, a change that stays in the project's object.
 */
#include "host/report/project_report.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "host/library/calendar_object.h"
#include "host/library/setting_values.h"
#include "host/project/project.h"
#include "host/project/project_outline.h"
#include "host/project/site_names.h"
#include "host/report/calendar_report.h"
#include "host/report/site_pages.h"
#include "host/report/zone_report.h"
#include "platform/icu_library.h"

namespace {

// A folder as the report names it: by its title where its place in the outline is long.
std::string FolderName(const std::string& path, size_t end) {
    // The path is cut at end, so "A/B/C" with end 3 is "folder 'A/B'".
    if (end <= kMaxNameBytes) return "folder '" + path.substr(0, end) + "'";
    // The search starts just before end and finds the slash ahead of the last title: for "A/B/C"
    // with end 3 that leaves "B". With no slash, npos + 1 wraps to 0 and the title starts at the
    // front.
    const size_t slash = path.rfind('/', end - 1);
    return "folder '" + path.substr(slash + 1, end - slash - 1) + "' (deep in the outline)";
}

// Names the project holds from before they were checked where they are typed. The outline's
// folders are those of the pages' places, walked title by title (a place may be very deep).
void ReportSiteNames(Report& report, const Project& project) {
    // Many pages can lie in the same folder, and each brings its titles here again; the subject
    // with the kind of name is told only once.
    std::set<std::string> told;
    // what is a function so that the subject's text is built only for a name that has a problem.
    auto check = [&](auto what, const std::string& kind, const std::string& text) {
        if (auto problem = NameTextProblem(text)) {
            const std::string subject = what();
            if (told.insert(subject + kind).second)
                report.Warning("site", subject, "its " + kind + " " + *problem);
        }
    };
    auto checkTitles = [&](const std::string& path) {
        // "A/B" is checked as title "A" of folder 'A', then as title "B" of folder 'A/B'. An empty
        // path, a page outside any folder, checks nothing.
        for (size_t start = 0; start < path.size();) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            check([&] { return FolderName(path, end); }, "title", path.substr(start, end - start));
            start = end + 1;
        }
    };
    std::vector<SiteEntry> entries;
    for (const ProjectFolder& folder : project.folders) {
        checkTitles(folder.path);
        // A folder without a directory has no place on the site, so only its titles are checked
        // and it cannot clash.
        if (folder.directory.empty()) continue;
        // Only the last part is checked as a name, but the whole path is compared for clashes, in
        // normal form so that "a/./b" and "a/b" meet.
        const std::filesystem::path directory(folder.directory);
        auto what = [&] { return FolderName(folder.path, folder.path.size()); };
        check(what, "site folder", directory.filename().string());
        entries.push_back({"the " + what() + " (" + folder.directory + "/)",
                           directory.lexically_normal().generic_string(), false});
    }
    for (const ProjectPage& page : project.pages) {
        checkTitles(page.folder);
        auto what = [&] { return "page '" + page.name + "'"; };
        check(what, "title", page.name);
        check(what, "file name", std::filesystem::path(page.url).filename().string());
        entries.push_back({"the " + what() + " (" + page.url + ")",
                           std::filesystem::path(page.url).lexically_normal().generic_string(),
                           true});
    }
    for (const std::string& clash : SiteNameClashes(entries))
        report.Warning("site", "names", clash);
    // Without ICU only ASCII letters are folded: say so where a name has others.
    const auto wide = [](const std::string& text) {
        // In UTF-8 each byte of a letter beyond ASCII is 0x80 or more. The parameter is unsigned
        // because a plain char may be negative there.
        return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x80; });
    };
    // The note needs both: a name that ICU would have folded, and no ICU. A project with ASCII
    // names alone gets none.
    if (std::any_of(entries.begin(), entries.end(),
                    [&](const SiteEntry& entry) { return wide(entry.address); }) &&
        !IcuMissing().empty())
        report.Note("site", "names",
                    "names with letters beyond ASCII were compared as they are written, not as a "
                    "host folding case and accents compares them: " +
                        LibraryMissingText("ICU", IcuMissing()));
}

}  // namespace

Report ReportProject(Project& project, bool everyLine) {
    const ExtensionLibrary& library = project.library();
    std::vector<std::string> files;
    for (const ProjectPage& page : project.pages) files.push_back(PublishedFileName(library, page));
    // Built before the loop from every page, since a calendar on the first page may link to the
    // last.
    const SitePages pages(files);
    Report report(everyLine);
    ReportSiteNames(report, project);
    ZonelessCalendars zoneless;
    for (ProjectPage& page : project.pages)
        for (ProjectCalendar& item : page.calendars) {
            CSitewrightExtension& calendar = item.calendar.object();
            // Named as the publish names it on its page: the names of its files follow it.
            item.calendar->SetUniqueName(CString::FromUtf8(item.elementId));
            ReportCalendar(
                report,
                {item.elementId, page.name, PublishedFileName(library, page), project.siteLanguage},
                library, calendar, pages);
            // Calendars are gathered across all pages; zoneless reports only after the loop, once
            // each has been added.
            zoneless.Add(item.elementId, ZoneOf(library, calendar),
                         NumberSetting(library.settings, calendar, "dataSource"));
        }
    zoneless.Report(report);
    return report;
}

void ReportProjectCalendar(Report& report, Project& project, const ProjectCalendar& item,
                           bool compileScript, SourceReading reading) {
    const ExtensionLibrary& library = project.library();
    std::vector<std::string> files;
    for (const ProjectPage& page : project.pages) files.push_back(PublishedFileName(library, page));
    // PageOf may find no page; the report is then made with an empty page name and file name.
    const ProjectPage* page = project.PageOf(item);
    // Set before ReportCalendar, as in ReportProject, so that the calendar goes by the same name
    // in both reports.
    item.calendar->SetUniqueName(CString::FromUtf8(item.elementId));
    ReportCalendar(report,
                   {item.elementId, page ? page->name : "",
                    page ? PublishedFileName(library, *page) : "", project.siteLanguage},
                   library, item.calendar.object(), SitePages(files),
                   compileScript ? ScriptCompile::Yes : ScriptCompile::No, reading);
}
