// Values checked where they are typed: the calendar's script compiled by a real JavaScript
// engine (node, headless chromium, or none on PATH), `set` and the one-calendar `publish`
// printing the report's lines of the settings they change and refusing a value that leaves
// the visitor no calendar, and `check --render` opening the published pages in Chromium.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/required_tool.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The name goes into the shell command unquoted, so pass plain literal tool names only. The answer
// is the exit status of `command -v`, which is 0 when the shell finds the name.
bool OnPath(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// Read in binary, so that two results compare byte for byte. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string Bytes(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// Gives each test its own temporary folder with a freshly made project, clean_. Tests work on
// copies of that project made by Project(), so one set of settings does not leak into the next.
class TypedValues : public testing::Test {
protected:
    void SetUp() override {
        // Set before the first Run, since a child process gets the environment as it stands when
        // it is started. The 1 overwrites a value that is already there.
        setenv("DAYLOOM_TODAY", "2024-03-05", 1);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without
        // clean_.
        ASSERT_EQ(0, Run({"new", clean_.string()}).status);
    }
    void TearDown() override { unsetenv("DAYLOOM_TODAY"); }

    // shell is text for the shell to run ahead of the command. Callers end it with a semicolon, as
    // in `export PATH=/nonexistent;`.
    SwhostOutcome Run(const std::vector<std::string>& args, const std::string& shell = "") {
        return RunSwhost(folder_.path(), args, shell);
    }
    // Each call copies clean_ over the same case.swp, so the project returned by an earlier call
    // in the same test is replaced. The settings go in with --force because many cases need values
    // that set would otherwise refuse. With no settings, set is not run and the copy equals
    // clean_. EXPECT is used since gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    fs::path Project(const std::vector<std::string>& settings) {
        fs::path project = folder_.path() / "case.swp";
        fs::copy_file(clean_, project, fs::copy_options::overwrite_existing);
        std::vector<std::string> args = {"set", "--force", project.string()};
        args.insert(args.end(), settings.begin(), settings.end());
        if (!settings.empty()) {
            EXPECT_EQ(0, Run(args).status);
        }
        return project;
    }

    // Must stay declared before clean_, whose initializer calls folder_.path(): members are
    // initialized in the order of their declaration.
    TempFolder folder_;
    fs::path clean_ = folder_.path() / "clean.swp";
};

// A std::string rather than a literal, so that the cases can join it to literals with +. The
// newline at its end makes a match prove that the report's line stops there.
const std::string kNoCalendar = ": the visitor sees no calendar at all\n";

TEST_F(TypedValues, TheScriptIsCompiledAndASyntaxErrorNamedByItsLineInExtraOptions) {
    REQUIRE_TOOL(OnPath("node"), "node");
    struct Case {
        const char* options;
        std::string line;  // empty: compiles
    };
    const Case cases[] = {
        {"initialView: 'listMonth', weekNumbers: true", ""},
        {"weekNumbers: true // a comment at the end", ""},
        {"initialView: 'listMonth'; weekNumbers: true",
         "warning: dayloom1: extraOptions: the script does not compile at line 1 (node says "
         "\"SyntaxError: Unexpected token ';'\")" +
             kNoCalendar},
        {"weekNumbers: true,\ninitialView: 'listMonth\n",
         "warning: dayloom1: extraOptions: the script does not compile at line 2 (node says "
         "\"SyntaxError: Invalid or unexpected token\")" +
             kNoCalendar},
        // An option left open shows where the calendar's options close.
        {"views: { list: { duration: { days: 3 } }",
         "warning: dayloom1: extraOptions: the script does not compile at its end (node says "
         "\"SyntaxError: Unexpected token ')'\")" +
             kNoCalendar},
    };
    for (const Case& c : cases) {
        // check exits with 0 when it has no warnings and with 1 when it has some. Project() starts
        // again from clean_, so only this case's options are in play.
        SwhostOutcome run = Run({"check", Project({std::string("extraOptions=") + c.options}).string()});
        if (c.line.empty()) {
            EXPECT_EQ(0, run.status) << c.options << "\n" << run.err;
            // The newline in front ties the match to the start of a line, so the words inside a
            // longer line do not count.
            EXPECT_TRUE(Contains(run.err, "\nno warnings\n")) << c.options << "\n" << run.err;
        } else {
            EXPECT_EQ(1, run.status) << c.options << "\n" << run.err;
            EXPECT_TRUE(Contains(run.err, "\n" + c.line)) << c.options << "\n" << run.err;
        }
    }
}

