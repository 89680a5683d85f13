// The repeat rules of tests/fixtures/rule-dates.txt with the dates RFC 5545 gives them: our
// expansion gives those dates, each independent reader reads them as the table says it does,
// and the page is given each rule in a form its rrule library draws right, or the dates.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/repeat_rule.h"
#include "platform/ical_library.h"
#include "tests/support/node_script.h"
#include "tests/support/python_script.h"
#include "tests/support/required_tool.h"

namespace {

// One row of the table. The line is counted from 1 with comments and blank lines included, and it
// is the key that ties a reader's answer back to its case. The names in misreadBy have to be
// spelled as the keys of the readers map ("rrule.js", "ical.js", "dateutil", "libical"): a name
// spelled otherwise matches no reader, which is then expected to read the rule right.
struct RuleCase {
    int line = 0;
    std::string rule, start;  // start: YYYY-MM-DD or YYYY-MM-DDTHH:MM
    std::vector<std::string> dates;
    std::set<std::string> misreadBy;
};

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Strips blanks only, so a tab or a carriage return at either end stays. Text of nothing but
// blanks gives "".
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The table is read once, at the first call, and shared by the tests after that. A file that can't
// be opened gives an empty list and no error here; the count checked in
// OurExpansionGivesTheDatesOfRfc5545 is what notices it.
const std::vector<RuleCase>& Cases() {
    static const std::vector<RuleCase> cases = [] {
        std::vector<RuleCase> read;
        std::ifstream file(DAYLOOM_FIXTURES_DIR "/rule-dates.txt");
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> fields;
            // The <= lets an empty last field through: "a|b|" has size 4, so after the second bar
            // at is 4, one more round adds "", and at becomes 5 and ends the loop.
            for (size_t at = 0; at <= line.size();) {
                const size_t bar = std::min(line.find('|', at), line.size());
                fields.push_back(Trim(line.substr(at, bar - at)));
                at = bar + 1;
            }
            // A row may leave out its last fields: they become empty, so the indexes up to 3 below
            // hold. Fields past the fourth are dropped.
            fields.resize(4);
            const std::vector<std::string> misread = Words(fields[3]);
            read.push_back({number, fields[0], fields[1], Words(fields[2]),
                            {misread.begin(), misread.end()}});
        }
        return read;
    }();
    return cases;
}

// Reads by position: in 2027-03-02T18:00 the hour is at 11 and the minute at 14. Text of ten
// characters, a date alone, leaves the time members as RuleStart sets them.
RuleStart StartOf(const std::string& text) {
    RuleStart start;
    ReadIsoDate(text.substr(0, 10), start.date);
    if (text.size() > 10) {
        start.timed = true;
        start.hour = std::stoi(text.substr(11, 2));
        start.minute = std::stoi(text.substr(14, 2));
    }
    return start;
}

// DTSTART's value: 20270302 or 20270302T180000.
std::string Compact(const std::string& start) {
    std::string text = start.substr(0, 4) + start.substr(5, 2) + start.substr(8, 2);
    if (start.size() > 10) text += "T" + start.substr(11, 2) + start.substr(14, 2) + "00";
    return text;
}

// An empty list gives "", the same text as a reader that ran and found no dates, while "(unread)"
// can equal no list of dates.
std::string Joined(const std::vector<std::string>& dates) {
    std::string text;
    for (const std::string& date : dates) text += (text.empty() ? "" : " ") + date;
    return text;
}

std::string Where(const RuleCase& c) {
    return "rule-dates.txt:" + std::to_string(c.line) + " " + c.rule + " from " + c.start;
}

