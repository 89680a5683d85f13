/*
 * Keeps a line-based record inside the site of which publisher left which files there, and clears
 * away what a publisher has stopped writing. ReadRecord turns the text into a map by publisher
 * identity, leaving out entries that EntryProblem objects to, and RecordText turns the map back
 * into text. ReadPublished and ReadSiteRecord give callers views of that map before a publish.
 * TidySite runs after the files are written: it reads the record again, removes old files,
 * replaces the publisher's entry and saves the result.
 */
#include "host/publish/site_record.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <map>
#include <sstream>

#include "host/project/site_names.h"
#include "platform/file_write.h"
#include "platform/held_folder.h"

namespace fs = std::filesystem;

namespace {

// The first line must equal this text exactly, or the record counts as empty. After it come blocks
// such as "publisher page index", "calendar cal1 club/cal1.ics" and "120 1700 index.html", the
// last giving size, modification time and path.
constexpr char kHeader[] = "swhost published files 1";
constexpr char kPublisher[] = "publisher ";
constexpr char kCalendar[] = "calendar ";
constexpr std::string_view kProject = "project ";
// A 64-bit hash at four bits a digit gives 16 digits. ProjectPublisher writes that many and
// IdentityOf expects them.
constexpr size_t kDigest = 16;  // hexadecimal digits of a project's digest

// How a file stood when swhost had written it.
struct Written {
    // Both values must match for a file to count as untouched, so an edit that keeps the length is
    // still noticed by its time.
    long long size = -1;
    long long modified = -1;  // nanoseconds
    bool operator==(const Written&) const = default;
};

// The map key is the identity, while text keeps the full wording, including the project's name,
// for messages and for writing the record again.
struct Publisher {
    std::string text;  // as the record holds it
    std::map<std::string, Written> files;
    CalendarAddresses calendars;  // "calendar ID PATH" lines
};

// By the publishers' identities.
using Record = std::map<std::string, Publisher>;

// What tells publishers apart: a project's digest (the name after it may change with the
// release that wrote it), or the whole text.
std::string IdentityOf(const std::string& publisher) {
    // "project 0123456789abcdef club.swp" is cut after 8 + 16 = 24 characters, so the name plays
    // no part. A text without 16 hexadecimal digits there is its own identity. The cast matters
    // because isxdigit is undefined for negative char values.
    if (publisher.starts_with(kProject) && publisher.size() >= kProject.size() + kDigest &&
        std::all_of(publisher.begin() + kProject.size(),
                    publisher.begin() + static_cast<long>(kProject.size() + kDigest),
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return publisher.substr(0, kProject.size() + kDigest);
    return publisher;
}

// Without a regular file of that name the result is nullopt, which differs from any recorded
// state, so a missing file never passes as unchanged.
std::optional<Written> Identity(const HeldFolder& folder, const std::string& name) {
    const std::optional<FileStamp> stamp = RegularFileStamp(folder, name);
    if (!stamp) return std::nullopt;
    return Written{stamp->size, stamp->modified};
}

// The folder that holds the entry path (plain), walked from the site without following a link.
HeldFolder FolderOf(const HeldFolder& site, const std::string& path) {
    // For "club/2024/a.ics" this walks to "club/2024"; for "index.html" the folder part is empty
    // and the site itself is meant.
    return site.Inside(HeldFolder::SplitLast(path).first);
}

std::string NameOf(const std::string& path) {
    return std::string(HeldFolder::SplitLast(path).second);
}

// Why no publish acts on the entry path, or nullopt. A file or folder that is simply missing
// is no fault: the designer removed it.
std::optional<std::string> EntryProblem(const HeldFolder& site, const std::string& path) {
    // Reads the first character, so path must not be empty; ReadRecord turns away empty paths
    // before calling.
    if (path.front() == '/') return std::string("is an absolute path, outside the site");
    if (!IsPlainRelativePath(path))
        return std::string("is not a path of plain names inside the site (it holds '..', '.' or "
                           "an empty part)");
    const HeldFolder folder = FolderOf(site, path);
    if (!folder.ok()) {
        if (folder.errorCode() == ENOENT) return std::nullopt;
        return "leads through a folder swhost does not enter (" + folder.reason() + ")";
    }
    switch (EntryKindOf(folder, NameOf(path))) {
        case EntryKind::Link:
            return std::string("is a symbolic link, not a file swhost wrote");
        case EntryKind::Folder:
            return std::string("is a folder, not a file swhost wrote");
        case EntryKind::Other:
            return std::string("is not a regular file");
        // Covers both a regular file and a name where nothing stands. Such an entry stays in the
        // record, and TidySite decides what becomes of it.
        default:
            return std::nullopt;
    }
}

// A record that does not read as one is taken as empty: nothing is removed on its word. The
// entries no publish acts on go to ignored and are left out.
Record ReadRecord(const HeldFolder& site, std::vector<std::string>& ignored) {
    // Tested before reading so that a linked record is named in ignored. The other ways to end up
    // with an empty record say nothing.
    if (EntryKindOf(site, kSiteRecordName) == EntryKind::Link) {
        ignored.push_back(std::string("the record '") + kSiteRecordName +
                          "' is a symbolic link, not a file swhost wrote");
        return {};
    }
    const std::optional<std::string> text = ReadFileIn(site, kSiteRecordName);
    if (!text) return {};
    Record record;
    std::istringstream in(*text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return {};
    Publisher* publisher = nullptr;
    // Collected apart from ignored, because a malformed line further down discards the whole
    // record and these messages with it.
    std::vector<std::string> dropped;
    while (std::getline(in, line)) {
        if (line.rfind(kPublisher, 0) == 0) {
            const std::string name = line.substr(sizeof kPublisher - 1);
            // Two headings with the same identity share one entry, and the later text wins. The
            // pointer stays valid while more publishers are added, since a std::map does not move
            // its elements.
            publisher = &record[IdentityOf(name)];
            publisher->text = name;
            continue;
        }
        if (line.rfind(kCalendar, 0) == 0) {
            // The first space after the id ends it, and the rest is the address, spaces included.
            // In "calendar cal1 my club/a.ics" the id starts at 9, the space is at 13 and the
            // address is "my club/a.ics".
            const size_t id = sizeof kCalendar - 1, space = line.find(' ', id);
            if (!publisher || space == std::string::npos || space + 1 == line.size()) return {};
            const std::string address = line.substr(space + 1);
            if (auto problem = EntryProblem(site, address)) {
                dropped.push_back("the calendar address '" + address + "' of " +
                                  PublisherName(publisher->text) + " " + *problem);
                continue;
            }
            publisher->calendars[line.substr(id, space - id)] = address;
            continue;
        }
        std::istringstream fields(line);
        Written written;
        std::string path;
        // Exactly one space is taken after the two numbers, so a path keeps any spaces of its own:
        // "120 1700 my page.html" gives "my page.html". A line that does not fit, or that comes
        // before any publisher, voids the whole record.
        if (!publisher || !(fields >> written.size >> written.modified) || fields.get() != ' ' ||
            !std::getline(fields, path) || path.empty())
            return {};
        if (auto problem = EntryProblem(site, path)) {
            dropped.push_back("the entry '" + path + "' of " + PublisherName(publisher->text) +
                              " " + *problem);
            continue;
        }
        publisher->files[path] = written;
    }
    ignored.insert(ignored.end(), dropped.begin(), dropped.end());
    return record;
}

std::string RecordText(const Record& record) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [identity, publisher] : record) {
        // A publisher with neither files nor calendars left drops out of the record here.
        if (publisher.files.empty() && publisher.calendars.empty()) continue;
        text += kPublisher + publisher.text + "\n";
        for (const auto& [id, address] : publisher.calendars)
            text += kCalendar + id + " " + address + "\n";
        for (const auto& [path, written] : publisher.files)
            text += std::to_string(written.size) + " " + std::to_string(written.modified) + " " +
                    path + "\n";
    }
    return text;
}

// One other publisher listing the path is enough to keep a file from being removed.
bool Listed(const Record& record, const std::string& except, const std::string& path) {
    for (const auto& [identity, publisher] : record)
        if (identity != except && publisher.files.count(path)) return true;
    return false;
}

// Removes the file at path (plain, relative to site) when it stands as earlier left it, and
// then the folders between it and the site that it leaves empty. True when it was removed.
bool RemoveAsWritten(const HeldFolder& site, const std::string& path, const Written& earlier) {
    // Every folder on the way is held, so each removal is by name in the folder that holds it.
    std::vector<std::string> names;
    // "a/b/c.html" becomes "a", "b" and "c.html". The last part sets start to one past the length,
    // which ends the loop.
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    std::vector<HeldFolder> folders;
    // folders[i] is the folder that holds names[i], with the site itself first, so both lists end
    // up equally long. The steps below rely on this pairing.
    folders.push_back(site.Inside(""));
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        folders.push_back(folders.back().Inside(names[i]));
        if (!folders.back().ok()) return false;
    }
    // Compared through the held folder just before removal; a missing file counts as different
    // too, and nothing is removed.
    if (Identity(folders.back(), names.back()) != earlier) return false;
    if (!RemoveFileIn(folders.back(), names.back())) return false;
    // Goes from the deepest folder up: for "a/b/c.html" it tries "b" in "a", then "a" in the site.
    // It stops at the first folder that cannot be removed, and ending before 0 spares the site
    // folder.
    for (size_t i = folders.size() - 1; i > 0; --i)
        if (!RemoveEmptyFolderIn(folders[i - 1], names[i - 1])) break;
    return true;
}

void RemoveTemporariesOf(const HeldFolder& site, const std::string& path) {
    const HeldFolder folder = FolderOf(site, path);
    if (folder.ok()) RemoveStaleTemporaries(folder, NameOf(path));
}

}  // namespace

