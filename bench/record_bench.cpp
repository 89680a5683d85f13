// Storing and loading a calendar's settings record: the defaults, and a calendar with
// 10,000 events (a project that carries a year of bookings in its settings).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/extension.h"
#include "platform/archive.h"

namespace {

void FillEvents(CSitewrightExtension& calendar, int count) {
    calendar.events.RemoveAll();
    for (int i = 0; i < count; ++i) {
        CString record;
        record.Format(u"Booking %d|2024-03-%02d|10:30:00|2024-03-%02d|12:00:00|#3788d8|", i,
                      i % 28 + 1, i % 28 + 1);
        calendar.events.Add(record);
    }
}

void BM_StoreRecord(benchmark::State& state) {
    CSitewrightExtension calendar;
    FillEvents(calendar, static_cast<int>(state.range(0)));
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        bytes.clear();
        MemorySink sink(bytes);
        CArchive archive(sink, CArchive::store);
        calendar.Serialize(archive);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadRecord(benchmark::State& state) {
    CSitewrightExtension source;
    FillEvents(source, static_cast<int>(state.range(0)));
    std::vector<uint8_t> bytes;
    MemorySink sink(bytes);
    CArchive out(sink, CArchive::store);
    source.Serialize(out);
    for (auto _ : state) {
        CSitewrightExtension calendar;
        MemorySource input(bytes);
        CArchive archive(input, CArchive::load);
        calendar.Serialize(archive);
        benchmark::DoNotOptimize(calendar.events.GetSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_StoreRecord)->Arg(12)->Arg(10000);
BENCHMARK(BM_LoadRecord)->Arg(12)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
