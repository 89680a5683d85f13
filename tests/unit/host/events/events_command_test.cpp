// swhost events: the events a calendar keeps, listed, added, changed and removed from the
// command line, with the dates checked as the visitor's browser reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class EventsCommand : public testing::Test {
protected:
    // The variable is set before the project is made, because the tests expect sample events on
    // fixed days, such as Meeting on 2024-03-12. If making the project fails, the ASSERT keeps the
    // test body from running.
    void SetUp() override {
        setenv("DAYLOOM_TODAY", "2024-03-05", 1);
        ASSERT_EQ(0, Run({"new", project_.string()}).status);
    }
    // setenv changes the whole test process, so the variable is removed again for the tests that
    // follow. GoogleTest calls this even when SetUp has failed.
    void TearDown() override { unsetenv("DAYLOOM_TODAY"); }

    SwhostOutcome Run(const std::vector<std::string>& args) {
        return RunSwhost(folder_.path(), args);
    }
    // The arguments are taken by value because the command and project are put in front:
    // {"remove", "1"} becomes events, the project's path, remove, 1. An empty list leaves the bare
    // command, which lists the events.
    SwhostOutcome Events(std::vector<std::string> args) {
        args.insert(args.begin(), {"events", project_.string()});
        return Run(args);
    }
    // Returns the listing for the calendar. The check is an EXPECT because GoogleTest's ASSERT
    // macros work only in functions that return void; after a failure the caller still gets
    // whatever was printed.
    std::string List() {
        SwhostOutcome run = Events({});
        EXPECT_EQ(0, run.status) << run.err;
        return run.out;
    }

    TempFolder folder_;
    // Built from folder_, so it has to be declared after it.
    fs::path project_ = folder_.path() / "site.swp";
};

TEST_F(EventsCommand, ListsTheEventsNumberedWithTheirFieldsNamed) {
    std::string list = List();
    EXPECT_EQ(0u, list.find("calendar dayloom1: 12 events\n")) << list;
    // Numbers are padded to six columns, and a field without a value is left out altogether: this
    // event has no url, so its line ends after the color.
    EXPECT_TRUE(Contains(list,
                         "     6  title=\"Meeting\"  startdate=\"2024-03-12\"  "
                         "starttime=\"10:30:00\"  enddate=\"2024-03-12\"  endtime=\"12:30:00\"  "
                         "color=\"#3788d8\"\n"))
        << list;
}

TEST_F(EventsCommand, AddEditAndRemoveChangeTheProject) {
    // "start" and "time" are short names for startdate and starttime. The sample project has
    // twelve events and the new one goes to the end, hence number 13; its time stays "18:00", with
    // no seconds added.
    SwhostOutcome add =
        Events({"add", "title=Carols", "start=2026-12-24", "time=18:00", "color=#aa0000"});
    ASSERT_EQ(0, add.status) << add.err;
    EXPECT_TRUE(Contains(add.out,
                         "added event 13: title=\"Carols\"  startdate=\"2026-12-24\"  "
                         "starttime=\"18:00\"  color=\"#aa0000\"\n"))
        << add.out;
    EXPECT_TRUE(Contains(List(),
                         "    13  title=\"Carols\"  startdate=\"2026-12-24\"  "
                         "starttime=\"18:00\"  color=\"#aa0000\"\n"));

    // Fields not named keep their values; an empty value clears a field.
    SwhostOutcome edit = Events(
        {"edit", "13", "starttime=", "enddate=2026-12-26", "url=events.html", "title=Carols & co"});
    ASSERT_EQ(0, edit.status) << edit.err;
    // The list follows the fields' own order, not that of the arguments: url was given before
    // title but is printed last. The color was not named in the edit and is still there.
    EXPECT_TRUE(Contains(List(),
                         "    13  title=\"Carols & co\"  startdate=\"2026-12-24\"  "
                         "enddate=\"2026-12-26\"  color=\"#aa0000\"  url=\"events.html\"\n"));

    SwhostOutcome remove = Events({"remove", "1"});
    ASSERT_EQ(0, remove.status) << remove.err;
    EXPECT_TRUE(Contains(remove.out, "removed event 1: title=\"All Day Event\"")) << remove.out;
    std::string list = List();
    // Removing an event moves the later ones up: thirteen become twelve, Long Event goes from 2 to
    // 1 and Carols from 13 to 12. A number noted before a removal may therefore mean another event
    // after it.
    EXPECT_EQ(0u, list.find("calendar dayloom1: 12 events\n")) << list;
    EXPECT_TRUE(Contains(list, "     1  title=\"Long Event\"")) << list;
    EXPECT_TRUE(Contains(list, "    12  title=\"Carols & co\"")) << list;

    // The stored record is the one the calendar publishes.
    fs::path site = folder_.path() / "site";
    ASSERT_EQ(0, Run({"publish", project_.string(), site.string()}).status);
    std::string home = ReadFileBytes(site / "index.html");
    // The title's "&" is expected as it is, since it stands in a script string and not in HTML
    // text. The url is the last property, so no comma follows it.
    EXPECT_TRUE(Contains(home,
                         "title: 'Carols & co',\r\n         color: '#aa0000',\r\n"
                         "         start: '2026-12-24',\r\n         end: '2026-12-26',\r\n"
                         "         url: 'events.html'\r\n"))
        << home;
}

