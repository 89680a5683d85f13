// The site outline the host hands every calendar: its pages and folders as XML.
#pragma once

#include <string>
#include <vector>

class CSitewrightExtension;

struct OutlineItem {
    enum class Kind { Page, Folder };
    Kind kind = Kind::Page;
    std::string name;                   // UTF-8, shown to the user
    std::string url;                    // a page's address as the site's links use it
    std::vector<OutlineItem> children;  // a folder's pages and folders
};

// <site> with a <folder name=".."> per folder and a <page name=".." url=".."/> per page,
// one element a line, CR LF. & < > and " in values are written as references.
std::u16string SiteOutlineXml(const std::vector<OutlineItem>& items);

// Adds a page at the end of the folder at folderPath ("/"-separated, empty for the top),
// creating the folders that do not exist yet after the items already there.
void AddOutlinePage(std::vector<OutlineItem>& items, const std::string& folderPath,
                    OutlineItem page);

// The address links use for a page published at sitePath (relative to the site folder):
// "./" before a plain relative path; a path that already starts with "./", "../" or "/",
// or a URL with a scheme, as it is.
std::string OutlineUrl(const std::string& sitePath);

// The pages shown when no project is given.
std::vector<OutlineItem> SamplePages();

// Passes the outline of items to the calendar (SetSiteStructure).
void HandSiteStructure(CSitewrightExtension& calendar, const std::vector<OutlineItem>& items);