std::string ProjectPublisher(const fs::path& projectFile) {
    std::error_code ec;
    // The canonical path makes different spellings of one file's path hash alike. The weak form
    // also accepts a path whose last parts do not exist.
    const fs::path full = fs::weakly_canonical(fs::absolute(projectFile, ec), ec);
    // The site is uploaded with its record, which so tells no folder of the designer's machine.
    uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    // Taking bytes as unsigned keeps non-ASCII characters within 0 to 255. Any change to this hash
    // gives projects new identities, and their files in existing records would then belong to
    // someone else.
    for (unsigned char c : full.string()) hash = (hash ^ c) * 1099511628211ULL;
    char text[kDigest + 1];
    // Padding with zeros keeps small hashes at the full 16 digits that IdentityOf looks for.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    std::string name = full.filename().string();
    // The record is read line by line, so a line break in the name would split the heading, and
    // TidySite records nothing for a publisher that holds one.
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return std::string(kProject) + text + " " + name;
}

// "./club/index.php" and "club/index.html" both give "page club/index".
std::string PagePublisher(const std::string& pagePath) {
    return "page " + fs::path(pagePath).lexically_normal().replace_extension().generic_string();
}

std::string PublisherName(const std::string& publisher) {
    const std::string identity = IdentityOf(publisher);
    if (identity.starts_with(kProject) && identity.size() == kProject.size() + kDigest) {
        // With nothing but a space, or nothing at all, after the digest there is no name to show.
        // The check also keeps the substr below within the text.
        if (publisher.size() <= identity.size() + 1) return "another project";
        return "the project '" + publisher.substr(identity.size() + 1) + "'";
    }
    if (publisher.starts_with("page "))
        return "the single-page publish of '" + publisher.substr(5) + "'";
    return "'" + publisher + "'";
}

