// Publishing a page the way the host does: ask each calendar for its fragments,
// write the page, collect fonts, and let each calendar copy its files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CSitewrightExtension;

struct PageCalendar {
    CSitewrightExtension* calendar = nullptr;
    std::string elementId;  // replaces "$ID$" in the calendar's fragments
};

struct PageSpec {
    std::string fileName = "index.html";
    std::string title = "Dayloom calendar";
    std::vector<PageCalendar> calendars;
};

// The publish-folder records the host hands every calendar.
void HandPublishFolders(CSitewrightExtension& calendar);

// Writes site/page.fileName and the calendars' files, and adds each file written to written
// (relative to site, each once). A script the page loads that was not written in this
// publish (kept in written) is a failure: its message gives the system's reason when the
// calendar met one. Returns an error message on failure.
std::optional<std::string> PublishPage(const std::filesystem::path& site, const PageSpec& page,
                                       std::vector<std::string>& written);
