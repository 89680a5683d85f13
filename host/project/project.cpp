/*
 * Holds the operations on a project in memory: adding, finding and removing calendars, and working
 * out the outline's folders. The calendars live inside their pages' vectors, so the pointers and
 * references handed out here last only until those vectors change. Folders are first derived from
 * the pages' places, and AllFolders then lays the project's own folders over that result.
 */
#include "host/project/project.h"

#include <algorithm>
#include <filesystem>

ProjectCalendar& Project::AddCalendar(ProjectPage& page, std::string elementId, int objectId) {
    // The reference stays good until the page's vector grows or the page itself moves, so use it
    // before adding anything else.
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

// An id that matches nothing gives nullptr and does not fall back to the first calendar.
ProjectCalendar* Project::Choose(const std::string& elementId) {
    if (!elementId.empty()) return FindCalendar(elementId);
    for (ProjectPage& page : pages)
        if (!page.calendars.empty()) return &page.calendars.front();
    return nullptr;
}

// Matches by address, so the argument must be the item stored in the page, not a copy.
const ProjectPage* Project::PageOf(const ProjectCalendar& calendar) const {
    for (const ProjectPage& page : pages)
        for (const ProjectCalendar& item : page.calendars)
            if (&item == &calendar) return &page;
    return nullptr;
}

// index must be below the page's calendar count. Later calendars move down one place, so pointers
// to them from Calendars() go stale.
void Project::RemoveCalendar(ProjectPage& page, size_t index) {
    page.calendars.erase(page.calendars.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<ProjectFolder> FoldersOfPages(const std::vector<ProjectPage>& pages) {
    std::vector<PagePlace> places;
    for (const ProjectPage& page : pages) places.push_back({page.folder, page.url});
    return FoldersOfPlaces(places);
}

std::vector<ProjectFolder> FoldersOfPlaces(const std::vector<PagePlace>& pages) {
    std::vector<ProjectFolder> folders;
    for (const PagePlace& page : pages) {
        if (page.folder.empty()) continue;
        // The page's folder and those above it, innermost first, each a site folder up.
        std::filesystem::path directory = std::filesystem::path(page.url).parent_path();
        // A page in "About us/Staff" at "about/staff/team.html" yields "About us/Staff" with
        // "about/staff", then "About us" with "about".
        std::string path = page.folder;
        std::vector<ProjectFolder> missing;
        for (;;) {
            const bool known = std::any_of(folders.begin(), folders.end(),
                                           [&](const ProjectFolder& f) { return f.path == path; });
            // A known folder was added together with those above it, so the climb can stop here.
            // The first page to name a folder thus settles its directory.
            if (known) break;
            missing.push_back({path, directory.generic_string()});
            const size_t slash = path.rfind('/');
            if (slash == std::string::npos) break;
            path.resize(slash);
            directory = directory.parent_path();
        }
        // Inserted in reverse, so that an outer folder comes before those inside it.
        folders.insert(folders.end(), missing.rbegin(), missing.rend());
    }
    return folders;
}

std::vector<ProjectFolder> AllFolders(const Project& project) {
    std::vector<ProjectFolder> folders = FoldersOfPages(project.pages);
    for (const ProjectFolder& own : project.folders) {
        auto known = std::find_if(folders.begin(), folders.end(),
                                  [&](const ProjectFolder& f) { return f.path == own.path; });
        // An own folder that the pages also name keeps its place in the list and changes only its
        // directory; the others follow in their own order.
        if (known != folders.end())
            known->directory = own.directory;
        else
            folders.push_back(own);
    }
    return folders;
}

void AddSamplePages(Project& project) {
    // Pages hold their calendars, which are not copied, so the pages are made in place.
    project.pages.clear();
    project.pages.emplace_back("Home", "index.html");
    project.pages.emplace_back("Events", "events.html");
    project.pages.emplace_back("Team", "about/team.html", "About us");
    project.pages.emplace_back("Contact", "about/contact.html", "About us");
    // The reference to pages[0] is taken only after the last page is added, because growth of the
    // vector would move the pages.
    project.AddCalendar(project.pages[0], "dayloom1", 1);
}
