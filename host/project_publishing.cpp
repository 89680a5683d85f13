/*
 * Publishes a project in two passes over its pages: the first only checks addresses and collects
 * the published file names, the second loads each calendar's breakpoint data and writes the pages.
 * The first error ends the work, and pages written before it stay in the site.
 */
#include "host/project_publishing.h"

#include <map>

#include "host/library.h"
#include "host/project.h"
#include "host/project_outline.h"
#include "host/site_writer.h"
#include "host/sitewright_extension.h"

std::optional<std::string> PublishProjectPages(Project& project, const std::filesystem::path& site,
                                               int breakpoint, std::vector<std::string>& written) {
    const ExtensionLibrary& library = project.library();
    std::map<std::string, const ProjectPage*> files;
    for (const ProjectPage& page : project.pages) {
        if (!StaysInSite(page.url))
            return "page '" + page.name + "' has the url '" + page.url +
                   "', which is not a path inside the site";
        // A page whose events are read on the server is published as .php, which may be the
        // address of another page.
        auto [other, fresh] = files.emplace(
            std::filesystem::path(PublishedFileName(library, page)).lexically_normal().string(),
            &page);
        // The keys are normalized published names, so "events.html" with a server-read calendar
        // clashes with a page "events.php", and "a/./b.html" with "a/b.html".
        if (!fresh)
            return "the pages '" + other->second->name + "' and '" + page.name +
                   "' would both be '" + other->first + "'";
    }
    for (ProjectPage& page : project.pages) {
        PageToPublish published;
        published.fileName = PublishedFileName(library, page);
        published.title = page.name;
        for (ProjectCalendar& item : page.calendars) {
            // Must come before PublishPage, which asks the calendar for its HTML and CSS.
            item.calendar->LoadBreakpointData(breakpoint, 0);
            published.calendars.push_back({item.calendar, item.elementId});
        }
        if (auto error = PublishPage(site, published, written))
            return *error + "; the site is not complete";
    }
    return std::nullopt;
}
