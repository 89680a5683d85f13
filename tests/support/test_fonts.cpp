/*
 * Builds small font files piece by piece, and the fontconfig setup that finds them. For TrueType,
 * helpers fill a Bytes buffer for a table each, and WriteTrueTypeFont adds the outline, offset and
 * width data, then writes a directory followed by the padded tables. The tables depend on each
 * other: kGlyphs, the size of Square's outline and the offset format in Head must agree across
 * them. WriteFontConfig names folder/fonts as a font directory, so the fonts have to be there
 * before LoadFontConfig scans it.
 */
#include "tests/support/test_fonts.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A growing buffer that writes numbers with the high byte first, as TrueType files need:
// U16(0x1234) appends 12 34. U8 keeps only the low eight bits, which is what lets U16 pass its
// whole value for the second byte.
class Bytes {
public:
    void U8(unsigned v) { data_.push_back(static_cast<unsigned char>(v)); }
    void U16(unsigned v) {
        U8(v >> 8);
        U8(v);
    }
    // The mask keeps the low half of the two's complement, so -200 is stored as FF 38.
    void S16(int v) { U16(static_cast<unsigned>(v) & 0xFFFF); }
    void U32(uint32_t v) {
        U16(v >> 16);
        U16(v & 0xFFFF);
    }
    void Zeros(size_t n) { data_.insert(data_.end(), n, 0); }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) U8(static_cast<unsigned char>(tag[i]));
    }
    void Append(const std::vector<unsigned char>& more) {
        data_.insert(data_.end(), more.begin(), more.end());
    }
    void Pad4() {
        while (data_.size() % 4) U8(0);
    }
    const std::vector<unsigned char>& data() const { return data_; }
    size_t size() const { return data_.size(); }
    void Put32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) data_[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    }

private:
    std::vector<unsigned char> data_;
};

// Adds up the table as big-endian 32-bit words, wrapping on overflow. Bytes past the end count as
// zero, so the sum equals that of the padded table: a lone last byte 80 adds 0x80000000.
uint32_t Checksum(const std::vector<unsigned char>& table) {
    uint32_t sum = 0;
    for (size_t i = 0; i < table.size(); i += 4) {
        uint32_t word = 0;
        for (size_t j = 0; j < 4; ++j)
            word = word << 8 | (i + j < table.size() ? table[i + j] : 0);
        sum += word;
    }
    return sum;
}

constexpr int kGlyphs = 96;  // .notdef and 95 squares

std::vector<unsigned char> Head() {
    Bytes b;
    b.U32(0x00010000);
    b.U32(0x00010000);
    b.U32(0);  // checksum adjustment: not checked by the readers
    b.U32(0x5F0F3CF5);
    b.U16(0);
    b.U16(1000);
    b.Zeros(16);  // created, modified
    b.S16(0);
    b.S16(0);
    b.S16(600);
    b.S16(700);
    b.U16(0);
    b.U16(8);
    b.S16(2);
    b.S16(1);  // long offsets in loca
    b.S16(0);
    return b.data();
}

std::vector<unsigned char> Hhea() {
    Bytes b;
    b.U32(0x00010000);
    b.S16(800);
    b.S16(-200);
    b.S16(0);
    b.U16(700);
    b.S16(0);
    b.S16(0);
    b.S16(600);
    b.S16(1);
    b.S16(0);
    b.S16(0);
    b.Zeros(8);
    b.S16(0);
    // The number of width and bearing pairs in hmtx, where WriteTrueTypeFont writes one for each
    // glyph.
    b.U16(kGlyphs);
    return b.data();
}

std::vector<unsigned char> Maxp() {
    Bytes b;
    b.U32(0x00010000);
    b.U16(kGlyphs);
    // Four points and, next, one contour: the size of Square's outline, which these maxima must
    // cover.
    b.U16(4);
    b.U16(1);
    b.Zeros(4);
    b.U16(2);
    b.Zeros(16);
    return b.data();
}

