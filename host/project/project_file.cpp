/*
 * Converts a project to and from its binary file. LoadProject checks the header, reads pages,
 * calendars and any folders in file order, and then checks the project as a whole; SaveProject
 * writes the same sequence into memory and only then to disk. Both sides must keep the same order
 * of fields, since the format has no field names to recover by. Errors travel inside as exceptions
 * and leave as message texts, with a running description of what was being read.
 */
#include "host/project/project_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <map>
#include <vector>

#include "host/project/project.h"
#include "host/project/project_pages.h"
#include "host/project/site_language.h"
#include "platform/archive.h"
#include "platform/file_descriptor.h"
#include "platform/file_write.h"

namespace {

constexpr char kMagic[8] = {'S', 'W', 'H', 'P', 'R', 'O', 'J', '\x1A'};
constexpr char kCalendarEnd[4] = {'C', 'E', 'N', 'D'};
constexpr char kProjectEnd[4] = {'P', 'E', 'N', 'D'};

// A damaged file: reported with its name and what was being read.
struct Damage {
    // The whole explanation that follows "is damaged: ". An archive exception instead gets the
    // current value of reading appended.
    std::string what;
};

void WriteText(CArchive& archive, const std::string& utf8) { archive << CString::FromUtf8(utf8); }

std::string ReadText(CArchive& archive) {
    CString text;
    archive >> text;
    return text.ToUtf8();
}

// N is taken from the array's type, so the mark is compared as raw bytes and needs no terminating
// zero.
template <size_t N>
void ExpectMark(CArchive& archive, const char (&mark)[N], const std::string& where) {
    char read[N];
    archive.Read(read, N);
    if (std::memcmp(read, mark, N) != 0) throw Damage{where};
}

// Each page or calendar takes at least one byte, so a larger count is damage.
size_t ReadCount(CArchive& archive) {
    uint64_t count = archive.ReadCount();
    // With 10 bytes left, a count of 11 is refused at once, before a loop starts adding pages or
    // calendars for it.
    if (count > archive.BytesLeft()) throw CArchiveException(CArchiveException::endOfFile);
    return static_cast<size_t>(count);
}

// reading is the caller's string: it is updated before each stage, so that LoadProject can say
// where an archive exception struck, even though this function has been left by then.
void ReadPages(CArchive& archive, Project& project, std::string& reading) {
    size_t pageCount = ReadCount(archive);
    for (size_t p = 0; p < pageCount; ++p) {
        reading = "page " + std::to_string(p + 1);
        ProjectPage& page = project.pages.emplace_back();
        page.name = ReadText(archive);
        page.url = ReadText(archive);
        page.folder = ReadText(archive);
        // Until the name is read, a page can be reported only by its number, counted from 1.
        reading = "page '" + page.name + "'";
        size_t calendarCount = ReadCount(archive);
        for (size_t c = 0; c < calendarCount; ++c) {
            std::string elementId = ReadText(archive);
            // Checked before AddCalendar, so no calendar object is made for an id that is refused.
            if (!IsPlainElementId(elementId))
                throw Damage{"calendar id '" + elementId + "' on page '" + page.name +
                             "' is not a plain name (letters, digits, '-' and '_')"};
            int32_t objectId = 0;
            archive >> objectId;
            reading = "the settings of calendar '" + elementId + "' on page '" + page.name + "'";
            ProjectCalendar& item = project.AddCalendar(page, elementId, objectId);
            // The calendar reads its own record, whose length is not stored. Only the mark that
            // follows shows whether it took too much or too little; without that check the next
            // calendar would be read from the wrong place.
            item.calendar->Serialize(archive);
            ExpectMark(archive, kCalendarEnd,
                       reading + ": the record does not end where it should");
        }
    }
}

// Called only for version 2 files, since version 1 has no folder count at this position.
void ReadFolders(CArchive& archive, Project& project) {
    const size_t count = ReadCount(archive);
    for (size_t f = 0; f < count; ++f) {
        ProjectFolder& folder = project.folders.emplace_back();
        folder.path = ReadText(archive);
        folder.directory = ReadText(archive);
    }
}

// Pages reach one file by different spellings ("about//team.html", "./about/team.html").
std::string SiteAddress(const std::string& url) {
    return std::filesystem::path(url).lexically_normal().string();
}

// Addresses are compared in normal form, ids exactly as written, and both across the whole
// project. With "about/team.html" on one page and "about//team.html" on a later one, the second
// emplace inserts nothing and returns the first page's entry, which supplies the other name for
// the message.
void ExpectDistinct(const Project& project) {
    std::map<std::string, const ProjectPage*> addresses, ids;
    for (const ProjectPage& page : project.pages) {
        auto [address, fresh] = addresses.emplace(SiteAddress(page.url), &page);
        if (!fresh)
            throw Damage{"the pages '" + address->second->name + "' and '" + page.name +
                         "' have one address, '" + page.url + "'"};
        for (const ProjectCalendar& item : page.calendars) {
            auto [id, unique] = ids.emplace(item.elementId, &page);
            if (!unique)
                throw Damage{"two calendars have the id '" + item.elementId + "' (on the pages '" +
                             id->second->name + "' and '" + page.name + "')"};
        }
    }
}

}  // namespace

