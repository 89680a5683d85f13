#include "output/local_sources.h"

#include "core/extension.h"
#include "output/access_rows.h"
#include "output/event_script.h"
#include "output/text_lines.h"
#include "platform/file_read.h"

void AppendLocalEvents(const CSitewrightExtension& calendar, CString& script) {
    script += u"   var events = [\r\n";
    CStringArray lines;
    std::u16string_view separator = u";";
    if (calendar.dataSource == AccessLocal) {
        ReadAccessRows(calendar.localFilePath, calendar.accessTable, lines);
    } else {
        separator =
            calendar.csvSeparator.IsEmpty() ? u"," : FirstCharacter(calendar.csvSeparator.view());
        ReadTextLines(calendar.localFilePath, lines);
    }
    for (int i = 0; i < lines.GetSize(); ++i)
        AppendEventObject(script, lines[i], separator, i + 1 == lines.GetSize());
    script += u"      ];\r\n";
}

int PathExists(const char16_t* path, int wantFolder) {
    const PathKind kind = GetPathKind(CString(path));
    if (kind == PathKind::Missing) return 0;
    return (kind == PathKind::Folder) == (wantFolder != 0) ? 1 : 0;
}