TEST_F(TypedValues, TheEngineIsNodeElseChromiumElseTheScriptIsNotChecked) {
    REQUIRE_TOOL(OnPath("node") && OnPath("chromium"), "node and chromium");
    const fs::path faulty = Project({"extraOptions=initialView: 'listMonth'; weekNumbers: true"});
    // A PATH that holds only chromium, and one that holds nothing at all.
    const fs::path onlyChromium = folder_.path() / "only-chromium";
    fs::create_directories(onlyChromium);
    char resolved[4096];
    FILE* which = popen("command -v chromium", "r");
    ASSERT_TRUE(which && fgets(resolved, sizeof resolved, which));
    pclose(which);
    std::string chromium = resolved;
    // `command -v` ends its output with a newline, which would otherwise become part of the link's
    // target. For a text of newlines alone, find_last_not_of gives npos, npos + 1 is 0, and the
    // whole text is erased.
    chromium.erase(chromium.find_last_not_of("\n") + 1);
    fs::create_symlink(chromium, onlyChromium / "chromium");
    const std::string error =
        "warning: dayloom1: extraOptions: the script does not compile at line 1 (";
    const std::string words = " says \"SyntaxError: Unexpected token ';'\")" + kNoCalendar;

    // Both engines are on PATH here, so the name node in the line shows which one is preferred.
    SwhostOutcome node = Run({"check", faulty.string()});
    EXPECT_TRUE(Contains(node.err, error + "node" + words)) << node.err;
    SwhostOutcome browser =
        Run({"check", faulty.string()}, "export PATH=" + ShellQuote(onlyChromium.string()) + ";");
    EXPECT_TRUE(Contains(browser.err, error + "chromium" + words)) << browser.err;
    const std::string notChecked =
        "\nnote: dayloom1: script: not checked for syntax errors: no JavaScript engine (node or "
        "chromium) on PATH\n";
    // The same faulty project now gets a note in place of the warning. With "no warnings" expected
    // directly after it, the fault is neither reported nor counted when there is no engine.
    SwhostOutcome none = Run({"check", faulty.string()}, "export PATH=/nonexistent;");
    EXPECT_TRUE(Contains(none.err, notChecked + "no warnings\n")) << none.err;
    // Without typed options the script is the generators' alone: nothing to check.
    SwhostOutcome clean = Run({"check", clean_.string()}, "export PATH=/nonexistent;");
    EXPECT_FALSE(Contains(clean.err, notChecked)) << clean.err;
    EXPECT_TRUE(Contains(clean.err, "\nno warnings\n")) << clean.err;
}

