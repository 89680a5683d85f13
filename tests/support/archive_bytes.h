// Running the archive over bytes in memory, for tests that check exact encodings.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/archive.h"

using Bytes = std::vector<uint8_t>;

// The bytes that `write` stores.
Bytes Stored(const std::function<void(CArchive&)>& write);

// Runs `read` over a loading archive of bytes; returns the bytes left unread.
uint64_t Loaded(const Bytes& bytes, const std::function<void(CArchive&)>& read);

// "FF FE 3B" style hex dump, for readable failure messages.
std::string Hex(const Bytes& bytes);

// Bytes from a hex string such as "FF FE FF 01 3B 00" (spaces ignored).
Bytes FromHex(const std::string& hex);

// Expects statement to throw CArchiveException with the given cause.
#define EXPECT_ARCHIVE_THROWS(statement, expectedCause)                         \
    do {                                                                        \
        try {                                                                   \
            statement;                                                          \
            ADD_FAILURE() << "no CArchiveException from: " #statement;          \
        } catch (const CArchiveException& e) {                                  \
            EXPECT_EQ(CArchiveException::expectedCause, e.cause()) << e.what(); \
        }                                                                       \
    } while (false)
