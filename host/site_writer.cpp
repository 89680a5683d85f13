/*
 * Publishes a page: PublishPage gathers each calendar's fragments into one HTML text, lets the
 * calendars copy their files, checks that the scripts the page loads really arrived, and writes
 * the page last. The calendars hold the publish folders as state, so HandPublishFolders runs twice
 * for each: relative to the page before the fragments are asked for, and relative to the site
 * before copying. The list of written files is shared by the calls of one publish, which lets a
 * later page accept a script that an earlier one wrote.
 */
#include "host/site_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <span>

#include "host/sitewright_extension.h"
#include "platform/file_write.h"
#include "platform/string_array.h"

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. from must not be empty: it would match at every position and the loop would
// not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

// Text as the content of an element.
std::string HtmlText(const std::string& text) {
    // Quotes stay as they are, so the result suits element content but not an attribute value.
    // Bytes of multi-byte UTF-8 characters never equal these ASCII characters and pass through
    // whole.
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

// The site-relative files that the page's script elements load.
std::vector<std::string> ScriptSources(const std::string& head) {
    // A plain text search, not a parse: it finds values in double quotes after a space and src,
    // whatever element they belong to.
    std::vector<std::string> sources;
    const std::string attribute = " src=\"";
    for (size_t pos = head.find(attribute); pos != std::string::npos;
         pos = head.find(attribute, pos)) {
        pos += attribute.size();
        size_t end = head.find('"', pos);
        if (end == std::string::npos) break;
        std::string source = head.substr(pos, end - pos);
        // A leading slash or a colon, as in a scheme, marks an address that is not relative to the
        // page's folder, so it is not checked as a file of the site.
        if (!source.empty() && source[0] != '/' && source.find(':') == std::string::npos)
            sources.push_back(source);
    }
    return sources;
}

// Which file stands at a path: a save puts a new file in place of the old one, so a file that
// was written has another identity afterwards.
struct FileIdentity {
    // The default values stand for "no regular file here", so two missing files compare equal.
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::filesystem::path& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return {true, status.st_dev, status.st_ino};
}

void AddOnce(std::vector<std::string>& files, const std::string& file) {
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
}

}  // namespace

void HandPublishFolders(CSitewrightExtension& calendar, const std::string& pageFile) {
    // One "../" for every folder the page lies in.
    std::string up;
    // Normalising first drops detours: "blog/2024/index.html" gives "../../", and "a/../b/x.html"
    // gives one "../". A page at the top gives an empty prefix, and so plain "scripts" and
    // "styles".
    for (const auto& part : std::filesystem::path(pageFile).lexically_normal().parent_path())
        if (!part.empty() && part != ".") up += "../";
    CStringArray folders;
    folders.Add(CString::FromUtf8("js|" + up + "scripts"));
    folders.Add(CString::FromUtf8("css|" + up + "styles"));
    calendar.SetPublishFolders(folders);
}

// Works on the text of the path alone. A ".." part is refused even where it would cancel out, as
// in "a/../index.html".
bool StaysInSite(const std::string& pageFile) {
    std::filesystem::path path(pageFile);
    if (pageFile.empty() || path.is_absolute()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> PublishPage(const std::filesystem::path& site, const PageToPublish& page,
                                       std::vector<std::string>& written) {
    std::string head, style, body;
    CStringArray fonts;
    for (const PageCalendar& item : page.calendars) {
        CSitewrightExtension& calendar = *item.calendar;
        // Has to come before the fragments are asked for, so that links made from these folders
        // start at the page's own folder.
        HandPublishFolders(calendar, page.fileName);
        // Each calendar's own element id goes into its fragments before they are joined, which
        // keeps several calendars on one page apart.
        head += ReplaceAll(calendar.GetHeaderHtml().ToUtf8(), "$ID$", item.elementId);
        style += ReplaceAll(calendar.GetCSS().ToUtf8(), "$ID$", item.elementId);
        body += ReplaceAll(calendar.GetHtml(u"").ToUtf8(), "$ID$", item.elementId) + "\r\n";
        calendar.IncludeFonts(fonts);
    }
    std::string html =
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" +
        HtmlText(page.title) + "</title>\r\n<link rel=\"icon\" href=\"data:,\">\r\n" + head +
        "<style>\r\n" + style + "</style>\r\n</head>\r\n<body>\r\n" + body +
        "</body>\r\n</html>\r\n";

    // page.fileName must be relative: with an absolute path on the right, the / operator drops
    // site.
    const std::filesystem::path file = site / page.fileName;
    std::error_code ec;
    // A folder that already exists is no error here, and failures come back in ec instead of as an
    // exception.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        return std::string(file.parent_path() == site ? "cannot create the site folder '"
                                                      : "cannot create the folder '") +
               file.parent_path().string() + "': " + ec.message();

    // The scripts' files as the site holds them before the calendars copy theirs.
    const std::filesystem::path pageFolder = std::filesystem::path(page.fileName).parent_path();
    std::vector<std::pair<std::string, FileIdentity>> scripts;
    for (const std::string& source : ScriptSources(head)) {
        // Brings a source back to a path relative to the site: "../scripts/a.js" on
        // "blog/index.html" becomes "scripts/a.js". Pages in different folders thus share one
        // entry for the same script in written.
        std::string script = (pageFolder / source).lexically_normal().string();
        scripts.emplace_back(script, IdentityOf(site / script));
    }
    // The scripts go once into the site's own script folder, whatever folder the page is in.
    ClearLastWriteError();
    CString siteFolder = CString::FromUtf8(site.string() + "/");
    for (const PageCalendar& item : page.calendars) {
        // Copying starts at the site folder, not at the page. For a page in "blog" the prefix
        // "../scripts" used for its links would lead out of the site here.
        HandPublishFolders(*item.calendar);
        item.calendar->CopyFiles(siteFolder, u"");
    }
    // CopyFiles never reports a failure; a page without its scripts would publish blank, so
    // it is not written at all.
    const std::string reason = LastWriteError();
    // Remembers where this page's entries begin, so that the page can be listed ahead of its
    // scripts although it is written after them.
    const size_t pageEntry = written.size();
    for (const auto& [script, before] : scripts) {
        const FileIdentity after = IdentityOf(site / script);
        // A file that merely exists may be left from an earlier publish. Only a changed identity,
        // say inode 12 where 10 stood before, shows that this copy wrote it.
        if (after.exists && after != before) {
            AddOnce(written, script);
            continue;
        }
        // An unchanged script is still accepted when an earlier page of this publish has it in
        // written.
        if (std::find(written.begin(), written.end(), script) != written.end()) continue;
        std::string message = "the page '" + page.fileName + "' loads '" + script + "', which ";
        message += after.exists ? "was not written into the site '" + site.string() + "'"
                                : "is not in the site '" + site.string() + "'";
        // Scripts confirmed before this one stay in written, and files already copied stay on
        // disk; only the page is held back.
        return reason.empty() ? message : message + " (" + reason + ")";
    }

    // A reader never sees a half-written page.
    std::string error;
    // A view of html's bytes without a copy, so html must stay unchanged until the write is done.
    std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(html.data()),
                                         html.size());
    if (!WriteFileAtomically(CString::FromUtf8(file.string()), bytes, &error)) return error;
    if (std::find(written.begin(), written.end(), page.fileName) == written.end())
        written.insert(written.begin() + static_cast<std::ptrdiff_t>(pageEntry), page.fileName);
    return std::nullopt;
}
