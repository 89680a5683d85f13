/*
 * Fills a calendar's settings with defaults and recognises one that still shows its sample events.
 * SetDefaults walks the settings table with one shared month, and the computed defaults put that
 * month into the sample date and records. The sample-day test rebuilds the same records from the
 * stored date, so both sides depend on one sample list.
 */
#include "calendar/civil_date.h"
#include "core/computed_defaults.h"
#include "core/extension.h"
#include "core/sample_day.h"

namespace {

// Sample events, dated in January 2023; the defaults move them into the current month.
constexpr const char16_t* kSampleEvents[] = {
    u"All Day Event|2023-01-01||||#3788d8",
    u"Long Event|2023-01-07||2023-01-10||#3788d8",
    u"Repeating Event|2023-01-09|16:00:00|||#3788d8",
    u"Repeating Event|2023-01-16|16:00:00|||#3788d8",
    u"Conference|2023-01-11||2023-01-13||#3788d8",
    u"Meeting|2023-01-12|10:30:00|2023-01-12|12:30:00|#3788d8",
    u"Lunch|2023-01-12|12:00:00|||#3788d8",
    u"Meeting|2023-01-12|14:30:00|||#3788d8",
    u"Happy Hour|2023-01-12|17:30:00|||#3788d8",
    u"Dinner|2023-01-12|20:00:00|||#3788d8",
    u"Birthday Party|2023-01-13|07:00:00|||#3788d8",
    u"Click for Google|2023-01-28||||#3788d8|https://www.google.com/",
};

constexpr const char16_t* kSampleMonth = u"2023-01";

// "YYYY-MM" of today; a part of the date that cannot be had counts as 0.
CString CurrentMonth() {
    const CivilDate today = Today().value_or(CivilDate{});
    CString month;
    month.Format(u"%d-%02d", today.year, today.month);
    return month;
}

}  // namespace

void DefaultInitialDate(CSitewrightExtension& calendar, const DefaultsContext& context) {
    calendar.initialDate = u"2023-01-12";
    calendar.initialDate.Replace(kSampleMonth, context.month);
}

void DefaultEvents(CSitewrightExtension& calendar, const DefaultsContext& context) {
    for (const char16_t* sample : kSampleEvents) {
        CString record(sample);
        // With month "2024-05", the Long Event runs from 2024-05-07 to 2024-05-10.
        record.Replace(kSampleMonth, context.month);
        calendar.events.Add(record);
    }
}

// Reads currentBreakpoint and fontSize as they stand, so both need their values before this runs;
// at -1 and 13 it stores "13" under "-1".
void DefaultBreakpointData(CSitewrightExtension& calendar, const DefaultsContext&) {
    calendar.StoreBreakpointData();
}

void CSitewrightExtension::SetDefaults() {
    // One reading of the date, so every dated default lands in the same month.
    const DefaultsContext context{CurrentMonth()};
    for (const Setting& setting : SettingsTable()) SetDefault(setting, *this, context);
}

bool OpensOnSampleDay(const CSitewrightExtension& calendar) {
    const std::u16string_view date = calendar.initialDate.view();
    // The length test comes first because substr(7) throws on a text shorter than seven
    // characters.
    if (calendar.dataSource != NoSource || date.size() != 10 || date.substr(7) != u"-12")
        return false;
    // The month comes from the stored date, not from today, so a calendar made in an earlier month
    // still matches.
    const CString month(date.substr(0, 7));
    for (const char16_t* sample : kSampleEvents) {
        CString record(sample);
        record.Replace(kSampleMonth, month);
        // Whole records are compared: one untouched sample is enough, while a sample with a
        // changed title or colour no longer counts.
        for (const CString& event : calendar.events)
            if (event == record) return true;
    }
    return false;
}

bool LeaveSampleDay(CSitewrightExtension& calendar, bool openedOnSampleDay) {
    if (!openedOnSampleDay || OpensOnSampleDay(calendar)) return false;
    calendar.initialDate.Empty();
    return true;
}
