// EventRecord: one event held as seven fields separated by "|" (title, start date, start
// time, end date, end time, colour, link), optionally followed by two more for a repeating
// event (its recurrence rule, an RRULE value such as "FREQ=WEEKLY;BYDAY=TU", and its exception
// dates, YYYY-MM-DD separated by ","), then optionally by the event's details (escaped,
// calendar/event_details.h), and the one split of such a record that every user
// of events takes: the events array of the page's script (also for the rows of local CSV files
// and Access tables, with their own separator), the field list of the server's CSV reader,
// swhost's show and the publish report; and the separator of a CSV file's fields.
//
// Header-only, so the host splits records the way the library does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/unit_search.h"

enum class EventField : std::size_t {
    Title,
    StartDate,
    StartTime,
    EndDate,
    EndTime,
    Color,
    Url,
    Rule,
    ExceptDates
};

// The seven fields every reader knows; a record without a rule ends after them, as it always
// did, and readers from before rules ignore what follows the seventh "|".
inline constexpr std::size_t kEventFieldCount = 7;
// With the rule and the exception dates.
inline constexpr std::size_t kEventRecordFieldCount = 9;

// The fields' names, in record order: the keys of the server's CSV reader.
inline constexpr std::array<std::u16string_view, kEventRecordFieldCount> kEventFieldNames = {
    u"title", u"startdate", u"starttime", u"enddate", u"endtime",
    u"color", u"url",       u"rrule",     u"exdate"};

// The fields of one record as views into it; they live as long as the record's text.
struct EventFields {
    std::array<std::u16string_view, kEventRecordFieldCount> fields{};
    // How many fields the record holds (1 to 9); a record with fewer reads the rest as empty.
    std::size_t present = 0;
    // What follows the ninth field's separator, up to the record's end or NUL: the details as
    // stored (calendar/event_details.h reads them), and the separator they were split at.
    std::u16string_view details;
    // The separator: one unit, or a surrogate pair.
    std::array<char16_t, 2> separatorUnits{u'|', u'\0'};
    std::size_t separatorSize = 1;

    std::u16string_view separator() const { return {separatorUnits.data(), separatorSize}; }

    std::u16string_view operator[](EventField field) const {
        return fields[static_cast<std::size_t>(field)];
    }
};

// The split at a separator of one unit: where the separators and a NUL stand, 64 units at a
// time, then the fields between. The fields are gathered in plain pairs first and a missing one
// is an empty part at the record's end, so the result is written once (no clearing of it
// before). Apart from SplitEventRecord, so that this, the usual case, is built into its callers.
inline EventFields SplitEventRecordAtUnit(std::u16string_view record, char16_t separator) {
    struct Part {
        const char16_t* data;
        std::size_t size;
    } parts[kEventRecordFieldCount];
    const char16_t* const units = record.data();
    std::size_t present = 0, start = 0;
    bool ended = false;
    std::u16string_view details;
    for (std::size_t base = 0; base < record.size() && !ended; base += 64) {
        const std::size_t count = record.size() - base < 64 ? record.size() - base : 64;
        for (uint64_t marks = UnitMask(units + base, count, separator, u'\0'); marks;
             marks &= marks - 1) {
            const std::size_t stop = base + static_cast<std::size_t>(__builtin_ctzll(marks));
            parts[present++] = {units + start, stop - start};
            ended = units[stop] == u'\0' || present == kEventRecordFieldCount;
            if (ended) {
                if (units[stop] != u'\0') {
                    details = record.substr(stop + 1);
                    details = details.substr(0, details.find(u'\0'));
                }
                break;
            }
            start = stop + 1;
        }
    }
    if (!ended) parts[present++] = {units + start, record.size() - start};
    for (std::size_t k = present; k < kEventRecordFieldCount; ++k)
        parts[k] = {units + record.size(), 0};
    auto part = [&](std::size_t k) { return std::u16string_view(parts[k].data, parts[k].size); };
    return EventFields{
        {part(0), part(1), part(2), part(3), part(4), part(5), part(6), part(7), part(8)},
        present,
        details,
        {separator, u'\0'},
        1};
}

