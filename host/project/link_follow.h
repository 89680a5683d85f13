// Links of the calendars' own events that follow the pages they lead to. A change of the
// outline (a page renamed to another file or moved, a folder renamed or moved, a calendar moved
// to another page) moves pages and calendars; every link that led to a moved page is rewritten
// to lead to it where it is now, and every link of a calendar that moved is rewritten to lead
// where it led before. Links in local files and tables are the designer's to change: the
// report names those that now lead nowhere.
#pragma once

#include <map>
#include <string>
#include <vector>

class Project;

// Where the project's pages and calendars stand before a change.
struct LinkBase {
    // By the page's index in the project: its address and the file it is published as.
    std::vector<std::pair<std::string, std::string>> pages;
    // By the calendar's element id: the file its page is published as.
    std::map<std::string, std::string> calendars;
};
LinkBase LinksBefore(const Project& project);

// After the change: origins[i] is the index in before.pages of the project's page i (or
// SIZE_MAX for a new page). Rewrites the links and returns a line for each it changed:
// "dayloom1 event 3 "Training": url club/about.html -> verein/about.html".
std::vector<std::string> FollowLinks(Project& project, const LinkBase& before,
                                     const std::vector<size_t>& origins);

// The events whose link leads to the page at index of the project, one line each:
// "dayloom1 event 3 "Training" (club/about.html)".
std::vector<std::string> LinksTo(Project& project, size_t index);
