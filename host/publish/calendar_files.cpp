/*
 * Chooses the address of each calendar's iCalendar file by weighing the place beside its page
 * against the address in the site's record. PlanCalendarFiles reads the record, settles one
 * CalendarFile per calendar and reports what subscribers would lose; it writes no file itself. The
 * finished plan then feeds AddressesOf, for the addresses to remember, and SubscriptionLines, for
 * the output. Recorded addresses enter the plan only through EarlierAddress, which drops those
 * UsableAddress refuses.
 */
#include "host/publish/calendar_files.h"

#include <algorithm>

#include "host/library/calendar_object.h"
#include "host/project/project.h"
#include "host/project/project_outline.h"
#include "host/project/site_names.h"
#include "host/report/report.h"

namespace fs = std::filesystem;

namespace {

// One spelling per address, with "/" on every platform, so that addresses can be compared as
// strings.
std::string Normal(const fs::path& path) { return path.lexically_normal().generic_string(); }

// A recorded address is another party's text: only a plain .ics file inside the site, outside
// its own folders, is taken.
bool UsableAddress(const std::string& address) {
    const fs::path path(address);
    if (address.empty() || path.is_absolute() || path.extension() != ".ics") return false;
    // Tests each name on the way, which also refuses ".." and "." and hidden folders.
    for (const fs::path& part : path)
        if (UnsafeFileName(part.string())) return false;
    // The address must already be in normal form: "club//a.ics" is refused, not tidied.
    return !OwnSiteFolder(Normal(path)) && Normal(path) == address;
}

// Where the record says the calendar's file was: its own line, or, in a record written before
// calendars had lines of their own, the file named after the calendar that the publisher wrote.
std::string EarlierAddress(const PublishedBefore& before, const std::string& elementId) {
    // A line of its own settles the matter even when its address is unusable: the result is then
    // empty, and the file list is not searched.
    if (auto own = before.calendars.find(elementId); own != before.calendars.end())
        return UsableAddress(own->second) ? own->second : std::string();
    for (const std::string& file : before.files)
        if (fs::path(file).filename() == elementId + ".ics" && UsableAddress(file)) return file;
    return {};
}

bool WasWritten(const PublishedBefore& before, const std::string& address) {
    return std::find(before.files.begin(), before.files.end(), address) != before.files.end();
}

}  // namespace

// On an error return the plan holds the calendars handled up to then, so it must not be used.
std::optional<std::string> PlanCalendarFiles(Project& project, const fs::path& site,
                                             const std::string& publisher, Report& report,
                                             CalendarFilePlan& plan) {
    const ExtensionLibrary& library = project.library();
    const PublishedBefore before = ReadPublished(site, publisher);
    plan.clear();
    std::map<std::string, std::string> owners;  // address -> element id
    for (ProjectPage& page : project.pages) {
        const std::string pageFile = PublishedFileName(library, page);
        for (ProjectCalendar& item : page.calendars) {
            CalendarObject& calendar = item.calendar;
            calendar->SetUniqueName(CString::FromUtf8(item.elementId));
            CString name;
            int asked = 0;
            const bool writes = library.GetCalendarFileName(&calendar.object(), &name, &asked) != 0;
            // For a page at "club/index.html" and the name "dayloom1.ics" this is
            // "club/dayloom1.ics"; for a page at the top, just the name.
            const std::string beside = Normal(fs::path(pageFile).parent_path() / name.ToUtf8());
            const std::string earlier = EarlierAddress(before, item.elementId);
            CalendarFile file{beside, earlier, pageFile, writes};
            // The same name keeps the address; another name is the designer's move.
            if (!earlier.empty() && fs::path(earlier).filename() == name.ToUtf8())
                file.address = earlier;
            const std::string subject = item.elementId;
            // Example: recorded "club/a.ics", page now in "verein/". The name "a.ics" keeps
            // "club/a.ics" and is silent; the name "b.ics" gives "verein/b.ics" and this warning.
            if (writes && !earlier.empty() && file.address != earlier)
                report.Warning(subject, "calendarFileName",
                               "the calendar's file moves from '" + earlier + "' to '" +
                                   file.address +
                                   "': whoever subscribed to the old address gets no more "
                                   "updates (calendarFileName=" +
                                   fs::path(earlier).stem().string() + " keeps it there)");
            // The recorded address is kept even if the file's name has changed meanwhile, since no
            // file is written that could move.
            if (!writes && !earlier.empty()) {
                file.address = earlier;
                // The record can hold an address without a file having been written there, so the
                // warning is given only when the file list has it.
                if (WasWritten(before, earlier))
                    report.Warning(subject, "publishCalendarFile",
                                   "the calendar's file '" + earlier +
                                       "' is no longer published, as nothing asks for it (no "
                                       "subscribe button, publishCalendarFile false): whoever "
                                       "subscribed gets no more updates "
                                       "(publishCalendarFile=true keeps it)");
            }
            // Only calendars that write claim an address; one that merely keeps its old address
            // cannot cause the error.
            if (writes) {
                auto [other, fresh] = owners.emplace(file.address, item.elementId);
                if (!fresh)
                    return "the calendars " + other->second + " and " + item.elementId +
                           " would both publish '" + file.address +
                           "' (give one another calendarFileName); nothing was written";
            }
            // A calendar that neither writes nor has an earlier address is left out of the plan.
            if (writes || !earlier.empty()) plan[item.elementId] = file;
        }
    }
    return std::nullopt;
}

// Includes calendars that write no file now, so their address is still known when they publish
// again.
CalendarAddresses AddressesOf(const CalendarFilePlan& plan) {
    CalendarAddresses addresses;
    for (const auto& [id, file] : plan) addresses[id] = file.address;
    return addresses;
}

std::vector<std::string> SubscriptionLines(const CalendarFilePlan& plan) {
    std::vector<std::string> lines;
    for (const auto& [id, file] : plan) {
        if (!file.written) continue;
        std::string line = "subscribers of " + id + " find its calendar at " + file.address;
        // Adds the note only when the address was kept and its folder is not the page's; a file
        // beside its page needs no explanation.
        if (file.address == file.earlier &&
            fs::path(file.address).parent_path() != fs::path(file.page).parent_path())
            line += ", where it was published before (its page is now " + file.page + ")";
        lines.push_back(line);
    }
    return lines;
}
