#include "host/report/calendar_report.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "calendar/category_colors.h"
#include "calendar/civil_date.h"
#include "calendar/event_record.h"
#include "calendar/repeat_range.h"
#include "calendar/repeat_rule.h"
#include "host/events/event_check.h"
#include "host/events/event_dates.h"
#include "host/events/event_repeat_check.h"
#include "host/library/library.h"
#include "host/library/setting_text.h"
#include "host/library/setting_values.h"
#include "host/report/caption_report.h"
#include "host/report/contrast_lines.h"
#include "host/report/language_names.h"
#include "host/report/report.h"
#include "host/report/script_report.h"
#include "host/report/settings_report.h"
#include "host/report/site_pages.h"
#include "host/report/zone_report.h"
#include "output/server_budget.h"
#include "platform/ical_library.h"

namespace {

// Written to follow a colon or "and" inside a warning, so it has no capital letter and no full
// stop.
constexpr const char* kNoEvents = "the visitor sees no events";

// The findings of one set of dates, and of one link: a calendar's events share few of them,
// so each is worked out once.
struct DateFindings {
    std::vector<EventProblem> problems;
    bool startUnread = false;
    std::vector<std::string> wallTime;  // times the calendar's zone skips or repeats
};
struct LinkFindings {
    std::vector<EventProblem> problems;
    bool runsScript = false;
    std::optional<std::string> pageProblem;
};
// Texts looked up by a view, so that an event's value is copied only when it is kept.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <typename Value>
using FindingsOf = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// What find() gives for key, kept in found for the next event with the same key while found
// is not full: values that never repeat (a link of every event its own) fill it once.
template <typename Value, typename Find>
const Value& Remembered(FindingsOf<Value>& found, std::string_view key, Find find) {
    constexpr size_t kMost = 65536;
    thread_local Value fresh;
    auto at = found.find(key);
    if (at != found.end()) return at->second;
    if (found.size() >= kMost) return fresh = find();
    return found.emplace(std::string(key), find()).first->second;
}

struct Findings {
    FindingsOf<DateFindings> dates;
    FindingsOf<LinkFindings> links;
    FindingsOf<std::vector<EventProblem>> colors;
};

struct Context {
    Report& report;
    CivilDate firstMonth;  // the month the calendar shows first
    CivilDate today;
    bool* eventsToCome;  // set when an event starts, lasts or repeats on or after today
    const CalendarPlace& place;
    const ExtensionLibrary& library;
    CSitewrightExtension& calendar;
    const SitePages& pages;
    EventColors& colors;
    Findings& findings;
    const CalendarZone& zone;
    std::string todayText;  // today as YYYY-MM-DD, which each event's dates are held against
    SourceReading reading;
    std::optional<RepeatRange> range;  // the dates the page draws repeats in

