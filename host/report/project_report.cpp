#include "host/report/project_report.h"

#include <filesystem>

#include "host/project/project.h"
#include "host/project/project_outline.h"
#include "host/project/site_names.h"
#include "host/report/calendar_report.h"
#include "host/report/site_pages.h"

namespace {

// Names the project holds from before they were checked where they are typed.
void ReportSiteNames(Report& report, const Project& project) {
    std::vector<SiteEntry> entries;
    auto check = [&](const std::string& what, const std::string& kind, const std::string& text) {
        if (auto problem = NameTextProblem(text))
            report.Warning("site", what, "its " + kind + " " + *problem);
    };
    for (const ProjectFolder& folder : AllFolders(project)) {
        const std::string what = "folder '" + folder.path + "'";
        check(what, "title", folder.path.substr(folder.path.rfind('/') + 1));
        if (folder.directory.empty()) continue;
        check(what, "site folder", std::filesystem::path(folder.directory).filename().string());
        entries.push_back({"the " + what + " (" + folder.directory + "/)",
                           std::filesystem::path(folder.directory).lexically_normal().generic_string(),
                           false});
    }
    for (const ProjectPage& page : project.pages) {
        const std::string what = "page '" + page.name + "'";
        check(what, "title", page.name);
        check(what, "file name", std::filesystem::path(page.url).filename().string());
        entries.push_back({"the " + what + " (" + page.url + ")",
                           std::filesystem::path(page.url).lexically_normal().generic_string(),
                           true});
    }
    for (const std::string& clash : SiteNameClashes(entries))
        report.Warning("site", "names", clash);
}

}  // namespace

Report ReportProject(Project& project) {
    const ExtensionLibrary& library = project.library();
    std::vector<std::string> files;
    for (const ProjectPage& page : project.pages) files.push_back(PublishedFileName(library, page));
    const SitePages pages(files);
    Report report;
    ReportSiteNames(report, project);
    for (ProjectPage& page : project.pages)
        for (ProjectCalendar& item : page.calendars)
            ReportCalendar(report, {item.elementId, page.name, PublishedFileName(library, page)},
                           library, item.calendar.object(), pages);
    return report;
}

void ReportProjectCalendar(Report& report, Project& project, const ProjectCalendar& item,
                           bool compileScript, SourceReading reading) {
    const ExtensionLibrary& library = project.library();
    std::vector<std::string> files;
    for (const ProjectPage& page : project.pages) files.push_back(PublishedFileName(library, page));
    const ProjectPage* page = project.PageOf(item);
    ReportCalendar(report,
                   {item.elementId, page ? page->name : "", page ? PublishedFileName(library, *page) : ""},
                   library, item.calendar.object(), SitePages(files),
                   compileScript ? ScriptCompile::Yes : ScriptCompile::No, reading);
}