TEST_F(TypedValues, SetPrintsTheLinesOfWhatItChangedAndRefusesANoCalendarValue) {
    REQUIRE_TOOL(OnPath("node"), "node");
    // One project serves all the cases, so values kept or forced by one case are still there in
    // the next. By weekStart=9 it already holds three forced values that leave no calendar, yet
    // that set must succeed: set judges what it changes, not what was there before.
    const fs::path project = Project({});
    struct Case {
        std::vector<std::string> settings;
        // Compared as a prefix of what set prints, so a line may stop short of its full text.
        std::string line;  // what set prints; empty: nothing
        bool refused;
    };
    // The contrast figures follow the WCAG ratio (lighter + 0.05) / (darker + 0.05) of relative
    // luminances. White has 1 and #767676 about 0.181, so 1.05 / 0.231 gives the 4.54:1 of the
    // suggested colour.
    const Case cases[] = {
        {{"initialDate=2024-03-12", "weekStart=1"}, "", false},
        {{"extraOptions=initialView: 'listMonth'; weekNumbers: true"},
         "warning: dayloom1: extraOptions: the script does not compile at line 1 (node says "
         "\"SyntaxError: Unexpected token ';'\")" +
             kNoCalendar,
         true},
        {{"initialDate=31.12.2026"},
         "warning: dayloom1: initialDate: \"31.12.2026\" is not a date FullCalendar reads "
         "(YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] or YYYY-MM-DD HH:MM[:SS]; did you mean 2026-12-31?)",
         true},
        {{"language=zh_CN"}, "warning: dayloom1: language: \"zh_CN\" is not one of the 78", true},
        // A warning that leaves a calendar is printed and the value kept.
        {{"weekStart=9"}, "warning: dayloom1: weekStart: 9 is not one of its choices", false},
        // A colour's line names the pair it belongs to.
        {{"textColor=#9E9E9E"},
         "warning: dayloom1: textColor on backgroundColor: #9E9E9E on #FFFFFF is 2.67:1, below "
         "3:1: hard to read for anyone; textColor=#767676 reads at 4.54:1\n",
         false},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, since the cases before it have changed the project.
        const std::string before = Bytes(project);
        std::vector<std::string> args = {"set", project.string()};
        args.insert(args.end(), c.settings.begin(), c.settings.end());
        SwhostOutcome set = Run(args);
        const std::string name = c.settings[0];
        // An empty line is a prefix of anything, so the check below cannot show that set stayed
        // silent. This one does, by requiring both to be empty or neither.
        EXPECT_EQ(c.line.empty(), set.err.empty()) << name << "\n" << set.err;
        // rfind with position 0 tries only the start of the text, which makes it a prefix test. It
        // also shows that the faults left by earlier cases are not printed ahead of this one.
        EXPECT_TRUE(set.err.rfind(c.line, 0) == 0) << name << "\n" << set.err;
        if (c.refused) {
            // A refusal exits with 2 and leaves the file's bytes as they were. The same command
            // with --force must print the same line, exit with 0 and change the file.
            EXPECT_EQ(2, set.status) << name;
            EXPECT_TRUE(Contains(set.err, "\nswhost set: after this the visitor sees no "
                                          "calendar at all; nothing was changed (give --force"))
                << set.err;
            EXPECT_EQ(before, Bytes(project)) << name;
            // Position 1 is just after "set", giving `set --force <project> <settings>`.
            args.insert(args.begin() + 1, "--force");
            SwhostOutcome forced = Run(args);
            EXPECT_EQ(0, forced.status) << name << "\n" << forced.err;
            EXPECT_TRUE(forced.err.rfind(c.line, 0) == 0) << name << "\n" << forced.err;
            EXPECT_NE(before, Bytes(project)) << name;
        } else {
            EXPECT_EQ(0, set.status) << name << "\n" << set.err;
        }
    }

    // Every line the change brings: the pair of the colour changed, and the events' own colour,
    // which is now no longer the calendar's and so is read on its own.
    SwhostOutcome colour = Run({"set", project.string(), "eventBackgroundColor=#4FA0E8"});
    EXPECT_EQ(0, colour.status) << colour.err;
    // Compared whole, so an extra line would fail. The project still holds textColor=#9E9E9E from
    // the last case, and its warning must not come back, as this change does not touch that pair.
    // 2.79:1 is below 3:1 and gives a warning, while 3.69:1 lies between 3:1 and 4.5:1 and gives
    // only a note.
    EXPECT_EQ(
        "warning: dayloom1: eventTextColor on eventBackgroundColor: #FFFFFF on #4FA0E8 is "
        "2.79:1, below 3:1: hard to read for anyone; eventBackgroundColor=#3C7AB1 reads at "
        "4.55:1\n"
        "note: dayloom1: eventTextColor on the colour of event 1 \"All Day Event\": #FFFFFF "
        "on #3788D8 is 3.69:1, below the 4.5:1 WCAG 2.1 AA asks of text: hard to read for "
        "some visitors; color=#3179C0 reads at 4.53:1\n",
        colour.err);

    // The one-calendar publish refuses alike and writes nothing.
    const fs::path site = folder_.path() / "one";
    SwhostOutcome publish = Run({"publish", site.string(), "initialDate=31.12.2026"});
    EXPECT_EQ(2, publish.status) << publish.err;
    EXPECT_TRUE(Contains(publish.err, "swhost publish: after this the visitor sees no calendar"))
        << publish.err;
    // Not even the folder may be left behind by a refused publish.
    EXPECT_FALSE(fs::exists(site));
    // The same value goes through with --force, here given after the settings, which shows that
    // the value alone caused the refusal.
    EXPECT_EQ(0, Run({"publish", site.string(), "initialDate=31.12.2026", "--force"}).status);
    EXPECT_TRUE(fs::exists(site / "index.html"));
}

