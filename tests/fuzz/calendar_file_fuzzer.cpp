// Any bytes read as an iCalendar file give a calendar or a reason, never a crash; what it
// cleans up reads again as a calendar with the same events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "output/calendar_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CalendarRange range = {"2026-01-01", "2028-01-01"};
    const CalendarFileContent content =
        ReadCalendarText(std::string(reinterpret_cast<const char*>(data), size), range);
    if (!content.read) {
        if (content.error.empty()) std::abort();
        return 0;
    }
    const CalendarFileContent again = ReadCalendarText(content.cleaned, range);
    if (!again.read || again.events != content.events) std::abort();
    return 0;
}
