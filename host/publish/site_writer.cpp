#include "host/publish/site_writer.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <span>

#include "host/library/calendar_object.h"
#include "host/publish/page_text.h"
#include "platform/file_write.h"
#include "platform/held_folder.h"
#include "platform/string_array.h"
#include "platform/unit_search.h"

namespace {

// Text as the content of an element.
std::string HtmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The site-relative files that the page's script elements load: each ` src="...` of the head.
void AddScriptSources(std::u16string_view head, std::vector<std::string>& sources) {
    constexpr std::u16string_view attribute = u" src=\"";
    constexpr size_t equals = 4;  // where "=" stands in it
    // Found by their "=", which the head holds few of.
    for (size_t at = 0; at < head.size(); ++at) {
        at = static_cast<size_t>(FindUnit(head.data() + at, head.data() + head.size(), u'=') -
                                 head.data());
        if (at == head.size()) return;
        if (at < equals || head.substr(at - equals, attribute.size()) != attribute) continue;
        const size_t start = at - equals + attribute.size();
        const size_t close = head.find(u'"', start);
        if (close == std::u16string_view::npos) return;
        const std::string source = ToUtf8(head.substr(start, close - start));
        if (!source.empty() && source[0] != '/' && source.find(':') == std::string::npos)
            sources.push_back(source);
        at = close;
    }
}

// Which file stands at a path: a save puts a new file in place of the old one, so a file that
// was written has another identity afterwards. The inode alone is not enough: the old file's
// is free once the new one replaces it, and the next save (two calendars on a page write the
// same script) may be given it again; its change time tells the two apart. The path is walked
// from the site without following a link, so a file reached through one is none.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    long long changed = 0;  // nanoseconds
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const HeldFolder& site, const std::string& path) {
    if (!IsPlainRelativePath(path)) return {};
    const auto [folder, name] = HeldFolder::SplitLast(path);
    const std::optional<FileStamp> stamp = RegularFileStamp(site.Inside(folder), std::string(name));
    if (!stamp) return {};
    return {true, stamp->device, stamp->inode, stamp->changed};
}

// The folder of a calendar's file as the page in pageFolder links it: empty when it lies beside
// the page, else relative to the page's folder ("..", "../club").
std::string FileFolderFrom(const std::filesystem::path& pageFolder, const std::string& file) {
    if (file.empty()) return {};
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder == pageFolder) return {};
    // Relative to the site: each folder of the page's is one step up.
    std::filesystem::path relative;
    for (const auto& part : pageFolder)
        if (!part.empty() && part != ".") relative /= "..";
    return (relative / folder).lexically_normal().generic_string();
}

// The files of a folder (relative to the site, under the name folder gives) with the identity
// each has now; none when there is no such folder. The folder is walked to from the site
// without following a link, and a link inside it is no file.
std::vector<std::pair<std::string, FileIdentity>> FolderFiles(const HeldFolder& site,
                                                              const std::string& folder) {
    std::vector<std::pair<std::string, FileIdentity>> files;
    if (!IsPlainRelativePath(folder)) return files;
    const HeldFolder held = site.Inside(folder);
    if (!held.ok()) return files;
    const int fd = ::dup(held.fd());
    DIR* entries = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!entries) {
        if (fd >= 0) ::close(fd);
        return files;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string file = folder + "/" + name;
        const FileIdentity identity = IdentityOf(site, file);
        if (identity.exists) files.emplace_back(file, identity);
    }
    ::closedir(entries);
    std::sort(files.begin(), files.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    return files;
}

void AddOnce(std::vector<std::string>& files, const std::string& file) {
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
}

}  // namespace

void HandPublishFolders(CalendarObject& calendar, const std::string& pageFile,
                        const std::string& icsFolder) {
    // One "../" for every folder the page lies in.
    std::string up;
    for (const auto& part : std::filesystem::path(pageFile).lexically_normal().parent_path())
        if (!part.empty() && part != ".") up += "../";
    CStringArray folders;
    folders.Add(CString::FromUtf8("js|" + up + "scripts"));
    folders.Add(CString::FromUtf8("css|" + up + "styles"));
    if (!icsFolder.empty()) folders.Add(CString::FromUtf8("ics|" + icsFolder));
    calendar->SetPublishFolders(folders);
}