// libical's own iterator on the rule as written.
std::string LibicalDates(const std::string& rule, const std::string& start) {
    // The library's error number outlasts the call that set it, so it is cleared before the parse
    // and after each step that may set it; a rule it can't read then leaves nothing behind for
    // later calls.
    Ical().icalerror_clear_errno();
    icalrecurrencetype parsed = Ical().icalrecurrencetype_from_string(rule.c_str());
    Ical().icalerror_clear_errno();
    if (parsed.freq == ICAL_NO_RECURRENCE) return "(unread)";
    icalrecur_iterator* it =
        Ical().icalrecur_iterator_new(parsed, Ical().icaltime_from_string(Compact(start).c_str()));
    Ical().icalerror_clear_errno();
    std::vector<std::string> dates;
    // With no iterator the loop starts on the null time and ends at once, so next is not called on
    // a null pointer and the answer is "". The limit of 100 dates ends a rule that has no end of
    // its own; the other readers stop at the same number.
    for (icaltimetype t = it ? Ical().icalrecur_iterator_next(it) : Ical().icaltime_null_time();
         !Ical().icaltime_is_null_time(t) && dates.size() < 100; t = Ical().icalrecur_iterator_next(it))
        dates.push_back(FormatIsoDate({t.year, t.month, t.day}));
    if (it) Ical().icalrecur_iterator_free(it);
    return Joined(dates);
}

