/*
 * Ties a project's calendars to the library that makes them: AddCalendar takes each new object
 * from the library, and the destructor hands the objects back to it. The lookups walk the pages in
 * order, by element id or by the address of an item.
 */
#include "host/project.h"

#include <new>

#include "host/library.h"
#include "host/sitewright_extension.h"

Project::~Project() {
    for (ProjectPage& page : pages)
        for (ProjectCalendar& item : page.calendars) library_.DeleteExtensionObject(item.calendar);
}

ProjectCalendar& Project::AddCalendar(ProjectPage& page, std::string elementId, int objectId) {
    CSitewrightExtension* calendar = library_.CreateExtensionObject();
    // Checked before the page gets its entry, so a failed creation leaves the page as it was.
    if (!calendar) throw std::bad_alloc();
    ProjectCalendar& item = page.calendars.emplace_back();
    item.elementId = std::move(elementId);
    item.objectId = objectId;
    item.calendar = calendar;
    calendar->SetID(objectId);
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

// Compares addresses, not ids: a copy of an item is found on no page and gives nullptr.
const ProjectPage* Project::PageOf(const ProjectCalendar& calendar) const {
    for (const ProjectPage& page : pages)
        for (const ProjectCalendar& item : page.calendars)
            if (&item == &calendar) return &page;
    return nullptr;
}

void AddSamplePages(Project& project) {
    project.pages = {
        {"Home", "index.html", "", {}},
        {"Events", "events.html", "", {}},
        {"Team", "about/team.html", "About us", {}},
        {"Contact", "about/contact.html", "About us", {}},
    };
    // Needs the page list assigned above, since pages[0] must exist.
    project.AddCalendar(project.pages[0], "dayloom1", 1);
}
