// Any bytes loaded as a settings record either load or end with the archive's exception;
// a record that loads stores and loads again to the same items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/extension.h"
#include "platform/archive.h"

namespace {

// The record's bytes up to its map, which may differ in order between two loads.
std::vector<uint8_t> StoredItems(CSitewrightExtension& calendar) {
    std::vector<uint8_t> record = StoredBytes([&](CArchive& out) { calendar.Serialize(out); });
    const std::vector<uint8_t> map =
        StoredBytes([&](CArchive& out) { calendar.breakpointData.Serialize(out); });
    record.resize(record.size() - map.size());
    return record;
}

bool SameMap(const CMapStringToString& a, const CMapStringToString& b) {
    if (a.GetCount() != b.GetCount()) return false;
    CString key, value, other;
    for (POSITION pos = a.GetStartPosition(); pos;) {
        a.GetNextAssoc(pos, key, value);
        if (!b.Lookup(key, other) || !(other == value)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSitewrightExtension first;
    try {
        MemorySource source(std::span<const uint8_t>(data, size));
        CArchive archive(source, CArchive::load);
        first.Serialize(archive);
    } catch (const CArchiveException&) {
        return 0;
    }

    std::vector<uint8_t> items = StoredItems(first);
    const std::vector<uint8_t> record = StoredBytes([&](CArchive& out) { first.Serialize(out); });

    CSitewrightExtension second;
    MemorySource source(record);
    CArchive in(source, CArchive::load);
    second.Serialize(in);  // a record this library wrote must load
    if (in.BytesLeft() != 0) std::abort();
    if (StoredItems(second) != items) std::abort();
    if (!SameMap(first.breakpointData, second.breakpointData)) std::abort();
    return 0;
}