std::vector<unsigned char> Os2(bool symbol) {
    Bytes b;
    b.U16(1);
    b.S16(500);
    b.U16(400);
    b.U16(5);
    b.U16(0);
    for (int i = 0; i < 10; ++i) b.S16(100);  // sub- and superscript sizes and offsets
    b.S16(50);
    b.S16(250);
    b.S16(0);
    b.Zeros(10);  // panose
    b.U32(symbol ? 0 : 1);  // Basic Latin
    b.Zeros(12);
    b.Tag("TEST");
    b.U16(0x40);  // regular
    b.U16(symbol ? 0xF020 : 0x20);
    b.U16(symbol ? 0xF07E : 0x7E);
    b.S16(800);
    b.S16(-200);
    b.S16(0);
    b.U16(800);
    b.U16(200);
    b.U32(symbol ? 0x80000000u : 1);  // code pages: symbol, or Latin 1
    b.U32(0);
    return b.data();
}

std::vector<unsigned char> Cmap(bool symbol) {
    // One format 6 subtable: 95 consecutive codes to glyphs 1 to 95.
    Bytes b;
    b.U16(0);
    b.U16(1);
    b.U16(3);
    b.U16(symbol ? 0 : 1);
    b.U32(12);
    b.U16(6);
    // The subtable's length: five 16-bit fields and 95 glyph numbers, 10 + 190 = 200 bytes.
    b.U16(10 + 2 * (kGlyphs - 1));
    b.U16(0);
    b.U16(symbol ? 0xF020 : 0x20);
    b.U16(kGlyphs - 1);
    for (int g = 1; g < kGlyphs; ++g) b.U16(g);
    return b.data();
}

std::vector<unsigned char> Square() {
    Bytes b;
    b.S16(1);
    b.S16(100);
    b.S16(0);
    b.S16(600);
    b.S16(700);
    b.U16(3);
    b.U16(0);
    for (int i = 0; i < 4; ++i) b.U8(0x01);
    // Coordinates are steps from the previous point, so the corners are (100, 0), (100, 700),
    // (600, 700) and (600, 0).
    for (int dx : {100, 0, 500, 0}) b.S16(dx);
    for (int dy : {0, 700, 0, -700}) b.S16(dy);
    // The 34 bytes become 36, which keeps the glyph offsets in loca at multiples of four.
    b.Pad4();
    return b.data();
}

std::vector<unsigned char> Name(const std::string& family) {
    const std::string records[] = {family, "Regular", family + " Regular", "DayloomTest"};
    const int ids[] = {1, 2, 4, 6};
    Bytes strings;
    Bytes b;
    b.U16(0);
    b.U16(4);
    // The strings start after the 6-byte header and four 12-byte records, at 54, and the record
    // offsets count from there. For the family "Test" the first record has offset 0 and length 8,
    // and "Regular" has offset 8 and length 14.
    b.U16(6 + 12 * 4);
    for (int i = 0; i < 4; ++i) {
        size_t offset = strings.size();
        for (char c : records[i]) strings.U16(static_cast<unsigned char>(c));
        b.U16(3);
        b.U16(1);
        b.U16(0x409);
        b.U16(ids[i]);
        b.U16(static_cast<unsigned>(strings.size() - offset));
        b.U16(static_cast<unsigned>(offset));
    }
    b.Append(strings.data());
    return b.data();
}

std::vector<unsigned char> Post() {
    Bytes b;
    b.U32(0x00030000);
    b.U32(0);
    b.S16(-100);
    b.S16(50);
    b.Zeros(20);
    return b.data();
}

}  // namespace