std::vector<std::string> RecordedSite::OtherWriters(const std::string& publisher,
                                                    const std::string& file) const {
    // Comparing identities means a project recorded with the same digest but another name after it
    // still counts as the publisher itself.
    const std::string self = IdentityOf(publisher);
    std::vector<std::string> others;
    for (const File& recorded : files) {
        if (recorded.path != file) continue;
        for (size_t i = 0; i < recorded.identities.size(); ++i)
            if (recorded.identities[i] != self) others.push_back(recorded.publishers[i]);
    }
    return others;
}

PublishedBefore ReadPublished(const fs::path& site, const std::string& publisher) {
    PublishedBefore before;
    const HeldFolder root(CString::FromUtf8(site.string()));
    if (!root.ok()) return before;
    // Entries left out are dropped silently here, so the designer is not told of them twice.
    std::vector<std::string> ignored;  // named by ReadSiteRecord
    const Record record = ReadRecord(root, ignored);
    const auto own = record.find(IdentityOf(publisher));
    if (own == record.end()) return before;
    before.calendars = own->second.calendars;
    for (const auto& [path, written] : own->second.files) before.files.push_back(path);
    return before;
}

RecordedSite ReadSiteRecord(const fs::path& site) {
    RecordedSite recorded;
    const HeldFolder root(CString::FromUtf8(site.string()));
    if (!root.ok()) return recorded;
    const Record record = ReadRecord(root, recorded.ignored);
    std::map<std::string, RecordedSite::File> files;
    for (const auto& [identity, publisher] : record) {
        // Turns the record inside out, from publishers with their files to files with their
        // publishers. If two publishers list "index.html", one File results, with two names and
        // two identities at matching positions, as OtherWriters requires.
        for (const auto& [path, written] : publisher.files) {
            RecordedSite::File& file = files[path];
            file.path = path;
            file.publishers.push_back(PublisherName(publisher.text));
            file.identities.push_back(identity);
        }
    }
    for (auto& [path, file] : files) recorded.files.push_back(std::move(file));
    return recorded;
}

