// The page is written as it is made: fragments converted and their "$ID$" replaced a piece at a
// time must give the bytes of the whole fragment converted and replaced at once.
#include "host/publish/page_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

TEST(PageText, PiecesGiveTheWholeTextConvertedAndReplaced) {
    // Pairs, lone halves and tokens around every end of the pieces converted at a time.
    std::u16string fragment;
    for (int i = 0; fragment.size() < 50000; ++i) {
        fragment += std::u16string(static_cast<size_t>(i % 37), u'a');
        fragment += i % 3 ? u"\U0001F389" : i % 5 ? u"$ID$" : u"\xD83D$I$ID$$ID$D$";
        if (i % 11 == 0) fragment += u"\u00E9\xDC00";
    }
    // A long run without a token: pairs at odd and at even places, so one stands across the
    // end of every piece.
    for (const char16_t* start : {u"a", u"b"}) {
        fragment += start;
        for (int i = 0; i < 20000; ++i) fragment += u"\U0001F389";
    }
    TempFolder folder;
    const auto file = folder.path() / "page.html";
    AtomicFile out(CString::FromUtf8(file.string()));
    {
        PageText text(out);
        text << "<head>";
        text.Fragment(fragment, "cal$ID$1");
        text << "</head>";
    }
    std::string error;
    ASSERT_TRUE(out.Commit(&error)) << error;
    EXPECT_EQ("<head>" + Replaced(ToUtf8(fragment), "$ID$", "cal$ID$1") + "</head>",
              ReadFileBytes(file));
}

}  // namespace
