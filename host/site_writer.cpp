#include "host/site_writer.h"

#include <cstdio>
#include <fstream>

#include "core/extension.h"
#include "platform/string_array.h"

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

}  // namespace

void HandPublishFolders(CSitewrightExtension& calendar) {
    CStringArray folders;
    folders.Add(u"js|scripts");
    folders.Add(u"css|styles");
    calendar.SetPublishFolders(folders);
}

std::optional<std::string> PublishPage(const std::filesystem::path& site, const PageSpec& page) {
    std::string head, style, body;
    CStringArray fonts;
    for (const PageCalendar& item : page.calendars) {
        CSitewrightExtension& calendar = *item.calendar;
        head += ReplaceAll(calendar.GetHeaderHtml().ToUtf8(), "$ID$", item.elementId);
        style += ReplaceAll(calendar.GetCSS().ToUtf8(), "$ID$", item.elementId);
        body += ReplaceAll(calendar.GetHtml(u"").ToUtf8(), "$ID$", item.elementId) + "\r\n";
        calendar.IncludeFonts(fonts);
    }
    std::string html = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" +
                       page.title + "</title>\r\n<link rel=\"icon\" href=\"data:,\">\r\n" + head +
                       "<style>\r\n" + style + "</style>\r\n</head>\r\n<body>\r\n" + body +
                       "</body>\r\n</html>\r\n";

    std::error_code ec;
    std::filesystem::create_directories(site, ec);
    std::filesystem::path file = site / page.fileName;
    std::ofstream out(file, std::ios::binary);
    out << html;
    out.close();
    if (ec || !out) return "cannot write '" + file.string() + "'";

    CString siteFolder = CString::FromUtf8(site.string() + "/");
    for (const PageCalendar& item : page.calendars) item.calendar->CopyFiles(siteFolder, u"");
    return std::nullopt;
}
