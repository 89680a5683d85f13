// The report of swhost check and publish: one project per fault, each with the line it must
// print, and a clean project that prints none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/private_odbc_driver.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A plain substring search, with no patterns. Callers pin the part to a line by adding the line
// break themselves: "\n" in front means the part starts a line, "\n" behind means nothing follows
// it on that line. An empty part is found in any text, so a check with an empty expectation proves
// nothing.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Steps from line start to line start and compares the prefix there, so the same words in the
// middle of a line do not count. For "warning: a\nnote: b\nwarning: c\n" and "warning: " the
// result is 2.
int CountLines(const std::string& text, const std::string& prefix) {
    int count = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        // A last line without a line break still counts. Its end is then the text's size, and the
        // step past it ends the loop.
        if (end == std::string::npos) end = text.size();
        // compare cuts its range at the end of the text, so a last line shorter than the prefix is
        // simply unequal and nothing is read past the end.
        if (text.compare(at, prefix.size(), prefix) == 0) ++count;
        // Goes past the line break, so an empty line still moves on by one and the loop cannot
        // stall on it.
        at = end + 1;
    }
    return count;
}

// Gives each test a folder of its own with a clean project and the small event files the cases
// name. A test derives a project with Project, runs swhost on it with Run, and checks the status
// and the text on the error stream. gtest builds a new fixture object per test, so files written
// by one test are not expected by another.
class PublishReport : public testing::Test {
protected:
    void SetUp() override {
        // Set before the first Run, as expected texts below depend on this day: notes name
        // 2024-03-05 as today and 2024-03 as the first month shown. The 1 lets it replace a value
        // already in the environment. Changing the date means changing those texts too.
        setenv("DAYLOOM_TODAY", "2024-03-05", 1);
        // The clean project is the source of the copies Project makes, so a failure here must stop
        // the test. A fatal failure in SetUp makes gtest leave out the test body.
        ASSERT_EQ(0, Run({"new", clean_.string()}).status);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before swhost is run. The same holds for the other files written this way. The
        // second line stops after the date, so an event without times is covered too.
        std::ofstream(folder_.path() / "events.csv")
            << "Meeting;2024-03-12;10:30;2024-03-12;12:00\nLunch;2024-03-12\n";
        // The first line holds FullCalendar's English column names, the second a good event. It is
        // the counterpart of titel.csv, whose header names are in another language and earn a
        // note.
        std::ofstream(folder_.path() / "header.csv")
            << "title;startdate;starttime\nMeeting;2024-03-12;10:30\n";
        // The header's second field, "Datum", stands where a date belongs, while the line after it
        // has a real date there. That contrast is what the header-row note reports.
        std::ofstream(folder_.path() / "titel.csv")
            << "Titel;Datum;Zeit\nProbe;2024-03-12;19:00\n";
        // Opening the stream and writing nothing leaves a file of zero bytes, which has its own
        // wording in the report, apart from a file that is missing or holds only blank lines.
        std::ofstream(folder_.path() / "empty.csv");
        // Has bytes but no event: one empty line and one of two blanks with a carriage return. It
        // keeps the "holds only blank lines" case apart from "is empty".
        std::ofstream(folder_.path() / "blank.csv") << "\n  \r\n";
        std::ofstream(folder_.path() / "bad.csv") << "Meeting;2024-03-12\n\nLunch;12.03.2024\n";
        // One weekly series of three (5, 12 and 19 March 2024, at 18:00 in Berlin) and one all-day
        // event on 12 March. This is why the report is expected to say "2 events drawn (1
        // repeats)". The zoned start also matters to the test that mixes floating and zoned times.
        std::ofstream(folder_.path() / "club.ics")
            << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
               "BEGIN:VEVENT\r\nUID:a@t\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Training\r\n"
               "DTSTART;TZID=Europe/Berlin:20240305T180000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"
               "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:b@t\r\nDTSTAMP:20240101T000000Z\r\n"
               "SUMMARY:Fair\r\nDTSTART;VALUE=DATE:20240312\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        // Only the first event has a start that cannot be read; the second is good. The case that
        // uses the file expects exactly one warning, so a bad event must not drag the good one
        // into the report.
        std::ofstream(folder_.path() / "broken.ics")
            << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
               "BEGIN:VEVENT\r\nUID:a@t\r\nSUMMARY:Soon\r\nDTSTART:soon\r\nEND:VEVENT\r\n"
               "BEGIN:VEVENT\r\nUID:b@t\r\nSUMMARY:Fair\r\nDTSTART;VALUE=DATE:20240312\r\n"
               "END:VEVENT\r\nEND:VCALENDAR\r\n";
    }
    // The variable belongs to the whole test process, so it is removed here; otherwise a later
    // test outside this fixture would run with the fixed day.
    void TearDown() override { unsetenv("DAYLOOM_TODAY"); }

    // The one way the tests of this fixture start swhost: the test's own folder goes along with
    // the arguments. The outcome holds the exit status and the two output streams, which the
    // checks read as status, out and err.
    SwhostOutcome Run(const std::vector<std::string>& args) {
        return RunSwhost(folder_.path(), args);
    }
    // A copy of the clean project with the settings given.
    fs::path Project(const std::vector<std::string>& settings) {
        // Each call writes the same path, so a second call replaces the project of the first. A
        // test that needs its project again must keep using the returned path and not call Project
        // in between.
        fs::path project = folder_.path() / "case.swp";
        // Starts each case from the clean project, so no setting of the case before it remains.
        // Without overwrite_existing the second call in a loop would fail on the file already
        // there.
        fs::copy_file(clean_, project, fs::copy_options::overwrite_existing);
        // With no settings the copy stays exactly the clean project, and swhost set is not run at
        // all.
        if (!settings.empty()) {
            // Kept with --force: set refuses a value that leaves the visitor no calendar.
            std::vector<std::string> args = {"set", "--force", project.string()};
            // Each setting is one argument of the form key=value, behind the project's path. No
            // shell splits it, so a value may hold blanks, bars and line breaks, as the lists of
            // events below do.
            args.insert(args.end(), settings.begin(), settings.end());
            SwhostOutcome set = Run(args);
            // This is EXPECT and not ASSERT because gtest's fatal assertions work only in
            // functions that return void. On failure the error text of set is shown and the case
            // goes on with the project as it is.
            EXPECT_EQ(0, set.status) << set.err;
        }
        return project;
    }
    // Only builds the path and does not ask whether the file exists. File("none.csv") relies on
    // that to name a file that is missing.
    std::string File(const char* name) { return (folder_.path() / name).string(); }

    // Must stay declared before clean_: members are initialised in the order of their declaration,
    // and the initialiser of clean_ reads the folder's path.
    TempFolder folder_;
    fs::path clean_ = folder_.path() / "clean.swp";
};

// One fault and the one warning it must cause. The settings go to Project on top of the clean
// project, so they should hold the fault and whatever is needed to keep other warnings away.
struct FaultCase {
    // Only shown when a check fails, to tell which case of the table it was.
    const char* name;
    std::vector<std::string> settings;
    std::string line;  // the warning, as far as it is given
};

// Holds a fault to one warning from four sides: the exit status, the wording, the number of
// warning lines, and the count the report itself gives. A fault that sets off a second warning
// fails here. Notes do not disturb it, as their lines begin with "note: "; the clean project
// already has one on its event colours.
void ExpectOneWarning(const FaultCase& c, const SwhostOutcome& run) {
    EXPECT_EQ(1, run.status) << c.name << "\n" << run.err;
    // The line break in front demands that the warning begins a line and has a line above it,
    // which is the one that describes the calendar. The end is left open, so a case may give only
    // the start of a long warning.
    EXPECT_TRUE(Contains(run.err, "\n" + c.line)) << c.name << "\n" << run.err;
    EXPECT_EQ(1, CountLines(run.err, "warning: ")) << c.name << "\n" << run.err;
    // The singular is part of the check: one finding must read "1 warning", not "1 warnings".
    EXPECT_TRUE(Contains(run.err, "\n1 warning\n")) << c.name << "\n" << run.err;
}

