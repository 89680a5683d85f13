// The site outline the host hands every calendar: its pages and folders as XML.
#pragma once

#include <string>
#include <vector>

struct OutlineItem {
    enum class Kind { Page, Folder };

    OutlineItem() = default;
    OutlineItem(Kind itemKind, std::string itemName, std::string itemUrl,
                std::vector<OutlineItem> itemChildren = {})
        : kind(itemKind),
          name(std::move(itemName)),
          url(std::move(itemUrl)),
          children(std::move(itemChildren)) {}
    // Frees the folders below without recursion, so an outline of any depth can go.
    ~OutlineItem();
    OutlineItem(OutlineItem&&) noexcept = default;
    OutlineItem& operator=(OutlineItem&&) noexcept = default;
    // Copying recurses; only small outlines (lists written out in code) are copied.
    OutlineItem(const OutlineItem&) = default;
    OutlineItem& operator=(const OutlineItem&) = default;

    Kind kind = Kind::Page;
    std::string name;                   // UTF-8, shown to the user
    std::string url;                    // a page's address as the site's links use it
    std::vector<OutlineItem> children;  // a folder's pages and folders
};

// Outline texts indent two spaces a level down to this depth; deeper lines stay at that
// indentation, so a text grows with the number of folders, not with their depth squared.
inline constexpr size_t kOutlineIndentLevels = 20;

// <site> with a <folder name=".."> per folder and a <page name=".." url=".."/> per page,
// one element a line, CR LF, indented (kOutlineIndentLevels). & < > and " in values are
// written as references. Any depth: the tree is walked without recursion.
std::u16string SiteOutlineXml(const std::vector<OutlineItem>& items);

// Adds a page at the end of the folder at folderPath ("/"-separated, empty for the top),
// creating the folders that do not exist yet after the items already there.
void AddOutlinePage(std::vector<OutlineItem>& items, const std::string& folderPath,
                    OutlineItem page);

// Makes sure the folder at folderPath and those above it exist, adding the missing ones at the
// end of their parents.
void AddOutlineFolder(std::vector<OutlineItem>& items, const std::string& folderPath);

// The address links use for a page published at sitePath (relative to the site folder):
// "./" before a plain relative path; a path that already starts with "./", "../" or "/",
// or a URL with a scheme, as it is.
std::string OutlineUrl(const std::string& sitePath);

// The pages shown when no project is given.
std::vector<OutlineItem> SamplePages();
