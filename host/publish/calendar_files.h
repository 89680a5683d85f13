// Where each calendar's own iCalendar file is published in a site: beside its page the first
// time, and at that address from then on, as the site's record remembers it, so that whoever
// subscribed keeps getting the calendar when it moves to another page, or its page or folder
// moves or is renamed. The designer moves the file by giving it another name
// (calendarFileName); the publish then warns that subscribers of the old address are lost.
//
// The record, not the project, remembers: the address is a promise of one published site (a
// project may be published into a test folder and into the real site, each with its own
// subscribers), and publishing stays a reader of the project.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/publish/site_record.h"

class Project;
class Report;

struct CalendarFile {
    std::string address;   // relative to the site; the calendar's file is written there
    std::string earlier;   // where the site's record says it was published; empty: nowhere
    std::string page;      // the file of the calendar's page, relative to the site
    bool written = false;  // false: the calendar writes no file now (its address is kept)
};

// By the calendar's element id.
using CalendarFilePlan = std::map<std::string, CalendarFile>;

// Plans the files of the project's calendars in site for publisher. What subscribers lose (a
// file that moves to another address, one no longer published) is a warning in report. An
// error when two calendars would publish one file.
std::optional<std::string> PlanCalendarFiles(Project& project, const std::filesystem::path& site,
                                             const std::string& publisher, Report& report,
                                             CalendarFilePlan& plan);

// The addresses the site's record keeps for the plan's calendars.
CalendarAddresses AddressesOf(const CalendarFilePlan& plan);

// One line per calendar that publishes its file, for the publish's output: where subscribers
// find it ("subscribers of dayloom1 find it at verein/dayloom1.ics"), and whether that is
// where it was published before while its page is elsewhere.
std::vector<std::string> SubscriptionLines(const CalendarFilePlan& plan);
