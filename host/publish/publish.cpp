#include "host/publish/publish.h"

#include <map>

#include "host/project/project.h"
#include "host/project/project_outline.h"
#include "host/project/site_names.h"
#include "host/publish/site_record.h"
#include "host/publish/site_writer.h"
#include "host/report/report.h"

std::optional<std::string> PublishProject(Project& project, const std::filesystem::path& site,
                                          std::optional<int> breakpoint,
                                          std::vector<std::string>& written,
                                          const std::string& publisher,
                                          std::vector<std::string>& removed,
                                          const CalendarFilePlan* plan) {
    const ExtensionLibrary& library = project.library();
    HandProjectOutline(project);
    CalendarFilePlan own;
    if (!plan) {
        Report unsaid;
        if (auto error = PlanCalendarFiles(project, site, publisher, unsaid, own)) return error;
        plan = &own;
    }
    std::map<std::string, const ProjectPage*> files;
    for (const ProjectPage& page : project.pages) {
        if (!StaysInSite(page.url))
            return "page '" + page.name + "' has the url '" + page.url +
                   "', which is not a path inside the site";
        const std::string file = PublishedFileName(library, page);
        if (auto problem = PageAddressProblem(site.string(), file))
            return "page '" + page.name + "' cannot be published as '" + file + "': it " +
                   *problem + "; nothing was written";
        auto [other, fresh] =
            files.emplace(std::filesystem::path(file).lexically_normal().string(), &page);
        if (!fresh)
            return "the pages '" + other->second->name + "' and '" + page.name +
                   "' would both be '" + other->first + "'";
    }
    // A page where another page's folder must go would stop that page's publish half-way.
    for (const auto& [file, page] : files) {
        for (std::filesystem::path folder = std::filesystem::path(file).parent_path();
             !folder.empty(); folder = folder.parent_path()) {
            auto clash = files.find(folder.string());
            if (clash != files.end())
                return "the page '" + clash->second->name + "' is '" + clash->first +
                       "', the folder of the page '" + page->name + "'; nothing was written";
        }
    }

    for (ProjectPage& page : project.pages) {
        PageToPublish published;
        published.fileName = PublishedFileName(library, page);
        published.title = page.name;
        published.language = project.siteLanguage;
        for (ProjectCalendar& item : page.calendars) {
            if (breakpoint) item.calendar->LoadBreakpointData(*breakpoint, 0);
            const auto file = plan->find(item.elementId);
            published.calendars.push_back(
                {&item.calendar, item.elementId,
                 file != plan->end() && file->second.written ? file->second.address : ""});
        }
        if (auto error = PublishPage(site, published, written))
            return project.pages.size() > 1 ? *error + "; the site is not complete" : *error;
    }
    return TidySite(site, publisher, written, removed, AddressesOf(*plan));
}