// Exception dates that are no dates are refused where events are typed in a whole list, as
// the events command refuses them: a rule typed one field too far would leave out nothing.
TEST_F(TypedValues, SetRefusesExceptionDatesThatAreNoDates) {
    const fs::path project = Project({});
    const std::string before = Bytes(project);
    // Fields are parted by |. In the first line five bars follow 18:00, so "weekly on tu" is field
    // 8, the repeat rule. In the second line seven bars follow the date, so FREQ=WEEKLY lands in
    // field 9, the exception dates. The first line is good and the second is not.
    const std::vector<std::string> args = {
        "set", project.string(), "events=Club|2027-03-02|18:00|||||weekly on tu\nFair|2027-03-06|||||||FREQ=WEEKLY"};
    SwhostOutcome set = Run(args);
    EXPECT_EQ(2, set.status) << set.err;
    EXPECT_TRUE(Contains(set.err, "swhost set: events line 2 \"Fair\": exdate \"FREQ=WEEKLY\" is a "
                                  "repeat rule, not exception dates"))
        << set.err;
    EXPECT_EQ(before, Bytes(project));
    std::vector<std::string> forced = args;
    forced.insert(forced.begin() + 1, "--force");
    EXPECT_EQ(0, Run(forced).status);
    EXPECT_NE(before, Bytes(project));
}

// set holds the project while it changes it: the calendar's file is looked for, not read, so
// that a costly one never keeps other changes of the project waiting ('check' reads it).
TEST_F(TypedValues, SetLooksForTheCalendarsFileButDoesNotReadIt) {
    // The event has no DTSTART, a fault that shows only when the file's contents are read. That
    // tells looking for the file apart from reading it.
    const fs::path file = folder_.path() / "club.ics";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // swhost runs.
    std::ofstream(file) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
                           "BEGIN:VEVENT\r\nUID:a@t\r\nSUMMARY:No start\r\nEND:VEVENT\r\n"
                           "END:VCALENDAR\r\n";
    const fs::path project = Project({});
    const SwhostOutcome set =
        Run({"set", project.string(), "dataSource=ics-file", "localFilePath=" + file.string()});
    EXPECT_EQ(0, set.status) << set.err;
    // Silence is the proof: had set read the file, the event without a start would have been
    // reported, as check does below.
    EXPECT_EQ("", set.err) << "only reading the file tells of its event";
    const SwhostOutcome check = Run({"check", project.string()});
    EXPECT_TRUE(Contains(check.err, "\"No start\" cannot be read")) << check.err;

    // dataSource=ics-file is already stored by the first set, so only the path changes. A missing
    // file is reported but not refused, hence status 0.
    const SwhostOutcome missing = Run(
        {"set", project.string(), "localFilePath=" + (folder_.path() / "none.ics").string()});
    EXPECT_EQ(0, missing.status) << missing.err;
    EXPECT_TRUE(Contains(missing.err, "none.ics' cannot be read (No such file or directory)"))
        << missing.err;
}

TEST_F(TypedValues, CheckRenderOpensEachPageAsTheVisitorDoes) {
    REQUIRE_TOOL(OnPath("chromium") && OnPath("php"), "chromium and php");
    // Lies beside case.swp, and the cases name it by its bare file name.
    std::ofstream(folder_.path() / "events.csv") << "Meeting;2024-03-12\n";
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        // Each entry is a prefix of one warning, and their number must match too. An empty list
        // means a page without warnings.
        std::vector<std::string> lines;  // the warnings, in order
    };
    // The first two pages are index.html, while those with csv-online are index.php and need PHP
    // to run. zh_CN, with its underscore, is not a valid language tag, so the browser raises a
    // RangeError and draws nothing. It therefore brings a warning from the settings as well as two
    // from the rendered page.
    const Case cases[] = {
        {"a fine calendar", {}, {}},
        {"a view FullCalendar does not have",
         {"extraOptions=initialView: 'listMnth'"},
         {"warning: dayloom1: rendered: page 'Home' (index.html) raised \"Uncaught Error: "
          "viewType \\\"listMnth\\\" is not available. Please make sure you've loaded all "
          "neccessary plugins\" in headless Chromium",
          "warning: dayloom1: rendered: the calendar drew nothing on page 'Home' (index.html) "
          "in headless Chromium: the visitor sees no calendar at all"}},
        // The page read on the server through PHP's built-in server.
        {"a page read on the server", {"dataSource=csv-online", "onlineFilePath=events.csv"}, {}},
        {"a page read on the server that stops",
         {"dataSource=csv-online", "onlineFilePath=events.csv", "language=zh_CN"},
         {"warning: dayloom1: language: ",
          "warning: dayloom1: rendered: page 'Home' (index.php) raised \"Uncaught RangeError: "
          "Invalid language tag: zh_CN\" in headless Chromium",
          "warning: dayloom1: rendered: the calendar drew nothing on page 'Home' (index.php)"}},
    };
    for (const Case& c : cases) {
        SwhostOutcome run = Run({"check", "--render", Project(c.settings).string()});
        std::vector<std::string> warnings;
        std::istringstream lines(run.err);
        // Only lines that begin with "warning: " are kept, so notes in the report do not upset the
        // count.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
        // Fatal on purpose: the loop below uses one index for both lists, which must be of equal
        // length.
        ASSERT_EQ(c.lines.size(), warnings.size()) << c.name << "\n" << run.err;
        for (size_t i = 0; i < warnings.size(); ++i)
            EXPECT_EQ(0u, warnings[i].rfind(c.lines[i], 0)) << c.name << "\n" << run.err;
        EXPECT_EQ(c.lines.empty() ? 0 : 1, run.status) << c.name << "\n" << run.err;
    }
}

