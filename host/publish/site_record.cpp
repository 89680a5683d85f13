#include "host/publish/site_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "host/project/site_names.h"
#include "platform/file_write.h"

namespace fs = std::filesystem;

namespace {

constexpr char kHeader[] = "swhost published files 1";
constexpr char kPublisher[] = "publisher ";
constexpr char kCalendar[] = "calendar ";

// How a file stood when swhost had written it.
struct Written {
    long long size = -1;
    long long modified = -1;  // nanoseconds
    bool operator==(const Written&) const = default;
};

using Record = std::map<std::string, std::map<std::string, Written>>;
using RecordedCalendars = std::map<std::string, CalendarAddresses>;

std::optional<Written> Identity(const fs::path& path) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return Written{static_cast<long long>(status.st_size),
                   static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL +
                       status.st_mtim.tv_nsec};
}

// A record that does not read as one is taken as empty: nothing is removed on its word. A
// publisher's calendars, "calendar ID PATH" lines, go to calendars.
Record ReadRecord(const fs::path& file, RecordedCalendars* calendars = nullptr) {
    Record record;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return {};
    std::map<std::string, Written>* files = nullptr;
    std::string publisher;
    while (std::getline(in, line)) {
        if (line.rfind(kPublisher, 0) == 0) {
            publisher = line.substr(sizeof kPublisher - 1);
            files = &record[publisher];
            continue;
        }
        if (line.rfind(kCalendar, 0) == 0) {
            const size_t space = line.find(' ', sizeof kCalendar - 1);
            if (!files || space == std::string::npos || space + 1 == line.size()) {
                if (calendars) calendars->clear();
                return {};
            }
            const size_t id = sizeof kCalendar - 1;
            if (calendars)
                (*calendars)[publisher][line.substr(id, space - id)] = line.substr(space + 1);
            continue;
        }
        std::istringstream fields(line);
        Written written;
        std::string path;
        if (!files || !(fields >> written.size >> written.modified) || fields.get() != ' ' ||
            !std::getline(fields, path) || path.empty()) {
            if (calendars) calendars->clear();
            return {};
        }
        (*files)[path] = written;
    }
    return record;
}

std::string RecordText(const Record& record, const RecordedCalendars& calendars) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [publisher, files] : record) {
        const auto own = calendars.find(publisher);
        if (files.empty() && own == calendars.end()) continue;
        text += kPublisher + publisher + "\n";
        if (own != calendars.end())
            for (const auto& [id, address] : own->second)
                text += kCalendar + id + " " + address + "\n";
        for (const auto& [path, written] : files)
            text += std::to_string(written.size) + " " + std::to_string(written.modified) + " " +
                    path + "\n";
    }
    return text;
}

// Removes the folders between file and the site that the removal of file left empty.
void RemoveEmptyFolders(const fs::path& site, fs::path folder) {
    while (!folder.empty() && folder != "." ) {
        if (::rmdir((site / folder).c_str()) != 0) return;
        folder = folder.parent_path();
    }
}

bool Listed(const Record& record, const std::string& except, const std::string& path) {
    for (const auto& [publisher, files] : record)
        if (publisher != except && files.count(path)) return true;
    return false;
}

}  // namespace

std::string ProjectPublisher(const fs::path& projectFile) {
    std::error_code ec;
    const std::string full = fs::weakly_canonical(fs::absolute(projectFile, ec), ec).string();
    // The site is uploaded with its record, which so tells no folder of the designer's machine.
    uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (unsigned char c : full) hash = (hash ^ c) * 1099511628211ULL;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("project ") + text;
}

std::string PagePublisher(const std::string& pagePath) {
    return "page " + fs::path(pagePath).lexically_normal().replace_extension().generic_string();
}

PublishedBefore ReadPublished(const fs::path& site, const std::string& publisher) {
    RecordedCalendars calendars;
    const Record record = ReadRecord(site / kSiteRecordName, &calendars);
    PublishedBefore before;
    if (const auto own = calendars.find(publisher); own != calendars.end())
        before.calendars = own->second;
    if (const auto files = record.find(publisher); files != record.end())
        for (const auto& [path, written] : files->second) before.files.push_back(path);
    return before;
}

std::optional<std::string> TidySite(const fs::path& site, const std::string& publisher,
                                    const std::vector<std::string>& written,
                                    std::vector<std::string>& removed,
                                    const CalendarAddresses& calendars) {
    // A name the record's lines cannot hold is not recorded, and so never removed.
    auto unfit = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    if (unfit(publisher)) return std::nullopt;
    const fs::path recordFile = site / kSiteRecordName;
    RecordedCalendars recordedCalendars;
    Record record = ReadRecord(recordFile, &recordedCalendars);
    std::map<std::string, Written> now;
    for (const std::string& path : written) {
        if (unfit(path)) continue;
        if (std::optional<Written> identity = Identity(site / path)) now[path] = *identity;
    }
    for (const auto& [path, earlier] : record[publisher]) {
        if (now.count(path) || Listed(record, publisher, path)) continue;
        if (Identity(site / path) != earlier) continue;
        if (::unlink((site / path).c_str()) != 0) continue;
        removed.push_back(path);
        RemoveEmptyFolders(site, fs::path(path).parent_path());
    }
    // Other publishers' entries of a file written now hold how it stands now.
    for (auto& [other, files] : record)
        for (auto& [path, identity] : files)
            if (now.count(path)) identity = now[path];
    for (const auto& [other, files] : record)
        for (const auto& [path, identity] : files)
            RemoveStaleTemporaries(CString::FromUtf8((site / path).string()));
    for (const auto& [path, identity] : now)
        RemoveStaleTemporaries(CString::FromUtf8((site / path).string()));
    record[publisher] = std::move(now);
    CalendarAddresses& own = recordedCalendars[publisher];
    own.clear();
    for (const auto& [id, address] : calendars)
        if (!unfit(id) && !unfit(address) && !id.empty() && id.find(' ') == std::string::npos)
            own[id] = address;
    if (own.empty()) recordedCalendars.erase(publisher);
    const std::string text = RecordText(record, recordedCalendars);
    const CString file = CString::FromUtf8(recordFile.string());
    RemoveStaleTemporaries(file);
    std::string error;
    if (!WriteFileAtomically(
            file, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()),
            &error))
        return "cannot keep the record of the files written: " + error;
    return std::nullopt;
}
