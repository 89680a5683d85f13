// EventRecord: one event held as seven fields separated by "|" (title, start date, start
// time, end date, end time, colour, link), and the one split of such a record that every user
// of events takes: the events array of the page's script (also for the rows of local CSV files
// and Access tables, with their own separator), the field list of the server's CSV reader,
// swhost's show and the publish report.
//
// Header-only, so the host splits records the way the library does.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

enum class EventField : std::size_t { Title, StartDate, StartTime, EndDate, EndTime, Color, Url };

inline constexpr std::size_t kEventFieldCount = 7;

// The fields' names, in record order: the keys of the server's CSV reader.
inline constexpr std::array<std::u16string_view, kEventFieldCount> kEventFieldNames = {
    u"title", u"startdate", u"starttime", u"enddate", u"endtime", u"color", u"url"};

// The fields of one record as views into it; they live as long as the record's text.
struct EventFields {
    std::array<std::u16string_view, kEventFieldCount> fields{};
    // How many fields the record holds (1 to 7); a record with fewer reads the rest as empty.
    std::size_t present = 0;

    std::u16string_view operator[](EventField field) const {
        return fields[static_cast<std::size_t>(field)];
    }
};

// Splits record at separator (one character: a unit or a surrogate pair) in one pass. The
// record ends at its first NUL; missing fields are empty and text after a seventh separator is
// ignored. An empty separator leaves the whole record as the title.
inline EventFields SplitEventRecord(std::u16string_view record,
                                    std::u16string_view separator = u"|") {
    record = record.substr(0, record.find(u'\0'));
    EventFields split;
    if (separator.empty()) {
        split.fields[0] = record;
        split.present = 1;
        return split;
    }
    for (std::u16string_view& field : split.fields) {
        ++split.present;
        const std::size_t end = record.find(separator);
        field = record.substr(0, end);
        if (end == std::u16string_view::npos) break;
        record.remove_prefix(end + separator.size());
    }
    return split;
}