bool StaysInSite(const std::string& pageFile) {
    std::filesystem::path path(pageFile);
    if (pageFile.empty() || path.is_absolute()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> PublishPage(const std::filesystem::path& site, const PageToPublish& page,
                                       std::vector<std::string>& written) {
    // The fragments stay as the calendars give them until they are written into the page.
    struct Fragments {
        CString head, style, body;
        const std::string& elementId;
    };
    std::vector<Fragments> fragments;
    std::vector<std::string> sources;
    CStringArray fonts;
    const std::filesystem::path pageFolder = std::filesystem::path(page.fileName).parent_path();
    for (const PageCalendar& item : page.calendars) {
        CalendarObject& calendar = *item.calendar;
        calendar->SetUniqueName(CString::FromUtf8(item.elementId));
        HandPublishFolders(calendar, page.fileName, FileFolderFrom(pageFolder, item.calendarFile));
        fragments.push_back({calendar->GetHeaderHtml(), calendar->GetCSS(), calendar->GetHtml(u""),
                             item.elementId});
        AddScriptSources(fragments.back().head.view(), sources);
        calendar->IncludeFonts(fonts);
    }

    // The site folder is reached as named; the page's folders inside it are made and walked
    // without following a link.
    std::error_code ec;
    std::filesystem::create_directories(site, ec);
    const HeldFolder root(CString::FromUtf8(site.string()));
    if (!root.ok())
        return "cannot create the site folder '" + site.string() + "': " +
               (ec ? ec.message() : root.reason());
    const HeldFolder folder = root.Inside(
        std::filesystem::path(page.fileName).lexically_normal().parent_path().generic_string(),
        HeldFolder::Missing::Create);
    if (!folder.ok()) return folder.error();

    // The scripts' files as the site holds them before the calendars copy theirs.
    std::vector<std::pair<std::string, FileIdentity>> scripts;
    for (const std::string& source : sources) {
        std::string script = (pageFolder / source).lexically_normal().string();
        scripts.emplace_back(script, IdentityOf(root, script));
    }
    // The scripts go once into the site's own script folder, whatever folder the page is in.
    ClearLastWriteError();
    CString siteFolder = CString::FromUtf8(site.string() + "/");
    std::vector<std::pair<std::string, FileIdentity>> calendarFiles;
    for (const PageCalendar& item : page.calendars) {
        const std::filesystem::path own = item.calendarFile.empty()
                                              ? pageFolder / (item.elementId + ".ics")
                                              : std::filesystem::path(item.calendarFile);
        calendarFiles.emplace_back(own.lexically_normal().string(),
                                   IdentityOf(root, own.lexically_normal().string()));
        HandPublishFolders(*item.calendar, "", own.parent_path().string());
        // A range-loaded calendar's months, in a folder beside its iCalendar file's place.
        const std::string months =
            (own.parent_path() / (item.elementId + "-events")).lexically_normal().string();
        for (auto& month : FolderFiles(root, months)) calendarFiles.push_back(std::move(month));
        (*item.calendar)->CopyFiles(siteFolder, u"");
        for (auto& month : FolderFiles(root, months))
            if (std::none_of(calendarFiles.begin(), calendarFiles.end(),
                             [&](const auto& known) { return known.first == month.first; }))
                calendarFiles.emplace_back(month.first, FileIdentity{});
    }
    // CopyFiles never reports a failure; a page without its scripts would publish blank, so
    // it is not written at all.
    const std::string reason = LastWriteError();
    const size_t pageEntry = written.size();
    for (const auto& [script, before] : scripts) {
        const FileIdentity after = IdentityOf(root, script);
        if (after.exists && after != before) {
            AddOnce(written, script);
            continue;
        }
        if (std::find(written.begin(), written.end(), script) != written.end()) continue;
        std::string message = "the page '" + page.fileName + "' loads '" + script + "', which ";
        message += after.exists ? "was not written into the site '" + site.string() + "'"
                                : "is not in the site '" + site.string() + "'";
        return reason.empty() ? message : message + " (" + reason + ")";
    }
    // Nor is a page whose calendar files (its months, its answer file, its iCalendar file)
    // could not be written: the visitor's calendar would ask for what is not there.
    if (!reason.empty())
        return "the page '" + page.fileName + "' was not written: a file of its calendars was "
               "not written into the site '" + site.string() + "' (" + reason + ")";

    // A reader never sees a half-written page.
    AtomicFile out(folder, std::filesystem::path(page.fileName).filename().string());
    {
        PageText text(out);
        text << "<!DOCTYPE html>\r\n<html lang=\"" << HtmlText(page.language)
             << "\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
             << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
             << "<title>" << HtmlText(page.title)
             << "</title>\r\n<link rel=\"icon\" href=\"data:,\">\r\n";
        for (const Fragments& calendar : fragments)
            text.Fragment(calendar.head.view(), calendar.elementId);
        text << "<style>\r\n";
        for (const Fragments& calendar : fragments)
            text.Fragment(calendar.style.view(), calendar.elementId);
        text << "</style>\r\n</head>\r\n<body>\r\n";
        for (const Fragments& calendar : fragments) {
            text.Fragment(calendar.body.view(), calendar.elementId);
            text << "\r\n";
        }
        text << "</body>\r\n</html>\r\n";
    }
    std::string error;
    if (!out.Commit(&error)) return error;
    if (std::find(written.begin(), written.end(), page.fileName) == written.end())
        written.insert(written.begin() + static_cast<std::ptrdiff_t>(pageEntry), page.fileName);
    // The calendars' own iCalendar files, beside the page.
    for (const auto& [own, before] : calendarFiles) {
        const FileIdentity after = IdentityOf(root, own);
        if (after.exists && after != before) AddOnce(written, own);
    }
    return std::nullopt;
}
