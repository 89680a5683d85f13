/*
 * Checks which leading bytes and file sizes can belong to an Access database. Header builds valid
 * first bytes, and Changed and Cut derive damaged variants from them for a table of cases given to
 * CanBeAccessDatabase. The fixture files then go through CanBeAccessDatabaseFile, and their real
 * first bytes are compared with what Header builds.
 */
#include "platform/access_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/private_odbc_driver.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The first bytes of a database of the given kind ("Jet" or "ACE") and format version.
Bytes Header(const char* kind, unsigned char version) {
    // The lengths 13 and 4 are given because both literals contain NULs, where a plain conversion
    // would stop. With a three-letter kind the text fills bytes 0 to 19 and the version follows at
    // index 20.
    const std::string text = std::string("\0\1\0\0Standard ", 13) + kind + std::string(" DB\0", 4);
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(version);
    return bytes;
}

// Takes its bytes by value, so the caller's header stays as it was; at must lie inside them.
Bytes Changed(Bytes bytes, size_t at, unsigned char value) {
    bytes[at] = value;
    return bytes;
}

Bytes Cut(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes FirstBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    Bytes bytes(std::istreambuf_iterator<char>(file), {});
    // Without the minimum, resize would pad a shorter file with zeros and hide its real length.
    bytes.resize(std::min(bytes.size(), kAccessHeaderBytes));
    return bytes;
}

TEST(AccessFile, EveryDatabaseFormatPassesAndWhatNoneCanBeDoesNot) {
    // A file needs three whole pages. Version 0 has pages of 2048 bytes, so 6144 bytes pass and
    // 4096 do not; the later ones have 4096, so 12288 pass and 12287 do not. An unknown version
    // such as 9 is accepted. Cutting the header to 19 bytes removes the signature's closing NUL
    // and the version.
    const std::string text = "Title;StartDate\nMeeting;2024-03-12\n";
    const struct {
        const char* what;
        Bytes start;
        uint64_t size;
        bool canBe;
    } cases[] = {
        {"Access 97 (2048-byte pages)", Header("Jet", 0), 3 * 2048, true},
        {"Access 2000 to 2003", Header("Jet", 1), 3 * 4096, true},
        {"Access 2007 and later", Header("ACE", 2), 3 * 4096, true},
        {"a later version the driver may not know yet", Header("ACE", 9), 3 * 4096, true},
        {"Access 97 without its third page", Header("Jet", 0), 2 * 2048, false},
        {"a later format cut before its third page", Header("Jet", 1), 3 * 4096 - 1, false},
        {"an empty file", {}, 0, false},
        {"a text file", Bytes(text.begin(), text.end()), text.size(), false},
        {"the signature cut short", Cut(Header("Jet", 1), 19), 19, false},
        {"another first byte", Changed(Header("Jet", 1), 0, 1), 3 * 4096, false},
        {"another signature", Changed(Header("Jet", 1), 13, 'X'), 3 * 4096, false},
        {"zeros", Bytes(kAccessHeaderBytes, 0), 65536, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.canBe, CanBeAccessDatabase(c.start, c.size)) << c.what;
}

TEST(AccessFile, TheFixtureDatabasesPass) {
    for (const char* name : {"events.mdb", "club.mdb", "no-tables.mdb"}) {
        const std::string path = AccessFixturesDir() + "/" + name;
        EXPECT_TRUE(CanBeAccessDatabaseFile(CString::FromUtf8(path))) << name;
        EXPECT_EQ(Header("Jet", 1), FirstBytes(path)) << name << ": an Access 2000 database";
    }
}

}  // namespace