TEST_F(EventsCommand, EventsTheBrowserWouldLoseOrMoveAreRefused) {
    const std::string before = ReadFileBytes(project_);
    // Status 1 is for values the browser would not read as meant, and for an event or calendar the
    // project lacks; status 2 is for a command line that is malformed. In the row with 2026-02-30,
    // February has 28 days, so the date runs two days over, to 2026-03-02.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"add", "title=X", "start=31/12/2026"},
         1,
         "startdate \"31/12/2026\" is not a date FullCalendar reads (YYYY-MM-DD, "
         "YYYY-MM-DDTHH:MM[:SS] or YYYY-MM-DD HH:MM[:SS]; did you mean 2026-12-31?): the visitor "
         "does not see the event"},
        {{"add", "title=X"}, 1, "startdate is empty: the visitor does not see the event"},
        {{"add", "title=X", "start=2026-12-24", "time=9:30"},
         1,
         "starttime \"9:30\" is not a time FullCalendar reads (HH:MM or HH:MM:SS; did you mean "
         "09:30?)"},
        {{"add", "title=X", "start=2026-02-30"},
         1,
         "start \"2026-02-30\" is read by FullCalendar as 2026-03-02"},
        {{"add", "title=X", "start=2026-12-24", "end=2026-12-20"},
         1,
         "the event ends (2026-12-20) before it starts (2026-12-24): the visitor sees the event "
         "without its end"},
        {{"add", "title=X", "start=24.12.2026"}, 1, "HH:MM[:SS]; did you mean 2026-12-24?): the"},
        {{"add", "title=X", "start=12/24/2026"}, 1, "; did you mean 2026-12-24?)"},
        {{"add", "title=X", "start=2026-12-24", "color=#ff000"},
         1,
         "color \"#ff000\" is no CSS colour (#RRGGBB, #RGB or a colour's name such as red): the "
         "visitor sees the event in the calendar's colour"},
        {{"add", "title=X", "start=2026-12-24", "color=reddish"}, 1, "is no CSS colour"},
        {{"add", "title=X", "start=2026-12-24", "url= JavaScript:alert(1)"},
         1,
         "would run script in the page: publishing leaves it out"},
        {{"edit", "6", "endtime=09:00"},
         1,
         "the event ends (2024-03-12 09:00) before it starts (2024-03-12 10:30:00)"},
        {{"add", "title=a|b", "start=2026-12-24"}, 2, "title cannot hold '|'"},
        {{"add", "place=Hall", "start=2026-12-24"}, 2, "unknown field 'place'; the fields are"},
        {{"add", "start"}, 2, "expected FIELD=VALUE"},
        {{"add"}, 2, "add needs fields"},
        {{"edit", "13", "title=X"}, 1, "calendar dayloom1 has no event 13 (it has 12)"},
        {{"edit", "0", "title=X"}, 2, "edit needs the event's number"},
        {{"remove", "x"}, 2, "remove needs the event's number"},
        {{"remove", "1", "title=X"}, 2, "remove takes no fields"},
        {{"rename", "1"}, 2, "unknown action 'rename'"},
        {{"--calendar", "nope"}, 1, "the project has no calendar nope"},
    };
    // No row may change the project, or later rows would break: event 6 has to keep its 10:30
    // start for the endtime row, and the message about event 13 counts on twelve events.
    for (const Case& c : cases) {
        SwhostOutcome run = Events(c.args);
        EXPECT_EQ(c.status, run.status) << c.args.back() << ": " << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << c.args.back() << ": " << run.err;
    }
    // The file is compared byte by byte, so even a refused command that rewrote the same events in
    // another form would fail.
    EXPECT_EQ(before, ReadFileBytes(project_));
}