void WriteTrueTypeFont(const std::filesystem::path& path, const std::string& family,
                       bool symbol) {
    Bytes glyf, loca, hmtx;
    std::vector<unsigned char> square = Square();
    for (int g = 1; g < kGlyphs; ++g) glyf.Append(square);
    // .notdef has no outline: its offset and the next one are equal.
    loca.U32(0);
    // A glyph's length is the next offset minus its own, so there is one entry more than there are
    // glyphs: 0, 0, 36 and so on up to 95 * 36 = 3420, the size of glyf.
    for (int g = 1; g <= kGlyphs; ++g) loca.U32(static_cast<uint32_t>((g - 1) * square.size()));
    for (int g = 0; g < kGlyphs; ++g) {
        hmtx.U16(700);
        hmtx.S16(g ? 100 : 0);
    }
    struct Table {
        const char* tag;
        std::vector<unsigned char> data;
    };
    // The directory must be sorted by tag in byte order, where capitals come before small letters,
    // so "OS/2" is first.
    const Table tables[] = {
        {"OS/2", Os2(symbol)}, {"cmap", Cmap(symbol)}, {"glyf", glyf.data()},
        {"head", Head()},      {"hhea", Hhea()},       {"hmtx", hmtx.data()},
        {"loca", loca.data()}, {"maxp", Maxp()},  {"name", Name(family)},
        {"post", Post()},
    };
    const unsigned count = sizeof tables / sizeof tables[0];
    Bytes font;
    font.U32(0x00010000);
    font.U16(count);
    // This and the next two values serve a binary search of the directory: the largest power of
    // two up to 10 tables is 8, so 8 * 16 = 128, its exponent 3, and the remaining 160 - 128 = 32.
    // The first two hold only for 8 to 15 tables.
    font.U16(128);
    font.U16(3);
    font.U16(count * 16 - 128);
    size_t offset = 12 + 16 * count;
    for (const Table& table : tables) {
        font.Tag(table.tag);
        font.U32(Checksum(table.data));
        font.U32(static_cast<uint32_t>(offset));
        font.U32(static_cast<uint32_t>(table.data.size()));
        // Rounds up exactly as Pad4 does when the data is written below: the 54 bytes of head move
        // the offset by 56.
        offset += (table.data.size() + 3) / 4 * 4;
    }
    for (const Table& table : tables) {
        font.Append(table.data);
        font.Pad4();
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data().data()),
               static_cast<std::streamsize>(font.size()));
}

void WriteBdfFont(const std::filesystem::path& path, const std::string& family) {
    std::ofstream out(path);
    out << "STARTFONT 2.1\n"
           "FONT -misc-"
        << family
        << "-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
           "SIZE 8 75 75\n"
           "FONTBOUNDINGBOX 8 8 0 0\n"
           "STARTPROPERTIES 5\n"
           "FAMILY_NAME \""
        << family
        << "\"\n"
           "CHARSET_REGISTRY \"ISO10646\"\n"
           "CHARSET_ENCODING \"1\"\n"
           "FONT_ASCENT 8\n"
           "FONT_DESCENT 0\n"
           "ENDPROPERTIES\n"
           "CHARS 26\n";
    // One 8 by 8 hollow box for each letter, FF being a full row and 81 its two outer pixels. The
    // number of letters must match CHARS above.
    for (char c = 'a'; c <= 'z'; ++c) {
        out << "STARTCHAR " << c << "\nENCODING " << static_cast<int>(c)
            << "\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n"
               "FF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\n";
    }
    out << "ENDFONT\n";
}

std::filesystem::path WriteFontConfig(const std::filesystem::path& folder, bool withSystemFonts) {
    std::filesystem::path file = folder / "fonts.conf";
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<fontconfig>\n";
    if (withSystemFonts) out << "  <dir>/usr/share/fonts</dir>\n";
    out << "  <dir>" << (folder / "fonts").string() << "</dir>\n"
        << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n"
        << "</fontconfig>\n";
    return file;
}

FcConfig* LoadFontConfig(const std::filesystem::path& file) {
    FcConfig* config = FcConfigCreate();
    // The fonts are scanned only after the file has been parsed. If either step fails the
    // configuration is destroyed here, so the caller owns just a non-null result.
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}
