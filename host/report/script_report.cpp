#include "host/report/script_report.h"

#include <string>
#include <string_view>

#include "host/report/external_tool.h"
#include "host/report/report.h"
#include "host/report/script_check.h"
#include "host/library/setting_text.h"
#include "host/library/setting_values.h"
#include "host/library/extension_interface.h"

namespace {

// The line of the script on which the typed options begin, from 1; 0 when the script has
// none.
int FirstOptionsLine(const std::string& script, const std::string& options) {
    if (options.empty()) return 0;
    // The options must stand in the script exactly as typed, right after this line and its CR LF.
    // If they don't, the result is 0 and the warning falls to the whole script.
    const size_t at = script.rfind("events: events,\r\n" + options);
    if (at == std::string::npos) return 0;
    return CountLineBreaks(std::string_view(script).substr(0, at)) + 2;
}

// The script with its events array emptied, line for line: the array is the writer's own
// escaped text, which cannot break the script, and an engine would spend most of its time on
// it (a calendar of 100,000 events is megabytes of it).
std::string WithoutEventObjects(std::string script) {
    constexpr std::string_view kOpen = "var events = [\r\n";
    const size_t open = script.find(kOpen);
    if (open == std::string::npos) return script;
    const size_t from = open + kOpen.size();
    // The array ends with a line of its own, "];" after the indentation.
    for (size_t close = script.find("];\r\n", from); close != std::string::npos;
         close = script.find("];\r\n", close + 1)) {
        const size_t line = script.rfind('\n', close);
        if (line == std::string::npos || line < from - 1) break;
        if (script.find_first_not_of(' ', line + 1) != close) continue;
        const std::string_view objects = std::string_view(script).substr(from, line + 1 - from);
        script.replace(from, objects.size(), std::string(static_cast<size_t>(CountLineBreaks(objects)), '\n'));
        break;
    }
    return script;
}

}  // namespace

void ReportScript(Report& report, const std::string& id, std::span<const Setting> table,
                  CSitewrightExtension& calendar, bool readSources) {
    // Only the typed options can break what the generators write; without them an engine's
    // start would be the whole cost of a check.
    const std::string options = TextSetting(table, calendar, "extraOptions").ToUtf8();
    if (options.empty()) return;
    // A local source stands aside for the events kept in the project while the script is made:
    // what is compiled is the same without the events, and the file is not read.
    int* source = FindSetting(table, "dataSource")->Number(calendar);
    const int dataSource = *source;
    if (!readSources && (dataSource == CsvLocal || dataSource == AccessLocal || dataSource == IcsLocal))
        *source = NoSource;
    // The object's virtual table is the host's interface (host/library/calendar_object.h).
    const std::string script = WithoutEventObjects(InlineScript(
        reinterpret_cast<ExtensionInterface&>(calendar).GetHeaderHtml().ToUtf8()));
    *source = dataSource;
    const ScriptVerdict verdict = CompileScript(script);
    if (verdict.engine == "chromium" && ChromiumUnsandboxed())
        report.Note(id, "script", kChromiumUnsandboxed);
    if (verdict.outcome == ScriptVerdict::Outcome::NotChecked) {
        report.Note(id, "script", "not checked for syntax errors: " + verdict.message);
        return;
    }
    if (verdict.outcome == ScriptVerdict::Outcome::Compiles) return;
    const std::string words = verdict.engine + " says " + QuoteText(verdict.message);
    constexpr const char* kNoCalendar = "the visitor sees no calendar at all";
    const int first = FirstOptionsLine(script, options);
    const int lines = CountLineBreaks(options) + 1;
    if (first > 0 && verdict.line >= first) {
        // An option left open shows on the line that closes the calendar's options.
        const std::string where = verdict.line < first + lines
                                      ? "line " + std::to_string(verdict.line - first + 1)
                                      : "its end";
        return report.Warning(id, "extraOptions",
                              "the script does not compile at " + where + " (" + words +
                                  "): " + kNoCalendar);
    }
    report.Warning(id, "script",
                   "the calendar's script does not compile" +
                       (verdict.line > 0 ? " at line " + std::to_string(verdict.line) : "") +
                       " (" + words + "): " + kNoCalendar);
}