// What the designer may not expect of an end is said as the event is added; the event is kept
// as typed.
TEST_F(EventsCommand, AddSaysHowTheEndIsRead) {
    // An all-day end date is exclusive: 2027-03-27 to 2027-03-29 shows the 27th and 28th. From
    // 2027-02-27 to 2027-03-01 the last day shown is 28 February, as 2027 is no leap year. The
    // last row gives both the end's date and its time, so there is nothing to note.
    struct Case {
        std::vector<std::string> fields;
        std::string note;  // empty: none
    } cases[] = {
        {{"start=2027-03-06", "time=15:30", "endtime=17:15"},
         "swhost events: note: the event ends at 17:15 on the day it starts (2027-03-06)\n"},
        {{"start=2027-03-27", "end=2027-03-29"},
         "swhost events: note: an all-day event's end date is the first day after it: the "
         "visitor sees it from 2027-03-27 to 2027-03-28; to show it on 2027-03-29 too, use "
         "end=2027-03-30\n"},
        {{"start=2027-02-27", "end=2027-03-01"}, "sees it from 2027-02-27 to 2027-02-28;"},
        {{"start=2027-03-27", "end=2027-03-28", "color=rgb(10, 20, 30)"}, "to 2027-03-27;"},
        {{"start=2027-03-06", "time=15:30", "end=2027-03-06", "endtime=17:15", "color=Red"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"add", "title=X"};
        args.insert(args.end(), c.fields.begin(), c.fields.end());
        SwhostOutcome run = Events(args);
        EXPECT_EQ(0, run.status) << c.fields[0] << ": " << run.err;
        // An empty note needs its own branch: a search for an empty string succeeds in any text,
        // so Contains would accept a note that should not be there.
        if (c.note.empty())
            EXPECT_EQ("", run.err);
        else
            EXPECT_TRUE(Contains(run.err, c.note)) << run.err;
    }
    // The note took the start day as the day of the end, but no enddate is filled in: endtime
    // follows starttime directly in the listing.
    EXPECT_TRUE(Contains(List(), "startdate=\"2027-03-06\"  starttime=\"15:30\"  endtime=\"17:15\""))
        << "kept as typed";
}

// Each run has to read the project, add its event and write the project back. If two runs
// overlapped there, the later write would drop the other's event, so the count would fall short of
// 12 + 6 = 18.
TEST_F(EventsCommand, AddsRunAtOnceAllLand) {
    std::vector<std::vector<std::string>> runs;
    // The digit is appended to "2024-03-2", giving the 21st to the 26th. A loop past 9 would build
    // a date such as 2024-03-210.
    for (int i = 1; i <= 6; ++i)
        runs.push_back({"events", project_.string(), "add", "title=Added " + std::to_string(i),
                        "start=2024-03-2" + std::to_string(i)});
    for (const SwhostOutcome& run : RunSwhostAtOnce(folder_.path(), runs))
        EXPECT_EQ(0, run.status) << run.err;
    std::string list = List();
    EXPECT_EQ(0u, list.find("calendar dayloom1: 18 events\n")) << list;
    // The order in which the runs finish is not fixed, so the titles are looked for without their
    // numbers.
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(Contains(list, "title=\"Added " + std::to_string(i) + "\"")) << list;
}

TEST_F(EventsCommand, ACalendarReadingAFileIsToldItsOwnEventsDoNotShow) {
    ASSERT_EQ(0, Run({"set", project_.string(), "dataSource=0"}).status);
    // The event is still stored and the status is 0; the message on the error output only tells
    // the user that this calendar takes its events from elsewhere.
    SwhostOutcome add = Events({"add", "title=X", "start=2026-12-24"});
    ASSERT_EQ(0, add.status) << add.err;
    EXPECT_TRUE(Contains(add.err, "reads its events from a local CSV file (dataSource 0)"))
        << add.err;
}

}  // namespace

