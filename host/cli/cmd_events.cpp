/*
 * Lists, adds, edits and removes the events of one calendar in a project. Parse turns the command
 * line into an EventsArguments, and Change carries it out on the loaded project: directly for a
 * listing, through EditProject for the rest. A new or edited event is built as a separate
 * EventText, where Apply checks one assignment at a time and Refusal then judges the whole. Only
 * an event that passes both is written to the calendar's list, so a refused one leaves the list as
 * it was.
 */
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "calendar/repeat_rule.h"
#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/events/event_check.h"
#include "host/events/event_dates.h"
#include "host/events/event_repeat_check.h"
#include "host/library/library.h"
#include "host/library/setting_text.h"
#include "host/library/setting_values.h"
#include "host/project/project.h"
#include "host/project/project_edit.h"
#include "host/project/project_file.h"

namespace {

enum class Action { List, Add, Edit, Remove };

// The command line as Parse leaves it: number is at least 1 for edit and remove but has no upper
// check yet, and assignments are raw FIELD=VALUE texts that Apply reads later.
struct EventsArguments {
    std::string project;
    std::string calendar;  // element id; empty: the project's first calendar
    Action action = Action::List;
    int number = 0;  // edit and remove: the event's number, from 1
    std::vector<std::string> assignments;
};

// Accepts the text only if all of it is a number that fits an int: "12x" stops before the x and
// gives nothing, as do "" and "+3". "-1" does pass, so the caller checks the range.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Returns the first error, or nothing when out is ready. PROJECT alone keeps the default action,
// List.
std::optional<std::string> Parse(const std::vector<std::string>& args, EventsArguments& out) {
    constexpr Option kOptions[] = {{"--calendar", "a value"}};
    Arguments parsed;
    if (auto error = parsed.Parse(args, kOptions)) return error;
    if (parsed.Has("--calendar")) out.calendar = *parsed.Value("--calendar");
    const std::vector<std::string>& words = parsed.words();
    if (words.empty()) return "missing PROJECT";
    out.project = words[0];
    if (words.size() == 1) return std::nullopt;
    const std::string& action = words[1];
    size_t rest = 2;
    if (action == "add") {
        out.action = Action::Add;
    } else if (action == "edit" || action == "remove") {
        out.action = action == "edit" ? Action::Edit : Action::Remove;
        std::optional<int> number = words.size() > 2 ? WholeNumber(words[2]) : std::nullopt;
        if (!number || *number < 1)
            return action + " needs the event's number (see 'swhost events PROJECT')";
        out.number = *number;
        rest = 3;
    } else {
        return "unknown action '" + action + "': add, edit N or remove N";
    }
    // The fields begin after the action's own words: index 2 in PROJECT add title=X, index 3 in
    // PROJECT edit 4 title=X.
    out.assignments.assign(words.begin() + static_cast<long>(rest), words.end());
    if (out.action == Action::Remove && !out.assignments.empty()) return "remove takes no fields";
    if (out.action != Action::Remove && out.assignments.empty())
        return action + " needs fields: title=... start=YYYY-MM-DD ...";
    return std::nullopt;
}

// The event's non-empty fields by name; a rule in words, under the name that takes them.
std::string Describe(const EventText& event) {
    std::string out;
    for (const EventTextField& field : EventTextFields()) {
        const std::string& value = event.*field.member;
        if (value.empty()) continue;
        out += std::string(out.empty() ? "" : "  ");
        if (field.member == &EventText::rrule)
            out += "repeat=" + QuoteText(DescribeRecurrenceRule(value));
        else if (field.member == &EventText::status)
            out += "cancelled=yes";
        else if (field.member == &EventText::exdate)
            out += "except=" + QuoteText(value);
        else
            out += field.name + std::string("=") + QuoteText(value);
    }
    return out.empty() ? "(empty)" : out;
}

// Sets one field of event, or returns why it cannot. The text is split at the first "=", so
// url=page?a=1 gives the field url the value page?a=1.
std::optional<std::string> Apply(EventText& event, const std::string& assignment) {
    size_t equals = assignment.find('=');
    if (equals == std::string::npos) return "expected FIELD=VALUE, not '" + assignment + "'";
    const std::string name = assignment.substr(0, equals), value = assignment.substr(equals + 1);
    const EventTextField* field = FindEventTextField(name);
    if (!field) {
        std::string names;
        for (const EventTextField& f : EventTextFields())
            names += std::string(names.empty() ? "" : ", ") + f.name +
                     (f.alias ? std::string(" (") + f.alias + ")" : "");
        return "unknown field '" + name + "'; the fields are " + names;
    }
    // The member is compared, not the typed name, so an alias of the field gets the same
    // treatment.
    if (field->member == &EventText::status) {
        // cancelled=yes, or status=cancelled as a source's column holds it.
        const bool named = name == "status";
        // The two spellings take different values: cancelled=yes and status=cancelled both store
        // "cancelled", cancelled=no and an empty value clear it, and status=no is refused.
        if (value == (named ? "cancelled" : "yes")) {
            event.status = "cancelled";
        } else if (value.empty() || (!named && value == "no")) {
            event.status.clear();
        } else {
            return named ? "status takes cancelled or nothing, not " + QuoteText(value)
                         : "cancelled takes yes or no, not " + QuoteText(value);
        }
        return std::nullopt;
    }
    // The first nine fields are separated by "|" with no escape for it; the details escape it.
    const bool detail =
        field - EventTextFields().data() >= static_cast<long>(kEventRecordFieldCount);
    // A "|" let through here would split the field when the record is read back and shift those
    // after it.
    if (!detail && value.find('|') != std::string::npos)
        return std::string(field->name) +
               " cannot hold '|', which separates the fields of an event";
    if (field->member == &EventText::rrule) {
        // Stored as the rule value, whatever form it was typed in.
        if (value.empty() || value == "never") {
            event.rrule.clear();
            return std::nullopt;
        }
        const RuleReading reading = ReadRecurrenceRule(value);
        // An empty rule marks a text that could not be read; the event then keeps the rule it had.
        if (reading.rule.empty()) return "repeat=" + QuoteText(value) + ": " + reading.reason;
        event.rrule = reading.rule;
        return std::nullopt;
    }
    if (field->member == &EventText::exdate) {
        std::vector<CivilDate> dates;
        std::string reason;
        if (LooksLikeRecurrenceRule(value))
            return "except=" + QuoteText(value) + " is a repeat rule, not exception dates: give it as repeat=";
        // The dates are all read before the old ones are cleared, so a bad date leaves exdate
        // alone. They are stored as ISO dates joined by ",".
        if (!ReadExceptionDates(value, dates, reason)) return reason;
        event.exdate.clear();
        for (const CivilDate& date : dates)
            event.exdate += (event.exdate.empty() ? "" : ",") + FormatIsoDate(date);
        return std::nullopt;
    }
    // Other fields are taken as typed; dates, link and color are judged by Refusal once all
    // assignments are in.
    event.*field->member = value;
    return std::nullopt;
}

// A rule that would not draw: no start it can repeat from, an end before the start, or no
// date at all.
std::optional<std::string> RuleRefusal(const EventText& event) {
    if (event.rrule.empty()) {
        // This also meets an edit that clears the rule but leaves exception dates behind: repeat=
        // alone is refused for such an event.
        if (!event.exdate.empty()) return std::string("except= needs a repeat= rule");
        return std::nullopt;
    }
    const RepeatCheck check = CheckRepeat(event);
    if (check.problem.empty()) return std::nullopt;
    // Names the rule in words when the check found some, otherwise by its stored value.
    return "repeat " + QuoteText(check.words.empty() ? event.rrule : check.words) + " " +
           check.problem;
}

// What the browser would not show as written is refused: the event would be lost or moved.
std::optional<std::string> Refusal(const ExtensionLibrary& library, const EventText& event) {
    // Gathers the problems of every check instead of stopping at the first, so one run names them
    // all, joined by "; ".
    std::vector<EventProblem> problems = CheckEventDates(event);
    const bool runsScript = library.IsScriptUrl(CString::FromUtf8(event.url)) != 0;
    for (EventProblem& problem : CheckEventLink(event, runsScript)) problems.push_back(problem);
    if (auto rule = RuleRefusal(event)) problems.push_back({"rrule", *rule});
    for (EventProblem& problem : CheckEventColor(event)) problems.push_back(problem);
    if (problems.empty()) return std::nullopt;
    std::string text;
    for (const EventProblem& problem : problems) text += (text.empty() ? "" : "; ") + problem.text;
    return text;
}

// Carries out the action and returns the exit status: 2 for an assignment that cannot be applied,
// 1 for a missing calendar or event or a refused one, 0 otherwise. Each nonzero return comes
// before the list of events is touched.
int Change(Project& project, const EventsArguments& args) {
    ProjectCalendar* item = project.Choose(args.calendar);
    if (!item) {
        std::fprintf(stderr, "swhost events: the project has no calendar%s%s\n",
                     args.calendar.empty() ? "" : " ", args.calendar.c_str());
        return 1;
    }
    const ExtensionLibrary& library = project.library();
    CSitewrightExtension& calendar = item->calendar.object();
    CStringArray& events = ListSetting(library.settings, calendar, "events");
    const int dataSource = NumberSetting(library.settings, calendar, "dataSource");
    const int count = events.GetSize();
    if (args.action == Action::List) {
        std::printf("calendar %s: %d event%s\n", item->elementId.c_str(), count,
                    count == 1 ? "" : "s");
        for (int i = 0; i < count; ++i)
            std::printf("  %4d  %s\n", i + 1, Describe(EventText::FromRecord(events[i])).c_str());
        return 0;
    }
    // Together with the lower bound in Parse this makes number - 1 a valid index for edit and
    // remove below.
    if (args.action != Action::Add && args.number > count) {
        std::fprintf(stderr, "swhost events: calendar %s has no event %d (it has %d)\n",
                     item->elementId.c_str(), args.number, count);
        return 1;
    }
    // A calendar that no longer shows its sample events opens on today.
    const int sampleDay = library.OpensOnSampleDay(&calendar);
    // Called once the list has changed, with the sampleDay read before the change; the message
    // appears only when the library reports that it left the sample day.
    auto leaveSampleDay = [&] {
        if (library.LeaveSampleDay(&calendar, sampleDay)) std::printf("%s\n", kLeftSampleDay);
    };
    if (args.action == Action::Remove) {
        // Printed before RemoveAt, since the description is read from the record about to go.
        std::printf("removed event %d: %s\n", args.number,
                    Describe(EventText::FromRecord(events[args.number - 1])).c_str());
        events.RemoveAt(args.number - 1);
        leaveSampleDay();
        return 0;
    }
    // An edit starts from the stored record, so fields that are not named keep their values; an
    // add starts with all of them empty.
    EventText event =
        args.action == Action::Add ? EventText{} : EventText::FromRecord(events[args.number - 1]);
    // Assignments apply from left to right, so the last one for a field wins.
    for (const std::string& assignment : args.assignments) {
        if (auto error = Apply(event, assignment)) {
            std::fprintf(stderr, "swhost events: %s; the project was not changed\n",
                         error->c_str());
            return 2;
        }
    }
    // Judged only after the last assignment, so a start and an end that move together are not
    // refused halfway.
    if (auto refusal = Refusal(library, event)) {
        std::fprintf(stderr, "swhost events: %s; the project was not changed\n", refusal->c_str());
        return 1;
    }
    const CString record = event.ToRecord();
    int number = args.number;
    if (args.action == Action::Add) {
        // Add returns an index from 0 while users count from 1: the first event of an empty list
        // gets index 0 and is reported as event 1.
        number = events.Add(record) + 1;
    } else {
        events.SetAt(number - 1, record);
    }
    std::printf("%s event %d: %s\n", args.action == Action::Add ? "added" : "changed", number,
                Describe(event).c_str());
    leaveSampleDay();
    // From here on there are only notes to standard error: the event is already in the list and
    // the status stays 0.
    for (const std::string& date : ExceptionsOffRule(event))
        std::fprintf(stderr, "swhost events: note: exception date %s is no date the event repeats on\n",
                     date.c_str());
    for (const std::string& note : ExplainEventEnd(event))
        std::fprintf(stderr, "swhost events: note: %s\n", note.c_str());
    const DataSourceRow* source = FindDataSource(dataSource);
    // The note is left out when dataSource has no row in the table, since there is then no source
    // to name.
    if (source && source->events != EventsPart::SettingsEvents)
        std::fprintf(stderr,
                     "swhost events: note: calendar %s reads its events from %s (dataSource %d); "
                     "the events kept in the project show only with dataSource %d\n",
                     item->elementId.c_str(), source->what, dataSource, NoSource);
    return 0;
}

}  // namespace

int RunEvents(CommandContext& context) {
    EventsArguments args;
    if (auto error = Parse(context.args, args)) return UsageError("events", *error);
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    // A listing only loads the project and does not go through EditProject, so no "saved" line
    // follows it.
    if (args.action == Action::List) {
        Project project(library);
        if (auto error = LoadProject(args.project, project)) {
            std::fprintf(stderr, "swhost events: %s\n", error->c_str());
            return 1;
        }
        return Change(project, args);
    }
    int status = EditProject("events", library, args.project,
                             [&](Project& project) { return Change(project, args); });
    // Change prints what it did before this point; only a status of 0 from EditProject adds that
    // the file was saved.
    if (status == 0) std::printf("saved %s\n", args.project.c_str());
    return status;
}
