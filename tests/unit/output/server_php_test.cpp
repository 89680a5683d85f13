// The generated PHP run by the real interpreter: it parses whatever the settings hold, reads
// the values back as typed, and turns files into the events the calendar gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extension.h"
#include "output/server_events.h"
#include "tests/support/text_assertions.h"
#include "tests/unit/output/php_cli.h"

namespace {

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

CString Block(const CSitewrightExtension& calendar) {
    CString script;
    AppendServerEvents(calendar, script);
    return script;
}

// What the block prints as the events of the script, or the whole output when it prints
// anything else (a warning, an error, a broken line).
std::string EventsPrinted(const std::string& output) {
    const std::string prefix = "      var events = ", suffix = ";\r\n";
    if (output.rfind(prefix, 0) != 0 || output.size() < prefix.size() + suffix.size() ||
        output.compare(output.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        output.find('\n') != output.size() - 1)
        return "unexpected output: " + output;
    return output.substr(prefix.size(), output.size() - prefix.size() - suffix.size());
}

using ServerPhp = PhpFolder;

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
            PhpResult lint = RunPhp("-l " + file.string());
            EXPECT_EQ(0, lint.status) << "source " << source << ", value " << ToUtf8(value) << "\n"
                                      << lint.output;
        }
    }
}

TEST_F(ServerPhp, MySqlSettingsAndQueryReachPhpAsTyped) {
    const std::u16string select =
        u"SELECT name, color, url, IF(starttime IS NULL, startdate, CONCAT(startdate, 'T', "
        u"starttime)) AS start, IF(enddate IS NULL, '', IF(endtime IS NULL, enddate, "
        u"CONCAT(enddate, 'T', endtime))) AS end FROM ";
    for (const char16_t* value : kHostileValues) {
        CSitewrightExtension calendar;
        calendar.dataSource = MySqlOnline;
        calendar.mysqlHost = calendar.mysqlUser = calendar.mysqlPassword = calendar.mysqlDatabase =
            value;
        calendar.mysqlTable = u"t`" + CString(value);
        calendar.mysqlFilter = value;
        // Only the assignments run: no server is needed to see what PHP makes of the literals.
        std::string program = "<?php\n";
        for (const std::string& line : CrLfLines(Block(calendar).view()))
            if (line.rfind("   $mysql_", 0) == 0 || line.rfind("   $sql = ", 0) == 0)
                program += line + "\n";
        program +=
            "echo implode(\"\\0\", array($mysql_host, $mysql_user, $mysql_password, "
            "$mysql_database, $sql));\n";
        PhpResult run = RunPhp(Write("values.php", program).string());

        CString table = u"t`" + CString(value);
        table.Replace(u"`", u"``");
        std::string typed = ToUtf8(value);
        std::string sql = ToUtf8(select) + "`" + table.ToUtf8() + "` WHERE " + typed;
        EXPECT_EQ(typed + '\0' + typed + '\0' + typed + '\0' + typed + '\0' + sql, run.output)
            << "value " << typed;
    }
}

TEST_F(ServerPhp, FilesWithHostileNamesAreRead) {
    for (const char16_t* value : kHostileValues) {
        std::string name = ToUtf8(value);
        if (name.find('/') != std::string::npos) continue;  // not a file name
        for (int source : {int{CsvOnline}, int{JsonOnline}}) {
            std::filesystem::path data =
                source == CsvOnline
                    ? Write(name + ".csv", "Party;2024-03-12;10:00:00\n")
                    : Write(name + ".json",
                            "[{\"title\":\"Party\",\"start\":\"2024-03-12T10:00:00\"}]");
            CSitewrightExtension calendar;
            calendar.dataSource = source;
            calendar.onlineFilePath = CString::FromUtf8(data.string());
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

struct FileCase {
    const char* description;
    const char* content;  // nullptr: the file does not exist
    const char* events;   // what the script gets
};

class ServerFiles : public PhpFolder {
protected:
    void ExpectEvents(int source, const FileCase& c) {
        std::string name = source == CsvOnline ? "events.csv" : "events.json";
        std::filesystem::remove(folder_ / name);
        if (c.content) Write(name, c.content);
        CSitewrightExtension calendar;
        calendar.dataSource = source;
        calendar.onlineFilePath = CString::FromUtf8((folder_ / name).string());
        std::filesystem::path page = Write("page.php", Block(calendar).ToUtf8());
        EXPECT_EQ(c.events, EventsPrinted(RunPhp(page.string()).output)) << c.description;
    }
};

TEST_F(ServerFiles, CsvRowsBecomeEvents) {
    const FileCase cases[] = {
        {"a full row",
         "Party;2024-03-12;10:00:00;2024-03-12;11:30:00;#ff0000;https://example.org/a?b=1\n",
         "[{\"title\":\"Party\",\"start\":\"2024-03-12T10:00:00\",\"end\":\"2024-03-12T11:30:00\","
         "\"color\":\"#ff0000\",\"url\":\"https://example.org/a?b=1\"}]"},
        {"blank times keep the dates alone", "Trip;2024-03-12; ;2024-03-14;;;\n",
         "[{\"title\":\"Trip\",\"start\":\"2024-03-12\",\"end\":\"2024-03-14\"}]"},
        {"a short row reads missing fields as empty", "Short;2024-03-12\n",
         "[{\"title\":\"Short\",\"start\":\"2024-03-12\",\"end\":\"\"}]"},
        {"every row counts, a header too", "title;startdate\nA;2024-03-12\n",
         "[{\"title\":\"title\",\"start\":\"startdate\",\"end\":\"\"},"
         "{\"title\":\"A\",\"start\":\"2024-03-12\",\"end\":\"\"}]"},
        {"markup in a title cannot end the script", "</script><!--&;2024-03-12\n",
         "[{\"title\":\"\\u003C/"
         "script\\u003E\\u003C!--\\u0026\",\"start\":\"2024-03-12\",\"end\":\"\"}]"},
        {"text that is not UTF-8 still gives the event", "Caf\xe9;2024-03-12\n",
         "[{\"title\":\"Caf\\ufffd\",\"start\":\"2024-03-12\",\"end\":\"\"}]"},
        {"an empty file", "", "[]"},
        {"a missing file", nullptr, "[]"},
    };
    for (const FileCase& c : cases) ExpectEvents(CsvOnline, c);
}

TEST_F(ServerFiles, ScriptLinksAreLeftOut) {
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
        FileCase c{link, nullptr, "[{\"title\":\"X\",\"start\":\"2024-03-12\",\"end\":\"\"}]"};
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
    ExpectEvents(CsvOnline, kept);
}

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
        {"entries that are not objects are dropped",
         "[1, \"x\", null, {\"title\":\"A\",\"start\":\"2024-03-12\"}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}]"},
        {"a byte-order mark is allowed", "\xef\xbb\xbf[{\"title\":\"A\",\"start\":\"2024-03-12\"}]",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\"}]"},
        {"an object instead of a list", "{\"title\":\"A\",\"start\":\"2024-03-12\"}", "[]"},
        {"not JSON", "[{\"title\":", "[]"},
        // Decodes to infinity, which json_encode cannot write: the script must still get a list.
        {"a number too large to write back",
         "[{\"title\":\"A\",\"start\":\"2024-03-12\",\"n\":1e999}]", "[]"},
        {"an empty file", "", "[]"},
        {"a missing file", nullptr, "[]"},
    };
    for (const FileCase& c : cases) ExpectEvents(JsonOnline, c);
}

}  // namespace