std::optional<std::string> TidySite(const fs::path& site, const std::string& publisher,
                                    const std::vector<std::string>& written,
                                    std::vector<std::string>& removed,
                                    const CalendarAddresses& calendars) {
    // A name the record's lines cannot hold is not recorded, and so never removed.
    auto unfit = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    // Ends as a success with the site and its record left as they are.
    if (unfit(publisher)) return std::nullopt;
    const HeldFolder root(CString::FromUtf8(site.string()));
    if (!root.ok()) return "cannot keep the record of the files written: " + root.error();
    std::vector<std::string> ignored;  // named before the publish began
    Record record = ReadRecord(root, ignored);
    const std::string self = IdentityOf(publisher);
    // Stamps are taken from disk after the publish, so the next run can tell whether a file has
    // changed since. A path with no regular file behind it is left out.
    std::map<std::string, Written> now;
    for (const std::string& path : written) {
        if (unfit(path) || !IsPlainRelativePath(path)) continue;
        if (std::optional<Written> identity = Identity(FolderOf(root, path), NameOf(path)))
            now[path] = *identity;
    }
    // On a first publish record[self] creates an empty entry and the loop does nothing. A file the
    // designer has changed is not removed, but it still leaves this publisher's entry when that is
    // replaced below.
    for (const auto& [path, earlier] : record[self].files) {
        if (now.count(path) || Listed(record, self, path)) continue;
        if (RemoveAsWritten(root, path, earlier)) removed.push_back(path);
    }
    // Other publishers' entries of a file written now hold how it stands now.
    for (auto& [identity, other] : record)
        for (auto& [path, stamp] : other.files)
            if (now.count(path)) stamp = now[path];
    // Must come before this publisher's entry is replaced: until then it still lists the earlier
    // files, whose leftovers are cleared here too.
    for (const auto& [identity, other] : record)
        for (const auto& [path, stamp] : other.files) RemoveTemporariesOf(root, path);
    // Covers files written for the first time, which no entry lists yet.
    for (const auto& [path, stamp] : now) RemoveTemporariesOf(root, path);
    CalendarAddresses addresses;
    // An id with a space would be read back wrongly: "calendar my cal a.ics" would give the id
    // "my" and the address "cal a.ics".
    for (const auto& [id, address] : calendars)
        if (!unfit(id) && !unfit(address) && !id.empty() && id.find(' ') == std::string::npos)
            addresses[id] = address;
    // Replaces the entry whole, so files and calendars of earlier publishes do not linger. It
    // empties now, which must not be used after this.
    record[self] = {publisher, std::move(now), std::move(addresses)};
    const std::string text = RecordText(record);
    RemoveStaleTemporaries(root, kSiteRecordName);
    std::string error;
    // By now old files are already removed. If saving fails and the earlier record remains, the
    // next run finds those files missing and passes over them.
    if (!WriteFileAtomically(
            root, kSiteRecordName,
            std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()), &error))
        return "cannot keep the record of the files written: " + error;
    return std::nullopt;
}