// Splits record at separator (one character: a unit or a surrogate pair) in one pass. The
// record ends at its first NUL; missing fields are empty and the text after a ninth separator
// is the details. An empty separator leaves the whole record as the title.
inline EventFields SplitEventRecord(std::u16string_view record,
                                    std::u16string_view separator = u"|") {
    if (separator.size() == 1) return SplitEventRecordAtUnit(record, separator[0]);
    EventFields split;
    record = record.substr(0, record.find(u'\0'));
    if (separator.empty()) {
        split.fields[0] = record;
        split.present = 1;
        split.separatorSize = 0;
        return split;
    }
    split.separatorSize = separator.size() < 2 ? separator.size() : 2;
    for (std::size_t i = 0; i < split.separatorSize; ++i) split.separatorUnits[i] = separator[i];
    for (std::size_t k = 0; k < kEventRecordFieldCount; ++k) {
        ++split.present;
        const std::size_t end = record.find(separator);
        split.fields[k] = record.substr(0, end);
        if (end == std::u16string_view::npos) break;
        record.remove_prefix(end + separator.size());
        if (k + 1 == kEventRecordFieldCount) split.details = record;
    }
    return split;
}

// A record's split kept in little room, for a list of records that several passes go through:
// where each field ends in the record (the next starts one unit on) and where the details
// end. Only a split at one unit of a record of at most 65,535 units is kept; any other is
// made again.
struct EventFieldMarks {
    std::array<uint16_t, kEventRecordFieldCount> ends{};
    uint16_t detailsEnd = 0;
    uint8_t present = 0;
    bool kept = false;
};

inline EventFieldMarks MarksOfSplit(std::u16string_view record, const EventFields& split) {
    EventFieldMarks marks;
    if (record.size() > 0xFFFF || split.separatorSize != 1 || split.present == 0) return marks;
    std::size_t start = 0;
    for (std::size_t k = 0; k < split.present; ++k) {
        const std::u16string_view field = split.fields[k];
        if (field.data() != record.data() + start) return marks;  // not one after the other
        marks.ends[k] = static_cast<uint16_t>(start + field.size());
        start += field.size() + 1;
    }
    if (!split.details.empty() &&
        (split.present != kEventRecordFieldCount || split.details.data() != record.data() + start))
        return marks;
    marks.detailsEnd =
        static_cast<uint16_t>(split.details.empty() ? 0 : start + split.details.size());
    marks.present = static_cast<uint8_t>(split.present);
    marks.kept = true;
    return marks;
}

// The records of a list, each split once when marks holds one kept split a record (see
// MarkEventRecords), else split anew each time one is asked for.
struct SplitRecords {
    std::span<const std::u16string_view> records;
    std::u16string_view separator;
    std::span<const EventFieldMarks> marks;

    std::size_t size() const { return records.size(); }
    EventFields operator()(std::size_t i) const {
        if (i >= marks.size() || !marks[i].kept) return SplitEventRecord(records[i], separator);
        const EventFieldMarks& m = marks[i];
        const char16_t* const units = records[i].data();
        EventFields split;
        std::size_t start = 0;
        for (std::size_t k = 0; k < m.present; ++k) {
            split.fields[k] = std::u16string_view(units + start, m.ends[k] - start);
            start = m.ends[k] + std::size_t{1};
        }
        for (std::size_t k = m.present; k < kEventRecordFieldCount; ++k)
            split.fields[k] = std::u16string_view(units + records[i].size(), 0);
        if (m.detailsEnd != 0)
            split.details = std::u16string_view(units + start, m.detailsEnd - start);
        split.present = m.present;
        split.separatorUnits = {separator[0], u'\0'};
        split.separatorSize = 1;
        return split;
    }
};

// The kept splits of records split at separator.
inline std::vector<EventFieldMarks> MarkEventRecords(std::span<const std::u16string_view> records,
                                                     std::u16string_view separator) {
    std::vector<EventFieldMarks> marks;
    if (separator.size() != 1) return marks;
    marks.reserve(records.size());
    for (std::u16string_view record : records)
        marks.push_back(MarksOfSplit(record, SplitEventRecordAtUnit(record, separator[0])));
    return marks;
}

// The first character of text: its first unit, or its first two when they are a surrogate
// pair; empty for an empty text. Separators are chosen with it, so an emoji is one.
inline std::u16string_view FirstCharacter(std::u16string_view text) {
    if (text.size() >= 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 &&
        text[1] <= 0xDFFF)
        return text.substr(0, 2);
    return text.substr(0, 1);
}

// Who reads a CSV file of events: the page's generator a local file, or the web server's PHP
// one on the server.
enum class CsvReader { Local, Server };

// The separator at which a CSV reader splits a line into an event's fields: the first
// character of the setting csvSeparator; without one, "," for a local file and ";" for a file
// on the web server.
inline std::u16string_view CsvSeparator(std::u16string_view setting, CsvReader reader) {
    if (setting.empty()) return reader == CsvReader::Local ? u"," : u";";
    return FirstCharacter(setting);
}
