// The generated PHP run by the real interpreter: it parses whatever the settings hold, reads
// the values back as typed, and turns files into the events the calendar gets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/extension.h"
#include "output/local_sources.h"
#include "output/page_words.h"
#include "output/server_budget.h"
#include "output/server_events.h"
#include "output/server_helpers.h"
#include "platform/code_page.h"
#include "tests/support/text_assertions.h"
#include "tests/unit/output/php_cli.h"

namespace {

// The line above a calendar whose events were read in part, in English.
const std::string kSomeEventsLine = ToUtf8(PageWordIn(u"en", PageWord::SomeEventsMissing));

// Each value breaks a different kind of quoting. They serve as settings that must parse, as values
// that must come back unchanged, and as file names. Two of the nine contain a slash and drop out
// as file names. None contains a NUL or a line break: the tests below join values with NUL and
// pick assignments out line by line.
const char16_t* const kHostileValues[] = {
    u"it's",
    u"C:\\data\\",  // a trailing backslash would escape the closing quote
    u"\\'; echo 1; //",
    u"$events {$x} ${y}",  // variables in a double-quoted literal
    u"say \"hi\"",
    u"back`tick``",
    u"\\n\\x41\\101\\u{41}\\$",  // escape sequences that must stay text
    u"</script><?php echo 2; ?>",
    u"caf\u00e9 \u20ac \U0001F600",
};

// The complete block as text: the PHP with its helpers, then the script line that prints the
// events. Callers turn it into UTF-8 when they write it to a file, which is the encoding the
// expected bytes assume.
CString Block(const CSitewrightExtension& calendar) {
    CString script;
    AppendServerPrint(calendar, script);
    return script;
}

// What the block prints as the events of the script, followed by " and the line" when the
// script also shows that some events could not be loaded, or the whole output when it prints
// anything else (a warning, an error, a broken line).
std::string EventsPrinted(const std::string& output) {
    // The only accepted shape is one line with these ends. Six blanks before "var" are part of it,
    // so a changed indentation in the generated script shows up here as unexpected output.
    const std::string prefix = "      var events = ", suffix = ";\r\n";
    // RunPhp mixes standard error into the output, so a warning before the line breaks the prefix
    // and one after it breaks the suffix or the check that the first line break is the last
    // character. The length check comes before the subtraction below, which would wrap around for
    // an output shorter than prefix and suffix together.
    if (output.rfind(prefix, 0) != 0 || output.size() < prefix.size() + suffix.size() ||
        output.compare(output.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        output.find('\n') != output.size() - 1)
        return "unexpected output: " + output;
    // With "[]" printed, the output is 19 + 2 + 3 = 24 characters, and the two from position 19 on
    // are taken.
    std::string events = output.substr(prefix.size(), output.size() - prefix.size() - suffix.size());
    // How an incomplete reading ends: the message as the last quoted text, then the two brackets
    // that close the function call and the concat.
    const std::string line = "\"" + std::string(kSomeEventsLine) + "\"))";
    // An incomplete reading prints the array followed by .concat((function (...), which shows the
    // message when the script runs. Both the start of that call and the message at its very end
    // are required, so another message is not taken for this one. The cut falls on the closing
    // bracket of the array, hence cut + 1: "[].concat(..." gives "[] and the line".
    if (size_t cut = events.find("].concat((function ("); cut != std::string::npos &&
        events.size() > line.size() && events.compare(events.size() - line.size(), line.size(), line) == 0)
        return events.substr(0, cut + 1) + " and the line";
    // A complete reading, or a call that is not the expected one; the latter stays in the text and
    // fails the comparison.
    return events;
}

// What the designer's reader takes from a local CSV file: fields [first, last) of each event,
// joined by "|".
std::vector<std::string> LocalFields(const std::filesystem::path& file, const CString& separator,
                                     size_t first, size_t last) {
    // Needs no PHP: this is the other half of the comparisons between the two readers. The
    // separator must be the same text that the server's block gets.
    CSitewrightExtension calendar;
    calendar.dataSource = CsvLocal;
    calendar.localFilePath = CString::FromUtf8(file.string());
    calendar.csvSeparator = separator;
    // The callback captures nothing, so the wanted range and the result travel together through
    // the void pointer handed to ForEachKnownEvent.
    struct Reading {
        size_t first, last;
        std::vector<std::string> events;
    } reading{first, last, {}};
    ForEachKnownEvent(
        calendar,
        [](void* held, int, const std::string_view* fields) {
            Reading& r = *static_cast<Reading*>(held);
            std::string text;
            // The bar goes before every field but the first of the range, so fields 0 to 9 give
            // eight bars however many are empty. The fields are copied into the text here, so the
            // result does not depend on the views after the callback returns.
            for (size_t i = r.first; i < r.last; ++i) (text += (i > r.first ? "|" : "")) += fields[i];
            r.events.push_back(std::move(text));
            // Asks for the next event; the comparisons with two records in a file rely on it.
            return true;
        },
        &reading);
    return reading.events;
}

using ServerPhp = PhpFolder;

// Puts each value into all eight text settings at once, also those the chosen source does not use,
// so that a setting which reaches the page unexpectedly is covered as well. Nine values and three
// sources make 27 files.
TEST_F(ServerPhp, HostileSettingsStillParse) {
    for (const char16_t* value : kHostileValues) {
        for (int source : {int{CsvOnline}, int{MySqlOnline}, int{JsonOnline}}) {
            CSitewrightExtension calendar;
            calendar.dataSource = source;
            for (CString* text :
                 {&calendar.onlineFilePath, &calendar.csvSeparator, &calendar.mysqlHost,
                  &calendar.mysqlUser, &calendar.mysqlPassword, &calendar.mysqlDatabase,
                  &calendar.mysqlTable, &calendar.mysqlFilter})
                *text = value;
            std::filesystem::path file = Write("block.php", Block(calendar).ToUtf8());
            // With -l PHP only checks the syntax and runs nothing. A value that slips out of its
            // literal but still forms valid PHP passes here; the next test catches that by
            // comparing the values themselves.
            PhpResult lint = RunPhp("-l " + file.string());
            EXPECT_EQ(0, lint.status) << "source " << source << ", value " << ToUtf8(value) << "\n"
                                      << lint.output;
        }
    }
}

// Goes beyond parsing: PHP evaluates the literals and prints them, and the result has to equal the
// settings. This covers both kinds of literal, the single-quoted connection settings and the
// double-quoted query.
TEST_F(ServerPhp, MySqlSettingsAndQueryReachPhpAsTyped) {
    const std::u16string select =
        u"SELECT *, name, color, url, IF(starttime IS NULL, startdate, CONCAT(startdate, 'T', "
        u"starttime)) AS start, IF(enddate IS NULL, IF(endtime IS NULL, '', CONCAT(startdate, 'T', "
        u"endtime)), IF(endtime IS NULL, enddate, CONCAT(enddate, 'T', endtime))) AS end FROM ";
    for (const char16_t* value : kHostileValues) {
        CSitewrightExtension calendar;
        calendar.dataSource = MySqlOnline;
        calendar.mysqlHost = calendar.mysqlUser = calendar.mysqlPassword = calendar.mysqlDatabase =
            value;
        // The prefix brings a backtick into every table name, so its doubling is tested even with
        // values that have none.
        calendar.mysqlTable = u"t`" + CString(value);
        calendar.mysqlFilter = value;
        // Only the assignments run: no server is needed to see what PHP makes of the literals.
        std::string program = "<?php\n";
        // The block would go on to connect, so only the lines that assign the settings and the
        // query are kept. The prefixes include the three blanks of indentation; a change there
        // leaves the variables undefined, and the notices PHP then prints fail the comparison.
        for (const std::string& line : CrLfLines(Block(calendar).view()))
            if (line.rfind("   $mysql_", 0) == 0 || line.rfind("   $sql = ", 0) == 0)
                program += line + "\n";
        // A NUL keeps the five values apart, since no setting here contains one. A separator that
        // also occurs in a value could hide text that moved from one variable to the next.
        program +=
            "echo implode(\"\\0\", array($mysql_host, $mysql_user, $mysql_password, "
            "$mysql_database, $sql));\n";
        PhpResult run = RunPhp(Write("values.php", program).string());

        CString table = u"t`" + CString(value);
        // Inside a name quoted with backticks, SQL writes a backtick as two: the table
        // t`back`tick`` is expected as t``back``tick````.
        table.Replace(u"`", u"``");
        std::string typed = ToUtf8(value);
        // The filter is SQL written by the user and follows WHERE unchanged. Only its form as a
        // PHP literal is escaped, and that escaping is gone once PHP has read it.
        std::string sql = ToUtf8(select) + "`" + table.ToUtf8() + "` WHERE " + typed;
        // Compared as strings with their lengths, so the NULs inside do not end the comparison.
        // The output holds errors too: a variable in the query that PHP tried to fill in, such as
        // $x, would lose its text and print a warning.
        EXPECT_EQ(typed + '\0' + typed + '\0' + typed + '\0' + typed + '\0' + sql, run.output)
            << "value " << typed;
    }
}

// The path passes through a PHP literal on its way to the file. If the escaping changed one
// character of it, the file would not be found and the result would be "[]" instead of the party.
TEST_F(ServerPhp, FilesWithHostileNamesAreRead) {
    for (const char16_t* value : kHostileValues) {
        std::string name = ToUtf8(value);
        if (name.find('/') != std::string::npos) continue;  // not a file name
        for (int source : {int{CsvOnline}, int{JsonOnline}}) {
            // The name gets an extension, so it cannot collide with page.php in the same folder.
            std::filesystem::path data =
                source == CsvOnline
                    ? Write(name + ".csv", "Party;2024-03-12;10:00:00\n")
                    : Write(name + ".json",
                            "[{\"title\":\"Party\",\"start\":\"2024-03-12T10:00:00\"}]");
            CSitewrightExtension calendar;
            calendar.dataSource = source;
            calendar.onlineFilePath = CString::FromUtf8(data.string());
            // The two sources differ in what they add: a CSV row joins date and time with a T and
            // has an end even when it is empty, while a JSON event comes back with the fields it
            // had.
            std::string expected =
                source == CsvOnline
                    ? "[{\"title\":\"Party\",\"start\":\"2024-03-12T10:00:00\",\"end\":\"\"}]"
                    : "[{\"title\":\"Party\",\"start\":\"2024-03-12T10:00:00\"}]";
            EXPECT_EQ(
                expected,
                EventsPrinted(RunPhp(Write("page.php", Block(calendar).ToUtf8()).string()).output))
                << "source " << source << ", file " << name;
        }
    }
}

using namespace std::string_literals;

// A page may hold several calendars: each block declares the helpers only once, and each
// prints its own events.
TEST_F(ServerPhp, SeveralCalendarsOnOnePageEachPrintTheirEvents) {
    // Different titles and dates show which block printed which events.
    std::filesystem::path csv = Write("a.csv", "A;2024-03-12\n");
    std::filesystem::path json = Write("b.json", "[{\"title\":\"B\",\"start\":\"2024-03-13\"}]");
    std::string page;
    // CSV appears twice on purpose. PHP stops with an error when a function is declared a second
    // time, so the second CSV block works only because the helpers are declared on the condition
    // that they do not exist yet.
    for (int source : {int{MySqlOnline}, int{CsvOnline}, int{JsonOnline}, int{CsvOnline}}) {
        CSitewrightExtension calendar;
        calendar.dataSource = source;
        calendar.onlineFilePath = CString::FromUtf8((source == CsvOnline ? csv : json).string());
        if (source == MySqlOnline) calendar.mysqlHost = u"127.0.0.1:1";  // refused at once
        page += Block(calendar).ToUtf8();
    }
    // RunPhp starts PHP with -n, which ignores the ini files that would normally load extensions,
    // so the two for MySQL are named here. mysqlnd comes first because mysqli builds on it.
    PhpResult run =
        RunPhp("-d extension=mysqlnd -d extension=mysqli " + Write("page.php", page).string());
    // A refused connection must not end the page: the three calendars after the MySQL one still
    // have to print.
    EXPECT_EQ(0, run.status) << run.output;
    // The server's reason goes to the log (here standard error), the calendar's message into
    // the script.
    EXPECT_EQ("dayloom: MySQL: Connection refused\n", run.output.substr(0, run.output.find('\n') + 1));
    // Both CSV calendars read the same file, so this text is expected twice, once before and once
    // after the JSON events.
    const std::string csvEvents = "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"end\":\"\"}]";
    // The text looked for runs without a gap from the end of the MySQL message to the last
    // calendar, so it also proves the order and that nothing else is printed between two blocks.
    EXPECT_NE(
        std::string::npos,
        run.output.find(
            "\"SQL QUERY ERROR\");\r\n      var events = [];\r\n      var events = " + csvEvents +
            ";\r\n      var events = [{\"title\":\"B\",\"start\":\"2024-03-13\"}];\r\n"
            "      var events = " +
            csvEvents + ";\r\n"))
        << run.output;
}

// The printer's own rules, on sources made up for the purpose: a source that says it changed
// while it was read is read again once, a second change or a read past the budget keeps the
// events read and shows the line, and so does a page that PHP ends while printing.
TEST_F(ServerPhp, ChangedSourcesAreReadAgainOnceAndBudgetsEndWithTheLine) {
    // Only the helpers are needed, not a calendar: the cases call the printer directly with
    // sources written in PHP.
    CString helpers;
    AppendEventHelpers(helpers);
    // source() is a generator: it yields one event for each name, and what it returns at its end
    // tells the printer whether the source changed meanwhile. The PHP is left open, because the
    // code of a case and the closing tag follow in the page.
    const std::string prelude = "<?php\n" + helpers.ToUtf8() +
                                "   function source($names, $changed) { foreach ($names as $n) "
                                "yield array('title' => $n, 'start' => '2024-03-12'); return $changed; }\n";
    // In the first case the counter is 1 on the first call, which yields A and reports a change;
    // the printer calls again and prints only B and C, so A is discarded. A generator that is not
    // wrapped in a function cannot be started again, so its A is kept with the message. The limit
    // itself is allowed: three events with a limit of 3 are complete, while a fourth leaves the
    // first three and adds the message.
    const struct {
        const char* description;
        const char* code;  // prints the events with the budget: 3 events, 20 s, 50% of memory
        const char* printed;
    } cases[] = {
        {"read again after a change",
         "$reads = 0; $events = function () use (&$reads) { return ++$reads === 1 ? source(array('A'), true) "
         ": source(array('B', 'C'), false); };",
         "[{\"title\":\"B\",\"start\":\"2024-03-12\"},{\"title\":\"C\",\"start\":\"2024-03-12\"}]"},
        {"still changing on the second read",
         "$events = function () { return source(array('A'), true); };",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}] and the line"},
        {"a source that is no function is not read again", "$events = source(array('A'), true);",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}] and the line"},
        {"at the budget", "$events = array(array('title' => 'A'), array('title' => 'B'), array('title' => 'C'));",
         "[{\"title\":\"A\"},{\"title\":\"B\"},{\"title\":\"C\"}]"},
        {"past the budget",
         "$events = function () { return source(array('A', 'B', 'C', 'D'), false); };",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"},{\"title\":\"B\",\"start\":\"2024-03-12\"},"
         "{\"title\":\"C\",\"start\":\"2024-03-12\"}] and the line"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same page. The last three arguments are the budget, small in
        // events so that four are already too many.
        std::filesystem::path page = Write("page.php", prelude + "   " + c.code + "\n?>\n" +
            "      var events = <?php dayloom_print_events($events, '$ID$', '" + kSomeEventsLine +
            "', 3, 20, 50); ?>;\r\n");
        EXPECT_EQ(c.printed, EventsPrinted(RunPhp(page.string()).output)) << c.description;
    }
    // Out of memory while printing: the array and the script end, and the line is text.
    std::filesystem::path page = Write("page.php", prelude +
        "   $events = (function () { yield array('title' => 'A'); $x = str_repeat('x', 64 << 20); yield $x; })();\n?>\n"
        "      var events = <?php dayloom_print_events($events, '$ID$', '" + kSomeEventsLine +
        "', 100, 20, 100); ?>;\r\n");
    // The source yields one event and then asks for 64 MB at once, twice what PHP may use here.
    // The printer's own share of memory is set to 100 percent and its event limit to 100, so it is
    // PHP's limit that ends the page, in the middle of the array.
    const std::string output = RunPhp("-d memory_limit=32M " + page.string()).output;
    // Makes sure that the memory limit was the cause, since the ending checked below says nothing
    // about the reason.
    EXPECT_NE(std::string::npos, output.find("Allowed memory size")) << output;
    // The script was cut off in an unfinished statement, so it cannot show the message itself. The
    // array and the script element are closed, and the message follows as a paragraph of the page.
    const std::string ending = "]; </script><p class=\"dayloom-message\">" + std::string(kSomeEventsLine) + "</p>";
    // The smaller of the two lengths is subtracted, because an output shorter than the ending
    // would make the position wrap around and substr throw.
    EXPECT_EQ(ending, output.substr(output.size() - std::min(output.size(), ending.size()))) << output;
}

// The text as UTF-16LE bytes after the mark FF FE, unit by unit, so a lone surrogate stays.
std::string Utf16LeWithMark(std::u16string_view text) {
    // Tells the reader that the low byte of each unit comes first.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        // U+00E9 becomes the bytes E9 00, and the lone surrogate D800 becomes 00 D8. Nothing is
        // checked or paired, which a regular converter might do.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// One file and what it should become. The members with defaults stand last, so most cases name
// only the first three. The events and the description are plain pointers: the text behind them
// must live until the case has been checked.
struct FileCase {
    const char* description;
    // A string and not a pointer, so that contents with a NUL inside keep their full length.
    std::optional<std::string> content;  // nothing: the file does not exist
    const char* events;                  // what the script gets
    // Has no effect on the JSON cases.
    const char16_t* separator = u";";
    const char16_t* timeZone = u"";  // the calendar's
};

// ExpectEvents places a file and ExpectEventsOf builds a page for a path, runs it and compares.
// Tests that need a path which is no ordinary file, or a file with a fresh date, call the second
// one directly.
class ServerFiles : public PhpFolder {
protected:
    // The file as uploaded a while ago (a file emptied a moment ago is taken for one being
    // written).
    void ExpectEvents(int source, const FileCase& c) {
        std::string name = source == CsvOnline ? "events.csv" : "events.json";
        // The file of the previous case would otherwise still be there when a case wants it
        // missing. Removing a file that does not exist is no error.
        std::filesystem::remove(folder_ / name);
        if (c.content) {
            Write(name, *c.content);
            // Has to come after the write, which sets the date to now. Without it the cases with
            // an empty file would expect "[]" and get the message too.
            std::filesystem::last_write_time(
                folder_ / name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        }
        ExpectEventsOf(source, CString::FromUtf8((folder_ / name).string()), c);
    }
    // The page printed nothing but the events line: no notice, no warning, no error.
    void ExpectEventsOf(int source, const CString& path, const FileCase& c) {
        CSitewrightExtension calendar;
        calendar.dataSource = source;
        calendar.onlineFilePath = path;
        calendar.csvSeparator = c.separator;
        calendar.timeZone = c.timeZone;
        std::filesystem::path page = Write("page.php", Block(calendar).ToUtf8());
        // Anything printed beside the events line comes back as "unexpected output" and so differs
        // from every expected text.
        EXPECT_EQ(c.events, EventsPrinted(RunPhp(page.string()).output)) << c.description;
    }
};

// Files are read as on the designer's machine: UTF-8 without its mark, else Windows-1252,
// UTF-16LE after its mark; the text ends at a NUL.
TEST_F(ServerFiles, CsvRowsBecomeEvents) {
    // The full row shows the order of the fields: title, start date, start time, end date, end
    // time, colour, link. The encoding is decided for the whole file: in "Caf\xC3\xA9" the two
    // bytes are one letter, but a single byte E9 further down turns them into two characters,
    // U+00C3 and U+00A9. Byte 81, which Windows-1252 leaves unassigned, becomes U+0081. The case
    // with a NUL is a literal with the suffix s, as an ordinary one would end at that NUL.
    const FileCase cases[] = {
        {"a full row",
         "Party;2024-03-12;10:00:00;2024-03-12;11:30:00;#ff0000;https://example.org/a?b=1\n",
         "[{\"title\":\"Party\",\"start\":\"2024-03-12T10:00:00\",\"end\":\"2024-03-12T11:30:00\","
         "\"color\":\"#ff0000\",\"url\":\"https://example.org/a?b=1\"}]"},
        // FullCalendar drops an end of a time alone ("T11:30"): it ends on the start's day.
        {"an end time without an end date", "Party;2024-03-12;10:00;;11:30\n",
         "[{\"title\":\"Party\",\"start\":\"2024-03-12T10:00\",\"end\":\"2024-03-12T11:30\"}]"},
        {"an end time without an end date, the start's time in its date",
         "Party;2024-03-12 10:00;;;11:30\n",
         "[{\"title\":\"Party\",\"start\":\"2024-03-12 10:00\",\"end\":\"2024-03-12T11:30\"}]"},
        {"blank times keep the dates alone", "Trip;2024-03-12; ;2024-03-14;;;\n",
         "[{\"title\":\"Trip\",\"start\":\"2024-03-12\",\"end\":\"2024-03-14\"}]"},
        {"a short row reads missing fields as empty", "Short;2024-03-12\n",
         "[{\"title\":\"Short\",\"start\":\"2024-03-12\",\"end\":\"\"}]"},
        {"every row counts, a header too", "title;startdate\nA;2024-03-12\n",
         "[{\"title\":\"title\",\"start\":\"startdate\",\"end\":\"\"},"
         "{\"title\":\"A\",\"start\":\"2024-03-12\",\"end\":\"\"}]"},
        {"quotes group a field", "\"Lunch; team\";2024-03-12\n",
         "[{\"title\":\"Lunch; team\",\"start\":\"2024-03-12\",\"end\":\"\"}]"},
        {"markup in a title cannot end the script", "</script><!--&;2024-03-12\n",
         "[{\"title\":\"\\u003C/"
         "script\\u003E\\u003C!--\\u0026\",\"start\":\"2024-03-12\",\"end\":\"\"}]"},
        {"UTF-8 with its mark: the mark is no part of the title",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9;2024-03-12\n",
         "[{\"title\":\"Caf\\u00e9\",\"start\":\"2024-03-12\",\"end\":\"\"}]"},
        {"Windows-1252, as spreadsheets save it", "Caf\xE9 \x80 \x93\x81;2024-03-12\n",
         "[{\"title\":\"Caf\\u00e9 \\u20ac "
         "\\u201c\\u0081\",\"start\":\"2024-03-12\",\"end\":\"\"}]"},
        {"one byte that is not UTF-8 makes the whole file Windows-1252",
         "Caf\xC3\xA9;2024-03-12\nB\xE9;2024-03-13\n",
         "[{\"title\":\"Caf\\u00c3\\u00a9\",\"start\":\"2024-03-12\",\"end\":\"\"},"
         "{\"title\":\"B\\u00e9\",\"start\":\"2024-03-13\",\"end\":\"\"}]"},
        {"UTF-8 cut in the middle of a character at the end", "A;2024-03-12\nB\xC3",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"end\":\"\"},"
         "{\"title\":\"B\\u00c3\",\"start\":\"\",\"end\":\"\"}]"},
        {"UTF-16LE with its mark, a pair and a lone surrogate",
         Utf16LeWithMark(u"C\u00e9 \U0001F600;2024-03-12\r\nB\xD800;2024-03-13\n"),
         "[{\"title\":\"C\\u00e9 \\ud83d\\ude00\",\"start\":\"2024-03-12\",\"end\":\"\"},"
         "{\"title\":\"B\\ufffd\",\"start\":\"2024-03-13\",\"end\":\"\"}]"},
        {"the text ends at a NUL", "A;2024-03-12\nB\0;2024-03-13\nC;2024-03-14\n"s,
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"end\":\"\"},"
         "{\"title\":\"B\",\"start\":\"\",\"end\":\"\"}]"},
        {"an empty file", "", "[]"},
        {"a missing file", std::nullopt, "[]"},
    };
    for (const FileCase& c : cases) ExpectEvents(CsvOnline, c);
}

// Every byte of Windows-1252 means on the web server what it means on the designer's machine.
TEST_F(ServerFiles, Windows1252IsTheLocalReadersTable) {
    std::string high;
    // The counter is an int, because a one-byte counter could never exceed 0xFF and the loop would
    // not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) high += static_cast<char>(byte);
    std::string title;
    // The expected text comes from the local conversion itself instead of a list written out here,
    // so the test demands agreement between the two machines for all 128 bytes.
    const CString local = EightBitToUtf16(high);
    for (char16_t ch : local.view()) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(ch));
        title += escape;
    }
    // The title starts with byte 80, which cannot begin a character in UTF-8, so the file is read
    // as Windows-1252. The expected text is a temporary whose pointer stays valid until the end of
    // this statement, and so for the whole check.
    ExpectEvents(
        CsvOnline,
        {"bytes 0x80 to 0xFF", high + ";2024-03-12\n",
         ("[{\"title\":\"" + title + "\",\"start\":\"2024-03-12\",\"end\":\"\"}]").c_str()});
}

// fgetcsv takes a one-byte separator only; a longer one splits every line that is not empty,
// trimmed, as on the designer's machine, whatever the file's encoding.
TEST_F(ServerFiles, CsvSeparatorsOfMoreThanOneByteSplitEveryLine) {
    // Shared by three cases that write the same two rows with different bytes.
    const char* twoEvents =
        "[{\"title\":\"A\",\"start\":\"2024-03-12T10:00\",\"end\":\"\"},"
        "{\"title\":\"B \\u00e9\",\"start\":\"2024-03-13\",\"end\":\"\"}]";
    // The literals are split after each separator because a hex escape takes all hex digits that
    // follow, and the 2024 of the date would become part of it. In the second case the file has
    // the section sign as the single byte A7 while the setting is two bytes in the page's UTF-8,
    // so the row splits only if the text is converted first. With such a separator quotes do not
    // group: the last case gives three fields, "A and B" and the date, and the second and third
    // are joined as date and time.
    const FileCase cases[] = {
        {"section sign, UTF-8",
         "  A\xC2\xA7"
         "2024-03-12\xC2\xA7"
         "10:00  \r\n\r\nB \xC3\xA9\xC2\xA7"
         "2024-03-13\n",
         twoEvents, u"\u00a7"},
        {"section sign, Windows-1252",
         "A\xA7"
         "2024-03-12\xA7"
         "10:00\nB \xE9\xA7"
         "2024-03-13\n",
         twoEvents, u"\u00a7"},
        {"e acute, no line break at the end",
         "A\xC3\xA9"
         "2024-03-12\xC3\xA9"
         "10:00\nB\xC3\xA9"
         "2024-03-13",
         "[{\"title\":\"A\",\"start\":\"2024-03-12T10:00\",\"end\":\"\"},"
         "{\"title\":\"B\",\"start\":\"2024-03-13\",\"end\":\"\"}]",
         u"\u00e9"},
        {"an emoji",
         "A\xF0\x9F\x98\x80"
         "2024-03-12\xF0\x9F\x98\x80"
         "10:00\nB \xC3\xA9\xF0\x9F\x98\x80"
         "2024-03-13\n",
         twoEvents, u"\U0001F600;"},
        {"quotes stay text",
         "\"A\xC2\xA7"
         "B\"\xC2\xA7"
         "2024-03-12\n",
         "[{\"title\":\"\\\"A\",\"start\":\"B\\\"T2024-03-12\",\"end\":\"\"}]", u"\u00a7"},
    };
    for (const FileCase& c : cases) ExpectEvents(CsvOnline, c);
}

// The same file read on the designer's machine and on the web server gives the same fields,
// quoted or not: each row the file's text, the separator, and the fields of each record.
TEST_F(ServerFiles, TheLocalAndTheServerReaderReadQuotedFieldsAlike) {
    struct Case {
        const char* why;
        std::string text;
        const char16_t* separator;
        // Written without the empty fields at the end; the comparison pads them.
        std::vector<std::vector<std::string>> records;
    };
    // In the cases with a rule, the rule is the eighth field. It needs its quotes whenever it
    // contains the separator: FREQ=DAILY;COUNT=5 with a semicolon, BYDAY=MO,WE with a comma. The
    // quote that is never closed swallows separators and line breaks to the end of the file, so
    // "open", the date and the row after it become one field of one record.
    const Case cases[] = {
        {"no quotes", "Meeting;2024-03-12;10:30:00\n", u";", {{"Meeting", "2024-03-12", "10:30:00"}}},
        {"a quote inside a field is text", "5\" floppy;2024-03-12\n", u";",
         {{"5\" floppy", "2024-03-12"}}},
        {"a separator inside quotes", "\"Lunch; team\";2024-03-12\n", u";",
         {{"Lunch; team", "2024-03-12"}}},
        {"a rule of several parts, the server's separator",
         "Training;2024-03-12;18:00;;;;;\"FREQ=DAILY;COUNT=5\"\n", u";",
         {{"Training", "2024-03-12", "18:00", "", "", "", "", "FREQ=DAILY;COUNT=5"}}},
        {"a rule of several parts, the designer's separator",
         "Training,2024-03-12,18:00,,,,,\"FREQ=WEEKLY;BYDAY=MO,WE\"\n", u",",
         {{"Training", "2024-03-12", "18:00", "", "", "", "", "FREQ=WEEKLY;BYDAY=MO,WE"}}},
        {"a doubled quote is one", "\"Say \"\"hi\"\"\";2024-03-12\n", u";",
         {{"Say \"hi\"", "2024-03-12"}}},
        {"text after the closing quote stays", "\"Cup\" final;2024-03-12\n", u";",
         {{"Cup final", "2024-03-12"}}},
        {"a backslash keeps itself and what follows", "\"a\\\"b\";2024-03-12\n", u";",
         {{"a\\\"b", "2024-03-12"}}},
        {"blanks before a quote", "x; \"y\";2024-03-12\n", u";", {{"x", "y", "2024-03-12"}}},
        {"an empty quoted field", "A;\"\";2024-03-12\n", u";", {{"A", "", "2024-03-12"}}},
        {"a field over two lines and a blank one",
         "\"One\ntwo\n\nthree\";2024-03-12\nNext;2024-03-13\n", u";",
         {{"One\ntwo\n\nthree", "2024-03-12"}, {"Next", "2024-03-13"}}},
        {"Windows line ends", "\"a;b\";2024-03-12\r\nB;2024-03-13\r\n", u";",
         {{"a;b", "2024-03-12"}, {"B", "2024-03-13"}}},
        {"a quote never closed takes the rest", "A;2024-03-12\n\"open;2024-03-13\nB;x\n", u";",
         {{"A", "2024-03-12"}, {"open;2024-03-13\nB;x\n"}}},
    };
    // Pads or cuts a record to nine fields, the same form that LocalFields and the PHP below
    // produce. An absent field and an empty one therefore compare as equal.
    auto joined = [](const std::vector<std::string>& fields) {
        std::string text;
        for (size_t i = 0; i < 9; ++i) text += (i ? "|" : "") + (i < fields.size() ? fields[i] : "");
        return text;
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = Write("events.csv", c.text);
        // Compared as whole lists, so a record too many or too few also fails.
        std::vector<std::string> expected;
        for (const auto& record : c.records) expected.push_back(joined(record));

        const std::vector<std::string> local = LocalFields(file, c.separator, 0, 9);
        EXPECT_EQ(expected, local) << "on the designer's machine: " << c.why;

        // The server's reader of the same file, from the page's own PHP.
        CSitewrightExtension calendar;
        calendar.dataSource = CsvOnline;
        calendar.onlineFilePath = CString::FromUtf8(file.string());
        calendar.csvSeparator = c.separator;
        // Reads the raw rows with the row reader that the page declares, before they are turned
        // into events. The path and the separator go into single-quoted PHP text without escaping,
        // which holds as long as neither contains a quote or a backslash. Records end with the
        // character 1E, because a quoted field may contain line breaks.
        const std::string rows =
            "<?php $h = fopen('" + file.string() + "', 'rb');\n"
            "while (($row = dayloom_csv_row($h, '" + CString(c.separator).ToUtf8() + "')) !== false)\n"
            "   echo implode('|', array_slice(array_pad($row, 9, ''), 0, 9)), \"\\x1e\";\n";
        const PhpResult run = RunPhp(Write("rows.php", Block(calendar).ToUtf8() + rows).string());
        // The block comes first, as it declares the reader, and prints its own events line, which
        // is dropped here. Line breaks in titles are escaped in that line, so the first real one
        // is its end. If there is none at all, find gives npos, adding 1 gives 0, and the whole
        // output is kept.
        std::string printed = run.output.substr(run.output.find('\n') + 1);
        std::vector<std::string> server;
        for (size_t at = 0; at < printed.size();) {
            const size_t end = printed.find('\x1e', at);
            // Text after the last 1E is no record, for instance an error PHP printed at the end.
            // It is not compared, but the failure message shows the complete output.
            if (end == std::string::npos) break;
            server.push_back(printed.substr(at, end - at));
            at = end + 1;
        }
        EXPECT_EQ(expected, server) << "on the web server: " << c.why << "\n" << run.output;
    }
}

// The details after the nine fields: escaped the same way on both machines, a separator after
// an odd number of backslashes kept in its detail though fgetcsv splits there, a status only
// when it says cancelled.
TEST_F(ServerFiles, TheLocalAndTheServerReaderReadDetailsAlike) {
    // A constant of its own, joined at run time, so that a letter or digit after the sign is not
    // read as part of the hex escape.
    const std::string kSection = "\xc2\xa7";  // U+00A7 in UTF-8
    // Eight separators after the date leave fields three to nine empty, so the details start with
    // the tenth. One backslash before a separator is an odd number: "Gate\; 3" stays one detail
    // and loses the backslash. Two are an even number: they stand for one backslash, and the
    // separator after them ends the detail, so "a\\;b;c" gives "a\", "b" and "c". The last case
    // does the same with a separator of two bytes, which takes the other way of splitting a line.
    const struct {
        const char* why;
        std::string line;
        const char16_t* separator;
        std::string details;  // description|location|category|status
    } cases[] = {
        {"all four", "M;2024-03-12;;;;;;;;Bring a pass;Park;Home;CANCELLED", u";",
         "Bring a pass|Park|Home|cancelled"},
        {"a line break and a separator escaped", "M;2024-03-12;;;;;;;;one\\ntwo;Gate\\; 3", u";",
         "one\ntwo|Gate; 3||"},
        {"an escaped backslash before the separator ends the detail",
         "M;2024-03-12;;;;;;;;a\\\\;b;c", u";", "a\\|b|c|"},
        {"a backslash before another letter stands for itself", "M;2024-03-12;;;;;;;;C:\\temp", u";",
         "C:\\temp|||"},
        {"a status that is no cancellation is none", "M;2024-03-12;;;;;;;;;;;confirmed", u";", "|||"},
        // A line with a quoted field is read field by field, the escapes kept for the details.
        {"a quoted title beside an escaped separator", "\"M; a\";2024-03-12;;;;;;;;Gate\\; 3;Park", u";",
         "Gate; 3|Park||"},
        {"a quoted detail, its escapes read", "M;2024-03-12;;;;;;;;\"one\\ntwo; \\\\x\";Park", u";",
         "one\ntwo; \\x|Park||"},
        {"a separator of two bytes",
         "M" + kSection + "2024-03-12" + kSection + kSection + kSection + kSection + kSection +
             kSection + kSection + kSection + "a\\" + kSection + "b" + kSection + "L",
         u"\u00a7", "a" + kSection + "b|L||"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = Write("events.csv", c.line + "\n");
        // Starts after the nine fields of the test before. The expected texts have three bars, so
        // the range has to cover exactly four details.
        const std::vector<std::string> local = LocalFields(file, c.separator, 9, kVisitedEventTexts);
        // A list with one entry: a separator or line break read wrongly must not produce a second
        // event.
        EXPECT_EQ(std::vector<std::string>{c.details}, local) << "on the designer's machine: " << c.why;

        CSitewrightExtension calendar;
        calendar.dataSource = CsvOnline;
        calendar.onlineFilePath = CString::FromUtf8(file.string());
        calendar.csvSeparator = c.separator;
        // Unlike the test before, this one takes finished events, because the details are put
        // together only after the rows are split. Each event also passes through
        // dayloom_kept_event. Details that are absent afterwards print as empty, so they match the
        // local reader, which always gives four texts.
        const std::string rows =
            "<?php foreach (dayloom_csv_events('" + file.string() + "', '" +
            CString(c.separator).ToUtf8() + "') as $e) { $e = (array)dayloom_kept_event($e);\n"
            "   $d = array(); foreach (array('description', 'location', 'category', 'status') as $k)\n"
            "      $d[] = isset($e[$k]) ? $e[$k] : '';\n"
            "   echo implode('|', $d), \"\\x1e\"; }\n";
        const PhpResult run = RunPhp(Write("rows.php", Block(calendar).ToUtf8() + rows).string());
        const std::string printed = run.output.substr(run.output.find('\n') + 1);
        // The 1E at the end is part of the comparison, so a second event or a warning after the
        // first one fails.
        EXPECT_EQ(c.details + "\x1e", printed) << "on the web server: " << c.why;
    }
}

// What is no readable file gives no events and prints nothing into the script: no notice, no
// error, and no wait on a pipe.
TEST_F(ServerFiles, PathsThatAreNoFileGiveNoEvents) {
    std::filesystem::create_directory(folder_ / "folder.csv");
    // Opening a pipe for reading waits until somebody opens it for writing, and nobody does here.
    // A reader that opened the path without checking what it is would hang the test.
    ASSERT_EQ(0, mkfifo((folder_ / "pipe.csv").c_str(), 0600));
    // The path with a NUL begins with the name of this existing file. If the path were cut at the
    // NUL, this event would appear instead of an empty list.
    Write("real.csv", "A;2024-03-12\n");
    // The length 2 is given explicitly, as a text measured up to its first NUL would be empty.
    // None of these paths adds the message: they count as having no events, not as a reading that
    // failed halfway.
    const std::pair<const char*, CString> paths[] = {
        {"a folder", CString::FromUtf8((folder_ / "folder.csv").string())},
        {"a pipe", CString::FromUtf8((folder_ / "pipe.csv").string())},
        {"a NUL in the path",
         CString::FromUtf8((folder_ / "real.csv").string()) + CString(u"\0x", 2)},
        {"an empty path", CString()},
        {"a missing file", CString::FromUtf8((folder_ / "missing.csv").string())},
    };
    for (int source : {int{CsvOnline}, int{JsonOnline}})
        for (const auto& [what, path] : paths)
            ExpectEventsOf(source, path, {what, std::nullopt, "[]"});
}

// An empty file written a moment ago is most likely being rewritten (truncated, not yet
// written): it is read again, and when it stays empty the calendar says events are missing.
TEST_F(ServerFiles, AFileEmptiedAMomentAgoIsTakenForOneBeingWritten) {
    // The file is written anew for each source and its date is left alone, unlike in ExpectEvents,
    // so it is only moments old when PHP looks at it. The empty content in the case is not used by
    // ExpectEventsOf.
    for (int source : {int{CsvOnline}, int{JsonOnline}})
        ExpectEventsOf(source, CString::FromUtf8(Write("fresh", "").string()),
                       {"a file emptied a moment ago", "", "[] and the line"});
}

// Only the link is dropped; the event itself stays with its title and date.
TEST_F(ServerFiles, ScriptLinksAreLeftOut) {
    // Browsers ignore blanks and control characters before a link, and tabs and line breaks within
    // it, so these spellings all run as scripts and a plain comparison of the first letters would
    // miss some. The ones with a tab or a line break are quoted, so that the CSV reader keeps them
    // in one field.
    const char* links[] = {
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "  javascript:alert(1)",
        "\"java\tscript:alert(1)\"",
        "\"\x01\r\njavascript:alert(1)\"",
        "vbscript:msgbox(1)",
        "DATA:text/html,<b>x</b>",
    };
    for (const char* link : links) {
        // The content is filled in below, once the row has been put together; the link itself
        // serves as the description.
        FileCase c{link, std::nullopt, "[{\"title\":\"X\",\"start\":\"2024-03-12\",\"end\":\"\"}]"};
        // Five separators after the date put the link into the seventh field.
        std::string row = std::string("X;2024-03-12;;;;;") + link + "\n";
        c.content = row.c_str();
        ExpectEvents(CsvOnline, c);
    }
    // Relative links and other schemes stay, whatever they contain.
    FileCase kept{
        "ordinary links",
        "A;2024-03-12;;;;;page.html#javascript:x\nB;2024-03-12;;;;;mailto:a@b.org\n",
        "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"end\":\"\",\"url\":\"page.html#javascript:"
        "x\"},"
        "{\"title\":\"B\",\"start\":\"2024-03-12\",\"end\":\"\",\"url\":\"mailto:a@b.org\"}]"};
    // What counts is the scheme at the start of the link: "javascript:" after the # is part of an
    // address within the page.
    ExpectEvents(CsvOnline, kept);
}

// The entries of the list are read one by one, which decides what a broken document loses. Damage
// to the list itself keeps the events before it and adds the message. An entry that is sound JSON
// but unusable, such as one nested too deep or with a number that cannot be written back, is left
// out alone and without the message.
TEST_F(ServerFiles, JsonDocumentsBecomeEvents) {
    const FileCase cases[] = {
        {"a list of events",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"color\":\"red\",\"url\":\"/a\"}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"color\":\"red\",\"url\":\"/a\"}]"},
        {"null and empty colours and links are left out",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"color\":null,\"url\":\"\"}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}]"},
        {"null fields are left out, whatever their name",
         "[{\"title\":null,\"start\":\"2024-03-12\",\"end\":null,\"groupId\":null}]",
         "[{\"start\":\"2024-03-12\"}]"},
        {"a link that is not a text is left out",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"url\":[\"javascript:alert(1)\"]}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}]"},
        {"a script link is left out",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"url\":\" javascript:x\"}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}]"},
        {"markup and emoji come back escaped",
         "[{\"title\":\"</script>\xf0\x9f\x98\x80\",\"start\":\"2024-03-12\"}]",
         "[{\"title\":\"\\u003C/script\\u003E\\ud83d\\ude00\",\"start\":\"2024-03-12\"}]"},
        {"nested objects stay objects",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"extendedProps\":{},\"groupId\":\"g\"}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"extendedProps\":{},\"groupId\":\"g\"}]"},
        {"details at the top or in extendedProps; text only, a number as its digits; a status "
         "only when cancelled",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"description\":\"<b>x</b>\\nline\","
         "\"location\":12,\"category\":[\"Home\"],\"status\":\" Canceled \"},"
         "{\"title\":\"B\",\"start\":\"2024-03-13\",\"extendedProps\":{\"category\":\"Away\","
         "\"status\":\"confirmed\",\"team\":\"U12\"},\"location\":{\"x\":1}}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"description\":\"\\u003Cb\\u003Ex\\u003C/"
         "b\\u003E\\nline\",\"location\":\"12\",\"status\":\"cancelled\"},"
         "{\"title\":\"B\",\"start\":\"2024-03-13\",\"extendedProps\":{\"team\":\"U12\"},"
         "\"category\":\"Away\"}]"},
        {"entries that are not objects are dropped",
         "[1, \"x\", null, {\"title\":\"A\",\"start\":\"2024-03-12\"}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}]"},
        {"a byte-order mark is allowed", "\xef\xbb\xbf[{\"title\":\"A\",\"start\":\"2024-03-12\"}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}]"},
        {"an object instead of a list", "{\"title\":\"A\",\"start\":\"2024-03-12\"}", "[]"},
        // Cut off, as a file caught while it is written: what came before, and the line.
        {"not JSON", "[{\"title\":", "[] and the line"},
        {"a list without its end", "[{\"title\":\"A\",\"start\":\"2024-03-12\"},{\"title\":\"B\"",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}] and the line"},
        {"an entry that is no JSON", "[{\"title\":\"A\",\"start\":\"2024-03-12\"},{title:1},{\"title\":\"C\"}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}] and the line"},
        {"two commas", "[{\"title\":\"A\",\"start\":\"2024-03-12\"},,{\"title\":\"C\"}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}] and the line"},
        {"text after the list", "[{\"title\":\"A\",\"start\":\"2024-03-12\"}] [",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}] and the line"},
        {"an empty list, blanks around it", " [ ]\r\n", "[]"},
        // Decodes to infinity, which json_encode cannot write: that event alone is left out.
        {"a number too large to write back",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"n\":1e999},{\"title\":\"B\",\"start\":"
         "\"2024-03-13\"}]",
         "[{\"title\":\"B\",\"start\":\"2024-03-13\"}]"},
        {"integers beyond 64 bits keep their digits",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"id\":123456789012345678901234567890,\"n\":-"
         "99999999999999999999,\"k\":42}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"id\":\"123456789012345678901234567890\","
         "\"n\":\"-99999999999999999999\",\"k\":42}]"},
        {"one Windows-1252 byte: the document is read as Windows-1252",
         "[{\"title\":\"Caf\xE9\",\"start\":\"2024-03-12\"},{\"title\":\"B\",\"start\":\"2024-03-"
         "13\"}]",
         "[{\"title\":\"Caf\\u00e9\",\"start\":\"2024-03-12\"},{\"title\":\"B\",\"start\":\"2024-"
         "03-13\"}]"},
        {"UTF-16LE with its mark", Utf16LeWithMark(u"[{\"t\":\"\u00e9\"}]"),
         "[{\"t\":\"\\u00e9\"}]"},
        // json_decode refuses the whole document for one unpaired surrogate escape.
        {"unpaired surrogate escapes stand for U+FFFD; pairs and escaped backslashes stay",
         "[{\"title\":\"a\\ud800b\\uDC00c\",\"start\":\"2024-03-12\"},"
         "{\"title\":\"\\ud83d\\ude00 \\\\ud800 \\\\\\ud83d\\ude00\",\"start\":\"2024-03-13\"}]",
         "[{\"title\":\"a\\ufffdb\\ufffdc\",\"start\":\"2024-03-12\"},"
         "{\"title\":\"\\ud83d\\ude00 \\\\ud800 \\\\\\ud83d\\ude00\",\"start\":\"2024-03-13\"}]"},
        {"a high surrogate escape at the very end of a string",
         "[{\"title\":\"x\\uD83D\",\"start\":\"2024-03-12\"}]",
         "[{\"title\":\"x\\ufffd\",\"start\":\"2024-03-12\"}]"},
        // json_decode refuses a whole document nested deeper than 512: only that entry is lost.
        {"one entry nested 600 deep",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}, {\"title\":\"Deep\",\"x\":" +
             std::string(600, '[') + std::string(600, ']') +
             "}, {\"title\":\"B, \\\"]}\",\"start\":\"2024-03-13\",\"n\":[{}]}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"},{\"title\":\"B, \\\"]}\",\"start\":"
         "\"2024-03-13\",\"n\":[{}]}]"},
        {"a deep document that is no list", "{\"x\":" + std::string(600, '[') +
             std::string(600, ']') + "}", "[]"},
        {"an empty file", "", "[]"},
        {"a missing file", std::nullopt, "[]"},
    };
    for (const FileCase& c : cases) ExpectEvents(JsonOnline, c);
}

