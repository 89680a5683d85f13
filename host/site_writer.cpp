#include "host/site_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <span>

#include "core/extension.h"
#include "platform/file_write.h"
#include "platform/string_array.h"

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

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

// The site-relative files that the page's script elements load.
std::vector<std::string> ScriptSources(const std::string& head) {
    std::vector<std::string> sources;
    const std::string attribute = " src=\"";
    for (size_t pos = head.find(attribute); pos != std::string::npos;
         pos = head.find(attribute, pos)) {
        pos += attribute.size();
        size_t end = head.find('"', pos);
        if (end == std::string::npos) break;
        std::string source = head.substr(pos, end - pos);
        if (!source.empty() && source[0] != '/' && source.find(':') == std::string::npos)
            sources.push_back(source);
    }
    return sources;
}

// Which file stands at a path: a save puts a new file in place of the old one, so a file that
// was written has another identity afterwards.
struct FileIdentity {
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

void HandPublishFolders(CSitewrightExtension& calendar) {
    CStringArray folders;
    folders.Add(u"js|scripts");
    folders.Add(u"css|styles");
    calendar.SetPublishFolders(folders);
}

std::optional<std::string> PublishPage(const std::filesystem::path& site, const PageSpec& page,
                                       std::vector<std::string>& written) {
    std::string head, style, body;
    CStringArray fonts;
    for (const PageCalendar& item : page.calendars) {
        CSitewrightExtension& calendar = *item.calendar;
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

    std::error_code ec;
    std::filesystem::create_directories(site, ec);
    if (ec) return "cannot create the site folder '" + site.string() + "': " + ec.message();
    // A reader never sees a half-written page.
    std::string error;
    std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(html.data()),
                                         html.size());
    if (!WriteFileAtomically(CString::FromUtf8((site / page.fileName).string()), bytes, &error))
        return error;
    AddOnce(written, page.fileName);

    // The scripts' files as the site holds them before the calendars copy theirs.
    const std::filesystem::path pageFolder = std::filesystem::path(page.fileName).parent_path();
    std::vector<std::pair<std::string, FileIdentity>> scripts;
    for (const std::string& source : ScriptSources(head)) {
        std::string file = (pageFolder / source).lexically_normal().string();
        scripts.emplace_back(file, IdentityOf(site / file));
    }
    ClearLastWriteError();
    CString siteFolder = CString::FromUtf8(site.string() + "/");
    for (const PageCalendar& item : page.calendars) item.calendar->CopyFiles(siteFolder, u"");
    // CopyFiles never reports a failure; a page without its scripts would publish blank.
    const std::string reason = LastWriteError();
    for (const auto& [file, before] : scripts) {
        const FileIdentity after = IdentityOf(site / file);
        if (after.exists && after != before) {
            AddOnce(written, file);
            continue;
        }
        if (std::find(written.begin(), written.end(), file) != written.end()) continue;
        std::string message = "the page '" + page.fileName + "' loads '" + file + "', which ";
        message += after.exists ? "was not written into the site '" + site.string() + "'"
                                : "is not in the site '" + site.string() + "'";
        return reason.empty() ? message : message + " (" + reason + ")";
    }
    return std::nullopt;
}
