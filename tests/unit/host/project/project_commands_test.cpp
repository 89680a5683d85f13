// swhost's project commands as a user runs them: new, show, set, publish, and what
// happens to a damaged project or a save that fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings_table.h"
#include "tests/support/archive_bytes.h"
#include "tests/support/fixed_date.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_assertions.h"

namespace fs = std::filesystem;

namespace {

using Outcome = SwhostOutcome;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// An ASCII text as the archive stores it: the Unicode marker, its length, UTF-16LE.
std::string ArchiveText(const std::string& ascii) {
    // The length takes a single byte, so this form is for short texts. "Home" becomes FF FE FF 04
    // and then H 00 o 00 m 00 e 00, twelve bytes in all.
    std::string bytes = "\xFF\xFE\xFF" + std::string(1, static_cast<char>(ascii.size()));
    // The braces matter: they build a string of two characters, c and a zero byte. Parentheses
    // would read c as a repeat count for zero bytes.
    for (char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
}

// Works on a copy, so the caller's bytes stay as they were, and changes the first match. Nothing
// around the match is adjusted: where the length of a stored text changes, `from` and `to` must
// both carry their own length byte, as ArchiveText gives it. A missing `from` is reported without
// ending the test, because gtest's ASSERT macros need a function that returns void.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    size_t at = bytes.find(from);
    EXPECT_NE(std::string::npos, at) << "not in the project";
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and a swhost run started next sees all the bytes. Binary mode keeps CR LF and zero bytes as
    // given, and an existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The text as the project file stores it.
std::string StoredText(const std::u16string& text) {
    // Goes through the archive's own string writer, so the length prefix also fits texts too long
    // for the one-byte form of ArchiveText, such as the folder path of 199,999 characters used
    // further down.
    Bytes bytes = Stored([&](CArchive& archive) { archive << CString(text); });
    return std::string(bytes.begin(), bytes.end());
}

// Replaces the first text `from` stored in the project by `to`.
void ReplaceStoredText(const fs::path& project, const std::u16string& from,
                       const std::u16string& to) {
    std::string bytes = ReadFileBytes(project);
    // The search text includes the length prefix, so a text that merely begins with or contains
    // `from` is not taken for it. The prefix is replaced along with the characters, which is why
    // `to` may have another length.
    const std::string stored = StoredText(from);
    size_t at = bytes.find(stored);
    // In a helper, a failed ASSERT returns from the helper alone: the test goes on, with the
    // project unchanged.
    ASSERT_NE(std::string::npos, at) << ToUtf8(from);
    WriteBytes(project, bytes.replace(at, stored.size(), StoredText(to)));
}

// Reads the double-quoted literal that starts at text[pos], with its \" \\ \n \r \t, and
// moves pos behind it.
std::string ReadLiteral(const std::string& text, size_t& pos) {
    EXPECT_EQ('"', text[pos]) << text;
    std::string value;
    // The loop starts by stepping over the opening quote and ends on the closing one, or at the
    // end of the text if there is none.
    for (++pos; pos < text.size() && text[pos] != '"'; ++pos) {
        if (text[pos] != '\\') {
            value += text[pos];
            continue;
        }
        // Takes the character behind the backslash here, so that an escaped quote does not end the
        // loop. Apart from n, r and t, the character stands for itself, which covers \" and \\.
        char escaped = text[++pos];
        value += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
    }
    // Steps over the closing quote, so that a caller can search on from pos for a second literal
    // in the same line.
    ++pos;
    return value;
}

// The NAME=VALUE assignments that give the first calendar of `show` output the values it
// shows, each value in the form `set` takes.
std::vector<std::string> ShownAssignments(const std::string& show) {
    // The text cut out begins with the line break that was searched for, so lines[0] is empty,
    // lines[1] is the calendar's heading and lines[2] its first setting. That is why i starts at
    // 2.
    std::istringstream in(show.substr(show.find("\ncalendar ")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> assignments;
    size_t i = 2;
    // Relies on `show` printing the settings in the order of the table. The line index runs
    // separately, because a list or map takes further lines after its first.
    for (const Setting& setting : SettingsTable()) {
        // at() throws when the output has fewer lines than the table asks for, which fails the
        // test instead of reading past the end.
        const std::string& line = lines.at(i++);
        const std::string name = setting.name;
        // Compares the two spaces, the name and the space behind it, hence size() + 3. If the
        // count of element lines goes wrong for one setting, the mismatch shows up here at the
        // next one.
        EXPECT_EQ("  " + name + " ", line.substr(0, name.size() + 3)) << line;
        // Values start in column 25: for `objectId`, 2 spaces, 8 letters and 15 spaces of padding.
        std::string shown = line.substr(25);
        std::string value;
        if (setting.kind == SettingKind::Text) {
            size_t pos = 0;
            value = ReadLiteral(shown, pos);
        } else if (setting.kind == SettingKind::List || setting.kind == SettingKind::Map) {
            // The first line of a list or map holds its number of elements, so "12" means that
            // twelve elements follow. With 0 the loop does not run and the value stays empty, as
            // in "views=".
            for (int n = std::stoi(shown), k = 0; k < n; ++k) {
                const std::string& element = lines.at(i++);
                size_t pos = element.find('"');
                // Elements are joined by line breaks with none at the end, the form in which `set`
                // takes a list or map. pos ends behind the literal, ready for the value of a map
                // entry.
                value += (k ? "\n" : "") + ReadLiteral(element, pos);
                if (setting.kind == SettingKind::List) ++i;  // the fields by name
                if (setting.kind == SettingKind::Map) {
                    // A map entry has its key and value as two literals in one line: "-1"  "10"
                    // becomes -1=10.
                    pos = element.find('"', pos);
                    value += "=" + ReadLiteral(element, pos);
                }
            }
        } else {
            // Drops the name that follows the number of a choice: "5 none" gives "5". A value
            // without a space, such as #3788D8, is kept whole, since find then returns npos.
            value = shown.substr(0, shown.find(' '));
        }
        assignments.push_back(std::string(setting.name) + "=" + value);
    }
    return assignments;
}

// Gives each test a new project in a folder of its own, so tests may damage or change it freely.
// The order of the members counts: project_ is built from folder_, and today_ is set before SetUp
// runs swhost, which keeps the sample dates in the expected output the same on whatever day the
// tests run.
class ProjectCommands : public testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a project
    // that was not made.
    void SetUp() override { ASSERT_EQ(0, Run({"new", project_.string()}).status); }

    // Runs swhost; `shell` goes before it in the same shell, e.g. to set a resource limit.
    Outcome Run(const std::vector<std::string>& args, const std::string& shell = "") {
        return RunSwhost(folder_.path(), args, shell);
    }

    Outcome Show() { return Run({"show", project_.string()}); }

    FixedToday today_;  // 5 March 2024, for the swhost runs too
    TempFolder folder_;
    fs::path project_ = folder_.path() / "demo.swp";
};

TEST_F(ProjectCommands, NewProjectHoldsSamplePagesAndADefaultCalendar) {
    Outcome run = Show();
    ASSERT_EQ(0, run.status) << run.err;
    // The fragments end with their line breaks, so that a longer value cannot pass: "events 12"
    // would also be found in a line that shows 120. The heading and objectId are one fragment,
    // which also checks that they are neighbours.
    for (const char* line :
         {"  Home                     index.html  [dayloom1]\n",
          "  About us/Team            about/team.html\n",
          "calendar dayloom1 (object 1) on page Home\n  objectId               1\n",
          "  dataSource             5 none\n", "  csvSeparator           \";\"\n",
          "  eventBackgroundColor   #3788D8\n", "  initialDate            \"2024-03-12\"\n",
          "  events                 12\n",
          "     6  \"Meeting|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8\"\n"
          "        title=\"Meeting\"  startdate=\"2024-03-12\"  starttime=\"10:30:00\"  "
          "enddate=\"2024-03-12\"  endtime=\"12:30:00\"  color=\"#3788d8\"\n",
          "  breakpointData         1\n        \"-1\"  \"10\"\n"})
        EXPECT_TRUE(Contains(run.out, line)) << line << "\nin:\n" << run.out;

    std::string before = ReadFileBytes(project_);
    // `new` must refuse a path that is taken, not overwrite it. The status is 1, for a command
    // that was well formed but could not be carried out; mistakes in the arguments give 2 in the
    // tests below.
    Outcome again = Run({"new", project_.string()});
    EXPECT_EQ(1, again.status);
    EXPECT_TRUE(Contains(again.err, "exists already")) << again.err;
    EXPECT_EQ(before, ReadFileBytes(project_));
}

TEST_F(ProjectCommands, SetChangesSettingsThatShowAndPublishThenSee) {
    // The values hold quotes and line breaks on purpose, so they have to survive the shell, the
    // project file and the escaping of `show`. The events value has two lines, and so gives two
    // events, the second with nothing but empty fields.
    Outcome set = Run({"set", "--force", project_.string(), "textColor=#112233", "language=de", "fontSize=14",
                       "extraOptions=a \"quoted\"\nline", "events=Party|2024-03-20|18:00:00\n|"});
    ASSERT_EQ(0, set.status) << set.err;
    Outcome show = Show();
    // The last fragment belongs to breakpointData: setting fontSize without --breakpoint also
    // changes the size stored under "-1", from 10 to 14.
    for (const char* line :
         {"  textColor              #112233\n", "  language               \"de\"\n",
          "  fontSize               14\n", "  extraOptions           \"a \\\"quoted\\\"\\nline\"\n",
          "  events                 2\n", "     1  \"Party|2024-03-20|18:00:00\"\n",
          "     2  \"|\"\n        (no fields)\n", "        \"-1\"  \"14\"\n"})
        EXPECT_TRUE(Contains(show.out, line)) << line << "\nin:\n" << show.out;

    fs::path site = folder_.path() / "site";
    Outcome publish = Run({"publish", project_.string(), site.string()});
    ASSERT_EQ(0, publish.status) << publish.err;
    std::string home = ReadFileBytes(site / "index.html");
    EXPECT_TRUE(Contains(home, "<title>Home</title>")) << home;
    EXPECT_TRUE(Contains(home, "id=\"dayloom1\"")) << home;
    EXPECT_TRUE(Contains(home, "Party")) << home;
    EXPECT_TRUE(Contains(home, "#112233")) << home;
    EXPECT_TRUE(fs::exists(site / "about" / "team.html"));
    EXPECT_TRUE(fs::exists(site / "events.html"));
}

// Whatever a setting holds, setting it to what show prints leaves the project as it was.
TEST_F(ProjectCommands, SetOfTheShownValuesChangesNothing) {
    // Leaves two entries in breakpointData, 10 under -1 and 20 under 2, while fontSize itself
    // holds 20. Setting the shown fontSize and breakpointData together must not disturb either of
    // them.
    ASSERT_EQ(0, Run({"set", project_.string(), "--breakpoint", "2", "fontSize=20"}).status);
    // Values that are easily lost on the way through `show` and back: an empty list, a quote, a
    // backslash and a tab, both kinds of line break in one text, a colour written with 0x, and an
    // empty line between events.
    Outcome odd =
        Run({"set", "--force", project_.string(), "dataSource=9", "textColor=#0A0B0C",
             "reservedColor1=0xFF000001", "views=", "mysqlPassword=p\"w\\d\t",
             "extraOptions=a: 1,\r\nb: 'x'\n", "events=A|2024-03-01||||\n\n|x|", "language=zh-tw"});
    ASSERT_EQ(0, odd.status) << odd.err;
    std::string before = ReadFileBytes(project_);
    Outcome show = Show();
    ASSERT_EQ(0, show.status) << show.err;

    std::vector<std::string> args = {"set", project_.string()};
    // All the settings go into one command, and without --force, so `set` must accept each value
    // just as `show` printed it.
    for (const std::string& assignment : ShownAssignments(show.out)) args.push_back(assignment);
    Outcome set = Run(args);
    ASSERT_EQ(0, set.status) << set.err;
    // The bytes are compared as well as the output, since the file could change in ways that
    // `show` does not print.
    EXPECT_EQ(before, ReadFileBytes(project_)) << show.out;
    EXPECT_EQ(show.out, Show().out);
}

// The commands that change what a calendar shows leave its samples' day when it shows no sample
// any more, and say so; a day typed with the change is kept.
TEST_F(ProjectCommands, ACalendarThatShowsNoSampleAnyMoreOpensOnToday) {
    const std::string original = ReadFileBytes(project_);
    // The first two cases stop showing the samples, one by another data source and one by other
    // events. The third does so too but types a date, which is kept. The last two leave samples on
    // show: weekStart does not touch the events, and removing number 1 leaves eleven of the
    // twelve.
    const struct {
        std::vector<std::string> args;
        bool cleared;
    } cases[] = {
        {{"set", project_.string(), "dataSource=csv-file", "localFilePath=x.csv"}, true},
        {{"set", project_.string(), "events=Mine|2024-06-20"}, true},
        {{"set", project_.string(), "dataSource=csv-file", "initialDate=2024-03-12"}, false},
        {{"set", project_.string(), "weekStart=1"}, false},
        {{"events", project_.string(), "remove", "1"}, false},
    };
    for (const auto& c : cases) {
        // Each case starts from the new project; otherwise a date cleared by one case would still
        // be missing in the next.
        WriteBytes(project_, original);
        Outcome run = Run(c.args);
        ASSERT_EQ(0, run.status) << c.args[2] << "\n" << run.err;
        // Comparing with c.cleared tests both directions: the notice has to be there when the date
        // is cleared and has to be absent when it is kept.
        EXPECT_EQ(c.cleared, Contains(run.out,
                                      "initialDate cleared: the calendar shows none of "
                                      "its sample events any more, so it opens on the "
                                      "visitor's today"))
            << c.args[2] << "\n"
            << run.out;
        EXPECT_EQ(c.cleared, Contains(Show().out, "  initialDate            \"\"\n")) << c.args[2];
    }
    // The last sample removed by its number.
    WriteBytes(project_, original);
    ASSERT_EQ(0,
              Run({"set", project_.string(), "events=Lunch|2024-03-12|12:00:00|||#3788d8"}).status);
    // Confirms the starting point: this single event still counts as a sample, so the date has
    // survived the `set`, and it is the removal below that clears it.
    EXPECT_TRUE(Contains(Show().out, "  initialDate            \"2024-03-12\"\n"));
    Outcome last = Run({"events", project_.string(), "remove", "1"});
    EXPECT_TRUE(Contains(last.out, "initialDate cleared: ")) << last.out;

    // A page published with events of its own opens on today: no initial date in its script.
    const fs::path own = folder_.path() / "own", samples = folder_.path() / "samples";
    // With the site folder as its one path, `publish` needs no project file; settings can be given
    // on the same command line.
    ASSERT_EQ(0, Run({"publish", own.string(), "events=Mine|2024-06-20"}).status);
    ASSERT_EQ(0, Run({"publish", samples.string()}).status);
    EXPECT_FALSE(Contains(ReadFileBytes(own / "index.html"), "initialDate:"));
    EXPECT_TRUE(Contains(ReadFileBytes(samples / "index.html"), "initialDate: '2024-03-12'"));
}

TEST_F(ProjectCommands, SettingsListsEverySettingWithItsChoices) {
    Outcome run = Run({"settings"});
    ASSERT_EQ(0, run.status) << run.err;
    // Position 0 means that the output begins with the number of settings.
    EXPECT_EQ(0u, run.out.find(std::to_string(SettingsTable().size()) + " settings"));
    for (const Setting& setting : SettingsTable()) {
        // The line break before the name and the " (" behind it tie the match to a heading, so a
        // name that is part of a longer one is not found by accident.
        EXPECT_TRUE(Contains(run.out, "\n" + std::string(setting.name) + " (")) << setting.name;
        // For a text setting the choice's name alone is looked for. For the other kinds the number
        // stands before it, as in " 3  access-file".
        for (const SettingChoice& choice : setting.choices)
            EXPECT_TRUE(
                Contains(run.out, setting.kind == SettingKind::Text
                                      ? std::string(choice.name)
                                      : " " + std::to_string(choice.number) + "  " + choice.name))
                << setting.name << ": " << choice.name;
    }
    for (const char* line :
         {"\ndataSource (number; General page): where the events come from\n  default: 5 none\n",
          "       3  access-file    MS Access Database (local)\n",
          "\nfontSize (number, points; Style page): ", "\n  default: \"Arial\"\n",
          "\n  default: \"2024-03-12\" (made when the calendar is made)\n"})
        EXPECT_TRUE(Contains(run.out, line)) << line;
}

// The examples that 'swhost set --help' and 'swhost settings' give to copy do what they say: a
// refused one is refused with the words given and changes nothing, any other sets every value
// it names as show then prints it.
TEST_F(ProjectCommands, TheExamplesToCopyDoWhatTheySay) {
    struct Example {
        std::string arguments, comment;
    };
    std::vector<Example> examples;
    // Picks the lines that begin with `prefix` and splits the rest at the first double space: the
    // arguments stand before it, the comment behind it. Without a double space, gap is npos, so
    // the whole rest is arguments and the comment is empty.
    auto collect = [&](const std::string& text, const std::string& prefix) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(prefix, 0) != 0) continue;
            const std::string rest = line.substr(prefix.size());
            const size_t gap = rest.find("  ");
            examples.push_back({rest.substr(0, gap), gap == std::string::npos
                                                         ? ""
                                                         : rest.substr(rest.find_first_not_of(' ', gap))});
        }
    };
    collect(Run({"set", "--help"}).out, "    swhost set site.swp ");
    collect(Run({"settings"}).out, "  example: swhost set site.swp ");
    // Guards against a test that passes without testing: if the help text were laid out
    // differently, collect would find nothing and the loop below would not run.
    ASSERT_GE(examples.size(), 6u);
    for (const Example& example : examples) {
        SCOPED_TRACE(example.arguments);
        std::vector<std::string> args = {"set", project_.string()};
        // Splits at white space and knows no quotes, so the arguments of an example are taken as
        // plain words.
        std::istringstream words(example.arguments);
        for (std::string word; words >> word;) args.push_back(word);
        // Read anew for each example, because the examples run one after another on the same
        // project and build on what the earlier ones set.
        const std::string before = ReadFileBytes(project_);
        const Outcome set = Run(args);
        if (example.comment.rfind("refused: ", 0) == 0) {
            EXPECT_NE(0, set.status);
            // The 9 skips "refused: ", and what follows must appear in the error as it stands.
            EXPECT_TRUE(Contains(set.err, example.comment.substr(9))) << set.err;
            EXPECT_EQ(before, ReadFileBytes(project_));
            continue;
        }
        ASSERT_EQ(0, set.status) << set.err;
        const std::string shown = Show().out;
        // Starts behind "set" and the project path; each argument from there on is read as
        // NAME=VALUE.
        for (size_t i = 2; i < args.size(); ++i) {
            const std::string name = args[i].substr(0, args[i].find('='));
            const std::string value = args[i].substr(name.size() + 1);
            const size_t at = shown.find("\n  " + name + " ");
            ASSERT_NE(std::string::npos, at) << name;
            // `at` is the line break before the setting's line, so the line starts at at + 1 and
            // runs up to the next line break, which is left out.
            const std::string line = shown.substr(at + 1, shown.find('\n', at + 1) - at - 1);
            // An empty value is printed as a pair of quotes. Otherwise it is enough that the line
            // contains the value, so a choice given by name matches too: csv-file is found in "0
            // csv-file".
            EXPECT_TRUE(Contains(line, value.empty() ? "\"\"" : value)) << line;
        }
    }
}

