#include "output/event_script.h"

#include "core/extension.h"
#include "output/js_string.h"
#include "output/script_link.h"

namespace {

enum Field { kTitle, kStartDate, kStartTime, kEndDate, kEndTime, kColor, kUrl, kFieldCount };

// Date, then "T" and the time when there is one.
CString JoinDateTime(const CString& date, const CString& time) {
    return time.IsEmpty() ? date : date + u'T' + time;
}

}  // namespace

void AppendEventObject(CString& script, const CString& record, char16_t separator, bool last) {
    CString field[kFieldCount];
    for (int i = 0; i < kFieldCount; ++i) ExtractField(record, i, separator, field[i]);
    CString start = JoinDateTime(field[kStartDate], field[kStartTime]);
    CString end = JoinDateTime(field[kEndDate], field[kEndTime]);
    const CString& url = field[kUrl];

    script += u"      {\r\n";
    script += u"         title: '";
    AppendJsStringContent(script, field[kTitle].view());
    script += u"',\r\n";
    if (!field[kColor].IsEmpty()) {
        script += u"         color: '";
        AppendJsStringContent(script, field[kColor].view());
        script += u"',\r\n";
    }
    script += u"         start: '";
    AppendJsStringContent(script, start.view());
    if (!end.IsEmpty()) {
        script += u"',\r\n         end: '";
        AppendJsStringContent(script, end.view());
    }
    if (!url.IsEmpty() && !IsScriptLink(url.view())) {
        script += u"',\r\n         url: '";
        AppendJsStringContent(script, url.view());
    }
    script += u"'\r\n";
    script += last ? u"      }\r\n" : u"      },\r\n";
}
