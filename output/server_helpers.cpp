#include "output/server_helpers.h"

#include <cstdio>

#include "calendar/event_details.h"
#include "calendar/event_record.h"
#include "output/rule_allow_list.h"
#include "platform/code_page.h"
#include "resources/web_glue.h"

// The code is in resources/web/php; the functions are declared once per page: a page may hold
// several calendars.

// The rule parts dayloom_repeat lets through are printed from the rule grammar, so the server
// reads a rule as the page's generator does.
void AppendEventHelpers(CString& script) {
    const std::u16string values = RuleAllowListPhp();
    const WebValue fill[] = {{u"repeat_values", values}};
    WebGlue::File(u"php/event_helpers.php").Write(script, fill);
}

void AppendTextHelpers(CString& script) {
    CString high;
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        char number[8];
        std::snprintf(number, sizeof number, "0x%04X",
                      Windows1252Character(static_cast<unsigned char>(byte)));
        if (byte > 0x80) high += u", ";
        high += CString::FromUtf8(number);
    }
    const WebValue fill[] = {{u"windows_1252", high.view()}};
    WebGlue::File(u"php/text_helpers.php").Write(script, fill);
}

namespace {

// The names as the items of a PHP array: 'title', 'startdate', ...
template <size_t N>
CString PhpNames(const std::array<std::u16string_view, N>& names) {
    CString list;
    for (std::u16string_view name : names) {
        if (name != names.front()) list += u", ";
        list += u'\'';
        list += name;
        list += u'\'';
    }
    return list;
}

}  // namespace

void AppendCsvHelpers(CString& script) {
    const CString keys = PhpNames(kEventFieldNames), details = PhpNames(kEventDetailNames);
    const WebValue fill[] = {{u"event_fields", keys.view()}, {u"event_details", details.view()}};
    WebGlue::File(u"php/csv_helpers.php").Write(script, fill);
}

void AppendJsonHelpers(CString& script) { WebGlue::File(u"php/json_helpers.php").Write(script); }

void AppendMySqlHelpers(CString& script) { WebGlue::File(u"php/mysql_helpers.php").Write(script); }