// Goes through settings that look odd but are accepted, then checks two notes word for word. A
// note must leave the status at 0 and the closing line at "no warnings".
TEST_F(PublishReport, ACleanProjectPrintsNoWarning) {
    // The outer type is spelt out because a bare braced list of lists has no type to deduce. The
    // first, empty entry is the clean project without any change. The range-based for keeps the
    // temporary vector alive until the loop ends.
    for (const std::vector<std::string>& settings : std::vector<std::vector<std::string>>{
             {},
             {"dataSource=0", "localFilePath=" + File("events.csv")},
             // A first line that names the columns is dropped by the browser: only a note.
             {"dataSource=0", "localFilePath=" + File("header.csv"), "events="},
             // A remark after the seventh field, from before rules: no rule, and no fault.
             {"events=Note|2024-03-12||||||bring your own shoes"},
             // Column names in another language are named as a header row to delete.
             {"dataSource=0", "localFilePath=" + File("titel.csv")},
             // Any name in either part of the toolbar; any number for a flag.
             // Captions left empty show the language's own words.
             {"language=zh-tw", "buttonTextToday=", "buttonTextMonth=", "buttonTextWeek=",
              "buttonTextDay=", "buttonTextList=", "weekStart=monday", "views=listYear today,title",
              "navigation=prev,next dayGridMonth", "fullWidth=5", "initialDate="},
             {"dataSource=ics-file", "localFilePath=" + File("club.ics"),
              "navigation=prev,next today subscribe"},
             {"dataSource=ics-online", "onlineFilePath=https://example.org/club.ics",
              "navigation=subscribe"},
         }) {
        SwhostOutcome run = Run({"check", Project(settings).string()});
        EXPECT_EQ(0, run.status) << run.err;
        // Counts warning lines rather than asking for an empty report, since several of these
        // projects do print notes.
        EXPECT_EQ(0, CountLines(run.err, "warning: ")) << run.err;
        EXPECT_TRUE(Contains(run.err, "\nno warnings\n")) << run.err;
    }
    // The loop above only proved that this file gives no warning; here the note itself is checked
    // in full, from the line break before it to the one after it.
    SwhostOutcome titel =
        Run({"check", Project({"dataSource=0", "localFilePath=" + File("titel.csv")}).string()});
    EXPECT_TRUE(Contains(titel.err,
                         "\nnote: dayloom1: titel.csv line 1 \"Titel\": looks like a header row: "
                         "its date \"Datum\" is no date, where the lines after it have dates; "
                         "FullCalendar drops it: delete the line if it names the columns\n"))
        << titel.err;
    // FullCalendar's own event colour with white text is below what WCAG 2.1 AA asks: a note.
    SwhostOutcome run = Run({"check", clean_.string()});
    // Compares the whole error output, so a line added, dropped or moved anywhere in the report of
    // the clean project fails. The ratio 3.69:1 lies between the 3:1 below which the report warns
    // and the 4.5:1 below which it notes, hence a note and "no warnings".
    EXPECT_EQ(
        "calendar dayloom1 on page 'Home' (index.html): its own events, 12 "
        "events read\nnote: dayloom1: eventTextColor on eventBackgroundColor: #FFFFFF on #3788D8 "
        "is 3.69:1, below the 4.5:1 WCAG 2.1 AA asks of text: hard to read for some visitors; "
        "eventBackgroundColor=#3179C0 reads at 4.53:1\nno warnings\n",
        run.err);
}

// Every pair the page draws text with, from the settings and from each source's events: the
// lines of the pairs below 4.5:1, in the order of the pairs, and nothing of those above.
TEST_F(PublishReport, ColoursThatReadBadlyAreNamedWithAColourThatPasses) {
    std::ofstream(folder_.path() / "colours.csv")
        << "Sun;2024-03-12;;;;#ff0\nNight;2024-03-13;;;;#000080\nSun again;2024-03-14;;;;#FFFF00\n";
    // The ratios are WCAG's: the lighter luminance plus 0.05 over the darker plus 0.05. White
    // (1.0) on #FFFF00 (about 0.928) gives 1.05 / 0.978 = 1.07, and black on black gives 0.05 /
    // 0.05 = 1.00. The colour offered in its place must pass 4.5, as #7A7A00 does with 4.55. In
    // the last case, event 3 shares the colour of event 1 and gets no line, and "banana" is
    // reported as no colour instead of being rated.
    const struct {
        const char* name;
        std::vector<std::string> settings;
        std::vector<std::string> lines;  // after the calendar's line
    } cases[] = {
        {"light text on light backgrounds",
         {"textColor=#EEEEEE", "titleColor=#F5F5F5", "buttonTextColor=#FFFFFF",
          "buttonBackgroundColor=#E0E0E0", "buttonHoverColor=#D0D0D0",
          "eventBackgroundColor=#1E5631",
          "events=Sun|2024-03-12||||#FFFF00\nNight|2024-03-13||||#000080"},
         {"warning: dayloom1: textColor on backgroundColor: #EEEEEE on #FFFFFF is 1.16:1, below "
          "3:1: hard to read for anyone; textColor=#767676 reads at 4.54:1",
          "warning: dayloom1: titleColor on backgroundColor: #F5F5F5 on #FFFFFF is 1.09:1, below "
          "3:1: hard to read for anyone; titleColor=#767676 reads at 4.54:1",
          "warning: dayloom1: buttonTextColor on buttonBackgroundColor: #FFFFFF on #E0E0E0 is "
          "1.32:1, below 3:1: hard to read for anyone; buttonBackgroundColor=#767676 reads at "
          "4.54:1",
          "warning: dayloom1: buttonTextColor on buttonHoverColor: #FFFFFF on #D0D0D0 is 1.54:1, "
          "below 3:1: hard to read for anyone; buttonHoverColor=#767676 reads at 4.54:1",
          "warning: dayloom1: eventTextColor on the colour of event 1 \"Sun\": #FFFFFF on #FFFF00 "
          "is 1.07:1, below 3:1: hard to read for anyone; color=#7A7A00 reads at 4.55:1"}},
        {"a colour of several events is named once, by the first, however it is spelt",
         {"dataSource=0", "localFilePath=" + File("colours.csv")},
         {"note: dayloom1: eventTextColor on eventBackgroundColor: #FFFFFF on #3788D8 is 3.69:1, "
          "below the 4.5:1 WCAG 2.1 AA asks of text: hard to read for some visitors; "
          "eventBackgroundColor=#3179C0 reads at 4.53:1",
          "warning: dayloom1: eventTextColor on the colour of colours.csv line 1 \"Sun\": #FFFFFF "
          "on #FFFF00 is 1.07:1, below 3:1: hard to read for anyone; color=#7A7A00 reads at "
          "4.55:1"}},
        {"a colour is read as the browser reads it: names and blanks around it too",
         {"eventTextColor=#000000", "eventBackgroundColor=#FFFFFF",
          "events=Blank|2024-03-12|||| #111111\nName|2024-03-13||||black\nHex|2024-03-14||||"
          "#111111\nNone|2024-03-15||||banana"},
         {"warning: dayloom1: event 4 \"None\": color \"banana\" is no CSS colour (#RRGGBB, #RGB "
          "or a colour's name such as red): the visitor sees the event in the calendar's colour",
          "warning: dayloom1: eventTextColor on the colour of event 1 \"Blank\": #000000 on "
          "#111111 is 1.11:1, below 3:1: hard to read for anyone; color=#757575 reads at 4.55:1",
          "warning: dayloom1: eventTextColor on the colour of event 2 \"Name\": #000000 on "
          "#000000 is 1.00:1, below 3:1: hard to read for anyone; color=#757575 reads at 4.55:1"}},
    };
    for (const auto& c : cases) {
        SwhostOutcome run = Run({"check", Project(c.settings).string()});
        std::vector<std::string> lines;
        // Starts behind the first line break, which skips the line that describes the calendar.
        // Each turn then takes one line without its line break, so the lines can be compared with
        // those of the table.
        for (size_t at = run.err.find('\n') + 1; at < run.err.size();) {
            const size_t end = run.err.find('\n', at);
            lines.push_back(run.err.substr(at, end - at));
            at = end + 1;
        }
        // Must be fatal: pop_back on an empty vector is undefined.
        ASSERT_FALSE(lines.empty()) << run.err;
        lines.pop_back();  // the count
        // Comparing the whole lists checks the order as well and lets no extra line through. This
        // is how the passing pairs are covered: #000080 is in two of the cases, and a line for it
        // would make the lists differ.
        EXPECT_EQ(c.lines, lines) << c.name;
    }
}