TEST_F(ProjectCommands, SetTakesChoicesByNameAndSuggestsNamesForTypos) {
    ASSERT_EQ(0, Run({"set", project_.string(), "dataSource=csv-file", "weekStart=monday",
                      "titleFontStyle=bold-italic", "fullWidth=false"})
                     .status);
    Outcome show = Show();
    for (const char* line :
         {"  dataSource             0 csv-file\n", "  weekStart              1 monday\n",
          "  titleFontStyle         3 bold-italic\n", "  fullWidth              0 false\n"})
        EXPECT_TRUE(Contains(show.out, line)) << line;

    std::string before = ReadFileBytes(project_);
    // Names of settings and of choices are case-sensitive, as `Language` and `Monday` show, but
    // the suggestion finds them all the same. For `colors` the expected message goes straight on
    // to "; the project", which proves that no suggestion is made when no name is near enough.
    struct Case {
        std::string assignment;
        std::string message;
    } cases[] = {
        {"langauge=de", "unknown setting 'langauge' (did you mean 'language'?)"},
        {"Language=de", "unknown setting 'Language' (did you mean 'language'?)"},
        {"buttonTextWek=w", "(did you mean 'buttonTextWeek'?)"},
        {"textColour=#000000", "(did you mean 'textColor'?)"},
        {"buttonTextDya=d", "(did you mean 'buttonTextDay'?)"},
        {"colors=1", "unknown setting 'colors'; the project"},
        {"dataSource=csvfile",
         "needs a whole number or one of csv-file, csv-online, "
         "mysql-online, access-file, json-online, none, ics-file, ics-online, not 'csvfile' "
         "(did you mean 'csv-file'?)"},
        {"weekStart=Monday", "(did you mean 'monday'?)"},
        {"breakpointData=-1", "needs one KEY=VALUE entry per line, not '-1'"},
        {"borderColor=#GGGGGG", "needs a colour #RRGGBB, not '#GGGGGG'"},
    };
    for (const Case& c : cases) {
        Outcome run = Run({"set", project_.string(), c.assignment});
        EXPECT_EQ(2, run.status) << c.assignment;
        EXPECT_TRUE(Contains(run.err, c.message)) << c.assignment << ": " << run.err;
    }
    // One comparison after the loop is enough, as a change made by any of the refused commands
    // would still be in the file.
    EXPECT_EQ(before, ReadFileBytes(project_));
}

