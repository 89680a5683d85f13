// What swhost's publishes wrote into a site, kept in the site (kSiteRecordName), so that a
// publish removes what an earlier one wrote and it no longer writes, and nothing else.
//
// The record lists, for each publisher (a project, or a page of the single-page publish), the
// files it wrote, each with the size and modification time it left them with. A listed file
// is removed only when its publisher wrote it last time and not this time, no other publisher
// lists it, and it is still as swhost left it (a file the designer changed since stays).
//
// The record comes with the site, and a site is handed around (an archive, a synced folder, a
// copy fetched back from the server): an entry is acted on only when it names a regular file
// strictly inside the site, reached without a symbolic link on the way. Any other entry is
// ignored, named to the designer, and left out when the record is written again.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The publisher of a project file: a digest of its full path, then the file's name (the record
// is uploaded with the site, so it names no folder of the designer's machine). Publishers are
// told apart by the digest alone; the name is for the designer.
std::string ProjectPublisher(const std::filesystem::path& projectFile);
// The publisher of a page of the single-page publish: the page without its extension, so a
// page published first as .html and then as .php is one publisher.
std::string PagePublisher(const std::string& pagePath);

// Where a publisher's calendars have their own iCalendar files, by the calendar's element id,
// relative to the site: the addresses their subscribers know (host/publish/calendar_files.h).
using CalendarAddresses = std::map<std::string, std::string>;

// What the record says publisher published last time: its calendars' addresses, and the files
// it wrote. Texts as the record holds them, its entries that no publish acts on left out: the
// caller checks them before it trusts them.
struct PublishedBefore {
    CalendarAddresses calendars;
    std::vector<std::string> files;
};
PublishedBefore ReadPublished(const std::filesystem::path& site, const std::string& publisher);

// The site's record as it stands before a publish.
struct RecordedSite {
    struct File {
        std::string path;
        std::vector<std::string> publishers;  // each as the designer reads it (PublisherName)
        std::vector<std::string> identities;  // the same publishers as they are told apart
    };
    std::vector<File> files;
    // The entries no publish acts on, each "'ENTRY' of PUBLISHER: why".
    std::vector<std::string> ignored;

    // Who other than publisher listed file (in PublisherName's words); empty when nobody.
    std::vector<std::string> OtherWriters(const std::string& publisher,
                                          const std::string& file) const;
};

// Reads the record of site; a site without one, or with one that does not read as a record,
// has no files recorded.
RecordedSite ReadSiteRecord(const std::filesystem::path& site);

// A publisher as the designer reads it: "the project 'club.swp'", "the single-page publish of
// 'index'".
std::string PublisherName(const std::string& publisher);

// After publisher wrote written (relative to site) into site: removes what it no longer writes
// (the removed files, relative to site, are added to removed, and folders they leave empty
// go too, never the site itself), removes the temporaries that killed writes of any recorded
// or written file left behind, and records written and the calendars' addresses. Returns an
// error message when the record cannot be written.
std::optional<std::string> TidySite(const std::filesystem::path& site, const std::string& publisher,
                                    const std::vector<std::string>& written,
                                    std::vector<std::string>& removed,
                                    const CalendarAddresses& calendars = {});
