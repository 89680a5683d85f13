#include "output/event_script.h"

#include <array>

#include "output/js_string.h"
#include "output/script_link.h"

namespace {

enum Field { kTitle, kStartDate, kStartTime, kEndDate, kEndTime, kColor, kUrl, kFieldCount };

using Fields = std::array<std::u16string_view, kFieldCount>;

// The fields in one pass over the record; missing ones stay empty.
Fields SplitFields(std::u16string_view record, std::u16string_view separator) {
    record = record.substr(0, record.find(u'\0'));
    Fields fields{};
    if (separator.empty()) {
        fields[kTitle] = record;
        return fields;
    }
    for (std::u16string_view& field : fields) {
        const size_t end = record.find(separator);
        field = record.substr(0, end);
        if (end == std::u16string_view::npos) break;
        record.remove_prefix(end + separator.size());
    }
    return fields;
}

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
    const Fields field = SplitFields(record.view(), separator);
    const std::u16string_view url = field[kUrl];

    script += u"      {\r\n";
    script += u"         title: '";
    AppendJsStringContent(script, field[kTitle]);
    script += u"',\r\n";
    if (!field[kColor].empty()) {
        script += u"         color: '";
        AppendJsStringContent(script, field[kColor]);
        script += u"',\r\n";
    }
    script += u"         start: '";
    AppendDateTime(script, field[kStartDate], field[kStartTime]);
    if (!field[kEndDate].empty() || !field[kEndTime].empty()) {
        script += u"',\r\n         end: '";
        AppendDateTime(script, field[kEndDate], field[kEndTime]);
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
