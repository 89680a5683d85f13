#include "output/event_script.h"

#include "core/event_record.h"
#include "output/js_string.h"
#include "output/script_link.h"

namespace {

// Date, then "T" and the time when there is one.
void AppendDateTime(CString& script, std::u16string_view date, std::u16string_view time) {
    AppendJsStringContent(script, date);
    if (time.empty()) return;
    script += u'T';
    AppendJsStringContent(script, time);
}

}  // namespace

void AppendEventObject(CString& script, const CString& record, std::u16string_view separator,
                       bool last) {
    const EventFields field = SplitEventRecord(record.view(), separator);
    const std::u16string_view url = field[EventField::Url];

    script += u"      {\r\n";
    script += u"         title: '";
    AppendJsStringContent(script, field[EventField::Title]);
    script += u"',\r\n";
    if (!field[EventField::Color].empty()) {
        script += u"         color: '";
        AppendJsStringContent(script, field[EventField::Color]);
        script += u"',\r\n";
    }
    script += u"         start: '";
    AppendDateTime(script, field[EventField::StartDate], field[EventField::StartTime]);
    if (!field[EventField::EndDate].empty() || !field[EventField::EndTime].empty()) {
        script += u"',\r\n         end: '";
        AppendDateTime(script, field[EventField::EndDate], field[EventField::EndTime]);
    }
    if (!url.empty() && !IsScriptLink(url)) {
        script += u"',\r\n         url: '";
        AppendJsStringContent(script, url);
    }
    script += u"'\r\n";
    script += last ? u"      }\r\n" : u"      },\r\n";
}

std::u16string_view FirstCharacter(std::u16string_view text) {
    if (text.size() >= 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 &&
        text[1] <= 0xDFFF)
        return text.substr(0, 2);
    return text.substr(0, 1);
}