// NAME=@FILE is the inline value read from a file: a file's last line break is no part of
// the value, and a list or map may have CR LF line ends.
TEST_F(ProjectCommands, SetTakesAValueFromAFileAsIfItStoodInline) {
    // Just one line break at the end is dropped, and a lone CR is not one: "de\n" gives "de", but
    // the CR at the end of buttonTextToday stays. CR LF inside extraOptions is kept as text, while
    // between events it merely separates them. An empty file gives an empty list.
    struct Case {
        const char* name;
        std::string inlineValue;
        std::string fileContent;
    } cases[] = {
        {"events", "Party|2024-03-20|18:00:00\nLunch|2024-03-21||||#00ff00",
         "Party|2024-03-20|18:00:00\r\nLunch|2024-03-21||||#00ff00\r\n"},
        {"events", "A|2024-03-01\n\nB|2024-03-02", "A|2024-03-01\n\nB|2024-03-02"},
        {"events", "", ""},
        {"breakpointData", "-1=10\n2=14", "-1=10\n2=14\n"},
        {"extraOptions", "slotMinTime: '08:00:00',\r\nweekends: false",
         "slotMinTime: '08:00:00',\r\nweekends: false\r\n"},
        {"language", "de", "de\n"},
        {"buttonTextToday", "caf\xC3\xA9\r", "caf\xC3\xA9\r"},
        {"fontSize", "14", "14\n"},
        {"dataSource", "csv-file", "csv-file"},
    };
    const fs::path byFile = folder_.path() / "by-file.swp";
    const fs::path byValue = folder_.path() / "by-value.swp";
    const fs::path value = folder_.path() / "value.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.inlineValue);
        for (const fs::path& project : {byFile, byValue}) {
            // Both projects are made anew for each case: `new` refuses a path that exists, and the
            // settings of the case before would otherwise remain.
            fs::remove(project);
            ASSERT_EQ(0, Run({"new", project.string()}).status);
        }
        WriteBytes(value, c.fileContent);
        Outcome file = Run({"set", byFile.string(), std::string(c.name) + "=@" + value.string()});
        ASSERT_EQ(0, file.status) << file.err;
        Outcome given = Run({"set", byValue.string(), c.name + ("=" + c.inlineValue)});
        ASSERT_EQ(0, given.status) << given.err;
        // Compared inside EXPECT_TRUE, so that a failure prints the two `show` outputs, not the
        // raw project bytes.
        EXPECT_TRUE(ReadFileBytes(byValue) == ReadFileBytes(byFile))
            << Run({"show", byValue.string()}).out << "\nbut from the file:\n"
            << Run({"show", byFile.string()}).out;
    }

    // "@@" stands for a value that starts with "@".
    ASSERT_EQ(0, Run({"set", project_.string(), "buttonTextToday=@@home"}).status);
    EXPECT_TRUE(Contains(Show().out, "  buttonTextToday        \"@home\"\n"));
}

