// The header script of a calendar with many events, beside a builder that reserves the
// script's size and appends the same UTF-16 text, event by event: the cost of the bytes alone.
// From kRangeLoadedEvents on the page holds no events (publish_bench and visitor_bench measure
// those calendars), so the largest page here is of one event fewer.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/extension.h"
#include "output/event_periods.h"
#include "output/event_script.h"
#include "support/side_by_side.h"

namespace {

// Records of every shape the script writes: timed with an end, all-day, linked, and
// titles that need escaping.
void FillEvents(CSitewrightExtension& calendar, int count) {
    // The fields, split at the bars, are title, start date, start time, end date, end time, colour
    // and link; trailing ones may be missing. Each shape has exactly one %d, which takes the
    // event's number, and i % 4 deals the shapes out in turn.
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

// Built once for each count and then shared by both timed sides, so neither pays for the setup.
struct Case {
    CSitewrightExtension calendar;
    std::vector<std::u16string> pieces;  // the script: its start, each event, its end
    size_t units = 0;
};

// The calendar with count events, and its script cut into the pieces the builder appends.
Case& CaseOf(int count) {
    static std::map<int, Case> cases;
    auto [it, fresh] = cases.try_emplace(count);
    Case& c = it->second;
    if (!fresh) return c;
    CStringArray folders;
    folders.Add(u"js|scripts");
    c.calendar.SetPublishFolders(folders);
    FillEvents(c.calendar, count);
    const std::u16string script = c.calendar.GetHeaderHtml().str();
    const std::u16string opening = u"      var events = [\r\n";
    const size_t start = script.find(opening) + opening.size();
    c.pieces.push_back(script.substr(0, start));
    size_t at = start;
    for (int i = 0; i < count; ++i) {
        CString object;
        AppendEventObject(object, c.calendar.events[i], u"|",
                          PageRange(c.calendar.initialDate), i + 1 == count);
        c.pieces.push_back(object.str());
        at += object.GetLength();
    }
    c.pieces.push_back(script.substr(at));
    std::u16string joined;
    for (const std::u16string& piece : c.pieces) joined += piece;
    if (joined != script) {
        std::fprintf(stderr, "the builder's pieces are not the script\n");
        std::exit(1);
    }
    c.units = script.size();
    return c;
}

std::string Name(const char* side, int64_t count) { return side + std::to_string(count); }

void BM_GetHeaderHtml(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Case& c = CaseOf(count);
    side_by_side::Sides(state, {{Name("ours/", count),
                                 [&] {
                                     CString script = c.calendar.GetHeaderHtml();
                                     benchmark::DoNotOptimize(script.c_str());
                                 }},
                                {Name("builder/", count), [&] {
                                     std::u16string script;
                                     // One allocation holds the whole script, so the appends below
                                     // only copy.
                                     script.reserve(c.units);
                                     for (const std::u16string& piece : c.pieces) script += piece;
                                     benchmark::DoNotOptimize(script.data());
                                 }}});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.units * 2));
    state.counters["script_bytes"] = static_cast<double>(c.units * 2);
}

constexpr int kLargest = static_cast<int>(kRangeLoadedEvents) - 1;

BENCHMARK(BM_GetHeaderHtml)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(kLargest)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    return side_by_side::Main(argc, argv, [] {
        for (int count : {100, 1000, kLargest}) {
            char path[64];
            std::snprintf(path, sizeof path, "GetHeaderHtml, %d events", count);
            side_by_side::CompareTimes(path, Name("ours/", count), Name("builder/", count),
                                       "reserve + append", 2.0);
        }
        // Twice the events, twice the time.
        char path[64];
        std::snprintf(path, sizeof path, "GetHeaderHtml, %d events / 1000", kLargest);
        side_by_side::CompareTimes(path, Name("ours/", kLargest), "ours/1000", "1000 events",
                                   2.2);
    });
}
