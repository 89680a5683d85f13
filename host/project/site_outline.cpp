/*
 * Builds a tree of pages and folders from "/"-separated folder paths and turns it into XML. Adding
 * a page or a folder goes through one lookup that walks the path a name at a time and creates what
 * it misses, so equal paths meet in the same folder. The writer and the destructor keep their own
 * lists of what is still open or still to be freed, so a deep tree costs heap memory and not call
 * stack.
 */
#include "host/project/site_outline.h"

#include <algorithm>
#include <iterator>

#include "platform/cstring.h"

namespace {

std::u16string Attribute(const char16_t* name, const std::string& value) {
    std::u16string text = u" ";
    text += name;
    text += u"=\"";
    for (char16_t ch : Utf8ToUtf16(value)) {
        switch (ch) {
            case u'&':
                text += u"&amp;";
                break;
            case u'<':
                text += u"&lt;";
                break;
            case u'>':
                text += u"&gt;";
                break;
            case u'"':
                text += u"&quot;";
                break;
            default:
                text += ch;
        }
    }
    return text + u"\"";
}

// Top items come with depth 1 and get two spaces; from depth 20 on every line gets 40.
std::u16string Indent(size_t depth) {
    return std::u16string(std::min(depth, kOutlineIndentLevels) * 2, u' ');
}

OutlineItem Page(std::string name, std::string url) {
    return {OutlineItem::Kind::Page, std::move(name), std::move(url), {}};
}

}  // namespace

OutlineItem::~OutlineItem() {
    // Each folder hands its children to this list before it goes, so no destructor recurses.
    std::vector<OutlineItem> pending = std::move(children);
    // A child moved into pending takes its own children with it, so what item destroys at the end
    // of each turn has nothing below it.
    while (!pending.empty()) {
        OutlineItem item = std::move(pending.back());
        pending.pop_back();
        for (OutlineItem& child : item.children) pending.push_back(std::move(child));
        item.children.clear();
    }
}

std::u16string SiteOutlineXml(const std::vector<OutlineItem>& items) {
    std::u16string xml = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<site>\r\n";
    // The folders open above the item written next, each with the index of its next item.
    std::vector<std::pair<const std::vector<OutlineItem>*, size_t>> open{{&items, 0}};
    while (!open.empty()) {
        // Both names refer into open and are dead once it is popped or grown; next is therefore
        // advanced before a folder is pushed.
        auto& [level, next] = open.back();
        const size_t depth = open.size();
        if (next == level->size()) {
            open.pop_back();
            // With the finished level popped, the size is again the depth at which the folder's
            // start tag was written.
            if (!open.empty()) xml += Indent(open.size()) + u"</folder>\r\n";
            continue;
        }
        const OutlineItem& item = (*level)[next++];
        if (item.kind == OutlineItem::Kind::Page) {
            xml += Indent(depth) + u"<page" + Attribute(u"name", item.name) +
                   Attribute(u"url", item.url) + u"/>\r\n";
        } else {
            xml += Indent(depth) + u"<folder" + Attribute(u"name", item.name) + u">\r\n";
            open.emplace_back(&item.children, 0);
        }
    }
    return xml + u"</site>\r\n";
}

namespace {

std::vector<OutlineItem>& FolderItems(std::vector<OutlineItem>& items,
                                      const std::string& folderPath) {
    std::vector<OutlineItem>* level = &items;
    size_t start = 0;
    // An empty path makes one turn with an empty name and ends at the top. Empty names are
    // skipped, so "a//b/" is the same folder as "a/b".
    while (start <= folderPath.size()) {
        size_t end = folderPath.find('/', start);
        if (end == std::string::npos) end = folderPath.size();
        std::string name = folderPath.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        auto folder = std::find_if(level->begin(), level->end(), [&](const OutlineItem& item) {
            return item.kind == OutlineItem::Kind::Folder && item.name == name;
        });
        if (folder == level->end()) {
            level->push_back({OutlineItem::Kind::Folder, name, "", {}});
            // push_back may move the level's items, so the iterator is taken anew.
            folder = std::prev(level->end());
        }
        level = &folder->children;
    }
    return *level;
}

}  // namespace

void AddOutlinePage(std::vector<OutlineItem>& items, const std::string& folderPath,
                    OutlineItem page) {
    FolderItems(items, folderPath).push_back(std::move(page));
}

void AddOutlineFolder(std::vector<OutlineItem>& items, const std::string& folderPath) {
    FolderItems(items, folderPath);
}

std::string OutlineUrl(const std::string& sitePath) {
    // An empty path stays empty, since "./" would make it a link to a folder.
    if (sitePath.empty() || sitePath.rfind("./", 0) == 0 || sitePath.rfind("../", 0) == 0 ||
        sitePath[0] == '/' || sitePath.find("://") != std::string::npos)
        return sitePath;
    return "./" + sitePath;
}

std::vector<OutlineItem> SamplePages() {
    OutlineItem blog{OutlineItem::Kind::Folder, "Blog", "", {}};
    blog.children = {Page("First post", "./blog/first-post.html"),
                     Page("Second post", "./blog/second-post.html")};
    return {Page("Home", "./index.html"), blog, Page("Contact", "./contact.html")};
}
