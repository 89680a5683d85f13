/*
 * Works out what each page is published as and gives the calendars their view of the site.
 * PublishedFileName rests on ReadsEventsOnServer, and ProjectOutline uses it for every page, so
 * one calendar's data source can alter the outline that calendars on other pages receive. After
 * such a change, or a change of pages or folders, HandProjectOutline has to run again for the
 * calendars to see it.
 */
#include "host/project/project_outline.h"

#include <cctype>
#include <filesystem>

#include "host/library/library.h"
#include "host/project/project.h"

bool ReadsEventsOnServer(const ExtensionLibrary& library, CSitewrightExtension& calendar) {
    const DataSourceRow* source =
        FindDataSource(*FindSetting(library.settings, "dataSource")->Number(calendar));
    if (!source) return false;
    if (source->events == EventsPart::Feed) {
        // Only a feed on another server is fetched by the page's PHP.
        std::string address = FindSetting(library.settings, "onlineFilePath")->Text(calendar)->ToUtf8();
        // A blank address is erased whole, since the search then returns npos, and so counts as
        // not on another server.
        address.erase(0, address.find_first_not_of(" \t"));
        for (char& c : address) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return address.starts_with("http://") || address.starts_with("https://");
    }
    return ReadsOnServer(*source);
}

std::string PublishedFileName(const ExtensionLibrary& library, const ProjectPage& page) {
    // One calendar that reads on the server is enough to turn the whole page from
    // "club/about.html" into "club/about.php".
    for (const ProjectCalendar& item : page.calendars) {
        if (ReadsEventsOnServer(library, item.calendar.object()))
            return std::filesystem::path(page.url).replace_extension(".php").string();
    }
    return page.url;
}

void HandSiteStructure(CalendarObject& calendar, const std::vector<OutlineItem>& items) {
    calendar->SetSiteStructure(SiteOutlineXml(items).c_str());
}

std::vector<OutlineItem> ProjectOutline(const Project& project, const std::string& fromFile) {
    const std::filesystem::path fromFolder = std::filesystem::path(fromFile).parent_path();
    std::vector<OutlineItem> items;
    for (const ProjectPage& page : project.pages) {
        std::string file = PublishedFileName(project.library(), page);
        // Seen from "club/index.html", "club/about.html" becomes "about.html" and "index.html"
        // becomes "../index.html". From a page at the top the names already fit.
        if (!fromFolder.empty())
            file = std::filesystem::path(file).lexically_relative(fromFolder).generic_string();
        AddOutlinePage(items, page.folder,
                       {OutlineItem::Kind::Page, page.name, OutlineUrl(file), {}});
    }
    // Folders that hold no page yet are offered too, after the rest of their parents.
    for (const ProjectFolder& folder : project.folders) AddOutlineFolder(items, folder.path);
    return items;
}

void HandProjectFolder(Project& project, const std::filesystem::path& projectFile) {
    std::error_code error;
    // A relative project path is completed from the current directory; if that fails, the
    // calendars keep the root folder they had.
    const std::filesystem::path file = std::filesystem::absolute(projectFile, error);
    if (error) return;
    const CString folder = CString::FromUtf8(file.parent_path().lexically_normal().string());
    for (ProjectCalendar* item : project.Calendars()) item->calendar->SetRootFolder(folder.c_str());
}

void HandProjectOutline(Project& project) {
    for (ProjectPage& page : project.pages) {
        if (page.calendars.empty()) continue;
        // Built anew for each page because its addresses are relative to that page's folder;
        // calendars on one page can share it.
        std::vector<OutlineItem> outline =
            ProjectOutline(project, PublishedFileName(project.library(), page));
        for (ProjectCalendar& item : page.calendars) HandSiteStructure(item.calendar, outline);
    }
}