TEST_F(ProjectCommands, AValueFileThatCannotBeReadChangesNothing) {
    const std::string before = ReadFileBytes(project_);
    const fs::path missing = folder_.path() / "missing.txt";
    struct Case {
        std::string assignment;
        std::string message;
    } cases[] = {
        {"events=@" + missing.string(),
         "cannot read the value of 'events' from '" + missing.string() +
             "': No such file or directory; the project was not changed"},
        {"extraOptions=@" + folder_.path().string(), "': it is a folder"},
        {"events=@", "cannot read the value of 'events' from '': No such file or directory"},
    };
    for (const Case& c : cases) {
        // The valid language=de stands before the assignment that fails. The project must still be
        // unchanged afterwards, so `set` may not save part of a command.
        Outcome run = Run({"set", project_.string(), "language=de", c.assignment});
        EXPECT_EQ(2, run.status) << c.assignment;
        EXPECT_TRUE(Contains(run.err, c.message)) << c.assignment << ": " << run.err;
    }
    EXPECT_EQ(before, ReadFileBytes(project_));
    Outcome publish =
        Run({"publish", (folder_.path() / "site").string(), "events=@" + missing.string()});
    EXPECT_EQ(2, publish.status);
    EXPECT_TRUE(Contains(publish.err, "swhost publish: cannot read the value of 'events'"))
        << publish.err;
}