// The file gives 6 faulty dates and 9 faulty colours, 15 findings in two kinds. The same project
// is checked twice, first grouped and then with --all, and the total must be the same both times.
TEST_F(PublishReport, FindingsOfOneKindAreCountedPastTheFirstThreeAndAllListsThemAll) {
    // A named stream, as three statements add to the file; it therefore has to be closed by hand
    // before swhost reads it.
    std::ofstream csv(folder_.path() / "many.csv");
    // Six events with the same fault, one above twice the three that are listed, each on its own
    // line of the file.
    for (int i = 1; i <= 6; ++i) csv << "Late " << i << ";12.03.2024\n";
    // Twelve events in nine colours that white text reads badly on; #ff0 is #FFFF00. Past a
    // few colours of a level the rest are rated, not worded, and counted all the same.
    for (const char* color : {"#ffff00", "#ff0", "#FFFF00", "#eeeeee", "#ffeeee", "#eeffee",
                              "#eeeeff", "#ffffee", "#eeffff", "#ffeeff", "#dddddd", "#eeeeee"})
        csv << "Pale;2024-03-12;;;;" << color << "\n";
    // White on #000080 reads well, so this event must stay out of "12 events in 9 colours". The
    // twelve are three spellings of #FFFF00, #eeeeee twice, and seven colours used once: 3 + 2 + 7
    // events, 1 + 1 + 7 colours.
    csv << "Fine;2024-03-12;;;;#000080\n";
    // Writes out what the stream still buffers. Without it swhost could find a file that is cut
    // short or empty, as the stream would otherwise close only at the end of the test.
    csv.close();
    // Kept in a variable because both runs below must look at the same project.
    const fs::path project = Project({"dataSource=0", "localFilePath=" + File("many.csv")});
    SwhostOutcome grouped = Run({"check", project.string()});
    EXPECT_EQ(1, grouped.status);
    // The heading of a group begins with "warning: " as well, but it is no finding of its own: the
    // total below is 6 + 9 = 15, without the two headings.
    EXPECT_TRUE(Contains(grouped.err,
                         "\nwarning: dayloom1: startdate: 6 events, the first 3 below (swhost check "
                         "--all lists every line)\n"))
        << grouped.err;
    EXPECT_TRUE(Contains(grouped.err,
                         "\nwarning: dayloom1: eventTextColor on the events' colours: 12 events in "
                         "9 colours read below 3:1, the first 3 below (swhost check --all lists "
                         "every line)\n"))
        << grouped.err;
    // The prefix goes on to "many.csv line" so that only single findings match. The heading of the
    // group has "startdate:" in that place and is not counted.
    EXPECT_EQ(3, CountLines(grouped.err, "warning: dayloom1: many.csv line"));
    // "the colour of" belongs to the single lines, "the events' colours" to the heading, so this
    // counts the three listed colours alone.
    EXPECT_EQ(3, CountLines(grouped.err, "warning: dayloom1: eventTextColor on the colour of"));
    // Every finding still counts.
    EXPECT_TRUE(Contains(grouped.err, "\n15 warnings\n")) << grouped.err;

    SwhostOutcome all = Run({"check", project.string(), "--all"});
    // With --all, each of the six dates and nine colours has its line.
    EXPECT_EQ(6, CountLines(all.err, "warning: dayloom1: many.csv line"));
    EXPECT_EQ(9, CountLines(all.err, "warning: dayloom1: eventTextColor on the colour of"));
    // No heading may remain that promises only the first three.
    EXPECT_FALSE(Contains(all.err, "the first 3 below"));
    EXPECT_TRUE(Contains(all.err, "\n15 warnings\n")) << all.err;
}

// An iCalendar file's events are counted as the page draws them: a stream's every object, an
// occurrence moved from a series the file does not hold, the events outside the years drawn
// apart; what libical could not read is noted, property by property, in the report's words.
TEST_F(PublishReport, AnICalendarFileIsCountedAsThePageDrawsIt) {
    // These fixtures are read where they lie and are not copied into the test's folder. Wrapping
    // the macro in std::string makes the + a string concatenation.
    const std::string fixtures = std::string(DAYLOOM_FIXTURES_DIR) + "/ics/";
    // initialDate decides which years are drawn, so the same file can give different counts. The
    // events of club.ics lie in March 2024: opened on 2024-03-01 both are drawn, opened on
    // 2030-03-01 the years drawn begin in 2029 and both are counted as outside.
    const struct {
        std::string file, initialDate;
        std::string line;
        std::vector<std::string> notes;
    } cases[] = {
        {File("club.ics"), "2024-03-01", "2 events drawn (1 repeats)", {}},
        // the third object holds only an occurrence moved from a series the file does not hold
        {fixtures + "groupware-stream.ics", "2027-03-01", "3 calendar objects, 3 events drawn", {}},
        {File("club.ics"), "2030-03-01", "0 events drawn, 2 more outside the years drawn", {}},
        {fixtures + "hosted-service.ics", "2027-03-01", "2 events drawn (1 repeats)",
         {"note: dayloom1: localFilePath: event 2 \"Spring fair\": its property LINK is not one "
          "libical reads: the calendar's download leaves it out\n"}},
        {fixtures + "mail-client.ics", "2027-03-01", "1 event drawn (1 repeats)", {}},
    };
    for (const auto& c : cases) {
        SwhostOutcome run = Run({"check", Project({"dataSource=ics-file", "initialDate=" + c.initialDate,
                                                    "localFilePath=" + c.file}).string()});
        // The line break behind c.line ends the match at the end of the line. "2 events drawn (1
        // repeats)" thus fails if the report adds something after it, such as events outside the
        // years drawn.
        EXPECT_TRUE(Contains(run.err, "(index.html): iCalendar file '" + c.file + "', " + c.line + "\n"))
            << run.err;
        for (const std::string& note : c.notes) EXPECT_TRUE(Contains(run.err, note)) << run.err;
        // Compares the number of notes on events with the number expected, so a case with an empty
        // list proves that there is none. The cast is there because size() is unsigned and
        // CountLines gives an int.
        EXPECT_EQ(c.notes.size(), static_cast<size_t>(CountLines(run.err, "note: dayloom1: localFilePath: event")))
            << run.err;
        // A file with nothing in the years drawn must say so; the other cases must end without a
        // warning. The case is recognised by the start of its expected line, so a new one of this
        // kind has to begin with "0 events".
        const std::string expected = c.line.starts_with("0 events")
                                         ? "holds no events in the years the page draws"
                                         : "\nno warnings\n";
        EXPECT_TRUE(Contains(run.err, expected)) << run.err;
    }
}