    // A line of its own, or one of the lines of a group (the report counts a large one).
    void Warn(const std::string& subject, const std::string& text,
              const std::string& group = {}) const {
        report.Warning(place.elementId, subject, text, group);
    }
    void Note(const std::string& subject, const std::string& text,
              const std::string& group = {}) const {
        report.Note(place.elementId, subject, text, group);
    }
    std::string Text(std::string_view name) const {
        return TextSetting(library.settings, calendar, name).ToUtf8();
    }
};

// One event as the page's script gets it, and where it stands in its source.
struct KnownEvent {
    // The number the library passes along with the event; messages show it as the CSV line or the
    // table row.
    int place = 0;
    EventText fields;
};

struct KnownEvents {
    std::vector<KnownEvent> events;
    // False when the library returned 0. The events visited before that are still in the list, so
    // a caller can check them and warn about the rest.
    bool readWhole = false;
};

// The events the library puts into the page, split as the page's script splits them.
KnownEvents ReadEvents(const Context& context) {
    KnownEvents known;
    auto visit = [](void* events, int place, const std::string_view* fields) {
        static_cast<std::vector<KnownEvent>*>(events)->push_back(
            {place, EventText::FromFields(fields)});
        return true;
    };
    known.readWhole =
        context.library.ReadKnownEvents(&context.calendar, visit, &known.events, nullptr) != 0;
    return known;
}

// The known events in turn to each(place, fields), each in the same texts, so that a calendar
// of many events is not held a second time; an each that returns false stops there. True when
// the source was read whole; how many events there are in *count unless it is null.
template <typename Each>
bool EachKnownEvent(const Context& context, Each each, size_t* count = nullptr) {
    struct State {
        Each& each;
        EventText fields;
    } state{each, {}};
    auto visit = [](void* held, int place, const std::string_view* fields) {
        State& s = *static_cast<State*>(held);
        const std::vector<EventTextField>& names = EventTextFields();
        for (size_t i = 0; i < names.size(); ++i) (s.fields.*names[i].member).assign(fields[i]);
        if constexpr (std::is_void_v<decltype(s.each(place, s.fields))>) {
            s.each(place, s.fields);
            return true;
        } else {
            return static_cast<bool>(s.each(place, s.fields));
        }
    };
    int events = 0;
    const bool whole = context.library.ReadKnownEvents(&context.calendar, visit, &state, &events) != 0;
    if (count) *count = static_cast<size_t>(events);
    return whole;
}

// Joins the names with ", ". A database without tables gives "none", so the message never ends in
// an empty list.
std::string Listed(const CStringArray& names) {
    std::string out;
    for (const CString& name : names) out += (out.empty() ? "" : ", ") + name.ToUtf8();
    return out.empty() ? "none" : out;
}

// A repeating event: its rule in words and how often it shows in the first month, or why
// it shows once; exception dates that are no dates or no occurrences.
template <typename Name>
void ReportRepeat(const Context& context, const EventText& fields, Name name) {
    const std::string subject = name() + " " + QuoteText(fields.title);
    const RepeatCheck check = CheckRepeat(fields);
    if (!check.problem.empty()) {
        context.Warn(subject,
                     "rrule " + QuoteText(fields.rrule) + " " + check.problem +
                         ": the visitor sees the event once, on its start date",
                     "rrule");
        return;
    }
    char month[16];
    std::snprintf(month, sizeof month, "%04d-%02d", context.firstMonth.year,
                  context.firstMonth.month);
    const size_t count = OccurrencesInMonth(fields, context.firstMonth);
    context.Note(subject, "repeats " + check.words + ": " + std::to_string(count) +
                              (count == 1 ? " occurrence" : " occurrences") + " in " + month +
                              ", the first month shown",
                 "repeating events");
    if (context.range)
        for (const std::string& problem :
             RepeatWallTimeProblems(context.zone, fields, *context.range))
            context.Warn(subject, problem, "time zone");
    std::string why;
    if (PageDrawing(ReadRecurrenceRule(fields.rrule).rule, &why) == RuleDrawing::Expanded)
        context.Note(subject,
                     "the page is given its dates from a year before the day the calendar opens "
                     "on to three years after, as " + why,
                     "repeating events");
    for (const std::string& date : ExceptionsOffRule(fields))
        context.Note(subject, "exception date " + date + " is no date the event repeats on",
                     "exdate");
}

// Checks one event, named by name() when there is something to say; true when the visitor does
// not see it.
template <typename Name>
bool ReportEvent(const Context& context, const EventText& fields, Name name) {
    // Named only for a warning: most events have none.
    std::string subject;
    // Grouped by the field the problem names first.
    auto warn = [&](const std::string& field, const std::string& text) {
        if (subject.empty()) subject = name() + " " + QuoteText(fields.title);
        context.Warn(subject, text, field);
    };
    context.colors.Add(fields.color, [&] { return name() + " " + QuoteText(fields.title); });
    // Made in storage kept from event to event.
    thread_local std::string dateKey;
    dateKey = fields.startdate;
    for (const std::string* part : {&fields.starttime, &fields.enddate, &fields.endtime})
        (dateKey += '\x1F') += *part;
    const DateFindings& dates = Remembered(context.findings.dates, dateKey, [&] {
        DateFindings found;
        found.problems = CheckEventDates(fields, &found.startUnread);
        if (!found.startUnread) found.wallTime = WallTimeProblems(context.zone, fields);
        return found;
    });
    const bool startUnread = dates.startUnread;
    for (const EventProblem& problem : dates.problems) warn(problem.field, problem.text);
    const LinkFindings& link = Remembered(context.findings.links, fields.url, [&] {
        LinkFindings found;
        found.runsScript =
            !fields.url.empty() && context.library.IsScriptUrl(CString::FromUtf8(fields.url)) != 0;
        found.problems = CheckEventLink(fields, found.runsScript);
        if (!found.runsScript)
            found.pageProblem = context.pages.CheckLink(context.place.pageFile, fields.url);
        return found;
    });
    for (const EventProblem& problem : link.problems) warn(problem.field, problem.text);
    const std::vector<EventProblem>& color =
        Remembered(context.findings.colors, fields.color, [&] { return CheckEventColor(fields); });
    for (const EventProblem& problem : color) warn(problem.field, problem.text);
    for (const std::string& problem : dates.wallTime) warn("time zone", problem);
    if (link.pageProblem) warn("url", "url " + QuoteText(fields.url) + " " + *link.pageProblem);
    const bool repeats = LooksLikeRecurrenceRule(fields.rrule);
    if (repeats && !startUnread) ReportRepeat(context, fields, name);
    if (!fields.exdate.empty() && !startUnread) {
        const std::string subjectNow = name() + " " + QuoteText(fields.title);
        if (const std::string problem = ExceptionDatesProblem(fields); !problem.empty())
            context.Warn(subjectNow,
                         problem + (repeats ? ": the visitor sees the event on that day"
                                            : ": the event does not repeat"),
                         "exdate");
        else if (!repeats)
            context.Note(subjectNow,
                         "exdate " + QuoteText(fields.exdate) +
                             " leaves out nothing: the event does not repeat",
                         "exdate");
    }
    if (!startUnread && !*context.eventsToCome) {
        const std::string& today = context.todayText;
        auto day = [](const std::string& date) { return std::string_view(date).substr(0, 10); };
        *context.eventsToCome =
            day(fields.startdate) >= today || day(fields.enddate) >= today ||
            (LooksLikeRecurrenceRule(fields.rrule) && OccursFrom(fields, context.today));
    }
    return startUnread;
}

// Checks the events, each named by subject(event); returns how many the visitor does not see.
template <typename Subject>
int ReportEvents(const Context& context, const std::vector<KnownEvent>& events, Subject subject) {
    int lost = 0;
    // The bool from ReportEvent adds 0 or 1. The lambda binds the event, so the text from subject
    // is built only when a message needs it.
    for (const KnownEvent& event : events)
        lost += ReportEvent(context, event.fields, [&] { return subject(event); });
    return lost;
}

// Counted(3, "row", 1) gives "3 rows read (1 the visitor does not see)", and Counted(1, "row", 0)
// gives "1 row read". The plural is a plain "s", so what must be a word that takes one.
std::string Counted(size_t read, const char* what, int lost) {
    std::string text = std::to_string(read) + " " + what + (read == 1 ? "" : "s") + " read";
    if (lost > 0) text += " (" + std::to_string(lost) + " the visitor does not see)";
    return text;
}

// Whether a local source's path holds something to read; a warning when it gives no events.
bool LocalFileReadable(const Context& context, const std::string& path, const char* what) {
    // The CSV file, the Access database and the iCalendar file share this one path setting, so
    // their warnings share the subject too.
    const char* setting = "localFilePath";
    if (path.empty()) {
        context.Warn(setting,
                     std::string("is empty: there is no ") + what + " to read, and " + kNoEvents);
        return false;
    }
    // Takes the error code as an argument, so errno is read right after the failed call, before
    // building the text can change it. It returns false so that a caller can return its result
    // directly.
    auto unreadable = [&](int code) {
        context.Warn(setting, std::string("the ") + what + " '" + path + "' cannot be read (" +
                                  std::strerror(code) + "): " + kNoEvents);
        return false;
    };
    struct stat status;
    // stat follows symbolic links, so a link is judged by the file it leads to.
    if (::stat(path.c_str(), &status) != 0) return unreadable(errno);
    // Must come before open: opening a pipe for reading waits until something writes to it, and
    // the report would hang.
    if (!S_ISREG(status.st_mode)) {
        context.Warn(
            setting,
            "'" + path + "' is " +
                (S_ISDIR(status.st_mode) ? "a folder" : "not a regular file (a pipe or a device)") +
                ", not a " + what + ": " + kNoEvents);
        return false;
    }
    // stat succeeds on a file the user has no right to read, so only an open proves that it can be
    // read. The descriptor is closed at once, as nothing is read through it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unreadable(errno);
    ::close(fd);
    // Tested after the open, so an empty file without read permission is reported with the
    // system's reason.
    if (status.st_size == 0) {
        context.Warn(setting,
                     std::string("the ") + what + " '" + path + "' is empty: " + kNoEvents);
        return false;
    }
    return true;
}

// The lambda takes unsigned char because tolower is undefined for negative values, which the bytes
// of non-ASCII UTF-8 letters are where char is signed. The text is changed byte by byte, so this
// suits ASCII names and not letters such as "Ä".
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A first line that names the columns: FullCalendar drops it, as its start is no date.
bool IsHeaderLine(const EventText& fields) {
    // Only the title and start columns are compared, in any letter case: "Title" with "StartDate"
    // or "START" counts, whatever the other columns are called.
    return Lowered(fields.title) == "title" &&
           (Lowered(fields.startdate) == "startdate" || Lowered(fields.startdate) == "start");
}

// A first line with no date where the next line has one, in FullCalendar's form or in another
// that people write ("19.02.2027").
bool LooksLikeHeaderRow(const std::vector<KnownEvent>& events) {
    if (events.size() < 2) return false;
    const EventText& first = events[0].fields;
    const EventText& next = events[1].fields;
    const auto reads = [](const EventText& f) {
        return ReadEventDate(JoinDateAndTime(f.startdate, f.starttime)).outcome !=
               DateReading::Outcome::Unread;
    };
    return !first.startdate.empty() && !reads(first) && !LikelyDate(first.startdate) &&
           (reads(next) || LikelyDate(next.startdate));
}

// A local CSV file is gone through twice, each event in the same texts: first for what its
// lines have in common (how many, whether the separator splits one, whether the first names
// the columns), which the first lines nearly always tell, then to check each; a file of many
// lines is not held a second time.
std::string CsvFile(const Context& context) {
    const std::string path = context.Text("localFilePath");
    std::string line = "local CSV file '" + path + "'";
    if (!LocalFileReadable(context, path, "CSV file") ||
        context.reading == SourceReading::Unread)
        return line;
    struct Survey {
        size_t count = 0;
        bool split = false;
        std::vector<KnownEvent> firstTwo;
    } survey;
    EachKnownEvent(
        context,
        [&](int place, const EventText& f) {
            // A line without the separator is one title with no other field.
            survey.split = survey.split || !f.startdate.empty() || !f.starttime.empty() ||
                           !f.enddate.empty() || !f.endtime.empty() || !f.color.empty() ||
                           !f.url.empty();
            if (survey.firstTwo.size() < 2) survey.firstTwo.push_back({place, f});
            return !survey.split || survey.firstTwo.size() < 2;
        },
        &survey.count);
    if (survey.count == 0) {
        context.Warn("localFilePath",
                     "the CSV file '" + path + "' holds only blank lines: " + kNoEvents);
        return line + ", no lines read";
    }
    line += ", " + Counted(survey.count, "line", 0);
    if (!survey.split) {
        const CString setting =
            TextSetting(context.library.settings, context.calendar, "csvSeparator");
        const std::string separator = ToUtf8(CsvSeparator(setting.view(), CsvReader::Local));
        context.Warn("csvSeparator", QuoteText(separator) + " splits no line of '" + path +
                                         "': every line is a title alone, without a date, and " +
                                         kNoEvents);
        return line;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    const KnownEvent& first = survey.firstTwo.front();
    int skipped = 0;  // the place of a header line, which the events' checks leave out
    if (IsHeaderLine(first.fields)) {
        context.Note(name + " line " + std::to_string(first.place),
                     "names the columns; FullCalendar drops it, as it has no date");
        skipped = first.place;
    } else if (LooksLikeHeaderRow(survey.firstTwo)) {
        // Column names in another language: a row to delete, not a date to mend.
        context.Note(name + " line " + std::to_string(first.place) + " " +
                         QuoteText(first.fields.title),
                     "looks like a header row: its date " + QuoteText(first.fields.startdate) +
                         " is no date, where the lines after it have dates; FullCalendar drops "
                         "it: delete the line if it names the columns");
        skipped = first.place;
    }
    int lost = 0;
    EachKnownEvent(context, [&](int place, const EventText& fields) {
        if (place == skipped) return;
        lost += ReportEvent(context, fields, [&] { return name + " line " + std::to_string(place); });
    });
    if (lost > 0) line += " (" + std::to_string(lost) + " the visitor does not see)";
    return line;
}

std::string AccessTable(const Context& context) {
    const std::string path = context.Text("localFilePath");
    const std::string table = context.Text("accessTable");
    std::string line = "Access table '" + table + "' of '" + path + "'";
    if (!LocalFileReadable(context, path, "database") || context.reading == SourceReading::Unread)
        return line;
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
    size_t count = 0;
    int lost = 0;
    EachKnownEvent(context, [&](int place, const EventText& fields) {
        ++count;
        lost += ReportEvent(context, fields, [&] { return "event " + std::to_string(place); });
    });
    return "its own events, " + Counted(count, "event", lost);
}

std::string CalendarFile(const Context& context) {
    const std::string path = context.Text("localFilePath");
    std::string line = "iCalendar file '" + path + "'";
    if (!LocalFileReadable(context, path, "iCalendar file") ||
        context.reading == SourceReading::Unread)
        return line;
    CalendarFileCounts counts;
    CStringArray problems, notes;
    CString message, lastDate;
    if (!context.library.DescribeCalendarFile(&context.calendar, &counts, &problems, &notes,
                                              &message, &lastDate)) {
        context.Warn("localFilePath", "'" + path + "' " + message.ToUtf8() + ": " + kNoEvents);
        return line;
    }
    for (const CString& problem : problems) context.Warn("localFilePath", problem.ToUtf8());
    for (const CString& note : notes) context.Note("localFilePath", note.ToUtf8());
    if (!lastDate.IsEmpty() && lastDate.ToUtf8() >= FormatIsoDate(context.today))
        *context.eventsToCome = true;
    // Counted as the page draws them: the events with an occurrence in the years it draws.
    if (counts.events == 0)
        context.Warn("localFilePath",
                     "'" + path + "' holds no events " +
                         (counts.outside > 0 ? "in the years the page draws (a year before the day "
                                               "the calendar opens on to three years after)"
                                             : std::string("the page draws")) +
                         ": " + kNoEvents);
    if (counts.objects > 1) line += ", " + std::to_string(counts.objects) + " calendar objects";
    line += ", " + std::to_string(counts.events) + (counts.events == 1 ? " event" : " events") +
            " drawn";
    if (counts.series > 0)
        line += " (" + std::to_string(counts.series) + (counts.series == 1 ? " repeats)" : " repeat)");
    if (counts.outside > 0)
        line += ", " + std::to_string(counts.outside) + " more outside the years drawn";
    return line;
}

std::string Minutes(int seconds) {
    const int minutes = seconds / 60;
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

// The feed relay's budget in words, for the calendar's line.
std::string FeedBudget() {
    return "fetched by the web server's PHP: at most " +
           std::to_string(kFeedSizeLimit / (1024 * 1024)) + " MB, a wait of at most " +
           std::to_string(kFeedTimeLimit) + " seconds when there is no copy yet, a copy kept " +
           Minutes(kFeedCacheSeconds) + ", a failed fetch remembered " +
           Minutes(kFeedRetrySeconds);
}

// The host of an http(s) address when it names this machine or a private network (loopback,
// private, link-local or unspecified, IPv4 or IPv6, "localhost"); empty otherwise. Names
// other than localhost are not looked up.
std::string InwardHost(const std::string& address) {
    size_t start = address.find("://") + 3;
    size_t end = address.find_first_of("/?#", start);
    std::string authority = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host = authority;
    if (!host.empty() && host[0] == '[') {
        host = host.substr(1, host.find(']') - 1);
    } else if (size_t colon = host.find(':'); colon != std::string::npos) {
        host.erase(colon);
    }
    host = Lowered(host);
    if (host == "localhost" || host.ends_with(".localhost")) return host;
    unsigned char bytes[16];
    if (inet_pton(AF_INET, host.c_str(), bytes) == 1) {
        const bool inward = bytes[0] == 0 || bytes[0] == 10 || bytes[0] == 127 ||
                            (bytes[0] == 169 && bytes[1] == 254) ||
                            (bytes[0] == 172 && (bytes[1] & 0xF0) == 16) ||
                            (bytes[0] == 192 && bytes[1] == 168) ||
                            (bytes[0] == 100 && (bytes[1] & 0xC0) == 64);
        return inward ? host : std::string();
    }
    if (inet_pton(AF_INET6, host.c_str(), bytes) == 1) {
        static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        static const unsigned char kZero[16] = {};
        if (std::memcmp(bytes, kMapped, 12) == 0 || std::memcmp(bytes, kZero, 12) == 0) {
            char v4[INET_ADDRSTRLEN];
            inet_ntop(AF_INET, bytes + 12, v4, sizeof v4);
            return std::memcmp(bytes, kZero, 16) == 0 || !InwardHost(std::string("http://") + v4).empty()
                       ? host
                       : std::string();
        }
        const bool inward = (bytes[0] & 0xFE) == 0xFC || (bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80);
        return inward ? host : std::string();
    }
    return {};
}

// An iCalendar feed: read by the browser from the same server, or by the page's PHP from
// another one; any other address is never read.
std::string CalendarFeed(const Context& context) {
    std::string address = context.Text("onlineFilePath");
    address.erase(0, address.find_first_not_of(" \t"));
    std::string line = "iCalendar feed '" + address + "', read on every visit";
    const std::string lowered = Lowered(address);
    const size_t colon = address.find(':');
    const size_t slash = address.find_first_of("/?#");
    if (address.empty()) {
        context.Warn("onlineFilePath", std::string("is empty: there is no feed to read, and ") +
                                           kNoEvents + " (a message says the events could not "
                                                       "be loaded)");
    } else if (lowered.starts_with("http://") || lowered.starts_with("https://")) {
        line += ", " + FeedBudget();
        context.Note("onlineFilePath",
                     "a copy older than that is still shown at once while one visit fetches the "
                     "feed again; redirects are followed only to public addresses; this needs "
                     "allow_url_fopen on");
        if (const std::string host = InwardHost(address); !host.empty())
            context.Note("onlineFilePath",
                         "'" + host + "' is an address of the web server itself or of its own "
                         "network, not of the internet: the feed is read there as typed, but "
                         "no redirect of it may lead to such an address");
    } else if (lowered.starts_with("//") ||
               (colon != std::string::npos && (slash == std::string::npos || colon < slash))) {
        context.Warn("onlineFilePath",
                     "'" + address + "' is not an http or https address" +
                         (lowered.starts_with("webcal:") ? " (write https: for webcal:)" : "") +
                         ": the feed is never read, and " + kNoEvents +
                         " (a message says the events could not be loaded)");
    } else {
        context.Note("onlineFilePath", "the visitor's browser reads '" + address +
                                           "' from the web server of the page");
    }
    return line;
}

// How the visitor's browser gets the events of a calendar read on the web server.
void RangeAnswerNote(const Context& context, const std::string& subject) {
    context.Note(subject, "the visitor's browser asks " + context.place.elementId +
                              "-events/events.php, published beside the calendar's iCalendar "
                              "file, for the events of each range the calendar shows; only "
                              "those are sent (every event when its folder is outside the "
                              "page's: the page then reads them itself)");
}

// Where a file that PHP opens on every visit must be: relative paths are taken from the
// folder of the published page.
std::string ServerFile(const Context& context, const char* what) {
    const std::string path = context.Text("onlineFilePath");
    std::string line = std::string(what) + " on the web server '" + path +
                       "', read on every visit, " + ServerBudgetText();
    if (path.empty()) {
        context.Warn("onlineFilePath",
                     std::string("is empty: the page opens no ") + what + ", and " + kNoEvents);
        return line;
    }
    RangeAnswerNote(context, "onlineFilePath");
    context.Note("onlineFilePath",
                 std::string("upload a new version of the ") + what +
                     " under another name and rename it into place: one rewritten in place "
                     "while a page reads it is read again once; while it keeps changing, and "
                     "past the budget, the calendar shows the events read under a line that "
                     "says some could not be loaded");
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
                                        "mistake in it shows the visitor \"SQL QUERY ERROR\" "
                                        "above a calendar without events, and the server's "
                                        "error goes to the web server's error log");
    if (!table.empty()) {
        std::string quoted;
        for (char c : table) quoted += c == '`' ? std::string("``") : std::string(1, c);
        RangeAnswerNote(context, "mysqlTable");
        context.Note("mysqlTable", "each range is a query on the columns startdate and enddate: an "
                                   "index on them keeps it quick on a large table (CREATE INDEX "
                                   "dayloom_range ON `" + quoted + "` (startdate, enddate))");
    }
    return "MySQL table '" + table + "' on '" + (host.empty() ? "localhost" : host) +
           "', read on every visit, " + ServerBudgetText() + "; the server must connect within " +
           std::to_string(kMySqlConnectSeconds) + " seconds and answer each read within " +
           std::to_string(kMySqlReadSeconds) + " seconds";
}

// Compares whole words between commas and spaces, so "subscribed" does not match "subscribe". In
// "today subscribe" the first piece is 0 to 5, the next starts at 6 and runs to the end at 15.
bool NamesWord(const std::string& text, const std::string& word) {
    size_t at = 0;
    // at may equal the size, where compare still accepts it and sees an empty piece. After the
    // last word at is one past the size, which ends the loop before compare could throw.
    while (at <= text.size()) {
        size_t end = text.find_first_of(", ", at);
        if (end == std::string::npos) end = text.size();
        if (text.compare(at, end - at, word) == 0) return true;
        at = end + 1;
    }
    return false;
}

// The subscribe button offers the calendar's own file, or its feed: a calendar read on the web
// server has neither, and no file of its own to publish. The file's name must stay a plain
// name, and the button's words be the calendar's language.
void ReportSubscribeButton(const Context& context, const DataSourceRow* source) {
    const bool onServer = source && ReadsOnServer(*source);
    CString fileName;
    int asked = 0;
    context.library.GetCalendarFileName(&context.calendar, &fileName, &asked);
    const std::string typed = context.Text("calendarFileName");
    if (!typed.empty() && !asked)
        context.Warn("calendarFileName",
                     QuoteText(typed) +
                         " is no plain file name (ASCII letters, digits, '-', '_' "
                         "and '.', not starting with '.', and no device name "
                         "such as CON): the file is published as " +
                         fileName.ToUtf8());
    if (onServer &&
        NumberSetting(context.library.settings, context.calendar, "publishCalendarFile") != 0)
        context.Warn("publishCalendarFile",
                     "a file of the events needs events known when the page is published, and "
                     "this calendar's are read on the web server: no file is published");
    const char* setting = NamesWord(context.Text("navigation"), "subscribe") ? "navigation"
                          : NamesWord(context.Text("views"), "subscribe")    ? "views"
                                                                             : nullptr;
    if (!setting) return;
    if (onServer) {
        context.Warn(setting, "the subscribe button needs events known when the page is "
                              "published, and this calendar's are read on the web server: "
                              "the visitor sees no subscribe button");
        return;
    }
    if (source && source->eventsKnown && !IcalMissing().empty()) {
        context.Warn(setting,
                     "the subscribe button offers the calendar's file, which is "
                     "written with libical, and " +
                         LibraryMissingText("libical", IcalMissing()) +
                         ": the visitor sees no subscribe button");
        return;
    }
    CStringArray captions;
    if (context.library.GetSubscribeCaptions(&context.calendar, &captions)) return;
    const std::string code = TakenLanguage(context.library.settings, context.calendar);
    if (code.empty() || code == "en") return;
    std::string shown;
    for (const CString& caption : captions)
        shown += (shown.empty() ? "" : ", ") + QuoteText(caption.ToUtf8());
    context.Note("language", "the subscribe button and its menu have no words of their own in " +
                                 LanguageName(code) + ": the visitor sees " + shown +
                                 "; give them in buttonTextSubscribe and subscribeMenuText "
                                 "(subscribe|web address|download)");
}

// The details of the events: how many events each category has and whether the legend lists
// them, the category colours that cannot be used, and words the page shows in English.
void ReportEventDetails(const Context& context, const DataSourceRow* source) {
    CStringArray categories, counts, english;
    const bool shows = context.library.DescribeEventDetails(&context.calendar, &categories, &counts,
                                                            &english) != 0;
    const CategoryColors colors =
        ReadCategoryColors(CString::FromUtf8(context.Text("categoryColors")).view());
    for (const std::string& problem : colors.problems)
        context.Warn("categoryColors", problem + ": the category's events keep their own colours");
    for (const CategoryColor& entry : colors.colors)
        context.colors.Add(ToUtf8(entry.color), [&] {
            return "category " + QuoteText(ToUtf8(entry.name)) + " (categoryColors)";
        });
    if (source && source->eventsKnown) {
        std::string list;
        for (int i = 0; i < categories.GetSize(); ++i) {
            const std::string count = counts[i].ToUtf8();
            list += (list.empty() ? "" : ", ") + QuoteText(categories[i].ToUtf8()) + " " + count +
                    (count == "1" ? " event" : " events");
        }
        const int legend =
            NumberSetting(context.library.settings, context.calendar, "categoryLegend");
        if (categories.GetSize() >= 2)
            context.Note("category", std::to_string(categories.GetSize()) + " categories: " + list +
                                         (legend == LegendNone
                                              ? "; categoryLegend is none: no legend lists them"
                                              : std::string("; the legend ") +
                                                    (legend == LegendBelow ? "below" : "above") +
                                                    " the calendar shows and hides their events"));
        else if (categories.GetSize() == 1)
            context.Note("category",
                         "one category, " + list + ": the legend shows for two categories or more");
        for (const CategoryColor& entry : colors.colors) {
            bool used = false;
            for (const CString& category : categories) used = used || category.view() == entry.name;
            if (!used)
                context.Note("categoryColors",
                             "no event has the category " + QuoteText(ToUtf8(entry.name)));
        }
    }
    if (!shows || english.GetSize() == 0) return;
    const std::string code = TakenLanguage(context.library.settings, context.calendar);
    if (code.empty() || code == "en") return;
    std::string shown;
    for (const CString& word : english)
        shown += (shown.empty() ? "" : ", ") + QuoteText(word.ToUtf8());
    context.Note("language", "the details view, the legend and the cancelled label have no "
                             "words of their own in " +
                                 LanguageName(code) + ": the visitor reads " + shown);
}

// A calendar of many events loads them by the month, from files the publish writes beside
// its page.
void ReportRangeLoading(const Context& context) {
    int events = 0, files = 0, held = 0;
    CString folder;
    if (!context.library.DescribeRangeLoading(&context.calendar, &events, &files, &held, &folder))
        return;
    const std::string page = std::filesystem::path(context.place.pageFile).filename().string();
    std::string text = std::to_string(events) + " events are loaded a month at a time from " +
                       std::to_string(files) + (files == 1 ? " file" : " files") + " in '" +
                       folder.ToUtf8() + "' beside " + page +
                       ", only the months the visitor looks at";
    if (held > 0)
        text += "; the page holds " + std::to_string(held) +
                (held == 1 ? " event" : " events") +
                " itself (a series without an end, or a date in a form of the browser's own)";
    context.Note("events", text);
}

// The month of initialDate, or of today when the calendar opens on today.
CivilDate FirstMonth(const ExtensionLibrary& library, CSitewrightExtension& calendar) {
    CivilDate date;
    const std::string initial = TextSetting(library.settings, calendar, "initialDate").ToUtf8();
    if (initial.size() >= 10 && ReadIsoDate(initial.substr(0, 10), date)) return date;
    if (const std::optional<CivilDate> today = Today()) return {today->year, today->month, 1};
    return {1970, 1, 1};
}

// A calendar that opens on a month before today's, when it has events to come (or may have:
// they are read on the web server or from a feed), shows the visitor the past first.
void ReportPastInitialDate(const Context& context, const DataSourceRow* source, bool eventsToCome) {
    const std::string initial = context.Text("initialDate");
    CivilDate date;
    if (!source || initial.size() < 10 || !ReadIsoDate(initial.substr(0, 10), date)) return;
    if (date.year * 12 + date.month >= context.today.year * 12 + context.today.month) return;
    const bool later = !source->eventsKnown;
    if (!later && !eventsToCome) return;
    context.Note("initialDate",
                 "the visitor starts on " + initial.substr(0, 10) + ", before today (" +
                     FormatIsoDate(context.today) + "), " +
                     (later ? "though the events read on the web server may lie ahead"
                            : "though the calendar has events to come") +
                     ": empty initialDate opens the calendar on the visitor's today");
}

// The line of the calendar's source, and what the report finds reading it.
std::string ReportSource(const Context& context, const DataSourceRow& source) {
    switch (source.events) {
        case EventsPart::SettingsEvents:
            return KeptEvents(context);
        case EventsPart::LocalRecords:
            return source.settings & kAccessTable ? AccessTable(context) : CsvFile(context);
        case EventsPart::CalendarFile:
            return CalendarFile(context);
        case EventsPart::Feed:
            return CalendarFeed(context);
        case EventsPart::ServerReader:
            break;
    }
    if (source.settings & kMySql) return MySqlTable(context);
    return ServerFile(context, source.file);
}

}  // namespace

void ReportCalendar(Report& report, const CalendarPlace& place, const ExtensionLibrary& library,
                    CSitewrightExtension& calendar, const SitePages& pages,
                    ScriptCompile compile, SourceReading reading) {
    EventColors colors;
    Findings findings;
    bool eventsToCome = false;
    const CalendarZone zone = ZoneOf(library, calendar);
    const Context context{report,
                          FirstMonth(library, calendar),
                          Today().value_or(CivilDate{1970, 1, 1}),
                          &eventsToCome,
                          place,
                          library,
                          calendar,
                          pages,
                          colors,
                          findings,
                          zone,
                          FormatIsoDate(Today().value_or(CivilDate{1970, 1, 1})),
                          reading,
                          RepeatRangeOf(TextSetting(library.settings, calendar, "initialDate").ToUtf8())};
    // The calendar's line comes first, though reading its source finds the problems.
    const size_t mark = report.Mark();
    const int dataSource = NumberSetting(library.settings, calendar, "dataSource");
    const DataSourceRow* row = FindDataSource(dataSource);
    std::string source = "no source";
    if (!row)
        context.Warn("dataSource", std::to_string(dataSource) + " is not one of the sources (0 to " +
                                       std::to_string(DataSources().size() - 1) +
                                       "): the page's script has no events, and the visitor sees "
                                       "no calendar at all");
    else
        source = ReportSource(context, *row);
    ReportRangeLoading(context);
    ReportSubscribeButton(context, row);
    ReportEventDetails(context, row);
    ReportPastInitialDate(context, row, eventsToCome);
    ReportZoneSettings(report, place.elementId, zone);
    ReportSettings(report, place.elementId, library, calendar);
    ReportContrast(report, place.elementId, library, calendar, colors);
    ReportCaptions(report, place.elementId, library.settings, calendar);
    ReportPageLanguage(report, place.elementId, library.settings, calendar, place.pageLanguage);
    if (compile == ScriptCompile::Yes)
        ReportScript(report, place.elementId, library.settings, calendar,
                     reading == SourceReading::Read);
    report.Calendar(mark, place.elementId + " on page '" + place.pageName + "' (" + place.pageFile +
                              "): " + source + ZoneLineText(zone));
}
