#include "host/project_outline.h"

#include "host/project.h"

std::vector<OutlineItem> ProjectOutline(const Project& project) {
    std::vector<OutlineItem> items;
    for (const ProjectPage& page : project.pages)
        AddOutlinePage(items, page.folder,
                       {OutlineItem::Kind::Page, page.name, OutlineUrl(page.url), {}});
    return items;
}

void HandProjectOutline(Project& project) {
    std::vector<OutlineItem> outline = ProjectOutline(project);
    for (ProjectCalendar* item : project.Calendars()) HandSiteStructure(*item->calendar, outline);
}