namespace {

// repeat= takes a rule or words and stores the rule; the list gives it back in words; a rule
// the page would not draw is refused with its reason and leaves the project as it was.
TEST_F(EventsCommand, RepeatTakesARuleOrWordsAndRefusesOneThatWillNotDraw) {
    // The parts of the rule are separated by spaces here and by semicolons in a refused row below.
    // 2027-03-02 is a Tuesday and 2027-03-04 a Thursday, so both fit the rule; 2027-03-06 is a
    // Saturday, which earns a warning but is stored all the same.
    SwhostOutcome add = Events({"add", "title=Training", "start=2027-03-02", "time=18:00",
                                "repeat=FREQ=WEEKLY BYDAY=TU,TH UNTIL=20270630",
                                "except=2027-03-04, 2027-03-06"});
    ASSERT_EQ(0, add.status) << add.err;
    EXPECT_TRUE(Contains(List(), "    13  title=\"Training\"  startdate=\"2027-03-02\"  "
                                 "starttime=\"18:00\"  repeat=\"weekly on Tue, Thu until 30 Jun "
                                 "2027\"  except=\"2027-03-04,2027-03-06\"\n"));
    EXPECT_TRUE(Contains(add.err, "exception date 2027-03-06 is no date the event repeats on"))
        << add.err;
    EXPECT_FALSE(Contains(add.err, "2027-03-04 is no date")) << add.err;

    // Each row edits event 13, which starts on 2027-03-02, so a rule that ends on 2027-01-01 is
    // over before it begins. The BYMONTHDAY row asks for 30 February, a day no year has.
    const struct {
        std::vector<std::string> fields;
        const char* reason;
    } refused[] = {
        {{"repeat=FREQ=SOMETIMES"}, "'FREQ=SOMETIMES' is not a frequency"},
        {{"repeat=monthly on 2nd tu until 2027-01-01"}, "ends before the event starts"},
        {{"repeat=FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"}, "gives no date"},
        {{"repeat=FREQ=HOURLY"}, "at most daily"},
        {{"except=2027-02-30"}, "'2027-02-30' is not a date"},
        {{"except=FREQ=WEEKLY"}, "except=\"FREQ=WEEKLY\" is a repeat rule, not exception dates"},
        {{"repeat=never", "except=2027-03-09"}, "except= needs a repeat= rule"},
        {{"start=3/2/2027", "time="}, "startdate"},
    };
    const std::string before = List();
    for (const auto& c : refused) {
        std::vector<std::string> args = {"edit", "13"};
        args.insert(args.end(), c.fields.begin(), c.fields.end());
        SwhostOutcome run = Events(args);
        // Only a non-zero status is asked for, as the table does not say which one belongs to each
        // reason.
        EXPECT_NE(0, run.status) << c.fields[0];
        EXPECT_TRUE(Contains(run.err, c.reason)) << c.fields[0] << ": " << run.err;
    }
    EXPECT_EQ(before, List());

    // Words in; the rule value stored; never ends it, and the record is seven fields again.
    ASSERT_EQ(0, Events({"edit", "13", "repeat=monthly on 2nd tu", "except="}).status);
    // The line break right after the rule shows that the exception dates are gone, cleared by
    // "except=" in the same edit.
    EXPECT_TRUE(Contains(List(), "repeat=\"monthly on 2nd Tue\"\n"));
    ASSERT_EQ(0, Events({"edit", "13", "repeat=never"}).status);
    EXPECT_TRUE(Contains(List(), "    13  title=\"Training\"  startdate=\"2027-03-02\"  "
                                 "starttime=\"18:00\"\n"));
}

}  // namespace

namespace {

// The details go in by name, "|" and line breaks as they are; cancelled takes yes or no; the
// record keeps them after the nine fields, and show reads them back.
TEST_F(EventsCommand, DetailsGoInByNameAndComeBackWhole) {
    // The description holds a real line break. The output of add shows it as a backslash and an n,
    // and doubles the backslash in the location, so that the event stays on one line.
    SwhostOutcome add = Events({"add", "title=Match", "start=2027-03-06", "time=15:00",
                                "description=Home game\nbring your pass | and a scarf",
                                "location=Park \\ Gate 3", "category=Home", "cancelled=yes"});
    ASSERT_EQ(0, add.status) << add.err;
    EXPECT_TRUE(Contains(add.out, "description=\"Home game\\nbring your pass | and a scarf\"  "
                                  "location=\"Park \\\\ Gate 3\"  category=\"Home\"  cancelled=yes"))
        << add.out;
    SwhostOutcome show = Run({"show", project_.string()});
    // The seven bars after 15:00 enclose six empty fields, from enddate to except. The text looks
    // escaped twice: the line break appears as two backslashes and an n, and the single backslash
    // in the location as four.
    EXPECT_TRUE(Contains(show.out, "Match|2027-03-06|15:00|||||||Home game\\\\nbring your pass \\\\| "
                                   "and a scarf|Park \\\\\\\\ Gate 3|Home|cancelled"))
        << show.out;

    // "cancelled=no" takes the mark away instead of storing a "no", and the empty location goes
    // too, so the line ends after the category.
    ASSERT_EQ(0, Events({"edit", "13", "cancelled=no", "location="}).status);
    EXPECT_TRUE(Contains(List(), "description=\"Home game\\nbring your pass | and a scarf\"  "
                                 "category=\"Home\"\n"));
    SwhostOutcome bad = Events({"edit", "13", "cancelled=maybe"});
    EXPECT_EQ(2, bad.status);
    EXPECT_TRUE(Contains(bad.err, "cancelled takes yes or no, not \"maybe\"")) << bad.err;
    // A bar is accepted in the description but still refused in the title.
    SwhostOutcome pipe = Events({"edit", "13", "title=a|b"});
    EXPECT_TRUE(Contains(pipe.err, "title cannot hold '|'")) << pipe.err;
}

}  // namespace