// A calendar's zone on its line; the wall times its clocks skip or pass twice are warned with
// the moment the visitor sees, on the calendar's clock or the visitor's own.
TEST_F(PublishReport, TheZoneIsNamedAndItsSkippedAndDoubledTimesWarned) {
    // On 2027-03-28 Berlin's clocks go from 02:00 straight to 03:00. 02:30 counted at UTC+01:00 is
    // 01:30 UTC, which the clocks show as 03:30 at UTC+02:00. On 2027-10-31 the hour from 02:00 is
    // passed twice: 02:45 is first 00:45 UTC and then 01:45 UTC, and the first is taken. The two
    // modes differ only in what the visitor is told.
    const struct {
        const char* mode;
        std::string line, skipped, doubled;
    } cases[] = {
        {"calendar", ", times in Europe/Berlin, shown on its clock\n",
         "event 1 \"Gap\": starttime 02:30 on 2027-03-28 does not exist in Europe/Berlin: the "
         "clocks jump over it from UTC+01:00 to UTC+02:00; the calendar shows 02:30, and the "
         "calendar's file and a visitor's phone take it as 03:30 (UTC+02:00)\n",
         "event 2 \"Twice\": endtime 02:45 on 2027-10-31 happens twice in Europe/Berlin, as the "
         "clocks go back from UTC+02:00 to UTC+01:00: it is taken as the first, 02:45 "
         "(UTC+02:00); the calendar shows 02:45 either way\n"},
        {"visitor", ", times in Europe/Berlin, shown on each visitor's own clock\n",
         "event 1 \"Gap\": starttime 02:30 on 2027-03-28 does not exist in Europe/Berlin: the "
         "clocks jump over it from UTC+01:00 to UTC+02:00; it is taken as 03:30 (UTC+02:00), "
         "and the visitor sees that moment on the own clock\n",
         "event 2 \"Twice\": endtime 02:45 on 2027-10-31 happens twice in Europe/Berlin, as the "
         "clocks go back from UTC+02:00 to UTC+01:00: it is taken as the first, 02:45 "
         "(UTC+02:00), and the visitor sees that moment on the own clock\n"},
    };
    for (const auto& c : cases) {
        // Names the mode in the message of any check that fails in this turn of the loop.
        SCOPED_TRACE(c.mode);
        // 01:00 to 02:45 on the night the clocks go back: only the end is doubled; the
        // training on the same days at 18:00 is not.
        SwhostOutcome run = Run({"check", Project({"timeZone=Europe/Berlin",
                                                   std::string("timesShownIn=") + c.mode,
                                                   "initialDate=2027-03-01",
                                                   "events=Gap|2027-03-28|02:30\n"
                                                   "Twice|2027-10-31|01:00|2027-10-31|02:45\n"
                                                   "Training|2027-03-28|18:00"})
                                               .string()});
        // c.line begins with the comma after "events read" and ends with the line break, so the
        // zone and the clock must be the last words on the calendar's line.
        EXPECT_TRUE(Contains(run.err, "its own events, 3 events read" + c.line)) << run.err;
        EXPECT_TRUE(Contains(run.err, "warning: dayloom1: " + c.skipped)) << run.err;
        EXPECT_TRUE(Contains(run.err, "warning: dayloom1: " + c.doubled)) << run.err;
        // Exactly two: the start of "Twice" at 01:00 and the training at 18:00 lie outside the
        // hours that are skipped or doubled, and a warning for either would raise the count.
        EXPECT_TRUE(Contains(run.err, "\n2 warnings\n")) << run.err;
    }
}

// A series is looked at in the dates the page draws repeats in (a year before initialDate to
// three after): the first repeat the clocks skip, and the first they pass twice, of its start
// and of its end, each with how many more there are; the event's own start is its own warning.
TEST_F(PublishReport, ARepeatTheClocksSkipOrPassTwiceIsWarnedWithItsFirstDate) {
    // The words common to the warnings on skipped times; each case puts the event, the time and
    // the date before them and, where it matters, the rest after them.
    const std::string gap =
        " does not exist in Europe/Berlin: the clocks jump over it from UTC+01:00 to UTC+02:00; "
        "the calendar shows ";
    // With initialDate 2027-03-01 repeats are drawn from March 2026 to the start of March 2030.
    // The Sundays skipped are 2027-03-28, 2028-03-26 and 2029-03-25, so the warning names the
    // first and "2 more"; 2030-03-31 is out of range. In autumn it is 2027-10-31, 2028-10-29 and
    // 2029-10-28. The case of the exception date ends in June 2027, so no autumn date can add a
    // warning of its own.
    const struct {
        const char* why;
        std::string event, zone;
        std::vector<std::string> warnings;  // each as far as it is given
    } cases[] = {
        {"Sundays at 02:30: the spring and the autumn Sundays, counted to the range's end",
         "Night|2027-01-03|02:30|||||FREQ=WEEKLY;BYDAY=SU", "Europe/Berlin",
         {"event 1 \"Night\": a repeat's starttime 02:30 on 2027-03-28" + gap +
              "02:30, and the calendar's file and a visitor's phone take it as 03:30 (UTC+02:00); "
              "so do 2 more repeats the page draws, the last on 2029-03-25\n",
          "event 1 \"Night\": a repeat's starttime 02:30 on 2027-10-31 happens twice in "
          "Europe/Berlin, as the clocks go back from UTC+02:00 to UTC+01:00: it is taken as the "
          "first, 02:30 (UTC+02:00); the calendar shows 02:30 either way; so do 2 more repeats "
          "the page draws, the last on 2029-10-28\n"}},
        {"an exception date leaves its repeat out", "Night|2027-01-03|02:30|||||FREQ=WEEKLY;"
         "BYDAY=SU;UNTIL=20270630|2027-03-28", "Europe/Berlin", {}},
        {"the end, on the day after the start", "Late|2027-01-02|23:00|2027-01-03|02:15|||"
         "FREQ=WEEKLY;UNTIL=20271230", "Europe/Berlin",
         {"event 1 \"Late\": a repeat's endtime 02:15 on 2027-03-28" + gap + "02:15",
          "event 1 \"Late\": a repeat's endtime 02:15 on 2027-10-31 happens twice"}},
        {"the own start apart from the repeats after it",
         "Gap|2027-03-28|02:30|||||FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", "Europe/Berlin",
         {"event 1 \"Gap\": starttime 02:30 on 2027-03-28" + gap,
          "event 1 \"Gap\": a repeat's starttime 02:30 on 2028-03-26" + gap +
              "02:30, and the calendar's file and a visitor's phone take it as 03:30 (UTC+02:00); "
              "so do 1 more repeat the page draws, the last on 2029-03-25\n"}},
        {"without a zone, times are as written", "Night|2027-01-03|02:30|||||FREQ=WEEKLY;BYDAY=SU",
         "", {}},
    };
    for (const auto& c : cases) {
        // Shows the case's reason in the message of any check that fails.
        SCOPED_TRACE(c.why);
        SwhostOutcome run = Run({"check", Project({"timeZone=" + c.zone, "initialDate=2027-03-01",
                                                   "events=" + c.event})
                                              .string()});
        // Each warning is searched for up to where the table gives it. For the cases with an empty
        // list this loop does nothing, and the count below does the checking.
        for (const std::string& warning : c.warnings)
            EXPECT_TRUE(Contains(run.err, "warning: dayloom1: " + warning)) << run.err;
        // The exact number matters as much as the words: it shows that a series gets one warning
        // per kind and not one per date, and that the cases with an exception date or without a
        // zone get none.
        EXPECT_EQ(static_cast<int>(c.warnings.size()), CountLines(run.err, "warning: "))
            << run.err;
    }
}

// A zone the system does not know is refused where it is typed; one stored all the same (by
// another machine, say) is warned, and the page shows floating times.
TEST_F(PublishReport, AnUnknownZoneIsRefusedWhereTypedAndWarnedWhenStored) {
    // One project for the whole test: the direct setting is tried on it first, then the zone is
    // stored in it by another route and checked.
    const fs::path project = Project({});
    // The zone is given as a setting of its own here, so set looks it up and refuses it with
    // status 2, unlike the 1 that check returns for warnings.
    SwhostOutcome set = Run({"set", project.string(), "timeZone=Europe/Berln"});
    EXPECT_EQ(2, set.status);
    EXPECT_TRUE(Contains(set.err, "'Europe/Berln' is none of the")) << set.err;
    EXPECT_TRUE(Contains(set.err, "(did you mean 'Europe/Berlin'?)")) << set.err;

    // Stores the zone that was refused above: it stands behind a line break inside the value of
    // breakpointData, and set takes that with status 0. The check below then finds it as the
    // calendar's timeZone.
    SwhostOutcome map = Run({"set", project.string(), "breakpointData=-1=10\ntimeZone=Europe/Berln"});
    // Fatal, because without the stored zone the check below would have nothing to warn about.
    ASSERT_EQ(0, map.status) << map.err;
    SwhostOutcome run = Run({"check", project.string()});
    EXPECT_TRUE(Contains(run.err, "warning: dayloom1: timeZone: \"Europe/Berln\" is no time zone "
                                  "the system knows (did you mean 'Europe/Berlin'?): the page "
                                  "shows the times floating, as without a zone\n"))
        << run.err;
}

