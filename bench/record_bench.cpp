// Storing and loading a calendar's settings record, into a fresh output and a fresh calendar
// as a save and an open do, beside a raw length-prefixed write and read of the same values
// (every text as a 32-bit length and its UTF-16 units, lists and maps with a count).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/extension.h"
#include "core/settings_table.h"
#include "platform/archive.h"
#include "support/side_by_side.h"

namespace {

// The day is i % 28 + 1, which stays within 1 to 28 and so is real in any month: record 30 reads
// "Booking 30" on 2024-03-03.
void FillEvents(CSitewrightExtension& calendar, int count) {
    calendar.events.RemoveAll();
    for (int i = 0; i < count; ++i) {
        CString record;
        record.Format(u"Booking %d|2024-03-%02d|10:30:00|2024-03-%02d|12:00:00|#3788d8|", i,
                      i % 28 + 1, i % 28 + 1);
        calendar.events.Add(record);
    }
}

// Out of line, as the archive's stream writes are.
[[gnu::noinline]] void Put(std::vector<uint8_t>& out, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// The length counts UTF-16 units, so the text takes twice as many bytes: three units give 4 + 6 =
// 10 bytes. No terminator is written; the reader depends on the length alone.
void PutText(std::vector<uint8_t>& out, const CString& text) {
    const uint32_t length = static_cast<uint32_t>(text.GetLength());
    Put(out, &length, 4);
    Put(out, text.c_str(), length * 2u);
}

// One overload for each type of setting value. It holds a reference to the output, so the
// temporary made for each setting appends to the same vector.
struct RawWriter {
    std::vector<uint8_t>& out;
    void operator()(const int& value) const { Put(out, &value, 4); }
    void operator()(const unsigned& value) const { Put(out, &value, 4); }
    void operator()(const CString& text) const { PutText(out, text); }
    void operator()(const CStringArray& list) const {
        const uint32_t count = static_cast<uint32_t>(list.GetSize());
        Put(out, &count, 4);
        for (const CString& item : list) PutText(out, item);
    }
    void operator()(const CMapStringToString& map) const {
        const uint32_t count = static_cast<uint32_t>(map.GetCount());
        Put(out, &count, 4);
        CString key, value;
        // GetNextAssoc moves pos on and leaves it null after the last pair, which ends the loop.
        // An empty map writes its count of 0 and nothing else.
        for (POSITION pos = map.GetStartPosition(); pos;) {
            map.GetNextAssoc(pos, key, value);
            PutText(out, key);
            PutText(out, value);
        }
    }
};

// Reads what RawWriter wrote. The bytes name neither settings nor types, so the settings must be
// visited in the order they were written. The position is a reference to the caller's pointer,
// because each setting gets a new RawReader that has to go on where the last one stopped.
struct RawReader {
    const uint8_t*& at;
    uint32_t Word() const {
        uint32_t value;
        // Copied rather than read through a cast pointer, since a word may start off a 4-byte
        // boundary: a text of one unit takes 6 bytes and shifts what follows by 2.
        std::memcpy(&value, at, 4);
        at += 4;
        return value;
    }
    CString Text() const {
        const uint32_t length = Word();
        CString text(reinterpret_cast<const char16_t*>(at), static_cast<int>(length));
        at += length * 2u;
        return text;
    }
    void operator()(int& value) const { value = static_cast<int>(Word()); }
    void operator()(unsigned& value) const { value = Word(); }
    void operator()(CString& text) const { text = Text(); }
    void operator()(CStringArray& list) const {
        const int count = static_cast<int>(Word());
        list.SetSize(count);
        for (int i = 0; i < count; ++i) list[i] = Text();
    }
    void operator()(CMapStringToString& map) const {
        for (uint32_t count = Word(); count > 0; --count) {
            // The key gets a statement of its own because the order in which call arguments are
            // evaluated is not fixed; with both reads inside SetAt, key and value could change
            // places.
            CString key = Text();
            map.SetAt(key, Text());
        }
    }
};

// The marker takes the first four bytes, which the raw side of BM_LoadRecord steps over. Both walk
// SettingsTable with the same storage filter, and a change to one walk must be made in the other.
std::vector<uint8_t> RawStored(const CSitewrightExtension& calendar) {
    std::vector<uint8_t> bytes;
    const int32_t marker = 100;
    Put(bytes, &marker, 4);
    for (const Setting& setting : SettingsTable())
        if (setting.storage == SettingStorage::Record) setting.Visit(calendar, RawWriter{bytes});
    return bytes;
}

std::vector<uint8_t> Stored(CSitewrightExtension& calendar) {
    return StoredBytes([&](CArchive& archive) { calendar.Serialize(archive); });
}

// The side brings its own slash, so "store/" and 100000 give "store/100000". main looks the
// medians up by exactly this text; a name that differs finds no runs.
std::string Name(const char* side, int64_t count) { return side + std::to_string(count); }

// The events are filled in once, before any timing, while each timed run starts from an empty
// output and so includes its growth.
void BM_StoreRecord(benchmark::State& state) {
    const int64_t count = state.range(0);
    CSitewrightExtension calendar;
    FillEvents(calendar, static_cast<int>(count));
    side_by_side::Sides(
        state, {{Name("store/", count), [&] { benchmark::DoNotOptimize(Stored(calendar).data()); }},
                {Name("raw write/", count),
                 [&] { benchmark::DoNotOptimize(RawStored(calendar).data()); }}});
    // One more store, outside the timed runs, just to learn the size. The throughput belongs to
    // the store side, whose time Sides reports.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Stored(calendar).size()));
}

void BM_LoadRecord(benchmark::State& state) {
    const int64_t count = state.range(0);
    CSitewrightExtension source;
    FillEvents(source, static_cast<int>(count));
    const std::vector<uint8_t> bytes = Stored(source);
    const std::vector<uint8_t> raw = RawStored(source);
    side_by_side::Sides(state, {{Name("load/", count),
                                 [&] {
                                     // Building and destroying the calendar falls inside the timed
                                     // body on both sides, so it weighs on each alike.
                                     CSitewrightExtension calendar;
                                     MemorySource input(bytes);
                                     CArchive archive(input, CArchive::load);
                                     calendar.Serialize(archive);
                                     benchmark::DoNotOptimize(calendar.events.GetSize());
                                 }},
                                {Name("raw read/", count), [&] {
                                     CSitewrightExtension calendar;
                                     // Starts behind the marker, and afresh in every run, since
                                     // the readers advance this pointer.
                                     const uint8_t* at = raw.data() + 4;
                                     for (const Setting& setting : SettingsTable())
                                         if (setting.storage == SettingStorage::Record)
                                             setting.Visit(calendar, RawReader{at});
                                     benchmark::DoNotOptimize(calendar.events.GetSize());
                                 }}});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// UseManualTime is needed because Sides sets each iteration's time itself. Only the 100000 size
// gets a row in main's table; the 12 size shows in the benchmark's own output.
BENCHMARK(BM_StoreRecord)->Arg(12)->Arg(100000)->UseManualTime();
BENCHMARK(BM_LoadRecord)->Arg(12)->Arg(100000)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return side_by_side::Main(argc, argv, [] {
        side_by_side::CompareTimes("record store, 100000 events", "store/100000",
                                   "raw write/100000", "raw length-prefixed write", 2.0);
        side_by_side::CompareTimes("record load, 100000 events", "load/100000", "raw read/100000",
                                   "raw length-prefixed read", 2.0);
    });
}
