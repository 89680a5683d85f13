/*
 * Pins down the byte format that CArchive writes and the forms it can read. The first tests work
 * in memory, through Stored and Loaded, and compare hex text for integers, strings and counts. The
 * ArchiveFile tests send the same operations through FileStream and a temporary file, where
 * buffering and the number of bytes left matter. Truncated input, use in the wrong direction and
 * failed writes must raise an archive exception with the matching cause.
 */
#include "platform/archive.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "tests/support/archive_bytes.h"
#include "tests/support/required_tool.h"
#include "tests/support/text_assertions.h"

namespace {

// Texts of up to two units are all x; longer ones have U+20AC as their second unit, whose bytes AC
// 20 differ.
CString Units(size_t count) {
    std::u16string text(count, u'x');
    // Units whose high byte is set show the byte order.
    if (count > 2) text[1] = u'\u20AC';
    return CString(std::move(text));
}

CString LoadText(const Bytes& bytes, uint64_t* left = nullptr) {
    // Starts with a marker text, so a load that leaves its target alone can be told from one that
    // reads an empty string.
    CString text(u"unchanged");
    uint64_t rest = Loaded(bytes, [&](CArchive& ar) { ar >> text; });
    if (left) *left = rest;
    return text;
}

TEST(ArchiveIntegers, AreFourBytesLittleEndian) {
    EXPECT_EQ("64 00 00 00", Hex(Stored([](CArchive& ar) { ar << 100; })));
    EXPECT_EQ("FF FF FF FF", Hex(Stored([](CArchive& ar) { ar << -1; })));
    EXPECT_EQ("00 00 00 80", Hex(Stored([](CArchive& ar) { ar << INT_MIN; })));
    // The lowest byte goes first, so 0xD88837 is written as 37 88 D8 00.
    EXPECT_EQ("37 88 D8 00", Hex(Stored([](CArchive& ar) { ar << 0xD88837u; })));

    int32_t signedValue = 0;
    uint32_t colour = 0;
    // Two values from one archive, which shows that each extraction takes exactly four bytes. FE
    // FF FF FF is -2 when read as signed.
    Loaded(FromHex("FE FF FF FF 00 00 00 FF"), [&](CArchive& ar) { ar >> signedValue >> colour; });
    EXPECT_EQ(-2, signedValue);
    EXPECT_EQ(0xFF000000u, colour);
}

struct TextForm {
    const char* name;
    size_t units;
    const char* prefix;  // tag and length, before the units
};

class ArchiveTextForms : public testing::TestWithParam<TextForm> {};

TEST_P(ArchiveTextForms, WriteTheUtf16FormAndReadItBack) {
    const TextForm& form = GetParam();
    CString text = Units(form.units);
    Bytes bytes = Stored([&](CArchive& ar) { ar << text; });
    Bytes prefix = FromHex(form.prefix);
    // Stops the test on a wrong size, because the slices below would otherwise reach past the end.
    ASSERT_EQ(prefix.size() + 2 * form.units, bytes.size());
    EXPECT_EQ(form.prefix, Hex(Bytes(bytes.begin(), bytes.begin() + prefix.size())));
    if (form.units > 2) {
        // The second unit begins two bytes after the prefix.
        EXPECT_EQ("AC 20",
                  Hex(Bytes(bytes.begin() + prefix.size() + 2, bytes.begin() + prefix.size() + 4)));
    }
    // Starts at 1, so the zero checked below must come from the load.
    uint64_t left = 1;
    EXPECT_TRUE(LoadText(bytes, &left) == text);
    EXPECT_EQ(0u, left);
}

// Each length lies at an edge of a form. 254 still fits the single length byte, while 255 is FF,
// the escape to a 16-bit length. 0xFFFD is the last length that the 16-bit form can hold.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ArchiveTextForms,
    testing::Values(TextForm{"Empty", 0, "FF FE FF 00"}, TextForm{"One", 1, "FF FE FF 01"},
                    TextForm{"LongestByteLength", 254, "FF FE FF FE"},
                    TextForm{"ShortestWordLength", 255, "FF FE FF FF FF 00"},
                    TextForm{"LongestWordLength", 0xFFFD, "FF FE FF FF FD FF"},
                    // 0xFFFE is the tag itself, so it already needs the 32-bit form.
                    TextForm{"WordTagValue", 0xFFFE, "FF FE FF FF FF FF FE FF 00 00"},
                    TextForm{"WordEscape", 0xFFFF, "FF FE FF FF FF FF FF FF 00 00"},
                    TextForm{"Longer", 0x10000, "FF FE FF FF FF FF 00 00 01 00"}),
    [](const testing::TestParamInfo<TextForm>& p) { return std::string(p.param.name); });

TEST(ArchiveText, SemicolonIsExactlyTheseBytes) {
    EXPECT_EQ("FF FE FF 01 3B 00", Hex(Stored([](CArchive& ar) { ar << CString(u";"); })));
}