// Without zones, a site whose calendars mix floating times with an iCalendar file's zoned
// ones is noted once; a zone on either calendar ends the note.
TEST_F(PublishReport, NotesASiteThatMixesFloatingAndZonedTimesWithoutZones) {
    // The changes that follow are made to this copy in place. Calling Project again would bring
    // back the clean project with its single calendar.
    const fs::path project = Project({});
    // The second calendar gets the name dayloom2, which the next command uses to address it. The
    // clean calendar dayloom1 keeps its own events with floating times.
    ASSERT_EQ(0, Run({"calendars", project.string(), "add", "Events"}).status);
    // club.ics has a start with TZID, so dayloom2 brings in a fixed moment beside the floating
    // times of dayloom1. That mixture is what the note is about.
    ASSERT_EQ(0, Run({"set", project.string(), "--calendar", "dayloom2", "dataSource=ics-file",
                      "localFilePath=" + File("club.ics")})
                     .status);
    // Left open at the end: CountLines compares only the start of a line, so the advice after
    // these words is not checked.
    const std::string note =
        "note: dayloom1: timeZone: its times are floating, shown as written on every visitor's "
        "clock, while the iCalendar times of dayloom2 are shown on the visitor's own clock";
    // Exactly once, though two calendars are involved: the note is for the site and is printed
    // under dayloom1.
    EXPECT_EQ(1, CountLines(Run({"check", project.string()}).err, note));
    ASSERT_EQ(0, Run({"set", project.string(), "timeZone=Europe/Berlin"}).status);
    // The same project with nothing changed but the zone, so the zone alone accounts for the
    // note's absence.
    EXPECT_EQ(0, CountLines(Run({"check", project.string()}).err, note));
}

// A repeating event: its rule in words and its count in the first month shown (initialDate,
// else today's month); an exception date that is no occurrence is a note, not a warning.
TEST_F(PublishReport, ARepeatingEventIsNotedWithItsRuleAndItsCountInTheFirstMonth) {
    // In the first case the Tuesdays and Thursdays from 5 March 2024 are 5, 7, 12, 14, 19, 21, 26
    // and 28; without the exception on the 7th that makes 7. In the second, the first Tuesday is 4
    // June, before initialDate 2024-06-10, and still counts, as the whole month is looked at. In
    // the third, COUNT=3 ends on 7 March, so the 9th is no date of the series.
    const struct {
        std::vector<std::string> settings;
        std::string note;
    } cases[] = {
        {{"events=Club|2024-03-05|18:00|||||FREQ=WEEKLY;BYDAY=TU,TH|2024-03-07"},
         "note: dayloom1: event 1 \"Club\": repeats weekly on Tue, Thu: 7 occurrences in "
         "2024-03, the first month shown\n"},
        {{"events=Club|2024-03-05|18:00|||||monthly on 1st tu", "initialDate=2024-06-10"},
         "note: dayloom1: event 1 \"Club\": repeats monthly on 1st Tue: 1 occurrence in "
         "2024-06, the first month shown\n"},
        {{"events=Club|2024-03-05||||||FREQ=DAILY;COUNT=3|2024-03-09"},
         "note: dayloom1: event 1 \"Club\": exception date 2024-03-09 is no date the event "
         "repeats on\n"},
        {{"events=Club|2024-03-05|||||||2024-03-12"},
         "note: dayloom1: event 1 \"Club\": exdate \"2024-03-12\" leaves out nothing: the event "
         "does not repeat\n"},
        // the page's calendar would draw a weekly BYSETPOS otherwise: the page has its dates
        {{"events=Club|2024-03-05||||||FREQ=WEEKLY;BYDAY=TU,TH;BYSETPOS=-1"},
         "note: dayloom1: event 1 \"Club\": the page is given its dates from a year before the "
         "day the calendar opens on to three years after, as the page's calendar counts a weekly "
         "BYSETPOS from the start's day"},
    };
    for (const auto& c : cases) {
        SwhostOutcome run = Run({"check", Project(c.settings).string()});
        // Status 0 and the closing line below show that these remarks stay notes, even where an
        // exception date has no effect.
        EXPECT_EQ(0, run.status) << run.err;
        EXPECT_TRUE(Contains(run.err, c.note)) << run.err;
        EXPECT_TRUE(Contains(run.err, "\nno warnings\n")) << run.err;
    }
}

// What a page in another language than its calendar, or a file with a header row above dates
// in a local form, does to the visitor is noted; the same language in another region is not.
TEST_F(PublishReport, NotesALanguageOtherThanThePagesAndAHeaderAboveLocalDates) {
    // Unlike titel.csv, the line below the header has its date as day.month.year. The header must
    // be recognised all the same, though FullCalendar does not read such a date.
    std::ofstream(folder_.path() / "lokal.csv") << "Titel;Datum;Zeit\nProbe;19.02.2027;19:00\n";
    // The cases in German also empty the five captions. The clean project has English ones, and a
    // language that keeps them draws a warning of its own. Austrian German on a Swiss German page
    // shows that only the language counts, not the region.
    const struct {
        const char* name;
        std::vector<std::string> settings;
        std::string siteLanguage;
        std::string note;  // empty: no note on the language
    } cases[] = {
        {"a German calendar on an English page",
         {"language=de", "buttonTextToday=", "buttonTextMonth=", "buttonTextWeek=",
          "buttonTextDay=", "buttonTextList="},
         "en",
         "note: dayloom1: language: the calendar is in German (\"de\") on a page in English "
         "(lang=\"en\"): screen readers read its words as English; give the site the "
         "calendar's language ('swhost set PROJECT --site-language de') or the calendar the "
         "page's (language=en)\n"},
        {"an English calendar on a German page",
         {},
         "de",
         "note: dayloom1: language: the calendar is in English (\"en\") on a page in German "
         "(lang=\"de\")"},
        {"Austrian German on a German page",
         {"language=de-at", "buttonTextToday=", "buttonTextMonth=", "buttonTextWeek=",
          "buttonTextDay=", "buttonTextList="},
         "de-CH",
         ""},
        {"a header row above dates as people write them",
         {"dataSource=0", "localFilePath=" + File("lokal.csv")},
         "en",
         "note: dayloom1: lokal.csv line 1 \"Titel\": looks like a header row: its date "
         "\"Datum\" is no date, where the lines after it have dates; FullCalendar drops it: "},
    };
    for (const auto& c : cases) {
        const fs::path project = Project(c.settings);
        // The language of the page belongs to the site and has its own option, so it cannot go
        // into the settings given to Project and is set in a second step.
        ASSERT_EQ(0, Run({"set", project.string(), "--site-language", c.siteLanguage}).status);
        SwhostOutcome run = Run({"check", project.string()});
        // The words looked for are common to the notes on language above, so their absence covers
        // the note for any pair of languages. Status and warnings are left unchecked in this test,
        // as lokal.csv has a date that is a fault in itself.
        if (c.note.empty())
            EXPECT_FALSE(Contains(run.err, "on a page in")) << c.name << "\n" << run.err;
        else
            EXPECT_TRUE(Contains(run.err, "\n" + c.note)) << c.name << "\n" << run.err;
    }
}

