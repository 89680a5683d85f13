#include "host/report/project_report.h"

#include "host/library/setting_values.h"
#include "host/project/project.h"
#include "host/project/project_outline.h"
#include "host/report/calendar_report.h"
#include "host/report/site_pages.h"
#include "host/report/zone_report.h"

Report ReportProject(Project& project) {
    const ExtensionLibrary& library = project.library();
    std::vector<std::string> files;
    for (const ProjectPage& page : project.pages) files.push_back(PublishedFileName(library, page));
    const SitePages pages(files);
    Report report;
    ZonelessCalendars zoneless;
    for (ProjectPage& page : project.pages)
        for (ProjectCalendar& item : page.calendars) {
            CSitewrightExtension& calendar = item.calendar.object();
            ReportCalendar(
                report,
                {item.elementId, page.name, PublishedFileName(library, page), project.siteLanguage},
                library, calendar, pages);
            zoneless.Add(item.elementId, ZoneOf(library, calendar),
                         NumberSetting(library.settings, calendar, "dataSource"));
        }
    zoneless.Report(report);
    return report;
}

void ReportProjectCalendar(Report& report, Project& project, const ProjectCalendar& item,
                           bool compileScript) {
    const ExtensionLibrary& library = project.library();
    std::vector<std::string> files;
    for (const ProjectPage& page : project.pages) files.push_back(PublishedFileName(library, page));
    const ProjectPage* page = project.PageOf(item);
    ReportCalendar(report,
                   {item.elementId, page ? page->name : "",
                    page ? PublishedFileName(library, *page) : "", project.siteLanguage},
                   library, item.calendar.object(), SitePages(files),
                   compileScript ? ScriptCompile::Yes : ScriptCompile::No);
}
