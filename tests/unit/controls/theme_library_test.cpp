/*
 * Checks a cache that holds at most one theme handle at a time. CThemeLibrary reaches the styles
 * library through a table of function pointers, which may be null; filling the table from
 * FakeThemes lets the tests count opens and closes.
 */
#include "controls/theme_library.h"

#include <gtest/gtest.h>

namespace {

// A visual-styles library that counts its calls and answers one class list.
struct FakeThemes {
    // Static, as plain function pointers carry no object; the counts outlive a test, so each test
    // that reads them calls Reset first.
    static inline int opened = 0;
    static inline int closed = 0;
    static HTHEME Open(wxWindow*, const char16_t* list) {
        ++opened;
        // The address only serves as a handle that is not null.
        return CString(list) == u"COMBOBOX" ? &opened : nullptr;
    }
    static void Close(HTHEME) { ++closed; }
    static bool Themed() { return true; }
    static ThemeEntryPoints All() { return {Open, Close, nullptr, Themed}; }
    static void Reset() { opened = closed = 0; }
};

TEST(ThemeLibrary, KeepsOneHandleForOneClassList) {
    FakeThemes::Reset();
    {
        CThemeLibrary themes(FakeThemes::All());
        EXPECT_TRUE(themes.IsAppThemed());
        HTHEME first = themes.OpenThemeData(nullptr, u"COMBOBOX");
        ASSERT_NE(nullptr, first);
        // Open would refuse the lower-case name, so this passes only if the library compares names
        // itself and finds its open handle.
        EXPECT_EQ(first, themes.OpenThemeData(nullptr, u"combobox")) << "case does not matter";
        EXPECT_EQ(1, FakeThemes::opened) << "opened once, reused by later paints";

        EXPECT_EQ(nullptr, themes.OpenThemeData(nullptr, u"BUTTON"));
        EXPECT_EQ(1, FakeThemes::closed) << "another list closes the open handle";
        EXPECT_NE(nullptr, themes.OpenThemeData(nullptr, u"COMBOBOX"));
        EXPECT_EQ(3, FakeThemes::opened) << "a refused list is not remembered";
    }
    EXPECT_EQ(2, FakeThemes::closed) << "the handle closes with the object";
}

TEST(ThemeLibrary, MissingEntryPointsAnswerNothing) {
    CThemeLibrary none{ThemeEntryPoints{}};
    EXPECT_FALSE(none.IsAppThemed());
    EXPECT_EQ(nullptr, none.OpenThemeData(nullptr, u"COMBOBOX"));
    none.CloseThemeData();

    FakeThemes::Reset();
    ThemeEntryPoints noClose = FakeThemes::All();
    // Without a close entry the handle is dropped uncounted, yet the next request must open again
    // rather than return the old one.
    noClose.CloseThemeData = nullptr;
    CThemeLibrary themes(noClose);
    EXPECT_NE(nullptr, themes.OpenThemeData(nullptr, u"COMBOBOX"));
    themes.CloseThemeData();
    EXPECT_EQ(0, FakeThemes::closed);
    EXPECT_NE(nullptr, themes.OpenThemeData(nullptr, u"COMBOBOX")) << "forgotten, opened anew";
    EXPECT_EQ(2, FakeThemes::opened);
}

}  // namespace
