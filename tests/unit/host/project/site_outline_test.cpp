/*
 * Checks that a tree of pages and folders becomes XML text which the calendar's own reader turns
 * back into the same tree. The items are written out by hand or built with AddOutlinePage, which
 * makes the folders on a page's path, and SiteOutlineXml writes them. The result is then compared
 * line by line or loaded into CXmlDocument and walked with GetFirstChild and GetNextChild. That
 * walk has a position in the document, so one element's children are read to the end before a
 * sibling of that element is asked for.
 */
#include "host/project/site_outline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/extension.h"
#include "site/xml_document.h"
#include "tests/support/text_assertions.h"

namespace {

using Kind = OutlineItem::Kind;

TEST(SiteOutline, WritesOneElementALine) {
    // An item holds its kind, name, address and children in this order. The folder's address is
    // left out of its tag.
    std::vector<OutlineItem> items = {
        {Kind::Folder, "Blog", "", {{Kind::Page, "Post", "./p.html", {}}}},
        {Kind::Page, "Home", "./index.html", {}}};
    EXPECT_EQ((std::vector<std::string>{
                  "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
                  "<site>",
                  "  <folder name=\"Blog\">",
                  "    <page name=\"Post\" url=\"./p.html\"/>",
                  "  </folder>",
                  "  <page name=\"Home\" url=\"./index.html\"/>",
                  "</site>",
              }),
              CrLfLines(SiteOutlineXml(items)));
}

// Unescaped, the ">" and quotes would end tags and values early and reshape the tree; the
// calendar's reader decodes the references, so the names come back as the designer typed them.
TEST(SiteOutline, MarkupInNamesKeepsTheTreeTheCalendarReads) {
    std::vector<OutlineItem> items = {
        {Kind::Folder, "Q&A <new>", "", {{Kind::Page, "Say \"hi\" > bye", "./q.html?a=1&b=2", {}}}},
        {Kind::Page, "Home", "./index.html", {}}};
    CSitewrightExtension calendar;
    calendar.SetSiteStructure(SiteOutlineXml(items).c_str());

    CXmlDocument& outline = *calendar.siteStructure;
    CXmlElement* root = &outline.rootElement;
    EXPECT_U16_EQ(u"site", root->tagName);
    CXmlElement* folder = outline.GetFirstChild(root);
    ASSERT_NE(nullptr, folder);
    EXPECT_U16_EQ(u"folder", folder->tagName);
    EXPECT_U16_EQ(u"Q&A <new>", folder->GetAttribute(u"name"));
    CXmlElement* page = outline.GetFirstChild(folder);
    ASSERT_NE(nullptr, page);
    EXPECT_U16_EQ(u"Say \"hi\" > bye", page->GetAttribute(u"name"));
    EXPECT_U16_EQ(u"./q.html?a=1&b=2", page->GetAttribute(u"url"));
    // Having reached the end of the folder's children, the walk can go on with the root's next
    // child, and after the last one the current element is the root again.
    EXPECT_EQ(nullptr, outline.GetNextChild(folder));
    CXmlElement* home = outline.GetNextChild(root);
    ASSERT_NE(nullptr, home);
    EXPECT_U16_EQ(u"./index.html", home->GetAttribute(u"url"));
    EXPECT_EQ(nullptr, outline.GetNextChild(root));
    EXPECT_EQ(root, outline.currentElement);
}

TEST(SiteOutline, PlacesPagesInTheirFoldersInOrderOfFirstUse) {
    std::vector<OutlineItem> items;
    AddOutlinePage(items, "", {Kind::Page, "Home", "./index.html", {}});
    AddOutlinePage(items, "Blog/2024", {Kind::Page, "A", "./a.html", {}});
    AddOutlinePage(items, "/Shop/", {Kind::Page, "B", "./b.html", {}});
    AddOutlinePage(items, "Blog", {Kind::Page, "C", "./c.html", {}});
    AddOutlinePage(items, "Blog//2024", {Kind::Page, "D", "./d.html", {}});
    CXmlDocument document;
    document.Load(SiteOutlineXml(items).c_str());
    std::vector<std::string> lines;
    // An explicit stack of elements and their depths. The last entry is taken first, so children
    // are pushed in reverse to come out in document order.
    std::vector<std::pair<CXmlElement*, int>> pending{{&document.rootElement, 0}};
    while (!pending.empty()) {
        auto [element, depth] = pending.back();
        pending.pop_back();
        lines.push_back(std::string(depth * 2, ' ') + element->GetAttribute(u"name").ToUtf8());
        std::vector<CXmlElement*> children;
        for (CXmlElement* c = document.GetFirstChild(element); c;
             c = document.GetNextChild(element))
            children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back({*it, depth + 1});
    }
    // The root has no name and gives the first, unindented line. Blog comes after Home because A
    // was the first page to use it, and its folder 2024 stands before page C, which was added
    // later. Doubled and outer slashes are dropped: Blog//2024 is the folder that Blog/2024 made.
    EXPECT_EQ((std::vector<std::string>{"", "  Home", "  Blog", "    2024", "      A", "      D",
                                        "    C", "  Shop", "    B"}),
              lines);
}

TEST(SiteOutline, PageAddressesAreRelativeToTheSite) {
    EXPECT_EQ("./index.html", OutlineUrl("index.html"));
    EXPECT_EQ("./blog/post.html", OutlineUrl("blog/post.html"));
    for (const char* kept : {"./index.html", "../up.html", "/abs.html", "https://example.org/", ""})
        EXPECT_EQ(kept, OutlineUrl(kept));
}

// The outline of a page 100,000 folders deep is built, written, read and freed without
// recursion, and its text grows with the depth, not with its square.
TEST(SiteOutline, AnyDepthOfFoldersIsWrittenInLinearSpace) {
    constexpr size_t kDepth = 100'000;
    std::string folders;
    for (size_t i = 0; i < kDepth; ++i) folders += i ? "/f" : "f";
    auto items = std::make_unique<std::vector<OutlineItem>>();
    AddOutlinePage(*items, folders, {Kind::Page, "Deep", "./deep.html", {}});
    const std::u16string xml = SiteOutlineXml(*items);
    // Releases 100,000 nested vectors, which could exhaust the stack if each level were freed by a
    // call inside the last.
    items.reset();
    // With two more spaces at each level and no limit, the indentation alone would be about 2 x
    // 100,000 squared, or 20 billion units; the bound here is 12 million.
    EXPECT_LT(xml.size(), 120 * kDepth);  // two lines of some 60 units a level

    const std::vector<std::string> lines = CrLfLines(xml);
    // The declaration, the site's two tags and the page make the 4. The folder at level n opens on
    // line n + 1, counted from 0, and the indentation stops growing at level kOutlineIndentLevels.
    ASSERT_EQ(2 * kDepth + 4, lines.size());
    EXPECT_EQ("  <folder name=\"f\">", lines[2]);
    const std::string deepest(2 * kOutlineIndentLevels, ' ');
    EXPECT_EQ(deepest + "<folder name=\"f\">", lines[kOutlineIndentLevels + 1]);
    EXPECT_EQ(deepest + "<folder name=\"f\">", lines[kDepth + 1]);
    EXPECT_EQ(deepest + "<page name=\"Deep\" url=\"./deep.html\"/>", lines[kDepth + 2]);
    EXPECT_EQ("  </folder>", lines[2 * kDepth + 2]);

    CXmlDocument document;
    document.Load(xml.c_str());
    size_t depth = 0;
    CXmlElement* element = &document.rootElement;
    while (CXmlElement* child = document.GetFirstChild(element)) {
        element = child;
        ++depth;
    }
    EXPECT_EQ(kDepth + 1, depth);
    EXPECT_U16_EQ(u"Deep", element->GetAttribute(u"name"));
}

}  // namespace
