/*
 * Writes small files with chosen bytes, reads them with ReadTextLines and compares the lines as
 * UTF-8. The parameterised suite covers encodings, trimming and line ends, one file for each case;
 * the separate tests cover appending to a filled list, line numbers and paths that cannot be read.
 * ReadTextLines returns 1 when the file was read, even an empty one, and 0 otherwise.
 */
#include "output/text_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/text_assertions.h"

namespace {

std::vector<std::string> Utf8Lines(const CStringArray& lines) {
    std::vector<std::string> out;
    for (const CString& line : lines) out.push_back(line.ToUtf8());
    return out;
}

// Writes the low byte of each unit first, whatever the byte order of the machine: U+20AC becomes
// AC 20. It adds no byte order mark of its own; callers put one in the text or in front of the
// result.
std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (char16_t ch : text) {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    return bytes;
}

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;  // UTF-8
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
};

class ReadTextLinesCases : public testing::TestWithParam<LinesCase> {};

TEST_P(ReadTextLinesCases, YieldsTheFileLines) {
    TempFolder dir;
    CStringArray lines;
    EXPECT_EQ(1, ReadTextLines(dir.Write("events.csv", GetParam().bytes), lines));
    EXPECT_EQ(GetParam().expected, Utf8Lines(lines));
}

// Texts with a NUL inside pass their length, 4 or 12, because the constructor would otherwise stop
// at the NUL. Some literals are split before "Caf", since a hex escape takes in as many hex digits
// as follow and would swallow those letters. The names become parts of test names, so they must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Csv, ReadTextLinesCases,
    testing::Values(
        LinesCase{"TrimsAndDropsEmptyLines",
                  "Meeting;2024-03-12;10:30:00\n\n  Lunch;2024-03-12  \n",
                  {"Meeting;2024-03-12;10:30:00", "Lunch;2024-03-12"}},
        LinesCase{"CrLfLikeLf", "a;1\r\nb;2\r\n", {"a;1", "b;2"}},
        // A lone CR is removed wherever it stands, not taken for a line break.
        LinesCase{"LoneCrRemoved", "ab\rc;1\nd\r\r;2", {"abc;1", "d;2"}},
        LinesCase{"WhiteSpaceOnlyLinesDropped", " \t \r\n\t\nx\n   ", {"x"}},
        LinesCase{"NoFinalLineBreak", "only", {"only"}}, LinesCase{"EmptyFile", "", {}},
        LinesCase{"HeaderLineIsAnEvent",
                  "title;startdate;starttime\nA;2024-03-01",
                  {"title;startdate;starttime", "A;2024-03-01"}},
        LinesCase{"QuotesKept", "\"Big; Event\";2024-03-01\n", {"\"Big; Event\";2024-03-01"}},
        LinesCase{"Utf16LeWithMark",
                  Utf16Le(u"\uFEFFCaf\u00e9;2024-03-01\r\n\u20ac;x\r\n"),
                  {"Caf\u00e9;2024-03-01", "\u20ac;x"}},
        // A last odd byte of a UTF-16 file is dropped.
        LinesCase{"Utf16LeOddLength", Utf16Le(u"\uFEFFab") + "c", {"ab"}},
        LinesCase{"Utf8WithoutMark",
                  "Caf\xC3\xA9 M\xC3\xBCller;2024-03-20",
                  {"Caf\xC3\xA9 M\xC3\xBCller;2024-03-20"}},
        LinesCase{"Utf8WithMark",
                  "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9;2024-07-01\n",
                  {"\xC3\xA9t\xC3\xA9;2024-07-01"}},
        // Not valid UTF-8, so Windows-1252: 0x80 is the euro sign, 0x93/0x94 curly quotes,
        // 0x81 (undefined there) the C1 control of the same value.
        LinesCase{"Windows1252HighBytes",
                  "\x80 \x93"
                  "Caf\xE9\x94 \x9F\x81;2024-03-01",
                  {"\xE2\x82\xAC \xE2\x80\x9C"
                   "Caf\xC3\xA9\xE2\x80\x9D \xC5\xB8\xC2\x81;2024-03-01"}},
        // A big-endian mark is no mark here: the bytes are 8-bit text up to the first NUL.
        LinesCase{"Utf16BeIsEightBit", std::string("\xFE\xFF\0a", 4), {"\xC3\xBE\xC3\xBF"}},
        LinesCase{"TextEndsAtNul", std::string("a;1\nb\0;2\nc;3", 12), {"a;1", "b"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReadTextLines, AppendsToWhatTheListHolds) {
    TempFolder dir;
    CStringArray lines;
    lines.Add(u"kept");
    EXPECT_EQ(1, ReadTextLines(dir.Write("a.csv", "new\n"), lines));
    // The old element stays in front; a caller that wants just the file's lines must pass an empty
    // list.
    EXPECT_EQ((std::vector<std::string>{"kept", "new"}), Utf8Lines(lines));
}

TEST(ReadTextLines, NumbersEachLineAsTheFileDoes) {
    TempFolder dir;
    CStringArray lines;
    std::vector<int> numbers;
    // The file has six lines: "a", an empty one, one of spaces, " b\rc", an empty one and "d".
    // Dropped lines still count, so the three that are kept have the numbers 1, 4 and 6. The lone
    // CR in the fourth does not start a new number.
    const std::u16string text = u"\uFEFFa\r\n\r\n  \n b\rc\n\nd";
    // substr(1) leaves out the mark, and its bytes FF FE are put in front by hand, so the file
    // carries one mark and not two.
    EXPECT_EQ(1, ReadTextLines(dir.Write("a.csv", "\xFF\xFE" + Utf16Le(text.substr(1))), lines,
                               &numbers));
    EXPECT_EQ((std::vector<std::string>{"a", "bc", "d"}), Utf8Lines(lines));
    EXPECT_EQ((std::vector<int>{1, 4, 6}), numbers);
}

TEST(ReadTextLines, UnreadablePathsGiveZeroAndNothing) {
    TempFolder dir;
    // A pipe nobody writes to would block the read; an endless device would fill memory.
    ASSERT_EQ(0, mkfifo((dir.path() / "pipe.csv").c_str(), 0600));
    // In turn a missing file, a folder, an empty path, the pipe and an endless device. The last
    // two can be opened, so a successful open is not enough to accept a path.
    for (const CString& path : {dir.File("missing.csv"), CString::FromUtf8(dir.path().string()),
                                CString(), dir.File("pipe.csv"), CString(u"/dev/zero")}) {
        // A new list for each path, so lines left by one cannot hide behind another.
        CStringArray lines;
        EXPECT_EQ(0, ReadTextLines(path, lines)) << path.ToUtf8();
        EXPECT_TRUE(lines.IsEmpty());
    }
}

}  // namespace