// Each case's dates by one JavaScript or Python reader: "line: dates", a line a case.
std::map<int, std::string> ByLine(const std::string& output) {
    // "12: 2027-03-02 2027-03-09" becomes the entry 12 with both dates. Only the first colon
    // splits, a line without one is passed over, and a case with no line in the output has no
    // entry, which is not the same as an empty one.
    std::map<int, std::string> dates;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos) dates[std::stoi(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    return dates;
}

// The rules for a program: [[line, "DTSTART:...\nRRULE:...", rule, start], ...] as JSON.
std::string RulesJson(bool pageForm) {
    std::string json = "[";
    for (const RuleCase& c : Cases()) {
        const std::string rule =
            pageForm ? PageRule(ReadRecurrenceRule(c.rule).rule, StartOf(c.start)) : c.rule;
        // The text is pasted into program source, as a JavaScript array or a Python list. Both
        // accept the comma after the last row, which a strict JSON parser would not. The doubled
        // backslash leaves \n as two characters in the source, and the program's own string
        // literal turns it into the line break between DTSTART and RRULE. Nothing is escaped, so a
        // rule can't hold a quote or a backslash.
        json += "[" + std::to_string(c.line) + ", \"DTSTART:" + Compact(c.start) + "\\nRRULE:" +
                rule + "\", \"" + rule + "\", \"" + c.start + "\"],";
    }
    return json + "]";
}

// rrule.js, the page's library, on each rule (as written, or as the page gets it).
std::map<int, std::string> RruleJsDates(bool pageForm) {
    // The library runs as the body of a function whose self is an empty object and is then found
    // at self.rrule. The try is inside the loop, so a rule it throws on costs only its own line.
    // It keeps times without a zone as UTC, so the day cut from toISOString doesn't shift with the
    // machine's zone.
    const std::string program =
        "const self = {};\n"
        "new Function('self', require('fs').readFileSync('" DAYLOOM_BUILD_DIR
        "/fullcalendar/rrule.min.js', 'utf8'))(self);\n"
        "for (const [line, text] of " + RulesJson(pageForm) + ") {\n"
        "  let dates;\n"
        "  try { dates = self.rrule.rrulestr(text).all((d, i) => i < 100)"
        ".map((d) => d.toISOString().slice(0, 10)).join(' '); } catch (e) { dates = '(unread)'; }\n"
        "  console.log(line + ': ' + dates);\n"
        "}\n";
    std::string error;
    const std::optional<std::string> output = RunNode(program, &error);
    EXPECT_TRUE(output) << error;
    return ByLine(output.value_or(""));
}

// ical.js on each rule as written, each in a process of its own: some rules send its
// iterator into a loop.
std::map<int, std::string> IcalJsDates() {
    // The script for one rule. It is pasted between backticks below, so it must stay free of
    // backticks and of ${. Under -e there is no script path, which makes the JSON argument
    // argv[1].
    const std::string one =
        "const vm = require('vm'); const context = vm.createContext({});"
        "vm.runInContext(require('fs').readFileSync('" DAYLOOM_BUILD_DIR
        "/fullcalendar/ical.min.js', 'utf8') + ';this.ICAL = ICAL;', context);"
        "const ICAL = context.ICAL; const [rule, start] = JSON.parse(process.argv[1]);"
        "const time = ICAL.Time.fromData({year: +start.slice(0, 4), month: +start.slice(5, 7),"
        " day: +start.slice(8, 10), hour: +start.slice(11, 13) || 0, minute: +start.slice(14, 16) || 0,"
        " isDate: start.length == 10});"
        "const it = ICAL.Recur.fromString(rule).iterator(time); const dates = [];"
        "for (let next; dates.length < 100 && (next = it.next());) dates.push(next.toString().slice(0, 10));"
        "console.log(dates.join(' '));";
    // A child stopped after 5000 ms has a null status, not 0, so a rule that loops is printed as
    // "(unread)" and the next one still gets its turn.
    const std::string program =
        "const { spawnSync } = require('child_process');\n"
        "const one = " + std::string("`") + one + "`;\n"
        "for (const [line, text, rule, start] of " + RulesJson(false) + ") {\n"
        "  const run = spawnSync(process.execPath, ['-e', one, JSON.stringify([rule, start])],"
        " {encoding: 'utf8', timeout: 5000});\n"
        "  console.log(line + ': ' + (run.status === 0 ? run.stdout.trim() : '(unread)'));\n"
        "}\n";
    std::string error;
    const std::optional<std::string> output = RunNode(program, &error);
    EXPECT_TRUE(output) << error;
    return ByLine(output.value_or(""));
}

// python-dateutil, which rrule.js is a port of, on each rule.
std::map<int, std::string> DateutilDates(bool pageForm) {
    // The rule is walked lazily beside range(100), so one without an end stops there. The try
    // covers the walk as well as the parse, since an error may come up in either.
    const std::string program =
        "from dateutil.rrule import rrulestr\n"
        "for line, text, rule, start in " + RulesJson(pageForm) + ":\n"
        "    try:\n"
        "        dates = ' '.join(d.date().isoformat() for d, _ in zip(rrulestr(text), range(100)))\n"
        "    except Exception:\n"
        "        dates = '(unread)'\n"
        "    print('%d: %s' % (line, dates))\n";
    std::string error;
    const std::optional<std::string> output = RunPython(program, &error);
    EXPECT_TRUE(output) << error;
    return ByLine(output.value_or(""));
}

// Every row of the grammar that is kept has a case: a part it takes, in a rule of its frequency.
TEST(RuleDates, EveryKeptRowHasACase) {
    for (const RulePart& row : RuleParts()) {
        if (row.drawing == RuleDrawing::Refused) continue;
        std::string pattern = row.pattern;
        // Ends only because the text put in doesn't hold {DAY} itself.
        for (size_t at; (at = pattern.find("{DAY}")) != std::string::npos;)
            pattern.replace(at, 5, WeekdayPattern());
        const std::regex values(pattern);
        bool covered = false;
        for (const RuleCase& c : Cases()) {
            // The added semicolons let the first and last parts be found like those between. In
            // ";FREQ=WEEKLY;BYDAY=MO;" the frequency runs from 6 to the semicolon at 12; BYDAY is
            // found at 12 and its value starts at 12 + 5 + 2 = 19, the 2 being the semicolon and
            // the equals sign.
            const std::string rule = ";" + c.rule + ";";
            const size_t freq = rule.find(";FREQ=") + 6;
            const std::string frequency = rule.substr(freq, rule.find(';', freq) - freq);
            // Whatever is not one of the first three counts as yearly, and the match is on
            // capitals.
            const unsigned bit = frequency == "DAILY"    ? kDaily
                                 : frequency == "WEEKLY" ? kWeekly
                                 : frequency == "MONTHLY" ? kMonthly
                                                          : kYearly;
            const size_t at = rule.find(";" + std::string(row.name) + "=");
            if (!(row.frequencies & bit) || at == std::string::npos) continue;
            const size_t from = at + std::string(row.name).size() + 2;
            // The whole value has to match, so a case written for one row doesn't cover another
            // row of the same name with a different pattern.
            covered = covered || std::regex_match(rule.substr(from, rule.find(';', from) - from), values);
        }
        EXPECT_TRUE(covered) << row.name << " (" << row.pattern << ") has no case";
    }
}

TEST(RuleDates, OurExpansionGivesTheDatesOfRfc5545) {
    // A lost or cut table would let the loops over the cases pass with nothing compared.
    ASSERT_GT(Cases().size(), 20u);
    for (const RuleCase& c : Cases()) {
        const RuleReading reading = ReadRecurrenceRule(c.rule);
        ASSERT_NE("", reading.rule) << Where(c) << ": " << reading.reason;
        std::vector<std::string> dates;
        // The texts are compared whole, so a missing, extra or misplaced date fails. The window
        // reaches to 2100, so a rule in the table needs an end of its own for its list to be
        // complete.
        for (const RuleStart& s :
             ExpandRecurrence(reading.rule, StartOf(c.start), {}, {1900, 1, 1}, {2100, 1, 1}))
            dates.push_back(FormatIsoDate(s.date));
        EXPECT_EQ(Joined(c.dates), Joined(dates)) << Where(c);
    }
}

// Checks both ways: a library that begins to read a listed rule right fails here too, until its
// name is taken out of the row's fourth field.
TEST(RuleDates, EachReaderMisreadsWhatTheTableSaysAndNothingElse) {
    REQUIRE_TOOL(NodeAvailable(), "node");
    REQUIRE_TOOL(PythonAvailable({"dateutil"}), "python3-dateutil");
    std::map<std::string, std::map<int, std::string>> readers = {
        {"rrule.js", RruleJsDates(false)},
        {"ical.js", IcalJsDates()},
        {"dateutil", DateutilDates(false)},
    };
    for (const RuleCase& c : Cases()) readers["libical"][c.line] = LibicalDates(c.rule, c.start);
    for (const RuleCase& c : Cases())
        for (const auto& [reader, dates] : readers) {
            // A program that failed leaves its map empty; RunNode's or RunPython's error has then
            // been reported already.
            const std::string read = dates.count(c.line) ? dates.at(c.line) : "(no answer)";
            if (c.misreadBy.count(reader))
                EXPECT_NE(Joined(c.dates), read) << reader << " now reads " << Where(c);
            else
                EXPECT_EQ(Joined(c.dates), read) << reader << " misreads " << Where(c);
        }
}

// The page's rrule library gets each rule as PageRule writes it: from that it draws the RFC's
// dates, unless the rule is one the page is given the dates of. What libical misreads is
// worked out by our own code.
TEST(RuleDates, ThePageIsGivenWhatItsLibraryDrawsRight) {
    REQUIRE_TOOL(NodeAvailable(), "node");
    REQUIRE_TOOL(PythonAvailable({"dateutil"}), "python3-dateutil");
    const std::map<int, std::string> rrule = RruleJsDates(true), dateutil = DateutilDates(true);
    for (const RuleCase& c : Cases()) {
        const std::string rule = ReadRecurrenceRule(c.rule).rule;
        // An expanded rule's dates reach the page as they are (tests/unit/output).
        if (PageDrawing(rule) != RuleDrawing::Expanded) {
            EXPECT_EQ(Joined(c.dates), rrule.at(c.line)) << "rrule.js, " << Where(c);
            EXPECT_EQ(Joined(c.dates), dateutil.at(c.line)) << "dateutil, " << Where(c);
        }
        // Naming libical in a row thus asks for two things: that it misreads the rule as written,
        // and that DayRuleOf recognises the rule's page form.
        if (c.misreadBy.count("libical")) {
            EXPECT_TRUE(DayRuleOf(PageRule(rule, StartOf(c.start)))) << Where(c);
        }
    }
}

}  // namespace
