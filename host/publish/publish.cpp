#include "host/publish/publish.h"

#include <map>

#include "host/project/project.h"
#include "host/project/project_outline.h"
#include "host/publish/site_writer.h"

std::optional<std::string> PublishProject(Project& project, const std::filesystem::path& site,
                                          std::optional<int> breakpoint,
                                          std::vector<std::string>& written) {
    const ExtensionLibrary& library = project.library();
    HandProjectOutline(project);
    std::map<std::string, const ProjectPage*> files;
    for (const ProjectPage& page : project.pages) {
        if (!StaysInSite(page.url))
            return "page '" + page.name + "' has the url '" + page.url +
                   "', which is not a path inside the site";
        auto [other, fresh] = files.emplace(
            std::filesystem::path(PublishedFileName(library, page)).lexically_normal().string(),
            &page);
        if (!fresh)
            return "the pages '" + other->second->name + "' and '" + page.name +
                   "' would both be '" + other->first + "'";
    }

    for (ProjectPage& page : project.pages) {
        PageToPublish published;
        published.fileName = PublishedFileName(library, page);
        published.title = page.name;
        for (ProjectCalendar& item : page.calendars) {
            if (breakpoint) item.calendar->LoadBreakpointData(*breakpoint, 0);
            published.calendars.push_back({&item.calendar, item.elementId});
        }
        if (auto error = PublishPage(site, published, written))
            return project.pages.size() > 1 ? *error + "; the site is not complete" : *error;
    }
    return std::nullopt;
}
