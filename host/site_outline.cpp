/*
 * Builds the site outline as a tree of items and turns it into the XML text a calendar takes. The
 * tree grows page by page through AddOutlinePage or comes ready made from SamplePages.
 * HandSiteStructure passes it to SiteOutlineXml, where AppendItems walks it depth first and
 * Attribute escapes the values. Text stays UTF-8 in the tree and becomes UTF-16 only as an
 * attribute is written.
 */
#include "host/site_outline.h"

#include <algorithm>
#include <iterator>

#include "core/extension.h"
#include "platform/cstring.h"

namespace {

// Starts with a space so that calls can be chained straight after the element name. Escaping works
// on UTF-16 units; the halves of a surrogate pair match no case and pass through unchanged.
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

// Folders nest only as deep as a user makes them, so recursion is fine here.
void AppendItems(std::u16string& xml, const std::vector<OutlineItem>& items, int depth) {
    // Two spaces a level: the top items start at depth 1, so they stand two spaces inside the root
    // element.
    std::u16string indent(static_cast<size_t>(depth) * 2, u' ');
    for (const OutlineItem& item : items) {
        if (item.kind == OutlineItem::Kind::Page) {
            xml += indent + u"<page" + Attribute(u"name", item.name) + Attribute(u"url", item.url) +
                   u"/>\r\n";
            continue;
        }
        xml += indent + u"<folder" + Attribute(u"name", item.name) + u">\r\n";
        AppendItems(xml, item.children, depth + 1);
        xml += indent + u"</folder>\r\n";
    }
}

OutlineItem Page(std::string name, std::string url) {
    return {OutlineItem::Kind::Page, std::move(name), std::move(url), {}};
}

}  // namespace

std::u16string SiteOutlineXml(const std::vector<OutlineItem>& items) {
    std::u16string xml = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<site>\r\n";
    AppendItems(xml, items, 1);
    return xml + u"</site>\r\n";
}

void AddOutlinePage(std::vector<OutlineItem>& items, const std::string& folderPath,
                    OutlineItem page) {
    // Points at the list being searched. Adding to that list can move its elements but not the
    // list itself, so the pointer holds until it steps down into a child.
    std::vector<OutlineItem>* level = &items;
    size_t start = 0;
    // The bound includes size() so that an empty path takes one harmless turn. After the last part
    // start becomes size() + 1, which ends the loop. "a//b/" gives a and b, as empty parts are
    // skipped.
    while (start <= folderPath.size()) {
        size_t end = folderPath.find('/', start);
        if (end == std::string::npos) end = folderPath.size();
        std::string name = folderPath.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        // Only a folder matches; a page of the same name at this level does not stop a new folder
        // from being made.
        auto folder = std::find_if(level->begin(), level->end(), [&](const OutlineItem& item) {
            return item.kind == OutlineItem::Kind::Folder && item.name == name;
        });
        if (folder == level->end()) {
            level->push_back({OutlineItem::Kind::Folder, name, "", {}});
            // push_back may have reallocated the list, so the old iterator cannot be used any
            // more.
            folder = std::prev(level->end());
        }
        level = &folder->children;
    }
    level->push_back(std::move(page));
}

std::string OutlineUrl(const std::string& sitePath) {
    // The empty test comes first because sitePath[0] is read later. rfind from position 0 tests
    // the start only. "blog/a.html" becomes "./blog/a.html", while "../a.html" stays.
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

void HandSiteStructure(CSitewrightExtension& calendar, const std::vector<OutlineItem>& items) {
    // The text is a temporary that lives until this call returns, so the calendar has to read it
    // during the call.
    calendar.SetSiteStructure(SiteOutlineXml(items).c_str());
}