TEST(ArchiveText, ReadsEveryFormTheHostLibraryWrites) {
    // The writer picks one form for each length, but the reader must also take longer length
    // fields than needed, such as a 64-bit length for one character. Single-byte text is read as
    // UTF-8 when it is valid and as Windows-1252 otherwise: C3 A9 gives one é, while 80 E9 9F 41
    // cannot be UTF-8 and gives four characters.
    struct Case {
        const char* name;
        const char* bytes;
        std::u16string expected;
    } cases[] = {
        {"single-byte", "03 61 62 63", u"abc"},
        {"single-byte, Windows-1252 bytes", "04 80 E9 9F 41", u"\u20AC\u00E9\u0178A"},
        {"single-byte, valid UTF-8", "02 C3 A9", u"\u00E9"},
        {"single-byte, UTF-8 with its mark", "05 EF BB BF 68 69", u"hi"},
        {"single-byte, word length", "FF 03 00 61 62 63", u"abc"},
        {"single-byte, 32-bit length", "FF FF FF 03 00 00 00 61 62 63", u"abc"},
        {"single-byte, 64-bit length", "FF FF FF FF FF FF FF 01 00 00 00 00 00 00 00 41", u"A"},
        {"UTF-16, word length for a short text", "FF FE FF FF 01 00 3B 00", u";"},
        {"UTF-16, 32-bit length", "FF FE FF FF FF FF 01 00 00 00 3B 00", u";"},
        {"UTF-16, 64-bit length", "FF FE FF FF FF FF FF FF FF FF 01 00 00 00 00 00 00 00 3B 00",
         u";"},
        {"UTF-16, surrogate pair", "FF FE FF 02 3D D8 00 DE", u"\U0001F600"},
    };
    for (const Case& c : cases) {
        uint64_t left = 1;
        EXPECT_U16_EQ(c.expected, LoadText(FromHex(c.bytes), &left)) << c.name;
        // Nothing may be left over, since the next value in an archive starts right where the text
        // ends.
        EXPECT_EQ(0u, left) << c.name;
    }
}

TEST(ArchiveText, EndsEarlyWithEndOfFileAndKeepsTheTarget) {
    // The cuts fall in the tag, in the length and in the units. The last three promise far more
    // than the two or four bytes that follow, and must end in endOfFile rather than in a failed
    // allocation.
    struct Case {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"nothing", ""},
        {"cut inside the tag", "FF FE"},
        {"cut after the tag", "FF FE FF"},
        {"cut inside a word length", "FF FE FF FF 01"},
        {"one unit of two", "FF FE FF 02 3B 00"},
        {"half a unit", "FF FE FF 01 3B"},
        {"single-byte, short", "05 61 62"},
        {"0x7FFFFFFF units, a few bytes left", "FF FE FF FF FF FF FF FF FF 7F 41 00 42 00"},
        {"single-byte 0x7FFFFFFF", "FF FF FF FF FF FF 7F 41 42"},
        {"64-bit length past any memory",
         "FF FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 7F 41 00"},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so a target changed by one cannot affect the next.
        CString text(u"unchanged");
        EXPECT_ARCHIVE_THROWS(Loaded(FromHex(c.bytes), [&](CArchive& ar) { ar >> text; }),
                              endOfFile);
        EXPECT_U16_EQ(u"unchanged", text) << c.name;
    }
}

TEST(ArchiveCounts, SwitchFormsAtTheirBoundaries) {
    // A count has no tag in front, so 0xFFFE still fits in 16 bits, unlike a text length of that
    // value. 0xFFFF is the escape to 32 bits and 0xFFFFFFFF the one to 64 bits, so those two
    // values already need the next longer form: 0xFFFF is written as FF FF and then FF FF 00 00.
    struct Case {
        uint64_t count;
        const char* bytes;
    } cases[] = {
        {0, "00 00"},
        {0xFFFE, "FE FF"},
        {0xFFFF, "FF FF FF FF 00 00"},
        {0xFFFFFFFE, "FF FF FE FF FF FF"},
        {0xFFFFFFFF, "FF FF FF FF FF FF FF FF FF FF 00 00 00 00"},
        {0x100000000, "FF FF FF FF FF FF 00 00 00 00 01 00 00 00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bytes, Hex(Stored([&](CArchive& ar) { ar.WriteCount(c.count); }))) << c.count;
        uint64_t read = 0;
        Loaded(FromHex(c.bytes), [&](CArchive& ar) { read = ar.ReadCount(); });
        EXPECT_EQ(c.count, read);
    }
}

TEST(ArchiveDirection, IsFixedAtConstruction) {
    Bytes bytes = {1, 2, 3, 4};
    MemorySource source(bytes);
    CArchive loading(source, CArchive::load);
    EXPECT_TRUE(loading.IsLoading());
    EXPECT_FALSE(loading.IsStoring());
    // The wrong direction is refused at the call, with readOnly for storing into a loading archive
    // and writeOnly for the reverse.
    EXPECT_ARCHIVE_THROWS(loading << 1, readOnly);

    Bytes sink;
    MemorySink target(sink);
    CArchive storing(target, CArchive::store);
    EXPECT_TRUE(storing.IsStoring());
    int32_t value;
    EXPECT_ARCHIVE_THROWS(storing >> value, writeOnly);
}

// A real file, so that the buffer and the remaining size are exercised.
class ArchiveFile : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkstemp replaces the X characters with the name it chose.
        char name[] = "/tmp/archive_test_XXXXXX";
        fd_ = mkstemp(name);
        ASSERT_GE(fd_, 0);
        path_ = name;
    }
    void TearDown() override {
        close(fd_);
        unlink(path_.c_str());
    }
    // Writing and reading share one descriptor and so one file position; without this, loading
    // would begin at the end of what was written. A failed ASSERT here leaves just this helper,
    // and the test goes on.
    void Rewind(off_t offset = 0) { ASSERT_EQ(offset, lseek(fd_, offset, SEEK_SET)); }

    int fd_ = -1;
    std::string path_;
};

