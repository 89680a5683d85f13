// The header script of a calendar with many events: its cost must grow linearly.
#include <benchmark/benchmark.h>

#include "core/extension.h"

namespace {

// Records of every shape the script writes: timed with an end, all-day, linked, and
// titles that need escaping.
void FillEvents(CSitewrightExtension& calendar, int count) {
    const char16_t* shapes[] = {
        u"Meeting %d|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8",
        u"All Day Event %d|2024-03-01||||#3788d8",
        u"Click %d|2024-03-28||||#3788d8|https://www.google.com/",
        u"Mom's party %d </script>|2024-03-09|16:00:00|||",
    };
    calendar.events.RemoveAll();
    calendar.events.Reserve(count);
    for (int i = 0; i < count; ++i) {
        CString record;
        record.Format(shapes[i % 4], i);
        calendar.events.Add(record);
    }
}

void BM_GetHeaderHtml(benchmark::State& state) {
    CSitewrightExtension calendar;
    CStringArray folders;
    folders.Add(u"js|scripts");
    calendar.SetPublishFolders(folders);
    FillEvents(calendar, static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        CString script = calendar.GetHeaderHtml();
        bytes = static_cast<size_t>(script.GetLength()) * sizeof(char16_t);
        benchmark::DoNotOptimize(script);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetComplexityN(state.range(0));
    state.counters["script_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_GetHeaderHtml)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
