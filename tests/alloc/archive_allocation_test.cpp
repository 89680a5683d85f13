// Loading damaged data must not allocate what the data does not hold. This binary
// replaces the global operator new to see the largest request, so it runs on its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "core/extension.h"
#include "platform/archive.h"
#include "platform/string_array.h"
#include "platform/string_map.h"
#include "tests/support/archive_bytes.h"

namespace {

// Written by every request that goes through Allocate, in gtest and the library alike, so a figure
// means something only between a reset and the read that follows it.
size_t largestRequest = 0;

// The size is noted before malloc is tried, so a huge request counts even when it fails. malloc(0)
// may return null, which operator new must not, hence the one byte.
void* Allocate(size_t size) {
    if (size > largestRequest) largestRequest = size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// The largest single allocation made while loading `bytes` with `read`.
size_t LargestAllocationLoading(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    MemorySource source(bytes);
    CArchive archive(source, CArchive::load);
    // Reset after the source and the archive are built, so that their own buffers do not count.
    largestRequest = 0;
    try {
        read(archive);
    } catch (const CArchiveException& e) {
        // Running out of data is the one accepted failure; a load that ends without an exception
        // passes too.
        EXPECT_EQ(CArchiveException::endOfFile, e.cause()) << e.what();
    }
    return largestRequest;
}

// Far above the few bytes the inputs hold and far below what they claim: 0x7FFFFFFF UTF-16 units
// alone would take almost 4 GiB.
constexpr size_t kSmall = 4096;

TEST(DamagedLengths, AllocateNothingTheyPromise) {
    struct Case {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"UTF-16 text of 0x7FFFFFFF units", "FF FE FF FF FF FF FF FF FF 7F 41 00 42 00"},
        {"single-byte text of 0x7FFFFFFF bytes", "FF FF FF FF FF FF 7F 41 42"},
        {"UTF-16 text of 2^62 units",
         "FF FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 3F 41 00"},
    };
    for (const Case& c : cases) {
        CString text;
        EXPECT_LT(LargestAllocationLoading(FromHex(c.bytes), [&](CArchive& ar) { ar >> text; }),
                  kSmall)
            << c.name;
    }
}

TEST(DamagedCounts, AllocateNothingTheyPromise) {
    Bytes hugeCount = FromHex("FF FF FF FF FF 7F 01 61 01 62");
    CStringArray list;
    EXPECT_LT(LargestAllocationLoading(hugeCount, [&](CArchive& ar) { list.Serialize(ar); }),
              kSmall);
    CMapStringToString map;
    EXPECT_LT(LargestAllocationLoading(hugeCount, [&](CArchive& ar) { map.Serialize(ar); }),
              kSmall);
}

TEST(DamagedRecord, AllocatesNoMoreThanItsSize) {
    CSitewrightExtension calendar;
    Bytes record = Stored([&](CArchive& ar) { calendar.Serialize(ar); });
    // The event list's count (just before its first element) claims 0x7FFFFFFF events.
    CString first = calendar.events[0];
    // The first event stored alone gives the byte pattern that locates the list in the record.
    Bytes firstElement = Stored([&](CArchive& ar) { ar << first; });
    auto at = std::search(record.begin(), record.end(), firstElement.begin(), firstElement.end());
    ASSERT_NE(record.end(), at);
    // Drops the two-byte count in front of the first element; six bytes take its place, so the
    // damaged record is four bytes longer.
    Bytes damaged(record.begin(), at - 2);
    Bytes count = FromHex("FF FF FF FF FF 7F");
    damaged.insert(damaged.end(), count.begin(), count.end());
    damaged.insert(damaged.end(), at, record.end());

    CSitewrightExtension loaded;
    // The limit follows the record's size, since its genuine fields are still loaded.
    EXPECT_LT(LargestAllocationLoading(damaged, [&](CArchive& ar) { loaded.Serialize(ar); }),
              4 * record.size());
}

}  // namespace

// The replaced forms of new and delete go together: memory from malloc must come back through
// free.
void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
// The nothrow form reports failure as null, so the exception must not leave it.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
