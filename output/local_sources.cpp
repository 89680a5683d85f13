#include "output/local_sources.h"

#include <string_view>
#include <vector>

#include "calendar/event_record.h"
#include "core/extension.h"
#include "output/access_rows.h"
#include "output/csv_fields.h"
#include "output/event_script.h"
#include "output/text_lines.h"
#include "platform/file_read.h"

using namespace std::string_view_literals;

namespace {

// How the calendar's page gets its events; Feed for a number that is no source (none are read).
EventsPart PartOf(const CSitewrightExtension& calendar) {
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    return source ? source->events : EventsPart::Feed;
}

// The lines of a local source and the separator of their fields; numbers receives each
// line's place. Returns the reader's result.
int ReadLocalLines(const CSitewrightExtension& calendar, CStringArray& lines,
                   std::u16string_view& separator, std::vector<int>* numbers) {
    if (calendar.dataSource == AccessLocal) {
        separator = u";";
        const int read = ReadAccessRows(calendar.localFilePath, calendar.accessTable, lines);
        if (numbers)
            for (int i = 0; i < lines.GetSize(); ++i) numbers->push_back(i + 1);
        return read;
    }
    FileLines records;
    const int read = ReadCsvRecords(calendar.localFilePath,
                                    CsvSeparator(calendar.csvSeparator.view(), CsvReader::Local),
                                    records, numbers != nullptr);
    separator = records.separator;  // the setting's, or one that outlives records
    lines.Reserve(lines.GetSize() + static_cast<int>(records.lines.size()));
    for (std::u16string_view line : records.lines) lines.Add(CString(line));
    if (numbers) numbers->insert(numbers->end(), records.numbers.begin(), records.numbers.end());
    return read;
}

// The fields of one record handed to visit, in texts kept from record to record, so their
// storage is taken once.
void Visit(const CString& record, std::u16string_view separator, int place, EventVisitor visit,
           void* context, CString (&fields)[kVisitedEventTexts]) {
    const EventFields split = SplitEventRecord(record.view(), separator);
    for (size_t i = 0; i < kEventRecordFieldCount; ++i) {
        fields[i].Empty();
        fields[i] += split.fields[i];
    }
    const EventDetailTexts details = ReadEventDetails(split.details, split.separator());
    for (size_t k = 0; k < kEventDetailCount; ++k) {
        CString& text = fields[kEventRecordFieldCount + k];
        text.Empty();
        if (static_cast<EventDetail>(k) != EventDetail::Status)
            text += std::u16string_view(details[k]);
        else if (IsCancelledStatus(details[k]))
            text += kCancelledStatus;
    }
    visit(context, place, fields);
}

}  // namespace

bool AppendLocalEvents(const CSitewrightExtension& calendar, CString& script, size_t roomAfter) {
    script += u"   var events = [\r\n"sv;
    // The closing line is part of what follows the objects.
    roomAfter += 16;
    bool repeats = false;
    if (calendar.dataSource == AccessLocal) {
        CStringArray rows;
        ReadAccessRows(calendar.localFilePath, calendar.accessTable, rows);
        std::vector<std::u16string_view> records;
        records.reserve(static_cast<size_t>(rows.GetSize()));
        for (const CString& row : rows) records.push_back(row.view());
        repeats = AppendEventObjects(script, records, u";", roomAfter);
    } else {
        // The file's lines stay views into it: no text of its own for each.
        FileLines lines;
        ReadCsvRecords(calendar.localFilePath,
                       CsvSeparator(calendar.csvSeparator.view(), CsvReader::Local), lines);
        repeats = AppendEventObjects(script, lines.lines, lines.separator, roomAfter);
    }
    script += u"      ];\r\n"sv;
    return repeats;
}

int ForEachKnownEvent(const CSitewrightExtension& calendar, EventVisitor visit, void* context) {
    CString fields[kVisitedEventTexts];
    const EventsPart part = PartOf(calendar);
    if (part == EventsPart::SettingsEvents) {
        for (int i = 0; i < calendar.events.GetSize(); ++i)
            Visit(calendar.events[i], u"|", i + 1, visit, context, fields);
        return 1;
    }
    if (part != EventsPart::LocalRecords) return 0;
    CStringArray lines;
    std::u16string_view separator;
    std::vector<int> numbers;
    const int read = ReadLocalLines(calendar, lines, separator, &numbers);
    for (int i = 0; i < lines.GetSize(); ++i)
        Visit(lines[i], separator, numbers[static_cast<size_t>(i)], visit, context, fields);
    return read;
}

int ReadKnownRecords(const CSitewrightExtension& calendar, CStringArray& records,
                     std::u16string_view& separator) {
    const EventsPart part = PartOf(calendar);
    if (part == EventsPart::SettingsEvents) {
        separator = u"|";
        for (const CString& event : calendar.events) records.Add(event);
        return 1;
    }
    if (part != EventsPart::LocalRecords) return 0;
    return ReadLocalLines(calendar, records, separator, nullptr);
}

int PathExists(const char16_t* path, int wantFolder) {
    const PathKind kind = GetPathKind(CString(path));
    if (kind == PathKind::Missing) return 0;
    return (kind == PathKind::Folder) == (wantFolder != 0) ? 1 : 0;
}
