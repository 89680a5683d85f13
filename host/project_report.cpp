/*
 * Reports on all calendars of a project or on a single one. Either way the report is given the
 * published file names of all the project's pages, not just those of the calendar's own page.
 */
#include "host/project_report.h"

#include "host/calendar_report.h"
#include "host/page_links.h"
#include "host/project.h"
#include "host/project_outline.h"

Report ReportProject(Project& project) {
    const ExtensionLibrary& library = project.library();
    std::vector<std::string> files;
    for (const ProjectPage& page : project.pages) files.push_back(PublishedFileName(library, page));
    // Built once, after the list is complete, and shared by all the calendars' reports.
    const SitePages pages(files);
    Report report;
    for (ProjectPage& page : project.pages)
        for (ProjectCalendar& item : page.calendars)
            ReportCalendar(report, {item.elementId, page.name, PublishedFileName(library, page)},
                           library, *item.calendar, pages);
    return report;
}

void ReportProjectCalendar(Report& report, Project& project, const ProjectCalendar& item,
                           bool compileScript) {
    const ExtensionLibrary& library = project.library();
    std::vector<std::string> files;
    for (const ProjectPage& page : project.pages) files.push_back(PublishedFileName(library, page));
    // Null when the project finds no page for item; the report then gets an empty page name and
    // file.
    const ProjectPage* page = project.PageOf(item);
    ReportCalendar(report,
                   {item.elementId, page ? page->name : "", page ? PublishedFileName(library, *page) : ""},
                   library, *item.calendar, SitePages(files),
                   compileScript ? ScriptCompile::Yes : ScriptCompile::No);
}
