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

class Project {
public:
    // The library must outlive the project.
    explicit Project(ExtensionLibrary& library) : library_(library) {}
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    std::vector<ProjectPage> pages;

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

    // The library that made the calendars.
    ExtensionLibrary& library() const { return library_; }

private:
    ExtensionLibrary& library_;
};

// What `swhost new` starts with: a few sample pages, one of them in a folder, and one
// calendar with its defaults on the home page.
void AddSamplePages(Project& project);