TEST_F(ArchiveFile, RoundTripsAcrossBufferBoundaries) {
    CString big = Units(100000);  // 200,000 bytes: several buffers
    {
        // The inner block destroys the writing archive and its stream before the file position is
        // moved.
        FileStream stream(fd_);
        CArchive ar(stream, CArchive::store);
        ar << 7 << big << CString(u"tail") << 0xFFFFFFFFu;
        // Writes out what is still buffered; the size checked below needs all of it in the file.
        ar.Flush();
    }
    Rewind();
    FileStream stream(fd_);
    CArchive ar(stream, CArchive::load);
    // In order: the integer 7; a ten-byte prefix for the long text, which is past 0xFFFD units and
    // takes the 32-bit form; its units; a four-byte prefix and eight bytes for "tail"; and the
    // last integer.
    const uint64_t total = 4 + 10 + 200000 + 4 + 8 + 4;
    EXPECT_EQ(total, ar.BytesLeft());
    int32_t seven = 0;
    uint32_t last = 0;
    CString text, tail;
    ar >> seven >> text >> tail >> last;
    EXPECT_EQ(7, seven);
    EXPECT_TRUE(text == big);
    EXPECT_U16_EQ(u"tail", tail);
    EXPECT_EQ(0xFFFFFFFFu, last);
    EXPECT_EQ(0u, ar.BytesLeft());
    // Reading at the exact end must throw, not return a stale or zero value.
    EXPECT_ARCHIVE_THROWS(ar >> seven, endOfFile);
}

// Short texts are read from the stream's buffer when they lie in it whole; those that straddle
// the end of a buffer are read the long way.
TEST_F(ArchiveFile, ShortTextsOnEitherSideOfEachBufferEnd) {
    std::vector<CString> texts;
    // Lengths run from 0 to 299 and start over, so the buffer ends fall at different places inside
    // the texts. From 255 units on the prefix grows from four bytes to six. In all this is about 6
    // MB.
    for (int i = 0; i < 20000; ++i) texts.push_back(Units(static_cast<size_t>(i % 300)));
    {
        FileStream stream(fd_);
        CArchive ar(stream, CArchive::store);
        for (const CString& text : texts) ar << text;
        ar.Flush();
    }
    Rewind();
    FileStream stream(fd_);
    CArchive ar(stream, CArchive::load);
    for (size_t i = 0; i < texts.size(); ++i) {
        CString text;
        ar >> text;
        // Stops at the first mismatch, because later texts would be read from a wrong position and
        // fail as well.
        ASSERT_TRUE(text == texts[i]) << "text " << i;
    }
    EXPECT_EQ(0u, ar.BytesLeft());
}

TEST_F(ArchiveFile, KnowsTheBytesLeftFromWhereTheFileStands) {
    // Four bytes to skip, then a text that promises 0x7FFFFFFF units and has one.
    Bytes bytes = FromHex("00 00 00 00 FF FE FF FF FF FF FF FF FF 7F 41 00");
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(fd_, bytes.data(), bytes.size()));
    Rewind(4);
    FileStream stream(fd_);
    CArchive ar(stream, CArchive::load);
    // 16 bytes less the 4 before the position leave 12. Bytes left are counted from where the
    // descriptor stands when loading begins, not from the start of the file.
    EXPECT_EQ(bytes.size() - 4, ar.BytesLeft());
    CString text(u"unchanged");
    EXPECT_ARCHIVE_THROWS(ar >> text, endOfFile);
    EXPECT_U16_EQ(u"unchanged", text);
}

TEST(ArchiveFileErrors, AFailedWriteIsReported) {
    // On Linux this device accepts being opened and fails writes with "no space left".
    int fd = open("/dev/full", O_WRONLY);
    REQUIRE_TOOL(fd >= 0, "/dev/full");
    {
        FileStream stream(fd);
        CArchive ar(stream, CArchive::store);
        // These 24 bytes stay in the buffer, so the failure comes up at Flush. Code that stores
        // must call Flush itself to learn of it.
        ar << Units(10);
        EXPECT_ARCHIVE_THROWS(ar.Flush(), generic);
    }
    // The test opened the descriptor and closes it, after the block has destroyed the archive and
    // stream that use it.
    close(fd);
}

}  // namespace
