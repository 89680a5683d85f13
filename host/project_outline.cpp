/*
 * Turns a project's pages into one outline tree and hands it to each of the project's calendars,
 * with every address taken from the file the page is published as and not from its url.
 */
#include "host/project_outline.h"

#include <filesystem>

#include "core/extension.h"
#include "host/project.h"

std::string PublishedFileName(const ProjectPage& page) {
    for (const ProjectCalendar& item : page.calendars) {
        const int source = item.calendar->dataSource;
        // One such calendar decides for the whole page: "news/list.html" becomes "news/list.php".
        if (source == CsvOnline || source == MySqlOnline || source == JsonOnline)
            return std::filesystem::path(page.url).replace_extension(".php").string();
    }
    return page.url;
}

std::vector<OutlineItem> ProjectOutline(const Project& project) {
    std::vector<OutlineItem> items;
    for (const ProjectPage& page : project.pages)
        AddOutlinePage(
            items, page.folder,
            {OutlineItem::Kind::Page, page.name, OutlineUrl(PublishedFileName(page)), {}});
    return items;
}

void HandProjectOutline(Project& project) {
    std::vector<OutlineItem> outline = ProjectOutline(project);
    for (ProjectCalendar* item : project.Calendars()) HandSiteStructure(*item->calendar, outline);
}