// A calendar that opens on a month before today's shows the visitor the past first: noted when
// it has events to come, or reads them on the web server where they may be.
TEST_F(PublishReport, NotesAnInitialDateInThePastOfACalendarWithEventsToCome) {
    // Its only event is on 2024-06-12, three months after the fixed today, so a calendar that
    // opens in January hides an event still to come.
    std::ofstream(folder_.path() / "later.ics")
        << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VEVENT\r\nUID:a@t\r\n"
           "DTSTAMP:20240101T000000Z\r\nSUMMARY:Fair\r\nDTSTART;VALUE=DATE:20240612\r\n"
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
    // The full note with its line break, shared by the cases whose events are known. For events
    // read on the web server the report cannot know the dates, and that case gives its own
    // wording.
    const std::string note =
        "note: dayloom1: initialDate: the visitor starts on 2024-01-12, before today "
        "(2024-03-05), though the calendar has events to come: empty initialDate opens the "
        "calendar on the visitor's today\n";
    // Months are compared, not days: 2024-03-01 is before today but in the same month, so it earns
    // no note. An event counts as to come if it starts, lasts or repeats beyond 2024-03-05. The
    // weekly series with COUNT=3 falls on 9, 16 and 23 January and is over, so it gives none.
    const struct {
        const char* name;
        std::vector<std::string> settings;
        std::string line;  // empty: no note on initialDate
    } cases[] = {
        {"an event after today", {"initialDate=2024-01-12", "events=Fair|2024-06-12"}, note},
        {"an event that lasts beyond today",
         {"initialDate=2024-01-12", "events=Fair|2024-02-20||2024-03-20"},
         note},
        {"an event that repeats beyond today",
         {"initialDate=2024-01-12", "events=Club|2024-01-09||||||FREQ=WEEKLY"},
         note},
        {"an iCalendar file with events to come",
         {"initialDate=2024-01-12", "dataSource=ics-file", "localFilePath=" + File("later.ics")},
         note},
        {"events read on the web server",
         {"initialDate=2024-01-12", "dataSource=csv-online", "onlineFilePath=events.csv"},
         "note: dayloom1: initialDate: the visitor starts on 2024-01-12, before today "
         "(2024-03-05), though the events read on the web server may lie ahead"},
        {"events all past", {"initialDate=2024-01-12", "events=Fair|2024-01-20"}, ""},
        {"a repeat that ended",
         {"initialDate=2024-01-12", "events=Club|2024-01-09||||||FREQ=WEEKLY;COUNT=3"},
         ""},
        {"a day earlier this month", {"initialDate=2024-03-01", "events=Fair|2024-06-12"}, ""},
    };
    for (const auto& c : cases) {
        SwhostOutcome run = Run({"check", Project(c.settings).string()});
        // For the cases without a note the start common to both wordings is searched for, so
        // neither of them may appear.
        if (c.line.empty())
            EXPECT_FALSE(Contains(run.err, "initialDate: the visitor starts")) << c.name << "\n"
                                                                               << run.err;
        else
            EXPECT_TRUE(Contains(run.err, "\n" + c.line)) << c.name << "\n" << run.err;
    }
}

// The subscribe menu's words in a language that has none of its own are English: noted, with
// the settings that take them.
TEST_F(PublishReport, NotesASubscribeMenuWithoutWordsOfItsLanguage) {
    // The language has to stay the first entry, as the German variant below replaces it by index.
    // The captions are emptied so that no English ones remain, and the toolbar must hold
    // "subscribe", since the note is about that button.
    const std::vector<std::string> georgian = {"language=ka",
                                               "buttonTextToday=",
                                               "buttonTextMonth=",
                                               "buttonTextWeek=",
                                               "buttonTextDay=",
                                               "buttonTextList=",
                                               "navigation=prev,next subscribe"};
    SwhostOutcome run = Run({"check", Project(georgian).string()});
    EXPECT_TRUE(Contains(run.err,
                         "\nnote: dayloom1: language: the subscribe button and its menu "
                         "have no words of their own in Georgian: the visitor sees "
                         "\"subscribe\", \"Subscribe\", \"Web address\", \"Download\"; "
                         "give them in buttonTextSubscribe and subscribeMenuText"))
        << run.err;
    // The same settings with both texts given. The note is then expected to vanish although the
    // language is still Georgian.
    std::vector<std::string> typed = georgian;
    typed.push_back("buttonTextSubscribe=gamowera");
    typed.push_back("subscribeMenuText=a|b|c");
    EXPECT_FALSE(
        Contains(Run({"check", Project(typed).string()}).err, "the subscribe button and its menu"));
    // The other way out of the note: de-at is a language for which the menu has words, so nothing
    // needs to be typed.
    std::vector<std::string> german = georgian;
    german[0] = "language=de-at";
    EXPECT_FALSE(Contains(Run({"check", Project(german).string()}).err,
                          "the subscribe button and its menu"));
}

