// Published pages opened as the visitor opens them: in headless Chromium, a page read on the
// server through PHP's built-in server on the loopback address. What the report cannot see
// from the settings shows here: an error the page raised, a calendar that drew nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class Report;

struct PageToRender {
    std::string file;                      // relative to the site folder
    std::string name;                      // the page's name, for the report
    std::vector<std::string> calendarIds;  // the ids of its calendars' elements
};

// What a page's DOM showed after loading: the errors it raised (in the order raised) and the
// calendars that drew nothing.
struct RenderedPage {
    std::vector<std::string> errors;
    std::vector<std::string> blank;  // element ids
};

// The script element put first into a page's head that keeps every error the page raises as
// a <pre data-dayloom-error> element, which the dumped DOM then holds (js/error_keeper.js).
const std::string& ErrorKeeper();

// Reads the dumped DOM of a page that holds ErrorKeeper().
RenderedPage ReadRenderedPage(const std::string& dom, const std::vector<std::string>& calendarIds);

// Opens each page of site (a published copy that may be changed: the error keeper is put into
// each page) and adds a warning for each error a page raised and each calendar that drew
// nothing; a note where a page could not be opened.
void ReportRenderedPages(Report& report, const std::filesystem::path& site,
                         const std::vector<PageToRender>& pages);
