/*
 * Runs archive code over byte vectors and turns bytes into hex text and back, so that a test can
 * state an exact encoding in readable form.
 */
#include "tests/support/archive_bytes.h"

#include <cstdio>

Bytes Stored(const std::function<void(CArchive&)>& write) { return StoredBytes(write); }

uint64_t Loaded(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    MemorySource source(bytes);
    CArchive archive(source, CArchive::load);
    read(archive);
    return archive.BytesLeft();
}

std::string Hex(const Bytes& bytes) {
    std::string out;
    // Room for the widest piece: a space, two digits and the terminating null.
    char digits[4];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, out.empty() ? "%02X" : " %02X", b);
        out += digits;
    }
    return out;
}

Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}