std::optional<std::string> LoadProject(const std::filesystem::path& path, Project& project) {
    const std::string name = "'" + path.string() + "'";
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return "cannot open project " + name + ": " + std::strerror(errno);
    std::string reading = "the file header";
    try {
        FileStream stream(file.get());
        CArchive archive(stream, CArchive::load);
        char magic[sizeof kMagic];
        // Tested before the read, so a file shorter than the magic is reported as a foreign file,
        // not as a damaged project.
        if (archive.BytesLeft() < sizeof magic) return name + " is not a swhost project";
        archive.Read(magic, sizeof magic);
        if (std::memcmp(magic, kMagic, sizeof magic) != 0) return name + " is not a swhost project";
        int32_t version = 0;
        archive >> version;
        // Must come before anything else is read, because the version decides whether a folder
        // section follows the pages.
        if (version != kProjectVersion && version != kProjectFoldersVersion)
            return "project " + name + " has version " + std::to_string(version) +
                   "; this swhost reads versions " + std::to_string(kProjectVersion) + " and " +
                   std::to_string(kProjectFoldersVersion);
        ReadPages(archive, project, reading);
        if (version == kProjectFoldersVersion) {
            reading = "the folders";
            ReadFolders(archive, project);
        }
        reading = "the end of the project";
        if (!ReadSiteLanguageAndEnd(archive, project.siteLanguage))
            throw Damage{"the end mark is missing"};
        if (!IsLanguageTag(project.siteLanguage))
            throw Damage{"the site language '" + project.siteLanguage + "' is not a language tag"};
        if (archive.BytesLeft() != 0) throw Damage{"bytes follow the end mark"};
        // Runs last, on a project that has been read in full; messages can then name both pages
        // involved.
        ExpectDistinct(project);
    } catch (const CArchiveException& e) {
        return "project " + name + " is damaged: " + e.what() + " in " + reading;
    } catch (const Damage& damage) {
        return "project " + name + " is damaged: " + damage.what;
    }
    return std::nullopt;
}

std::optional<std::string> SaveProject(Project& project, const std::filesystem::path& path,
                                       SaveMode mode) {
    std::vector<uint8_t> bytes;
    try {
        // The whole project is built in memory first, so an archive exception from a calendar's
        // Serialize ends the save before the file on disk is touched.
        bytes = StoredBytes([&](CArchive& archive) {
            archive.Write(kMagic, sizeof kMagic);
            // Decides both the version number and, further down, whether the folder section is
            // written. The two must agree: version 1 followed by a folder count would be read as a
            // damaged end.
            const bool ownFolders = !project.folders.empty();
            archive << (ownFolders ? kProjectFoldersVersion : kProjectVersion);
            archive.WriteCount(project.pages.size());
            for (ProjectPage& page : project.pages) {
                WriteText(archive, page.name);
                WriteText(archive, page.url);
                WriteText(archive, page.folder);
                archive.WriteCount(page.calendars.size());
                for (ProjectCalendar& item : page.calendars) {
                    // The order is that of ReadPages: id, object number, settings, mark. A change
                    // here needs the same change there, and a new version number for files already
                    // written.
                    WriteText(archive, item.elementId);
                    archive << item.objectId;
                    item.calendar->Serialize(archive);
                    archive.Write(kCalendarEnd, sizeof kCalendarEnd);
                }
            }
            if (ownFolders) {
                archive.WriteCount(project.folders.size());
                for (const ProjectFolder& folder : project.folders) {
                    WriteText(archive, folder.path);
                    WriteText(archive, folder.directory);
                }
            }
            WriteSiteLanguage(archive, project.siteLanguage);
            archive.Write(kProjectEnd, sizeof kProjectEnd);
        });
    } catch (const CArchiveException& e) {
        return "cannot save project '" + path.string() + "': " + e.what();
    }
    const CString file = CString::FromUtf8(path.string());
    std::string error;
    // This mode returns before the cleanup and the replacing write below, so a file already at
    // path is never replaced through it.
    if (mode == SaveMode::New) {
        if (!WriteNewFile(file, bytes, &error)) return "cannot save project: " + error;
        return std::nullopt;
    }
    RemoveStaleTemporaries(file);
    if (!WriteFileAtomically(file, bytes, &error)) return "cannot save project: " + error;
    return std::nullopt;
}
