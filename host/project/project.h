// A swhost project in memory: the site's pages in outline order and the calendars placed
// on them. Calendars are made by the extension library and belong to the project.
#pragma once

#include <string>
#include <vector>

#include "host/library/calendar_object.h"

struct ProjectCalendar {
    std::string elementId;  // replaces "$ID$" in the calendar's page fragments
    int objectId = 0;       // the number the host gives the calendar with SetID
    CalendarObject calendar;
};

struct ProjectPage {
    std::string name;    // the page's title in the outline
    std::string url;     // where it is published, relative to the site folder
    std::string folder;  // outline folders above the page, "/"-separated; empty at the top
    std::vector<ProjectCalendar> calendars;
};

// A folder of the outline and the folder of the site its pages are published in.
struct ProjectFolder {
    std::string path;       // its place in the outline, "/"-separated ("About us/Staff")
    std::string directory;  // relative to the site folder ("about/staff")
    bool operator==(const ProjectFolder&) const = default;
};

class Project {
public:
    // The library must outlive the project.
    explicit Project(ExtensionLibrary& library) : library_(library) {}
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    std::vector<ProjectPage> pages;
    // The folders the pages do not show: those that hold no page yet (a folder before those
    // inside it), and any whose site folder is not where its first page lies.
    std::vector<ProjectFolder> folders;
    std::string siteLanguage = "en";  // the pages' <html lang> (host/project/site_language.h)

    // A new calendar with its defaults, given its ids, placed last on the page.
    ProjectCalendar& AddCalendar(ProjectPage& page, std::string elementId, int objectId);

    // Every calendar, page by page.
    std::vector<ProjectCalendar*> Calendars();
    // The calendar with this element id, or nullptr.
    ProjectCalendar* FindCalendar(const std::string& elementId);
    // The calendar a command names with --calendar: the one with this element id, the
    // first when elementId is empty; nullptr when there is none.
    ProjectCalendar* Choose(const std::string& elementId);
    // The page a calendar stands on.
    const ProjectPage* PageOf(const ProjectCalendar& calendar) const;

    // Removes the calendar at index of the page, which deletes it.
    void RemoveCalendar(ProjectPage& page, size_t index);

    // The library that made the calendars.
    ExtensionLibrary& library() const { return library_; }

private:
    ExtensionLibrary& library_;
};

// The folders that the pages' places name, each with the site folder of the first page directly
// inside it (or, for a folder that holds only folders, its first sub-folder's parent folder):
// what a project file that lists no folders of its own holds.
std::vector<ProjectFolder> FoldersOfPages(const std::vector<ProjectPage>& pages);
// The same of pages given by their folder and address alone.
struct PagePlace {
    std::string folder;
    std::string url;
};
std::vector<ProjectFolder> FoldersOfPlaces(const std::vector<PagePlace>& pages);

// Every folder of the outline: FoldersOfPages, with the project's own folders over them and
// after them.
std::vector<ProjectFolder> AllFolders(const Project& project);

// What `swhost new` starts with: a few sample pages, one of them in a folder, and one
// calendar with its defaults on the home page.
void AddSamplePages(Project& project);