// Chromium keeps its sandbox, but for root, where it refuses to start with one: then the report
// says it ran without. A stand-in on PATH notes the arguments the real one is given.
TEST_F(TypedValues, CheckRenderKeepsChromiumsSandboxButForRoot) {
    // Gives the path the shell finds for name, without its newline, or nullopt when nothing was
    // printed. The pipe is closed before either return.
    const auto which = [](const std::string& name) -> std::optional<std::string> {
        FILE* pipe = popen(("command -v " + name).c_str(), "r");
        char path[4096] = {};
        const bool found = pipe && std::fgets(path, sizeof path, pipe);
        if (pipe) pclose(pipe);
        if (!found) return std::nullopt;
        std::string text = path;
        text.erase(text.find_last_not_of('\n') + 1);
        return text;
    };
    const std::optional<std::string> chromium = which("chromium"), setpriv = which("setpriv");
    // Both optionals are dereferenced further down, so the test must not go on without them.
    REQUIRE_TOOL(chromium && setpriv, "chromium and setpriv");
    // Everything the unprivileged run reads or writes is open to it.
    const fs::path shared = folder_.path() / "shared";
    fs::create_directories(shared / "bin");
    fs::create_directories(shared / "home");
    const fs::path log = shared / "arguments.log";
    std::ofstream(shared / "bin" / "chromium")
        << "#!/bin/sh\necho \"$@\" >> '" << log.string() << "'\nexec '" << *chromium << "' \"$@\"\n";
    // Another user needs search permission on the outer folder to reach anything below it.
    fs::permissions(folder_.path(), fs::perms(0755));
    fs::permissions(shared / "bin" / "chromium", fs::perms(0755));
    // Options make check compile the calendar's script; with no node on PATH Chromium does it.
    const fs::path project = shared / "site.swp";
    fs::copy_file(Project({"extraOptions=weekNumbers: true"}), project);
    // The unprivileged user must be able to create the log in shared and the browser's own files
    // in home.
    for (const fs::path& path : {shared, shared / "home", shared / "bin"})
        fs::permissions(path, fs::perms(0777));
    fs::permissions(project, fs::perms(0644));

    // Hides the fixture's Run within this test. The commands are put together by hand and given to
    // std::system, as they need their own user, HOME and PATH.
    struct Run {
        const char* who;
        std::string prefix;
        bool unsandboxed;
        std::string check;  // the command's arguments before the project
        std::string path;   // what PATH holds besides the stand-in
        const char* why;    // the report's item for the run without a sandbox
    };
    // setpriv is given by its full path, since the command it starts is run with a changed PATH.
    // The groups are cleared so that nobody keeps none of root's supplementary groups.
    const std::string unprivileged =
        ShellQuote(*setpriv) + " --reuid=nobody --regid=nogroup --clear-groups ";
    std::vector<Run> runs = {
        {"an unprivileged user rendering", unprivileged, false, "check --render", "\"$PATH\"",
         "rendered"},
        {"an unprivileged user compiling", unprivileged, false, "check", "", "script"}};
    // These runs have no prefix and so keep the user running the tests, which makes them root's
    // only when that user is root.
    if (geteuid() == 0) {
        runs.push_back({"root rendering", "", true, "check --render", "\"$PATH\"", "rendered"});
        runs.push_back({"root compiling", "", true, "check", "", "script"});
    }
    for (const Run& run : runs) {
        fs::remove(log);
        const fs::path err = folder_.path() / "err.txt";
        // The project is named relative to shared, hence the cd. HOME and PATH are set for this
        // one command only. The shell opens err.txt before setpriv changes the user, so that file
        // need not be writable by nobody.
        const std::string command = "cd " + ShellQuote(shared.string()) +
                                    " && HOME=" + ShellQuote((shared / "home").string()) +
                                    " PATH=" + ShellQuote((shared / "bin").string()) + ":" +
                                    run.path + " " + run.prefix + ShellQuote(DAYLOOM_SWHOST) + " " +
                                    run.check + " site.swp >/dev/null 2>" +
                                    ShellQuote(err.string());
        const int status = std::system(command.c_str());
        const std::string report = Bytes(err), arguments = Bytes(log);
        // std::system returns a wait status, from which WEXITSTATUS takes the exit code. It is 0
        // for root as well, so running without the sandbox does not count as a warning.
        EXPECT_EQ(0, WEXITSTATUS(status)) << run.who << "\n" << report;
        EXPECT_TRUE(Contains(arguments, "--dump-dom")) << run.who << ": chromium was not run";
        EXPECT_EQ(run.unsandboxed, Contains(arguments, "--no-sandbox")) << run.who << "\n" << arguments;
        // Compared with the expected flag both ways: the report must mention the missing sandbox
        // for root and must not mention it for the others.
        EXPECT_EQ(run.unsandboxed,
                  Contains(report, std::string(run.why) + ": headless Chromium ran without its "
                                                          "sandbox: it refuses to start with it"))
            << run.who << "\n"
            << report;
    }
}

