#include "host/report/calendar_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/event_record.h"
#include "host/events/event_check.h"
#include "host/events/event_dates.h"
#include "host/library/library.h"
#include "host/library/setting_text.h"
#include "host/library/setting_values.h"
#include "host/report/report.h"
#include "host/report/settings_report.h"
#include "host/report/site_pages.h"

namespace {

constexpr const char* kNoEvents = "the visitor sees no events";

struct Context {
    Report& report;
    const CalendarPlace& place;
    const ExtensionLibrary& library;
    CSitewrightExtension& calendar;
    const SitePages& pages;

    void Warn(const std::string& subject, const std::string& text) const {
        report.Warning(place.elementId, subject, text);
    }
    void Note(const std::string& subject, const std::string& text) const {
        report.Note(place.elementId, subject, text);
    }
    std::string Text(std::string_view name) const {
        return TextSetting(library.settings, calendar, name).ToUtf8();
    }
};

// One event as the page's script gets it, and where it stands in its source.
struct KnownEvent {
    int place = 0;
    EventText fields;
};

struct KnownEvents {
    std::vector<KnownEvent> events;
    bool readWhole = false;
};

// The events the library puts into the page, split as the page's script splits them.
KnownEvents ReadEvents(const Context& context) {
    KnownEvents known;
    auto visit = [](void* events, int place, const CString* fields) {
        static_cast<std::vector<KnownEvent>*>(events)->push_back(
            {place, EventText::FromFields(fields)});
    };
    known.readWhole = context.library.ReadKnownEvents(&context.calendar, visit, &known.events) != 0;
    return known;
}

std::string Listed(const CStringArray& names) {
    std::string out;
    for (const CString& name : names) out += (out.empty() ? "" : ", ") + name.ToUtf8();
    return out.empty() ? "none" : out;
}

// Checks one event, named by name() when there is something to say; true when the visitor does
// not see it.
template <typename Name>
bool ReportEvent(const Context& context, const EventText& fields, Name name) {
    // Named only for a warning: most events have none.
    std::string subject;
    auto warn = [&](const std::string& text) {
        if (subject.empty()) subject = name() + " " + QuoteText(fields.title);
        context.Warn(subject, text);
    };
    bool startUnread = false;
    for (const EventProblem& problem : CheckEventDates(fields, &startUnread)) warn(problem.text);
    const bool runsScript =
        !fields.url.empty() && context.library.IsScriptUrl(CString::FromUtf8(fields.url)) != 0;
    for (const EventProblem& problem : CheckEventLink(fields, runsScript)) warn(problem.text);
    if (!runsScript)
        if (auto problem = context.pages.CheckLink(context.place.pageFile, fields.url))
            warn("url " + QuoteText(fields.url) + " " + *problem);
    return startUnread;
}

// Checks the events, each named by subject(event); returns how many the visitor does not see.
template <typename Subject>
int ReportEvents(const Context& context, const std::vector<KnownEvent>& events, Subject subject) {
    int lost = 0;
    for (const KnownEvent& event : events)
        lost += ReportEvent(context, event.fields, [&] { return subject(event); });
    return lost;
}

std::string Counted(size_t read, const char* what, int lost) {
    std::string text = std::to_string(read) + " " + what + (read == 1 ? "" : "s") + " read";
    if (lost > 0) text += " (" + std::to_string(lost) + " the visitor does not see)";
    return text;
}

// Whether a local source's path holds something to read; a warning when it gives no events.
bool LocalFileReadable(const Context& context, const std::string& path, const char* what) {
    const char* setting = "localFilePath";
    if (path.empty()) {
        context.Warn(setting,
                     std::string("is empty: there is no ") + what + " to read, and " + kNoEvents);
        return false;
    }
    auto unreadable = [&](int code) {
        context.Warn(setting, std::string("the ") + what + " '" + path + "' cannot be read (" +
                                  std::strerror(code) + "): " + kNoEvents);
        return false;
    };
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return unreadable(errno);
    if (!S_ISREG(status.st_mode)) {
        context.Warn(
            setting,
            "'" + path + "' is " +
                (S_ISDIR(status.st_mode) ? "a folder" : "not a regular file (a pipe or a device)") +
                ", not a " + what + ": " + kNoEvents);
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unreadable(errno);
    ::close(fd);
    if (status.st_size == 0) {
        context.Warn(setting,
                     std::string("the ") + what + " '" + path + "' is empty: " + kNoEvents);
        return false;
    }
    return true;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A first line that names the columns: FullCalendar drops it, as its start is no date.
bool IsHeaderLine(const EventText& fields) {
    return Lowered(fields.title) == "title" &&
           (Lowered(fields.startdate) == "startdate" || Lowered(fields.startdate) == "start");
}

std::string CsvFile(const Context& context) {
    const std::string path = context.Text("localFilePath");
    std::string line = "local CSV file '" + path + "'";
    if (!LocalFileReadable(context, path, "CSV file")) return line;
    KnownEvents known = ReadEvents(context);
    if (known.events.empty()) {
        context.Warn("localFilePath",
                     "the CSV file '" + path + "' holds only blank lines: " + kNoEvents);
        return line + ", no lines read";
    }
    line += ", " + Counted(known.events.size(), "line", 0);
    // A line without the separator is one title with no other field.
    const bool split = std::any_of(known.events.begin(), known.events.end(), [](const auto& e) {
        const EventText& f = e.fields;
        return !(f.startdate + f.starttime + f.enddate + f.endtime + f.color + f.url).empty();
    });
    if (!split) {
        const CString setting =
            TextSetting(context.library.settings, context.calendar, "csvSeparator");
        const std::string separator = ToUtf8(CsvSeparator(setting.view(), CsvReader::Local));
        context.Warn("csvSeparator", QuoteText(separator) + " splits no line of '" + path +
                                         "': every line is a title alone, without a date, and " +
                                         kNoEvents);
        return line;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    if (IsHeaderLine(known.events.front().fields)) {
        context.Note(name + " line " + std::to_string(known.events.front().place),
                     "names the columns; FullCalendar drops it, as it has no date");
        known.events.erase(known.events.begin());
    }
    const int lost = ReportEvents(context, known.events, [&](const KnownEvent& event) {
        return name + " line " + std::to_string(event.place);
    });
    if (lost > 0) line += " (" + std::to_string(lost) + " the visitor does not see)";
    return line;
}

std::string AccessTable(const Context& context) {
    const std::string path = context.Text("localFilePath");
    const std::string table = context.Text("accessTable");
    std::string line = "Access table '" + table + "' of '" + path + "'";
    if (!LocalFileReadable(context, path, "database")) return line;
    CStringArray tables;
    CString message;
    if (!context.library.ListTables(CString::FromUtf8(path), &tables, &message)) {
        context.Warn("localFilePath", message.ToUtf8() + ": " + kNoEvents);
        return line;
    }
    // Access compares table names without regard to case.
    const bool known = std::any_of(tables.begin(), tables.end(), [&](const CString& name) {
        return Lowered(name.ToUtf8()) == Lowered(table);
    });
    if (table.empty() || !known) {
        context.Warn("accessTable",
                     (table.empty() ? std::string("is empty")
                                    : QuoteText(table) + " is not a table of '" + path + "'") +
                         " (its tables: " + Listed(tables) + "): " + kNoEvents);
        return line;
    }
    const KnownEvents rows = ReadEvents(context);
    if (!rows.readWhole)
        context.Warn("accessTable", "the table " + QuoteText(table) +
                                        " could not be read whole: the visitor sees the rows "
                                        "read before the error");
    if (rows.events.empty()) {
        context.Warn("accessTable", "the table " + QuoteText(table) + " has no rows: " + kNoEvents);
        return line + ", no rows read";
    }
    const int lost = ReportEvents(context, rows.events, [&](const KnownEvent& event) {
        return "table " + QuoteText(table) + " row " + std::to_string(event.place);
    });
    return line + ", " + Counted(rows.events.size(), "row", lost);
}

// The events kept in the project are checked as they are read, each in the same texts, so a
// calendar of many events is not held a second time.
std::string KeptEvents(const Context& context) {
    struct Checked {
        const Context& context;
        EventText fields;
        size_t count = 0;
        int lost = 0;
    } checked{context, {}};
    auto visit = [](void* state, int place, const CString* fields) {
        Checked& c = *static_cast<Checked*>(state);
        for (size_t i = 0; i < EventTextFields().size(); ++i) {
            std::string& text = c.fields.*EventTextFields()[i].member;
            text.clear();
            AppendUtf8(text, fields[i].view());
        }
        ++c.count;
        c.lost +=
            ReportEvent(c.context, c.fields, [&] { return "event " + std::to_string(place); });
    };
    context.library.ReadKnownEvents(&context.calendar, visit, &checked);
    return "its own events, " + Counted(checked.count, "event", checked.lost);
}

// Where a file that PHP opens on every visit must be: relative paths are taken from the
// folder of the published page.
std::string ServerFile(const Context& context, const char* what) {
    const std::string path = context.Text("onlineFilePath");
    std::string line = std::string(what) + " on the web server '" + path + "', read on every visit";
    if (path.empty()) {
        context.Warn("onlineFilePath",
                     std::string("is empty: the page opens no ") + what + ", and " + kNoEvents);
        return line;
    }
    const std::string page = context.place.pageFile;
    if (path.find("://") != std::string::npos) {
        context.Note("onlineFilePath", "the web server's PHP fetches '" + path +
                                           "' from another server on every visit; this needs "
                                           "allow_url_fopen on");
    } else if (path[0] == '/') {
        context.Note("onlineFilePath", "the web server must hold the file at '" + path +
                                           "' (a path from the server's root)");
    } else {
        const std::string there =
            (std::filesystem::path(page).parent_path() / path).lexically_normal().string();
        context.Note("onlineFilePath", "the web server must hold the file at '" + there +
                                           "' in the published site (the path is taken from "
                                           "the folder of " +
                                           page + ")");
    }
    return line;
}

std::string MySqlTable(const Context& context) {
    const std::string table = context.Text("mysqlTable");
    const std::string host = context.Text("mysqlHost");
    const std::string filter = context.Text("mysqlFilter");
    if (table.empty())
        context.Warn("mysqlTable",
                     std::string("is empty: the query names no table, and ") + kNoEvents);
    if (!filter.empty())
        context.Note("mysqlFilter", QuoteText(filter) +
                                        " is sent to the server as written, after WHERE; a "
                                        "mistake in it shows the visitor the server's error");
    return "MySQL table '" + table + "' on '" + (host.empty() ? "localhost" : host) +
           "', read on every visit";
}

}  // namespace

void ReportCalendar(Report& report, const CalendarPlace& place, const ExtensionLibrary& library,
                    CSitewrightExtension& calendar, const SitePages& pages) {
    const Context context{report, place, library, calendar, pages};
    // The calendar's line comes first, though reading its source finds the problems.
    const size_t mark = report.Mark();
    const int dataSource = NumberSetting(library.settings, calendar, "dataSource");
    std::string source;
    switch (dataSource) {
        case CsvLocal:
            source = CsvFile(context);
            break;
        case AccessLocal:
            source = AccessTable(context);
            break;
        case CsvOnline:
            source = ServerFile(context, "CSV file");
            break;
        case JsonOnline:
            source = ServerFile(context, "JSON document");
            break;
        case MySqlOnline:
            source = MySqlTable(context);
            break;
        case NoSource:
            source = KeptEvents(context);
            break;
        default:
            source = "no source";
            context.Warn("dataSource", std::to_string(dataSource) +
                                           " is not one of the sources (0 to 5): the page's "
                                           "script has no events, and the visitor sees no "
                                           "calendar at all");
    }
    ReportSettings(report, place.elementId, library, calendar);
    report.Calendar(mark, place.elementId + " on page '" + place.pageName + "' (" + place.pageFile +
                              "): " + source);
}
