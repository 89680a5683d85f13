// expand_rule RULE START FROM TO [EXDATES]: the starts libical expands for a rule, one a line
// ("2027-03-09" or "2027-03-09 18:00"), so that browser tests compare the page with it.
// START is YYYY-MM-DD or YYYY-MM-DDTHH:MM; FROM and TO (not included) are dates.
#include <cstdio>
#include <string>
#include <vector>

#include "calendar/repeat_rule.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: expand_rule RULE START FROM TO [EXDATES]\n");
        return 2;
    }
    const RuleReading reading = ReadRecurrenceRule(argv[1]);
    const std::string start = argv[2];
    RuleStart first;
    CivilDate from, to;
    std::vector<CivilDate> exceptions;
    std::string reason;
    if (reading.rule.empty() || !ReadIsoDate(start.substr(0, 10), first.date) ||
        !ReadIsoDate(argv[3], from) || !ReadIsoDate(argv[4], to) ||
        !ReadExceptionDates(argc > 5 ? argv[5] : "", exceptions, reason)) {
        std::fprintf(stderr, "expand_rule: %s\n", reading.reason.c_str());
        return 1;
    }
    if (start.size() >= 16) {
        first.timed = true;
        first.hour = std::stoi(start.substr(11, 2));
        first.minute = std::stoi(start.substr(14, 2));
    }
    for (const RuleStart& s : ExpandRecurrence(reading.rule, first, exceptions, from, to)) {
        if (s.timed)
            std::printf("%s %02d:%02d\n", FormatIsoDate(s.date).c_str(), s.hour, s.minute);
        else
            std::printf("%s\n", FormatIsoDate(s.date).c_str());
    }
    return 0;
}