// Each case changes the clean project by one fault, and ExpectOneWarning checks that it gives that
// warning and no other. A new kind of fault belongs in this table, with settings that cause
// nothing else.
TEST_F(PublishReport, EachFaultPrintsItsLine) {
    // The fields of an event are title, startdate, starttime, enddate, endtime, color, url, rrule
    // and exdate, so the number of bars decides what a value is: after the date, six bars lead to
    // the rule and seven to the exception dates. Some dates roll over instead of failing:
    // 2024-02-30 becomes 2024-03-01, as that February has 29 days, and 2024-13-01 becomes
    // 2025-01-01.
    const FaultCase cases[] = {
        {"start date in another form",
         {"events=Party|31/12/2026"},
         "warning: dayloom1: event 1 \"Party\": startdate \"31/12/2026\" is not a date "
         "FullCalendar reads (YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] or YYYY-MM-DD HH:MM[:SS]; did you "
         "mean 2026-12-31?): the visitor does not see the event"},
        {"initial date in a local form",
         {"initialDate=06.03.2027"},
         "warning: dayloom1: initialDate: \"06.03.2027\" is not a date FullCalendar reads "
         "(YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] or YYYY-MM-DD HH:MM[:SS]; did you mean "
         "2027-03-06?): it stops, and the visitor sees no calendar at all"},
        {"event colour that is no CSS colour",
         {"events=Party|2024-03-12||||#ff000"},
         "warning: dayloom1: event 1 \"Party\": color \"#ff000\" is no CSS colour"},
        {"colour function with arguments the browser refuses",
         {"events=Dance|2024-03-13||||rgb(1,2,3,4,5)"},
         "warning: dayloom1: event 1 \"Dance\": color \"rgb(1,2,3,4,5)\" is no CSS colour"},
        {"end time without end date that ends before the start",
         {"events=Party|2024-03-12|20:00||18:00"},
         "warning: dayloom1: event 1 \"Party\": the event ends (2024-03-12 18:00) before it "
         "starts (2024-03-12 20:00)"},
        {"start time without its leading zero",
         {"events=Party|2024-03-12|9:30"},
         "warning: dayloom1: event 1 \"Party\": starttime \"9:30\" is not a time FullCalendar "
         "reads (HH:MM or HH:MM:SS; did you mean 09:30?): the visitor does not see the event"},
        {"a day the month does not have",
         {"events=Party|2024-02-30"},
         "warning: dayloom1: event 1 \"Party\": start \"2024-02-30\" is read by FullCalendar as "
         "2024-03-01: the visitor sees the event start then"},
        {"no start date",
         {"events=Party"},
         "warning: dayloom1: event 1 \"Party\": startdate is empty: the visitor does not see the "
         "event"},
        {"end before start",
         {"events=Party|2024-03-12|20:00|2024-03-12|18:00"},
         "warning: dayloom1: event 1 \"Party\": the event ends (2024-03-12 18:00) before it "
         "starts (2024-03-12 20:00): the visitor sees the event without its end"},
        {"a rule that does not read",
         {"events=Club|2024-03-12||||||FREQ=SOMETIMES"},
         "warning: dayloom1: event 1 \"Club\": rrule \"FREQ=SOMETIMES\" does not read: "
         "'FREQ=SOMETIMES' is not a frequency (FREQ=DAILY, WEEKLY, MONTHLY or YEARLY): the "
         "visitor sees the event once, on its start date"},
        {"a rule that ends before it starts",
         {"events=Club|2024-03-12||||||FREQ=WEEKLY;UNTIL=20240301"},
         "warning: dayloom1: event 1 \"Club\": rrule \"FREQ=WEEKLY;UNTIL=20240301\" ends before "
         "the event starts (2024-03-12): the visitor sees the event once, on its start date"},
        {"exception dates that are no dates",
         {"events=Club|2024-03-12||||||FREQ=WEEKLY|2024-03-19,next week"},
         "warning: dayloom1: event 1 \"Club\": exdate: exception date 'next week' is not a date "
         "(YYYY-MM-DD, several separated by commas): the visitor sees the event on that day"},
        {"a rule typed one field too far",
         {"events=Club|2024-03-12|||||||FREQ=WEEKLY"},
         "warning: dayloom1: event 1 \"Club\": exdate \"FREQ=WEEKLY\" is a repeat rule, not "
         "exception dates: the rule goes in the field before it (rrule): the event does not "
         "repeat"},
        {"a rule that never occurs",
         {"events=Club|2024-03-12||||||FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"},
         "warning: dayloom1: event 1 \"Club\": rrule \"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\" "
         "gives no date from 2024-03-12: the visitor sees the event once, on its start date"},
        {"end that is not read",
         {"events=Party|2024-03-12||2024-03-1"},
         "warning: dayloom1: event 1 \"Party\": enddate \"2024-03-1\" is not a date FullCalendar "
         "reads"},
        {"link to a page the site does not have",
         {"events=Party|2024-03-12||||#000080|event.html"},
         "warning: dayloom1: event 1 \"Party\": url \"event.html\" leads to 'event.html', which "
         "is not a page of the site (its pages: index.html, events.html, about/team.html, "
         "about/contact.html): the visitor finds no page there"},
        {"link that would run script",
         {"events=Party|2024-03-12||||#000080|javascript:alert(1)"},
         "warning: dayloom1: event 1 \"Party\": url \"javascript:alert(1)\" would run script in "
         "the page: publishing leaves it out, and the visitor sees the event without its link"},
        {"initial date in another form",
         {"initialDate=12.03.2024"},
         "warning: dayloom1: initialDate: \"12.03.2024\" is not a date FullCalendar reads"},
        {"initial date a month out of range",
         {"initialDate=2024-13-01"},
         "warning: dayloom1: initialDate: \"2024-13-01\" is read by FullCalendar as 2025-01-01: "
         "the calendar opens there"},
        {"week start outside its choices",
         {"weekStart=9"},
         "warning: dayloom1: weekStart: 9 is not one of its choices (0 sunday, 1 monday): the "
         "week starts on Monday, as for every value but 0"},
        {"title style outside its choices",
         {"titleFontStyle=-1"},
         "warning: dayloom1: titleFontStyle: -1 is not one of its choices (0 normal, 1 italic, 2 "
         "bold, 3 bold-italic): the title is drawn in normal type"},
        {"language FullCalendar does not have",
         {"language=klingon"},
         "warning: dayloom1: language: \"klingon\" is not one of the 78 language codes: "
         "FullCalendar shows English"},
        {"language in capitals",
         {"language=EN"},
         "warning: dayloom1: language: \"EN\" is not one of the 78 language codes: FullCalendar "
         "takes it as \"en\", and the page loads the languages' file for nothing"},
        {"language with a region FullCalendar does not have",
         {"language=de-LI", "buttonTextToday=", "buttonTextMonth=", "buttonTextWeek=",
          "buttonTextDay=", "buttonTextList="},
         "warning: dayloom1: language: \"de-LI\" is not one of the 78 language codes: "
         "FullCalendar takes it as \"de\""},
        {"language that is no language tag",
         {"language=zh_CN"},
         "warning: dayloom1: language: \"zh_CN\" is not one of the 78 language codes, nor a "
         "language tag: FullCalendar stops on it, and the visitor sees no calendar at all"},
        {"language with the English captions",
         {"language=de", "buttonTextToday=heute"},
         "warning: dayloom1: language: \"de\" keeps the English captions \"month\", \"week\", "
         "\"day\", \"list\": the visitor sees these English words on the buttons of a calendar "
         "in German; empty captions show FullCalendar's own words in German (buttonTextMonth= "
         "buttonTextWeek= buttonTextDay= buttonTextList=)"},
        {"language typed as its name",
         {"language=Deutsch"},
         "warning: dayloom1: language: \"Deutsch\" is not one of the 78 language codes (did you "
         "mean 'de'?): FullCalendar shows English"},
        {"language typed as its name in English, of two regions",
         {"language=chinese"},
         "warning: dayloom1: language: \"chinese\" is not one of the 78 language codes (did you "
         "mean 'zh-cn' or 'zh-tw'?)"},
        {"language typed as a name that is no language tag",
         {"language=Chinese (Taiwan)"},
         "warning: dayloom1: language: \"Chinese (Taiwan)\" is not one of the 78 language codes, "
         "nor a language tag (did you mean 'zh-tw'?): FullCalendar stops on it"},
        {"language mistyped",
         {"language=deu"},
         "warning: dayloom1: language: \"deu\" is not one of the 78 language codes (did you "
         "mean 'de' or 'eu'?): FullCalendar shows English"},
        {"view name mistyped",
         {"views=dayGridMonth,timeGridweek"},
         "warning: dayloom1: views: \"timeGridweek\" is no view or button of FullCalendar (did "
         "you mean 'timeGridWeek'?): the toolbar shows an empty button that does nothing"},
        {"navigation name mistyped",
         {"navigation=prev,nxt today"},
         "warning: dayloom1: navigation: \"nxt\" is no view or button of FullCalendar (did you "
         "mean 'next'?)"},
        {"iCalendar file with an event it cannot read",
         {"dataSource=ics-file", "localFilePath=" + File("broken.ics")},
         "warning: dayloom1: localFilePath: event 1 \"Soon\" cannot be read: "},
        {"iCalendar file that holds no calendar",
         {"dataSource=ics-file", "localFilePath=" + File("events.csv")},
         "warning: dayloom1: localFilePath: '" + File("events.csv") +
             "' is not an iCalendar file (it has no BEGIN:VCALENDAR): the visitor sees no events"},
        {"iCalendar file that is empty",
         {"dataSource=ics-file", "localFilePath=" + File("empty.csv")},
         "warning: dayloom1: localFilePath: the iCalendar file '" + File("empty.csv") +
             "' is empty"},
        {"feed address of another scheme",
         {"dataSource=ics-online", "onlineFilePath=webcal://example.org/club.ics"},
         "warning: dayloom1: onlineFilePath: 'webcal://example.org/club.ics' is not an http or "
         "https address (write https: for webcal:): the feed is never read"},
        {"subscribe button of a calendar read on the server",
         {"dataSource=json-online", "onlineFilePath=events.json", "navigation=prev,next subscribe"},
         "warning: dayloom1: navigation: the subscribe button needs events known when the page "
         "is published"},
        {"a narrow view FullCalendar does not have",
         {"narrowView=listMnth"},
         "warning: dayloom1: narrowView: \"listMnth\" is no view of FullCalendar (did you mean "
         "'listMonth'?): the page leaves it out, and narrow screens show the calendar's usual "
         "view"},
        {"a narrow width no window has",
         {"narrowView=listMonth", "narrowWidth=0"},
         "warning: dayloom1: narrowWidth: 0 pixels: no window is narrower, and the visitor never "
         "sees \"listMonth\""},
        {"a calendar file name that would leave its folder",
         {"calendarFileName=../spielplan"},
         "warning: dayloom1: calendarFileName: \"../spielplan\" is no plain file name"},
        {"a file of events that are read on the web server",
         {"dataSource=json-online", "onlineFilePath=events.json", "publishCalendarFile=true"},
         "warning: dayloom1: publishCalendarFile: a file of the events needs events known when "
         "the page is published"},
        {"data source outside the list",
         {"dataSource=8"},
         "warning: dayloom1: dataSource: 8 is not one of the sources (0 to 7)"},
        {"CSV file missing",
         {"dataSource=0", "localFilePath=" + File("none.csv")},
         "warning: dayloom1: localFilePath: the CSV file '" + File("none.csv") +
             "' cannot be read (No such file or directory): the visitor sees no events"},
        {"CSV file that is a folder",
         {"dataSource=0", "localFilePath=" + folder_.str()},
         "warning: dayloom1: localFilePath: '" + folder_.str() +
             "' is a folder, not a CSV file: the visitor sees no events"},
        {"CSV file that is a device",
         {"dataSource=0", "localFilePath=/dev/zero"},
         "warning: dayloom1: localFilePath: '/dev/zero' is not a regular file"},
        {"empty CSV file",
         {"dataSource=0", "localFilePath=" + File("empty.csv")},
         "warning: dayloom1: localFilePath: the CSV file '" + File("empty.csv") +
             "' is empty: the visitor sees no events"},
        {"CSV file of blank lines",
         {"dataSource=0", "localFilePath=" + File("blank.csv")},
         "warning: dayloom1: localFilePath: the CSV file '" + File("blank.csv") +
             "' holds only blank lines"},
        {"no CSV file named",
         {"dataSource=0", "localFilePath="},
         "warning: dayloom1: localFilePath: is empty: there is no CSV file to read"},
        {"separator that splits no line",
         {"dataSource=0", "localFilePath=" + File("events.csv"), "csvSeparator=,"},
         "warning: dayloom1: csvSeparator: \",\" splits no line of '" + File("events.csv") +
             "': every line is a title alone, without a date, and the visitor sees no events"},
        {"CSV line of a date in another form, named by its line in the file",
         {"dataSource=0", "localFilePath=" + File("bad.csv")},
         "warning: dayloom1: bad.csv line 3 \"Lunch\": startdate \"12.03.2024\" is not a date "
         "FullCalendar reads"},
        {"server file without a path",
         {"dataSource=1", "onlineFilePath="},
         "warning: dayloom1: onlineFilePath: is empty: the page opens no CSV file"},
        {"MySQL without a table",
         {"dataSource=2", "mysqlTable="},
         "warning: dayloom1: mysqlTable: is empty: the query names no table"},
    };
    // The checks in ExpectOneWarning are not fatal, so one run shows all the cases that fail, each
    // with its name and the report it got.
    for (const FaultCase& c : cases)
        ExpectOneWarning(c, Run({"check", Project(c.settings).string()}));
}

