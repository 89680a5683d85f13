#include "output/local_sources.h"

#include <vector>

#include "core/event_record.h"
#include "core/extension.h"
#include "output/access_rows.h"
#include "output/event_script.h"
#include "output/text_lines.h"
#include "platform/file_read.h"

namespace {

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
    separator =
        calendar.csvSeparator.IsEmpty() ? u"," : FirstCharacter(calendar.csvSeparator.view());
    return ReadTextLines(calendar.localFilePath, lines, numbers);
}

void Visit(const CString& record, std::u16string_view separator, int place, EventVisitor visit,
           void* context) {
    const EventFields split = SplitEventRecord(record.view(), separator);
    CString fields[kEventFieldCount];
    for (size_t i = 0; i < kEventFieldCount; ++i) fields[i] = CString(std::u16string(split.fields[i]));
    visit(context, place, fields);
}

}  // namespace

void AppendLocalEvents(const CSitewrightExtension& calendar, CString& script) {
    script += u"   var events = [\r\n";
    CStringArray lines;
    std::u16string_view separator;
    ReadLocalLines(calendar, lines, separator, nullptr);
    for (int i = 0; i < lines.GetSize(); ++i)
        AppendEventObject(script, lines[i], separator, i + 1 == lines.GetSize());
    script += u"      ];\r\n";
}

int ForEachKnownEvent(const CSitewrightExtension& calendar, EventVisitor visit, void* context) {
    if (calendar.dataSource == NoSource) {
        for (int i = 0; i < calendar.events.GetSize(); ++i)
            Visit(calendar.events[i], u"|", i + 1, visit, context);
        return 1;
    }
    if (calendar.dataSource != CsvLocal && calendar.dataSource != AccessLocal) return 0;
    CStringArray lines;
    std::u16string_view separator;
    std::vector<int> numbers;
    const int read = ReadLocalLines(calendar, lines, separator, &numbers);
    for (int i = 0; i < lines.GetSize(); ++i)
        Visit(lines[i], separator, numbers[static_cast<size_t>(i)], visit, context);
    return read;
}

int PathExists(const char16_t* path, int wantFolder) {
    const PathKind kind = GetPathKind(CString(path));
    if (kind == PathKind::Missing) return 0;
    return (kind == PathKind::Folder) == (wantFolder != 0) ? 1 : 0;
}
