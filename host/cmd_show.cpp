/*
 * Prints a project as text: first its pages with the ids of their calendars, then each calendar's
 * settings, events and breakpoint entries. RunShow loads the project and walks its pages twice,
 * once for the list and once for the details, which ShowCalendar writes. Nothing is saved; results
 * go to stdout and errors to stderr.
 */
#include <cstdio>
#include <string>

#include "core/extension.h"
#include "host/command.h"
#include "host/library.h"
#include "host/project.h"
#include "host/project_file.h"
#include "host/settings_table.h"

namespace {

// Text as a quoted literal, so that empty texts, blanks and line breaks show.
std::string Quoted(const std::string& text) {
    // Quotes and backslashes are escaped as well, so the end of the literal stays unambiguous.
    // Other bytes, including those of UTF-8 characters, pass through as they are.
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

// Indexed by the calendar's dataSource number, so the order must follow those values and the last
// entry belongs to NoSource.
const char* const kDataSources[] = {"CSV (local)",    "CSV (online)",
                                    "MySQL (online)", "MS Access Database (local)",
                                    "JSON (online)",  "(none)"};

// One event record, its non-empty fields by name.
std::string DescribeEvent(const std::string& record) {
    // The names follow the order of the parts in a record, since a part is known by its position
    // alone. "Fair|2027-03-27||||red" gives title, startdate and color; the empty parts between
    // them are skipped.
    static const char* const fields[] = {"title",   "startdate", "starttime", "enddate",
                                         "endtime", "color",     "url"};
    std::string out;
    size_t start = 0;
    for (const char* field : fields) {
        // After the last part start is one past the size, where substr would throw. A short record
        // therefore ends here, and its remaining fields count as empty.
        if (start > record.size()) break;
        size_t end = record.find('|', start);
        if (end == std::string::npos) end = record.size();
        std::string value = record.substr(start, end - start);
        if (!value.empty())
            out += std::string(out.empty() ? "" : "  ") + field + "=" + Quoted(value);
        start = end + 1;
    }
    return out.empty() ? "(empty)" : out;
}

void ShowCalendar(const ProjectPage& page, ProjectCalendar& item) {
    CSitewrightExtension& calendar = *item.calendar;
    std::printf("\ncalendar %s (object %d) on page %s\n", item.elementId.c_str(), item.objectId,
                page.name.c_str());
    for (const Setting& setting : Settings()) {
        // List settings get no name and value line; the events and the breakpoint entries are
        // printed on their own below.
        if (setting.kind == SettingKind::TextList) continue;
        std::string value = GetSettingText(calendar, setting);
        if (setting.kind == SettingKind::Text) value = Quoted(value);
        // The range is checked before the table is indexed; a number outside it is shown without a
        // source name.
        if (std::string(setting.name) == "dataSource" && calendar.dataSource >= 0 &&
            calendar.dataSource <= NoSource)
            value += std::string(" ") + kDataSources[calendar.dataSource];
        std::printf("  %-22s %s\n", setting.name, value.c_str());
    }
    std::printf("  events: %d\n", calendar.events.GetSize());
    for (int i = 0; i < calendar.events.GetSize(); ++i)
        std::printf("  %4d  %s\n", i + 1, DescribeEvent(calendar.events[i].ToUtf8()).c_str());
    std::printf("  breakpointData: %d\n", calendar.breakpointData.GetCount());
    CString key, value;
    for (POSITION pos = calendar.breakpointData.GetStartPosition(); pos;) {
        // Fills key and value and moves pos on to the next entry; pos becomes null after the last
        // one, which ends the loop.
        calendar.breakpointData.GetNextAssoc(pos, key, value);
        std::printf("  %6s  %s\n", key.ToUtf8().c_str(), Quoted(value.ToUtf8()).c_str());
    }
}

}  // namespace

int RunShow(CommandContext& context) {
    if (context.args.size() != 1) {
        std::fprintf(stderr, "swhost show: needs exactly one PROJECT (try 'swhost show --help')\n");
        return 2;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    // Built on the library, so it is declared after it and destroyed before it.
    Project project(library);
    if (auto error = LoadProject(context.args[0], project)) {
        std::fprintf(stderr, "swhost show: %s\n", error->c_str());
        return 1;
    }
    std::printf("project %s\n\npages:\n", context.args[0].c_str());
    for (const ProjectPage& page : project.pages) {
        std::string place = page.folder.empty() ? page.name : page.folder + "/" + page.name;
        std::printf("  %-24s %s", place.c_str(), page.url.c_str());
        for (const ProjectCalendar& item : page.calendars)
            std::printf("  [%s]", item.elementId.c_str());
        std::printf("\n");
    }
    // Not const, because ShowCalendar takes the calendar as a modifiable reference.
    for (ProjectPage& page : project.pages)
        for (ProjectCalendar& item : page.calendars) ShowCalendar(page, item);
    return 0;
}