TEST_F(PublishReport, AccessFaultsNameTheTables) {
    // Stands first, before a database is named or a project is made, because the cases below read
    // Access tables through the driver.
    REQUIRE_ACCESS_DRIVER();
    const std::string mdb = AccessFixturesDir() + "/events.mdb";
    // A file of zero bytes under a database's name, for the case that must be told apart from a
    // missing database.
    std::ofstream(folder_.path() / "empty.mdb");
    // "Event" is refused and answered with the list of tables, while "events" is accepted for the
    // table "Events": capitals do not matter, but the name must be complete. The report repeats
    // the name as it was typed. The escapes in the last case are the UTF-8 bytes of é and ü, so a
    // title from the database must arrive in UTF-8.
    const FaultCase cases[] = {
        {"table not in the database",
         {"dataSource=3", "localFilePath=" + mdb, "accessTable=Event"},
         "warning: dayloom1: accessTable: \"Event\" is not a table of '" + mdb +
             "' (its tables: Events, Holidays, Team Events, Tags, Semicolons, Typed): the "
             "visitor sees no events"},
        {"no table named",
         {"dataSource=3", "localFilePath=" + mdb, "accessTable="},
         "warning: dayloom1: accessTable: is empty (its tables: Events, Holidays"},
        {"empty database file",
         {"dataSource=3", "localFilePath=" + File("empty.mdb"), "accessTable=Events"},
         "warning: dayloom1: localFilePath: the database '" + File("empty.mdb") +
             "' is empty: the visitor sees no events"},
        {"database missing",
         {"dataSource=3", "localFilePath=" + File("none.mdb"), "accessTable=Events"},
         "warning: dayloom1: localFilePath: the database '" + File("none.mdb") +
             "' cannot be read (No such file or directory)"},
        {"a row's link to a page the site does not have",
         {"dataSource=3", "localFilePath=" + mdb, "accessTable=events"},
         "warning: dayloom1: table \"events\" row 4 \"Caf\xC3\xA9 M\xC3\xBCller\": url "
         "\"./cafe.html\" leads to 'cafe.html', which is not a page of the site"},
    };
    for (const FaultCase& c : cases)
        ExpectOneWarning(c, Run({"check", Project(c.settings).string()}));

    // A good table as the counterpart to the faults: status 0, and the calendar's line names the
    // table, the database and the number of rows read.
    SwhostOutcome typed = Run(
        {"check", Project({"dataSource=3", "localFilePath=" + mdb, "accessTable=Typed"}).string()});
    EXPECT_EQ(0, typed.status) << typed.err;
    EXPECT_TRUE(Contains(typed.err,
                         "calendar dayloom1 on page 'Home' (index.html): Access table "
                         "'Typed' of '" +
                             mdb + "', 2 rows read\n"))
        << typed.err;
}

TEST_F(PublishReport, PublishPrintsTheReportAndStrictTurnsWarningsIntoFailure) {
    // Only the start date is a fault; 1 is a valid choice for weekStart. The same project serves
    // the publish with and without --strict, so the option alone makes the difference.
    const fs::path faulty = Project({"events=Party|31/12/2026", "weekStart=1"});
    const fs::path site = folder_.path() / "site";
    SwhostOutcome publish = Run({"publish", faulty.string(), site.string()});
    // Warnings do not stop a plain publish: it ends with 0 and writes the site, while the report
    // still goes to the error stream.
    EXPECT_EQ(0, publish.status) << publish.err;
    EXPECT_TRUE(Contains(publish.out, "published ")) << publish.out;
    EXPECT_TRUE(Contains(publish.err, "warning: dayloom1: event 1 \"Party\"")) << publish.err;
    EXPECT_TRUE(fs::exists(site / "index.html"));

    // --strict writes nothing at all: the site stays as it was, byte for byte.
    fs::remove_all(site);
    // The folder is set up again with a page of known content, so that even a rewritten index.html
    // would be noticed and not just a new file.
    fs::create_directories(site);
    std::ofstream(site / "index.html") << "the page before";
    SwhostOutcome strict = Run({"publish", faulty.string(), site.string(), "--strict"});
    EXPECT_EQ(1, strict.status) << strict.err;
    EXPECT_TRUE(Contains(strict.err, "warning: dayloom1: event 1 \"Party\"")) << strict.err;
    EXPECT_TRUE(Contains(strict.err, "--strict: nothing was written into")) << strict.err;
    // Nothing may claim on the standard output that a site was published.
    EXPECT_EQ("", strict.out);
    // Lists what is in the folder and expects that one page, so neither a new page nor a leftover
    // working file may be there. With a single entry the unspecified order of the directory
    // iterator does not matter.
    EXPECT_EQ(std::vector<fs::path>{site / "index.html"},
              std::vector<fs::path>(fs::directory_iterator(site), fs::directory_iterator()));
    // Reads the page back in one piece. This has to come before the publish of the clean project
    // below, which is given the same folder.
    std::stringstream before;
    before << std::ifstream(site / "index.html").rdbuf();
    EXPECT_EQ("the page before", before.str());
    // check needs no --strict to end with 1 on a warning; only publish does.
    EXPECT_EQ(1, Run({"check", faulty.string()}).status);

    // The clean project has a note on its event colours, so this also shows that --strict fails on
    // warnings and not on notes.
    EXPECT_EQ(0, Run({"publish", clean_.string(), site.string(), "--strict"}).status);
    // The site of one new calendar takes its settings from the command line.
    SwhostOutcome one =
        Run({"publish", (folder_.path() / "one").string(), "--strict", "initialDate=2024-13-01"});
    EXPECT_EQ(1, one.status);
    // The target did not exist before, and a refused publish must not leave even an empty folder
    // behind.
    EXPECT_FALSE(fs::exists(folder_.path() / "one"));
    // Here publish was given no project file, and the page has the name 'Dayloom calendar' in
    // place of the clean project's 'Home'.
    EXPECT_TRUE(Contains(one.err, "calendar dayloom1 on page 'Dayloom calendar' (index.html)"))
        << one.err;
    EXPECT_TRUE(Contains(one.err,
                         "warning: dayloom1: initialDate: \"2024-13-01\" is read by "
                         "FullCalendar as 2025-01-01: the calendar opens there\n"))
        << one.err;
    // The same command and the same target without the bad date succeeds, so it was the setting
    // that made the first attempt fail.
    EXPECT_EQ(0, Run({"publish", (folder_.path() / "one").string(), "--strict"}).status);
}

}  // namespace
