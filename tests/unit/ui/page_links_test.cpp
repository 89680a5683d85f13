/*
 * Covers the helpers behind choosing a page to link to: the name taken from a link, the search for
 * a named element in the site outline, and the icon size for the screen. The outlines are loaded
 * from XML text, and the searches hand back pointers to elements of the loaded document.
 */
#include "ui/page_links.h"

#include <gtest/gtest.h>

#include <string>

#include "site/xml_document.h"
#include "ui/select_page_dialog.h"

namespace {

// The folder part is cut before the extension is looked for, so the dot of ./notes does not count.
// Only the last dot ends the name: archive.tar.gz gives archive.tar, and .hidden gives nothing.
TEST(PageNameOfLink, IsTheLastPartWithoutItsExtension) {
    const struct {
        const char16_t* url;
        const char16_t* name;
    } cases[] = {
        {u"./index.html", u"index"},          {u"./blog/First-Post.html", u"First-Post"},
        {u"./archive.tar.gz", u"archive.tar"}, {u"./notes", u"notes"},
        {u"./blog/", u""},                     {u"./.hidden", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.name), PageNameOfLink(c.url)) << CString(c.url).ToUtf8();
}

// Names match without regard to case. Both Post and post fit POST, and the one inside the Blog
// folder wins because it comes first in the text.
TEST(FindPageByName, FindsTheFirstElementOfTheNameInDocumentOrder) {
    CXmlDocument outline;
    outline.Load(
        u"<site><folder name=\"Blog\"><page name=\"Post\" url=\"./a.html\"/></folder>"
        u"<page name=\"post\" url=\"./b.html\"/><item name=\"Deep\"><x "
        u"name=\"Inner\"/></item></site>");
    const struct {
        const char16_t* name;
        const char16_t* url;  // of the element found; null: none, empty: an element without url
    } cases[] = {
        {u"POST", u"./a.html"},  // the parent's child before the next sibling
        {u"blog", u""},          // folders take part
        {u"Inner", u""},         // so do elements of any name
        {u"Missing", nullptr},
        {u"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.name).ToUtf8());
        CXmlElement* found = FindPageByName(outline, c.name);
        // A null url marks a name that must not be found. The empty name is one of these, although
        // the site element has no name at all.
        if (!c.url) {
            EXPECT_EQ(nullptr, found);
            continue;
        }
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(CString(c.url), found->GetAttribute(u"url"));
    }
    CXmlElement* blog = FindPageByName(outline, u"Blog");
    ASSERT_NE(nullptr, blog);
    // The third argument limits the search to what lies below that element: Post is inside Blog,
    // while Inner is under Deep.
    EXPECT_NE(nullptr, FindPageByName(outline, u"post", blog));
    EXPECT_EQ(nullptr, FindPageByName(outline, u"Inner", blog))
        << "below a parent only its descendants are searched";
    CXmlDocument empty;
    EXPECT_EQ(nullptr, FindPageByName(empty, u"Home"));
}

// The folders are never closed, so each one nests in the one before and the page lies below 100000
// of them. A search that called itself once per level could run out of stack here.
TEST(FindPageByName, WalksAnOutlineOfAnyDepth) {
    constexpr int kDepth = 100000;
    std::u16string text = u"<site>";
    for (int i = 0; i < kDepth; ++i) text += u"<folder name=\"f\">";
    text += u"<page name=\"Bottom\" url=\"./bottom.html\"/>";
    CXmlDocument outline;
    outline.Load(text.c_str());
    CXmlElement* found = FindPageByName(outline, u"Bottom");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(CString(u"./bottom.html"), found->GetAttribute(u"url"));
}

// 96 gives the 16 pixel icon, and the other values below 192 give 24, even the smaller 72. From
// 192 the side is 32: 191 still gets 24.
TEST(PickerIconSize, FollowsTheScreensPixelsPerInch) {
    const struct {
        int dpi, side;
    } cases[] = {{96, 16}, {72, 24}, {120, 24}, {144, 24}, {191, 24}, {192, 32}, {288, 32}};
    for (const auto& c : cases) EXPECT_EQ(c.side, PickerIconSize(c.dpi)) << c.dpi;
}

}  // namespace
