// Changes to a project's pages, folders and the calendars on its pages, as the host's page
// list makes them. Each change is checked whole before anything is changed: on an error the
// project is as it was and the message says why.
//
// A page is named by its address ("about/team.html"), its place in the outline
// ("About us/Team") or its title alone when no other page has it. A folder is named by its
// place in the outline ("About us/Staff"); "" or "/" is the top of the site. A page's
// address follows its folder: the page is published in the folder's site folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

class Project;
struct ProjectPage;

using EditError = std::optional<std::string>;

// The page named so, or nullptr with error set.
ProjectPage* FindPage(Project& project, const std::string& name, std::string& error);

// Adds the page titled title at the end of folder. Its file is file, or made of the title
// ("Fixtures" -> "fixtures.html"; the first page at the top of a site without index.html is
// "index.html"). The page's address is given back in address.
EditError AddPage(Project& project, const std::string& title, const std::string& folder,
                  const std::string& file, std::string* address = nullptr);
// The changes that move pages and calendars rewrite the links of the calendars' own events
// that lead to what moved, or from it (host/project/link_follow.h); a line for each link
// rewritten is added to followed.
using FollowedLinks = std::vector<std::string>;

// Gives the page a new title and, when file is not empty, a new file in the same folder.
EditError RenamePage(Project& project, const std::string& page, const std::string& title,
                     const std::string& file, FollowedLinks* followed = nullptr);
// Moves the page to the end of folder; its address moves into the folder's site folder.
EditError MovePage(Project& project, const std::string& page, const std::string& folder,
                   FollowedLinks* followed = nullptr);
// Removes a page that holds no calendar (its calendar's events would be lost with it) and that
// no event links to (the link would lead nowhere).
EditError RemovePage(Project& project, const std::string& page);

// Adds the folder title inside parent, published in the site folder directory inside the
// parent's (made of the title when empty).
EditError AddFolder(Project& project, const std::string& parent, const std::string& title,
                    const std::string& directory);
// Gives the folder a new title and, when directory is not empty, a new site folder: then
// the addresses of every page inside it follow.
EditError RenameFolder(Project& project, const std::string& folder, const std::string& title,
                       const std::string& directory, FollowedLinks* followed = nullptr);
// Moves the folder with everything inside it into parent; addresses follow.
EditError MoveFolder(Project& project, const std::string& folder, const std::string& parent,
                     FollowedLinks* followed = nullptr);
// Removes an empty folder.
EditError RemoveFolder(Project& project, const std::string& folder);

// Places a new calendar with the defaults of a new calendar last on the page, with the
// first free element id "dayloomN" (or id when given) and the next object id; the id is given
// back in placedId.
EditError AddCalendarTo(Project& project, const std::string& page, const std::string& id,
                        std::string* placedId = nullptr);
// Removes the calendar with this element id, with its settings and events.
EditError RemoveCalendarById(Project& project, const std::string& id);
// Moves the calendar, with its settings and events, to the end of the page.
EditError MoveCalendar(Project& project, const std::string& id, const std::string& page,
                       FollowedLinks* followed = nullptr);

// True when id can be a calendar's element id: a letter, then letters, digits, '-' and '_'.
bool IsPlainElementId(const std::string& id);