TEST_F(ProjectCommands, APageNameIsTextInThePublishedPage) {
    std::string bytes = ReadFileBytes(project_);
    // The explicit length of 8 is needed because the literal holds zero bytes, at the first of
    // which a plain C string would end.
    size_t name = bytes.find(std::string("H\0o\0m\0e\0", 8));
    ASSERT_NE(std::string::npos, name);
    // "<i>&" has four characters like "Home", so the length byte stored before the name stays
    // right and the project still loads.
    bytes.replace(name, 8, std::string("<\0i\0>\0&\0", 8));
    WriteBytes(project_, bytes);

    fs::path site = folder_.path() / "site";
    Outcome publish = Run({"publish", project_.string(), site.string()});
    ASSERT_EQ(0, publish.status) << publish.err;
    std::string home = ReadFileBytes(site / "index.html");
    EXPECT_TRUE(Contains(home, "<title>&lt;i&gt;&amp;</title>\r\n")) << home;
}

TEST_F(ProjectCommands, PublishLoadsTheBreakpointNamed) {
    ASSERT_EQ(0, Run({"set", project_.string(), "--breakpoint", "2", "fontSize=20"}).status);
    // Publishes into the same folder each time and returns the page's text, so each result is
    // taken before the next run overwrites it.
    auto publishedCss = [&](const std::vector<std::string>& extra) {
        fs::path site = folder_.path() / "site";
        std::vector<std::string> args = {"publish", project_.string(), site.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        Outcome run = Run(args);
        EXPECT_EQ(0, run.status) << run.err;
        return ReadFileBytes(site / "index.html");
    };
    std::string atTwo = publishedCss({"--breakpoint", "2"});
    std::string atDefault = publishedCss({});
    std::string atUnknown = publishedCss({"--breakpoint", "7"});
    // Points become pixels by 4/3 and are rounded: 20 points are 26.67, so 27px, and 10 points are
    // 13.33, so 13px.
    EXPECT_TRUE(Contains(atTwo, "font-size: 27px")) << atTwo;          // 20 points
    EXPECT_TRUE(Contains(atDefault, "font-size: 13px")) << atDefault;  // 10 points, stored under -1
    // No entry for 7: the size the calendar held when the project was saved.
    EXPECT_TRUE(Contains(atUnknown, "font-size: 27px")) << atUnknown;
}

TEST_F(ProjectCommands, BadAssignmentsChangeNothing) {
    std::string before = ReadFileBytes(project_);
    // Status 2 stands for arguments that are wrong in themselves, status 1 for a well-formed
    // command that fails on what it finds, here an absent calendar or project. In the first case a
    // valid assignment stands before the unknown one and must not be saved either.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"set", project_.string(), "language=fr", "noSuchSetting=1"},
         2,
         "unknown setting 'noSuchSetting'"},
        {{"set", project_.string(), "fontSize=12pt"}, 2, "needs a whole number, not '12pt'"},
        {{"set", project_.string(), "textColor=red"}, 2, "needs a colour #RRGGBB"},
        {{"set", project_.string(), "fontSize"}, 2, "expected NAME=VALUE"},
        {{"set", project_.string()}, 2, "nothing to set"},
        {{"set", project_.string(), "--breakpoint", "x", "fontSize=1"},
         2,
         "--breakpoint needs a whole number"},
        {{"set", project_.string(), "--calendar", "nope", "fontSize=1"}, 1, "no calendar nope"},
        {{"publish", project_.string(), "--breakpoint"}, 2, "--breakpoint needs a whole number"},
        {{"show", (folder_.path() / "absent.swp").string()}, 1, "cannot open project"},
    };
    for (const Case& c : cases) {
        Outcome run = Run(c.args);
        EXPECT_EQ(c.status, run.status) << c.args.back() << ": " << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << c.args.back() << ": " << run.err;
    }
    EXPECT_EQ(before, ReadFileBytes(project_));
}

