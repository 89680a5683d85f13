// Calendar files that ask libical for much work, read as a publish reads them, each beside an
// ordinary file of the same size or shape: a 30 MB line beside the same text folded as writers
// fold it, a time zone that changes every minute beside one that changes twice a year, and a
// file that asks for more than its whole budget beside the time that budget stands for.
#include <string>

#include "output/calendar_file.h"
#include "support/side_by_side.h"

namespace {

const CalendarRange kRange = {"2026-03-01", "2030-03-01"};

std::string Calendar(const std::string& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n" + body + "END:VCALENDAR\r\n";
}

std::string Event(const std::string& lines) {
    return "BEGIN:VEVENT\r\nUID:e@bench\r\nDTSTAMP:20270101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

std::string Zone(const std::string& rule) {
    return "BEGIN:VTIMEZONE\r\nTZID:Club\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
           "RRULE:" + rule + "\r\nTZOFFSETFROM:+0000\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
           "END:VTIMEZONE\r\n";
}

// One SUMMARY of 30 MB, on one line or folded at 75 bytes.
std::string LongSummary(bool folded) {
    std::string value(30u << 20, 'a');
    std::string line = "SUMMARY:";
    if (!folded) {
        line += value + "\r\n";
    } else {
        line.reserve(value.size() * 78 / 74);
        for (size_t at = 0; at < value.size(); at += 74)
            line += (at ? "\r\n " : "") + value.substr(at, 74);
        line += "\r\n";
    }
    return Calendar(Event("DTSTART:20270310T180000\r\n" + line));
}

std::string ZoneFile(const std::string& rule) {
    return Calendar(Zone(rule) + Event("DTSTART;TZID=Club:20270310T180000\r\nSUMMARY:Training\r\n"));
}

// Series whose rule lets a date through once in 28 years: each steps through every day of the
// range, more of them than the budget has.
std::string CostlyFile() {
    std::string body;
    for (int i = 0; i < 400; ++i)
        body += "BEGIN:VEVENT\r\nUID:s" + std::to_string(i) +
                "@bench\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20260301T100000\r\n"
                "RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO\r\nSUMMARY:S\r\nEND:VEVENT\r\n";
    return Calendar(body);
}

void Read(const std::string& text, int times = 1) {
    for (int i = 0; i < times; ++i) {
        const CalendarFileContent content = ReadCalendarText(text, kRange);
        benchmark::DoNotOptimize(content.occurrences.size());
    }
}

void BM_LongLine(benchmark::State& state) {
    const std::string line = LongSummary(false), folded = LongSummary(true);
    side_by_side::Sides(state, {{"30 MB line", [&] { Read(line); }},
                                {"30 MB folded", [&] { Read(folded); }}});
}

void BM_MinutelyZone(benchmark::State& state) {
    const std::string minutely = ZoneFile("FREQ=MINUTELY"),
                      yearly = ZoneFile("FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU");
    side_by_side::Sides(state, {{"minutely zone", [&] { Read(minutely, 200); }},
                                {"yearly zone", [&] { Read(yearly, 200); }}});
}

void BM_WholeBudget(benchmark::State& state) {
    const std::string costly = CostlyFile();
    side_by_side::Sides(state, {{"whole budget", [&] { Read(costly); }}});
}

BENCHMARK(BM_LongLine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_MinutelyZone)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);
BENCHMARK(BM_WholeBudget)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return side_by_side::Main(argc, argv, [] {
        side_by_side::CompareTimes("calendar file, one SUMMARY of 30 MB", "30 MB line",
                                   "30 MB folded", "the same text folded at 75 bytes", 1.5);
        side_by_side::CompareTimes("calendar file, 200 reads", "minutely zone", "yearly zone",
                                   "the zone changing twice a year", 2.0);
        side_by_side::CompareValues("calendar file that asks for more than its budget",
                                    side_by_side::Median("whole budget"), "a second", 1.0, "s",
                                    1.0);
    });
}
