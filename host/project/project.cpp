#include "host/project/project.h"

ProjectCalendar& Project::AddCalendar(ProjectPage& page, std::string elementId, int objectId) {
    ProjectCalendar& item =
        page.calendars.emplace_back(std::move(elementId), objectId, CalendarObject(library_));
    item.calendar->SetID(objectId);
    return item;
}

std::vector<ProjectCalendar*> Project::Calendars() {
    std::vector<ProjectCalendar*> all;
    for (ProjectPage& page : pages)
        for (ProjectCalendar& item : page.calendars) all.push_back(&item);
    return all;
}

ProjectCalendar* Project::FindCalendar(const std::string& elementId) {
    for (ProjectCalendar* item : Calendars())
        if (item->elementId == elementId) return item;
    return nullptr;
}

ProjectCalendar* Project::Choose(const std::string& elementId) {
    if (!elementId.empty()) return FindCalendar(elementId);
    for (ProjectPage& page : pages)
        if (!page.calendars.empty()) return &page.calendars.front();
    return nullptr;
}

const ProjectPage* Project::PageOf(const ProjectCalendar& calendar) const {
    for (const ProjectPage& page : pages)
        for (const ProjectCalendar& item : page.calendars)
            if (&item == &calendar) return &page;
    return nullptr;
}

void AddSamplePages(Project& project) {
    // Pages hold their calendars, which are not copied, so the pages are made in place.
    project.pages.clear();
    project.pages.emplace_back("Home", "index.html");
    project.pages.emplace_back("Events", "events.html");
    project.pages.emplace_back("Team", "about/team.html", "About us");
    project.pages.emplace_back("Contact", "about/contact.html", "About us");
    project.AddCalendar(project.pages[0], "dayloom1", 1);
}