TEST_F(ProjectCommands, ADamagedProjectIsNamedAndLeftAlone) {
    const std::string good = ReadFileBytes(project_);
    // The calendar's breakpoint map, right before the mark that ends its record.
    const std::string mapAndMark(
        "\x01\x00\xFF\xFE\xFF\x02-\x00"
        "1\x00\xFF\xFE\xFF\x02"
        "1\x00"
        "0\x00"
        "CEND",
        22);
    size_t map = good.find(mapAndMark);
    ASSERT_NE(std::string::npos, map);
    std::string emptyMap = good;
    emptyMap[map] = 0;  // the record now ends before the entry it still holds
    // The calendar's element id "dayloom1" with a quote that would end the page's script string.
    std::string quotedId = good;
    // \000 is written in full before the 1, since \0 followed by 1 would be read as the single
    // octal escape \01.
    size_t id = quotedId.find(std::string("d\0a\0y\0l\0o\0o\0m\0001\0", 16));
    ASSERT_NE(std::string::npos, id);
    // Each character takes two bytes, so offset 6 is the low byte of the fourth one: "dayloom1"
    // becomes "day'oom1" with its length unchanged.
    quotedId[id + 6] = '\'';
    // The calendar, from its id to its end mark, placed once more on the page "Events".
    const size_t calendarStart = good.find(ArchiveText("dayloom1"));
    // The + 4 takes in the end mark CEND itself, so the copy is a complete record.
    const std::string calendar =
        good.substr(calendarStart, good.find("CEND", calendarStart) + 4 - calendarStart);
    const std::string eventsPage = ArchiveText("events.html") + ArchiveText("");
    // The two zero bytes behind the page's texts are its number of calendars, low byte first. They
    // become 1, and the copied record follows directly, so the file is well formed and the
    // repeated id is all that is wrong.
    const std::string twoCalendars = Replaced(good, eventsPage + std::string(2, '\0'),
                                              eventsPage + std::string("\x01\0", 2) + calendar);

    // The cuts rely on the layout of the file: the first 8 bytes are its magic, the next 4 its
    // version with the low byte first, and the last 4 its end mark. The last case shows that
    // addresses are compared by the place they lead to, not by spelling: "./about/team.html"
    // clashes with "about/team.html".
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "is not a swhost project"},
        {"other magic", "XWHPROJ" + good.substr(7), "is not a swhost project"},
        {"newer version", good.substr(0, 8) + std::string("\x03\x00\x00\x00", 4) + good.substr(12),
         "has version 3"},
        {"cut in the header", good.substr(0, 13), "is damaged: unexpected end of file"},
        {"cut in the record", good.substr(0, good.size() / 2),
         "is damaged: unexpected end of file (text longer than the data left) in the settings of "
         "calendar 'dayloom1' on page 'Home'"},
        {"cut in the last page", good.substr(0, good.size() - 12),
         "is damaged: unexpected end of file"},
        {"record shorter than its place", emptyMap, "the record does not end where it should"},
        {"no end mark", good.substr(0, good.size() - 4), "is damaged"},
        {"bytes after the end", good + "x", "bytes follow the end mark"},
        {"element id that is not a name", quotedId, "calendar id 'day'oom1' on page 'Home'"},
        {"two calendars of one id", twoCalendars,
         "two calendars have the id 'dayloom1' (on the pages 'Home' and 'Events')"},
        {"two pages of one address",
         Replaced(good, ArchiveText("events.html"), ArchiveText("index.html")),
         "the pages 'Home' and 'Events' have one address, 'index.html'"},
        {"one address spelled two ways",
         Replaced(good, ArchiveText("about/contact.html"), ArchiveText("./about/team.html")),
         "the pages 'Team' and 'Contact' have one address, './about/team.html'"},
    };
    fs::path damaged = folder_.path() / "damaged.swp";
    for (const Case& c : cases) {
        WriteBytes(damaged, c.bytes);
        for (const char* command : {"show", "set", "publish"}) {
            std::vector<std::string> args = {command, damaged.string()};
            // `set` and `publish` get the arguments they need, so that they fail because of the
            // damaged project and not because of an incomplete command.
            if (std::string(command) == "set") args.push_back("fontSize=30");
            if (std::string(command) == "publish")
                args.push_back((folder_.path() / "site").string());
            Outcome run = Run(args);
            EXPECT_NE(0, run.status) << c.name << ", " << command;
            // All three commands must name the damaged file; the exact reason is checked for
            // `show` alone.
            EXPECT_TRUE(Contains(run.err, damaged.string()))
                << c.name << ", " << command << ": " << run.err;
            if (std::string(command) == "show") {
                EXPECT_TRUE(Contains(run.err, c.message)) << c.name << ": " << run.err;
            }
        }
        // `set` has run on the file by now, so equal bytes prove that it saved nothing over a
        // project it could not read.
        EXPECT_EQ(c.bytes, ReadFileBytes(damaged)) << c.name;
    }
}