// A time with an offset or Z is a moment: a repeating one still repeats, at its wall time in
// the calendar's zone when the calendar has one (as FullCalendar then draws a rule's floating
// start), else at that moment in UTC, as RFC 5545 repeats a start in UTC.
TEST_F(ServerFiles, JsonRepeatsWithAnOffsetKeepTheirMoment) {
    // Berlin is one hour ahead of UTC in March until summer time starts, and two hours ahead in
    // July. The cases need both, because a fixed difference would pass with only one of them.
    const char16_t* berlin = u"Europe/Berlin";
    // The start is printed as it came; only the rule gets the converted one. 18:00+01:00 in July
    // is 17:00 in UTC and so 19:00 in Berlin. 23:30Z on 6 March is 00:30 on the 7th, and an
    // exception given as a date alone takes that time too. The end 19:30+01:00 is 18:30 in UTC, 90
    // minutes after 17:00Z, hence "01:30". Without a zone the start keeps its Z, and an UNTIL that
    // is only a date becomes the last second of that day in UTC.
    const FileCase cases[] = {
        {"Z, in the calendar's zone",
         R"([{"start":"2027-03-06T17:00:00Z","rrule":"FREQ=WEEKLY;COUNT=5"}])",
         R"([{"start":"2027-03-06T17:00:00Z","rrule":"DTSTART:20270306T180000\nRRULE:FREQ=WEEKLY;COUNT=5"}])",
         u";", berlin},
        {"an offset that is not the zone's at the time (summer time in July)",
         R"([{"start":"2027-07-03T18:00:00+01:00","rrule":"FREQ=WEEKLY"}])",
         R"([{"start":"2027-07-03T18:00:00+01:00","rrule":"DTSTART:20270703T190000\nRRULE:FREQ=WEEKLY"}])",
         u";", berlin},
        {"a moment that is the next day in the zone; its exception dates by the zone's days",
         R"([{"start":"2027-03-06T23:30:00Z","rrule":"FREQ=WEEKLY","exdate":["2027-03-13T23:30:00Z","2027-03-21"]}])",
         R"([{"start":"2027-03-06T23:30:00Z","rrule":"DTSTART:20270307T003000\nRRULE:FREQ=WEEKLY",)"
         R"("exdate":["2027-03-14T00:30:00","2027-03-21T00:30:00"]}])",
         u";", berlin},
        {"the rule's own start in UTC, milliseconds as JavaScript writes them",
         R"([{"rrule":"DTSTART:20270306T170000Z\nRRULE:FREQ=DAILY;COUNT=2"},)"
         R"({"start":"2027-03-06T17:00:00.000Z","rrule":"FREQ=DAILY;COUNT=2"}])",
         R"([{"rrule":"DTSTART:20270306T180000\nRRULE:FREQ=DAILY;COUNT=2"},)"
         R"({"start":"2027-03-06T17:00:00.000Z","rrule":"DTSTART:20270306T180000\nRRULE:FREQ=DAILY;COUNT=2"}])",
         u";", berlin},
        {"the length from an end with another offset",
         R"([{"start":"2027-03-06T17:00:00Z","end":"2027-03-06T19:30:00+01:00","rrule":"FREQ=WEEKLY"}])",
         R"([{"start":"2027-03-06T17:00:00Z","end":"2027-03-06T19:30:00+01:00",)"
         R"("rrule":"DTSTART:20270306T180000\nRRULE:FREQ=WEEKLY","duration":"01:30"}])",
         u";", berlin},
        {"a floating start stays the zone's wall time",
         R"([{"start":"2027-03-06T18:00:00","rrule":"FREQ=WEEKLY"}])",
         R"([{"start":"2027-03-06T18:00:00","rrule":"DTSTART:20270306T180000\nRRULE:FREQ=WEEKLY"}])",
         u";", berlin},
        {"without a zone: the moment in UTC, its end of the rule and exception dates too",
         R"([{"start":"2027-03-06T22:30:00+0530","rrule":"FREQ=WEEKLY;UNTIL=20270630","exdate":"2027-03-13T17:00:00Z"}])",
         R"([{"start":"2027-03-06T22:30:00+0530",)"
         R"("rrule":"DTSTART:20270306T170000Z\nRRULE:FREQ=WEEKLY;UNTIL=20270630T235959Z","exdate":["2027-03-13T17:00:00Z"]}])"},
        {"an offset of hours alone, west of UTC",
         R"([{"start":"2027-03-06T12:00:00-05","rrule":"FREQ=DAILY;COUNT=2"}])",
         R"([{"start":"2027-03-06T12:00:00-05","rrule":"DTSTART:20270306T170000Z\nRRULE:FREQ=DAILY;COUNT=2"}])"},
        {"a stored zone that is none: as without one",
         R"([{"start":"2027-03-06T17:00:00Z","rrule":"FREQ=WEEKLY"}])",
         R"([{"start":"2027-03-06T17:00:00Z","rrule":"DTSTART:20270306T170000Z\nRRULE:FREQ=WEEKLY"}])",
         u";", u"Nowhere/Atlantis"},
        {"an offset on a date alone is no start: shown once",
         R"([{"start":"2027-03-06Z","rrule":"FREQ=WEEKLY"}])", R"([{"start":"2027-03-06Z"}])", u";",
         berlin},
    };
    // The cases are raw literals, so the \n in them is the JSON escape, two characters, both in
    // the file and in the expected output.
    for (const FileCase& c : cases) ExpectEvents(JsonOnline, c);
}

}  // namespace
