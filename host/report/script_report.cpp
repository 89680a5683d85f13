/*
 * Takes the script out of a calendar's header, has it compiled and turns a syntax error into one
 * warning. Where the error falls at or after the text of extraOptions, the warning counts its line
 * from the start of that text; otherwise it speaks of the script as a whole. A script that
 * compiles adds nothing to the report, and one that could not be checked adds a note.
 */
#include "host/report/script_report.h"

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

}  // namespace

void ReportScript(Report& report, const std::string& id, std::span<const Setting> table,
                  CSitewrightExtension& calendar) {
    // The object's virtual table is the host's interface (host/library/calendar_object.h).
    const std::string script = InlineScript(
        reinterpret_cast<ExtensionInterface&>(calendar).GetHeaderHtml().ToUtf8());
    const ScriptVerdict verdict = CompileScript(script);
    if (verdict.outcome == ScriptVerdict::Outcome::NotChecked) {
        report.Note(id, "script", "not checked for syntax errors: " + verdict.message);
        return;
    }
    if (verdict.outcome == ScriptVerdict::Outcome::Compiles) return;
    const std::string words = verdict.engine + " says " + QuoteText(verdict.message);
    constexpr const char* kNoCalendar = "the visitor sees no calendar at all";
    const std::string options = TextSetting(table, calendar, "extraOptions").ToUtf8();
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