TEST_F(ProjectCommands, AFailedSaveKeepsThePreviousProject) {
    std::string before = ReadFileBytes(project_);
    // A file size limit makes the write of the larger project fail part-way.
    std::string longText(20000, 'x');
    // The text alone takes 40,000 bytes as UTF-16, far above a limit of 4 blocks, whether the
    // shell counts them as 512 or 1024 bytes. The trap makes the process ignore SIGXFSZ, which
    // would otherwise kill it, so the write returns an error that swhost has to handle itself.
    Outcome run =
        Run({"set", project_.string(), "extraOptions=" + longText}, "ulimit -f 4; trap '' XFSZ;");
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(Contains(run.err, "cannot save project")) << run.err;
    EXPECT_EQ(before, ReadFileBytes(project_));
    // The project is the one file in the folder, so the failed save has left no partly written
    // file beside it.
    EXPECT_EQ(std::vector<std::string>{"demo.swp"}, folder_.Listing());
    EXPECT_EQ(0, Show().status);
}

// The home page moved into a folder: its page reaches the shared script folder as "../scripts",
// and the scripts are written there once, not beside the page.
TEST_F(ProjectCommands, APageInAFolderLoadsTheSitesScripts) {
    ReplaceStoredText(project_, u"index.html", u"about/home.html");
    ASSERT_EQ(0, Run({"set", project_.string(), "language=de"}).status);
    fs::path site = folder_.path() / "site";
    Outcome publish = Run({"publish", project_.string(), site.string()});
    ASSERT_EQ(0, publish.status) << publish.err;
    std::string home = ReadFileBytes(site / "about" / "home.html");
    EXPECT_TRUE(Contains(home, "src=\"../scripts/fullcalendar.min.js\"")) << home;
    EXPECT_TRUE(Contains(home, "src=\"../scripts/fullcalendar-locales.min.js\"")) << home;
    EXPECT_TRUE(fs::exists(site / "scripts" / "fullcalendar-locales.min.js"));
    EXPECT_FALSE(fs::exists(site / "about" / "scripts"));
}