// A value holding NUL or another control character is printed whole, the character escaped,
// by show and in every report line; show's form reads back as the same value.
TEST_F(TypedValues, ControlCharactersAreShownEscapedAndValuesWhole) {
    const fs::path project = Project({});
    // The length is needed because a string made from a literal alone stops at the NUL. It counts
    // 10 characters of date, the NUL and the x, which makes 12.
    std::ofstream(folder_.path() / "date.txt", std::ios::binary) << std::string("2024-03-12\0x", 12);
    std::ofstream(folder_.path() / "caption.txt", std::ios::binary)
        << "to\x01" "day\x7F\xC2\x85";
    // The values come from files through @, since a command-line argument cannot hold a NUL.
    // --force is needed because this date leaves no calendar.
    ASSERT_EQ(0, Run({"set", "--force", project.string(),
                      "initialDate=@" + (folder_.path() / "date.txt").string(),
                      "buttonTextToday=@" + (folder_.path() / "caption.txt").string()})
                     .status);
    SwhostOutcome show = Run({"show", project.string()});
    EXPECT_TRUE(Contains(show.out, "  initialDate            \"2024-03-12\\x00x\"\n")) << show.out;
    EXPECT_TRUE(Contains(show.out, "  buttonTextToday        \"to\\x01day\\x7F\\u0085\"\n")) << show.out;
    SwhostOutcome check = Run({"check", project.string()});
    // The x after the NUL must appear in the line: a value cut at the NUL would read as the good
    // date 2024-03-12.
    EXPECT_TRUE(Contains(check.err,
                         "\nwarning: dayloom1: initialDate: \"2024-03-12\\x00x\" is not a date "
                         "FullCalendar reads (YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] or YYYY-MM-DD "
                         "HH:MM[:SS]): it stops, and the visitor sees no calendar at all\n"))
        << check.err;
    // What show printed is what set takes back.
    const std::string before = Bytes(project);
    // Plain values are put in between, so that the last set has something to change and equal
    // bytes at the end cannot come from a set that did nothing.
    ASSERT_EQ(0, Run({"set", "--force", project.string(), "initialDate=2024-03-12",
                      "buttonTextToday=today"}).status);
    ASSERT_EQ(0, Run({"set", "--force", project.string(), "initialDate=@" + (folder_.path() / "date.txt").string(),
                      "buttonTextToday=@" + (folder_.path() / "caption.txt").string()}).status);
    // This also needs the file to depend on its values alone: anything stored that differs between
    // two saves would break the comparison.
    EXPECT_EQ(before, Bytes(project));
}

}  // namespace
