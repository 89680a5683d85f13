// Publishing a page the way the host does: ask each calendar for its fragments,
// write the page, collect fonts, and let each calendar copy its files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CalendarObject;

struct PageCalendar {
    CalendarObject* calendar = nullptr;
    std::string elementId;  // replaces "$ID$" in the calendar's fragments
    // Where its own iCalendar file goes, relative to the site folder (calendar_files.h); empty:
    // beside the page.
    std::string calendarFile;
};

// One page as the host writes it into the site: its file, its title and its calendars.
struct PageToPublish {
    std::string fileName = "index.html";  // relative to the site folder, may be in sub-folders
    std::string title = "Dayloom calendar";
    std::string language = "en";  // the site's language, a language tag for <html lang>
    std::vector<PageCalendar> calendars;
};

// The publish-folder records the host hands a calendar: scripts go to "scripts", styles to
// "styles", named as a page at pageFile (relative to the site folder) reaches them: for
// "about/team.html" they are "../scripts" and "../styles". Empty pageFile: as the site folder
// holds them, which is how CopyFiles must see them. icsFolder, when not empty, is the folder
// of the calendar's iCalendar file as the same place sees it: for the page, relative to its
// folder (".." for a file at the top); for CopyFiles, relative to the site folder.
void HandPublishFolders(CalendarObject& calendar, const std::string& pageFile = "",
                        const std::string& icsFolder = "");

// True when a page path from the user stays inside the site folder: relative, not empty,
// without "..".
bool StaysInSite(const std::string& pageFile);

// Writes site/page.fileName and the calendars' files, and adds each file written to written
// (relative to site, each once; the page before its scripts). A script the page loads that
// was not written in this publish (kept in written) is a failure: its message gives the
// system's reason when the calendar met one, and the page is then not written. Returns an
// error message on failure.
std::optional<std::string> PublishPage(const std::filesystem::path& site, const PageToPublish& page,
                                       std::vector<std::string>& written);