// The page picker offers what the calendar is given; a link taken from it must work on the
// calendar's own page, not only on a page at the top of the site.
TEST_F(ProjectCommands, APageInAFolderIsGivenAddressesFromItsFolder) {
    ReplaceStoredText(project_, u"index.html", u"about/home.html");
    Outcome outline = Run({"outline", project_.string()});
    ASSERT_EQ(0, outline.status) << outline.err;
    // The calendar's page is now about/home.html, so addresses start from about/: the Team page at
    // about/team.html is "./team.html", and events.html at the top of the site is
    // "../events.html".
    for (const char* line : {"page \"Home\"   ./home.html\n", "page \"Team\"   ./team.html\n",
                             "page \"Events\"   ../events.html\n"})
        EXPECT_TRUE(Contains(outline.out, line)) << line << "\nin:\n" << outline.out;

    // The link is the seventh field of an event, behind the colour; the empty fields between stand
    // for the start time, end date and end time. The links are the addresses that the outline
    // printed above.
    ASSERT_EQ(0, Run({"set", project_.string(),
                      "events=Team day|2024-03-12||||#000080|./team.html\n"
                      "Agenda|2024-03-13||||#000080|../events.html"})
                     .status);
    Outcome check = Run({"check", project_.string()});
    EXPECT_EQ(0, check.status) << check.err;
    // `check` writes its result to the error stream even when it finds nothing and returns 0.
    EXPECT_TRUE(Contains(check.err, "\nno warnings\n")) << check.err;
}

// Names with markup reach the calendar escaped and come back as typed.
TEST_F(ProjectCommands, TheOutlineOffersPageNamesAsTyped) {
    ReplaceStoredText(project_, u"Team", u"Tom & \"Jerry\" <3");
    ReplaceStoredText(project_, u"About us", u"Q&A");
    Outcome outline = Run({"outline", project_.string()});
    ASSERT_EQ(0, outline.status) << outline.err;
    // The quotes inside the name are printed as they are, neither escaped nor as markup, although
    // the name itself stands between quotes.
    EXPECT_TRUE(Contains(outline.out,
                         "  folder \"Q&A\"\n    page \"Tom & \"Jerry\" <3\"   ./about/team.html\n"))
        << outline.out;
}

// A page 100,000 folders deep in the outline: built, handed to the calendar, read and printed
// without recursion (the sanitizers' larger frames would overflow a recursive walk), and the
// printed outline grows with the depth, not with its square.
TEST_F(ProjectCommands, APageDeepInFoldersIsOutlinedAndPublished) {
    constexpr size_t kDepth = 100'000;
    std::u16string folders;
    // A slash separates the levels, so the folder name becomes f/f/f and so on, one "f" for each
    // level.
    for (size_t i = 0; i < kDepth; ++i) folders += i ? u"/f" : u"f";
    ReplaceStoredText(project_, u"About us", folders);  // the folder of the page "Team"

    Outcome outline = Run({"outline", project_.string()});
    ASSERT_EQ(0, outline.status) << outline.err;
    // Allows 80 bytes a level, 8,000,000 in all. Indenting each line by two more spaces than the
    // one before would add up to about 10,000,000,000 bytes.
    EXPECT_LT(outline.out.size(), 80 * kDepth);
    EXPECT_TRUE(Contains(outline.out, "\n  folder \"f\"\n    folder \"f\"\n"))
        << outline.out.substr(0, 300);
    // The indent grows by two spaces a level near the top but is no more than 40 at the bottom.
    // Lines that deep carry their level as a number instead: the last folder is level 100000 and
    // the page in it level 100001.
    const std::string deepest(40, ' ');
    EXPECT_TRUE(Contains(outline.out, "\n" + deepest + "(level 100000) folder \"f\"\n" + deepest +
                                          "(level 100001) page \"Team\"   ./about/team.html\n"));

    fs::path site = folder_.path() / "site";
    Outcome publish = Run({"publish", project_.string(), site.string()});
    ASSERT_EQ(0, publish.status) << publish.err;
    // The folders of the outline do not become folders of the site; the page is still written to
    // its own address.
    EXPECT_TRUE(fs::exists(site / "about" / "team.html"));
}

}  // namespace
