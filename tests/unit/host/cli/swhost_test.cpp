// swhost as a user runs it: exit status, messages, and the files it writes.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/exports.h"
#include "tests/support/private_odbc_driver.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Outcome = SwhostOutcome;

// Binary mode keeps each "\r\n" as it stands on disk, which the page checks rely on. A path that
// cannot be opened gives an empty string instead of an error, so a page that was never written
// shows up as a failed search in the caller.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture for each test, so the plain file is written afresh and one test
// does not see the fixture object of another.
class Swhost : public testing::Test {
protected:
    // Root may write anywhere; a path below a plain file cannot be created by anyone.
    void SetUp() override { folder_.Write("plain-file", "x"); }

    // This member hides the free function of the same name, hence the "::" in its body. Tests that
    // pass the two further arguments have to write ::RunSwhost themselves.
    Outcome RunSwhost(const std::vector<std::string>& args) { return ::RunSwhost(dir_, args); }

    // folder_ has to stay declared before dir_: members are initialised in the order of
    // declaration, and dir_ is a reference taken from folder_.
    TempFolder folder_;
    const fs::path& dir_ = folder_.path();
};

TEST_F(Swhost, InfoDescribesTheLibrary) {
    Outcome run = RunSwhost({"info"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("A lightweight yet powerful JavaScript library"))
        << run.out;
    EXPECT_NE(std::string::npos, run.out.find("toolbar text:   Dayloom\n")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("toolbar bitmap: 16 x 16\n")) << run.out;
}

TEST_F(Swhost, InfoWritesTheToolbarBitmapAsPng) {
    fs::path png = dir_ / "toolbar.png";
    Outcome run = RunSwhost({"info", "--bitmap", png.string()});
    ASSERT_EQ(0, run.status) << run.err;

    // libpng's simplified reader wants the struct zeroed and its version set before the first
    // call; otherwise it reports an error and reads nothing.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, png.c_str())) << image.message;
    // The format is set between the two read calls because the first fills in the file's own
    // format, and PNG_IMAGE_SIZE depends on it. For 16 x 16 pixels of three bytes the buffer is
    // 768 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    EXPECT_EQ(16u, image.width);
    EXPECT_EQ(16u, image.height);

    HBITMAP bitmap = GetToolbarBitmap();
    ASSERT_NE(nullptr, bitmap);
    // Comparing the vectors checks their length as well as the order of rows and colour channels.
    // The check is an EXPECT, so a mismatch still reaches DeleteBitmap below.
    EXPECT_EQ(bitmap->rgb, pixels) << "the PNG's pixels differ from the bitmap resource";
    DeleteBitmap(bitmap);
    // The dot at the end of the pattern matters: it matches names that add a suffix to the PNG's
    // name, but not toolbar.png itself.
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find("toolbar.png."))
            << "left behind: " << entry.path();
}

// The command names are taken from the overview itself, so a command added there is tested without
// a change here.
TEST_F(Swhost, EveryCommandHasHelp) {
    Outcome overview = RunSwhost({"--help"});
    ASSERT_EQ(0, overview.status);
    std::istringstream lines(overview.out);
    std::vector<std::string> names;
    // Command lines of the overview read "  NAME   summary".
    for (std::string line; std::getline(lines, line);) {
        // A third character that is a space marks a line indented deeper than a command's. The
        // length is tested before line[2] is read, so a line of just two spaces is skipped.
        if (line.rfind("  ", 0) != 0 || line.size() < 3 || line[2] == ' ') continue;
        // For "  info   text" the next space is at index 6, which gives a length of 4 and the name
        // "info". With no space after the name the length is huge, and substr stops at the end of
        // the line.
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    // Without this check, an overview whose layout had changed could give no names, and the loop
    // below would pass without testing anything.
    ASSERT_GE(names.size(), 2u) << overview.out;
    for (const std::string& name : names) {
        Outcome help = RunSwhost({name, "--help"});
        EXPECT_EQ(0, help.status) << name;
        // rfind with position 0 can match only at the very start, so the usage line has to come
        // first in the output.
        EXPECT_EQ(0u, help.out.rfind("usage: swhost " + name, 0)) << help.out;
    }
}

TEST_F(Swhost, FailuresSayWhatIsWrongAndExitNonZero) {
    fs::path notALibrary = dir_ / "plain-file";
    fs::path below = dir_ / "plain-file" / "site";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Status 1 stands for a well-formed command that fails on a library, file or folder; status 2
    // stands for a command line that is itself wrong. A new row should keep to that split.
    const Case cases[] = {
        {{"--library", (dir_ / "absent.swx64").string(), "info"}, 1, "no such file"},
        {{"--library", notALibrary.string(), "info"}, 1, "cannot load library"},
        {{"--library", DAYLOOM_MISSING_EXPORT_LIBRARY, "info"}, 1, "no export 'GetToolbarBitmap'"},
        {{"--library", DAYLOOM_MISSING_EXPORT_LIBRARY, "publish", (dir_ / "s").string()},
         1,
         "no export 'GetToolbarBitmap'"},
        {{"publish", below.string()}, 1, "cannot create the site folder"},
        {{"info", "--bitmap", (below / "x.png").string()}, 1, "cannot write"},
        {{"info", "--bitmap"}, 2, "needs a FILE"},
        {{"info", "extra"}, 2, "unexpected argument 'extra'"},
        {{"publish"}, 2, "missing SITE_DIR"},
        {{"publish", (dir_ / "s").string(), "noSuchSetting=1"},
         2,
         "unknown setting 'noSuchSetting'"},
        {{"publish", (dir_ / "s").string(), "fontSize=big"}, 2, "needs a whole number"},
        {{"no-such-command"}, 2, "unknown command"},
        {{"publish", (dir_ / "s").string(), "--page", "../up.html"},
         2,
         "--page needs a path inside the site"},
        {{"publish", (dir_ / "s").string(), "--page", "/abs.html"}, 2, "not '/abs.html'"},
        {{"publish", (dir_ / "s").string(), "--page"}, 2, "--page needs a path inside the site"},
    };
    for (const Case& c : cases) {
        Outcome run = RunSwhost(c.args);
        std::string shown = c.args.back();
        EXPECT_EQ(c.status, run.status) << shown << ": " << run.err;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << shown << ": " << run.err;
    }
}

TEST_F(Swhost, PublishFailsWhenThePagesScriptsCannotBeWritten) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        std::string script;  // a folder stands where this file would go
    } cases[] = {
        {"library", {}, "scripts/fullcalendar.min.js"},
        {"locales", {"language=de"}, "scripts/fullcalendar-locales.min.js"},
    };
    for (const Case& c : cases) {
        fs::path site = dir_ / c.name;
        // create_directories makes the last part of the path a folder too, so a regular file
        // cannot be put in its place, whoever runs the test.
        fs::create_directories(site / c.script);
        std::vector<std::string> args = {"publish", site.string()};
        args.insert(args.end(), c.settings.begin(), c.settings.end());
        Outcome run = RunSwhost(args);
        EXPECT_EQ(1, run.status) << c.name << ": " << run.out;
        EXPECT_NE(std::string::npos, run.err.find("'" + c.script + "'"))
            << c.name << ": " << run.err;
        // This holds the order of publishing: the page may appear only once its scripts are in
        // place, so a failed run leaves no index.html in a new site.
        EXPECT_FALSE(fs::exists(site / "index.html")) << c.name << ": a page without its scripts";
    }
}

// A page in a sub-folder reaches the site's one script folder; a page that reads its events on
// the server keeps its folder and gets the .php name.
TEST_F(Swhost, PublishWritesAPageInASubFolderBesideTheSharedScripts) {
    fs::path site = dir_ / "site";
    Outcome run = RunSwhost({"publish", site.string(), "--page", "about/team.html", "language=de"});
    ASSERT_EQ(0, run.status) << run.err;
    std::string page = ReadFile(site / "about" / "team.html");
    // The library has to be loaded before its locales, so the two tags are matched as one piece of
    // text. The page lies one folder deep, which gives one "../".
    EXPECT_NE(std::string::npos,
              page.find("<script type=\"text/javascript\" "
                        "src=\"../scripts/fullcalendar.min.js\"></script>\r\n"
                        "<script type=\"text/javascript\" "
                        "src=\"../scripts/fullcalendar-locales.min.js\"></script>\r\n"))
        << page;
    // One search covers the whole list: the page first, then the scripts, each relative to the
    // site, with the "open" line directly after them.
    EXPECT_NE(std::string::npos,
              run.out.find("  about/team.html\n  scripts/fullcalendar.min.js\n"
                           "  scripts/fullcalendar-locales.min.js\nopen file://"))
        << run.out;
    EXPECT_FALSE(fs::exists(site / "about" / "scripts"));

    // Two folders deep gives "../../". The request still names team.html, but the result is read
    // from team.php.
    Outcome online =
        RunSwhost({"publish", site.string(), "--page", "about/deep/team.html", "dataSource=4"});
    ASSERT_EQ(0, online.status) << online.err;
    EXPECT_NE(std::string::npos, ReadFile(site / "about" / "deep" / "team.php")
                                     .find("src=\"../../scripts/fullcalendar.min.js\""));
}

TEST_F(Swhost, PublishReplacesThePageAndSaysWhereTheSiteIs) {
    fs::path site = dir_ / "site";
    fs::create_directories(site);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before swhost runs.
    std::ofstream(site / "index.html") << "old page";
    Outcome run = RunSwhost({"publish", site.string(), "fontSize=12"});
    ASSERT_EQ(0, run.status) << run.err;

    std::string page = ReadFile(site / "index.html");
    EXPECT_EQ(0u, page.rfind("<!DOCTYPE html>\r\n", 0)) << page;
    EXPECT_NE(std::string::npos, page.find("<div id=\"dayloom1\"></div>")) << page;
    EXPECT_EQ(std::string::npos, page.find("$ID$")) << page;
    // A name that starts with a dot counts as a temporary file left behind; the publishing record
    // is the one exception.
    for (const auto& entry : fs::directory_iterator(site)) {
        if (entry.path().filename() == ".swhost-published") continue;  // the record of it
        EXPECT_NE('.', entry.path().filename().string()[0]) << "left behind: " << entry.path();
    }
    // umask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 the page is expected to have mode 0644.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(static_cast<fs::perms>(0666 & ~mask), fs::status(site / "index.html").permissions())
        << "the page keeps the private mode of its temporary file";

    EXPECT_NE(std::string::npos, run.out.find("published " + site.string() + "\n")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("  index.html\n")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("file://" + (site / "index.html").string()))
        << run.out;
}

// Any file name reaches the Access driver whole; a pipe or a folder is refused at once, where
// the driver would wait on the pipe for ever. `tables` fails; `publish` shows the message and
// publishes the calendar without events, as for any database that cannot be read.
TEST_F(Swhost, AccessDatabasesOpenWhateverTheirNameAndWhatIsNoFileIsRefused) {
    REQUIRE_ACCESS_DRIVER();
    // Semicolons, braces and "DBQ=" have a meaning in an ODBC connection string, so a name put
    // there unquoted would be cut short or read as another setting.
    const fs::path odd = dir_ / "a;b}c" / "events;DBQ={x}.mdb";
    fs::create_directories(odd.parent_path());
    fs::copy_file(AccessFixturesDir() + "/events.mdb", odd);
    const fs::path pipe = dir_ / "pipe.mdb", folder = dir_ / "folder.mdb";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    fs::create_directory(folder);

    Outcome tables = ::RunSwhost(dir_, {"tables", odd.string()}, "", 60);
    EXPECT_EQ(0, tables.status) << tables.err;
    EXPECT_EQ("Events\nHolidays\nTeam Events\nTags\nSemicolons\nTyped\n", tables.out);
    const fs::path site = dir_ / "site";
    // The path holds an "=" of its own, so the setting has to be split at the first "=" only.
    Outcome publish = ::RunSwhost(dir_,
                                  {"publish", site.string(), "dataSource=3", "accessTable=Holidays",
                                   "localFilePath=" + odd.string()},
                                  "", 60);
    EXPECT_EQ(0, publish.status) << publish.err;
    EXPECT_NE(std::string::npos, ReadFile(site / "index.html").find("title: 'Easter'"));

    for (const auto& [path, reason] :
         {std::pair{pipe, "it is not a regular file"}, std::pair{folder, "it is a folder"}}) {
        const std::string message = "cannot open the database '" + path.string() + "': " + reason;
        Outcome refused = ::RunSwhost(dir_, {"tables", path.string()}, "", 60);
        EXPECT_EQ(1, refused.status) << path;
        // The whole error text is compared here, while the publish run below only has to contain
        // the same message.
        EXPECT_EQ("swhost tables: " + message + "\n", refused.err);
        Outcome empty = ::RunSwhost(dir_,
                                    {"publish", site.string(), "dataSource=3", "accessTable=Events",
                                     "localFilePath=" + path.string()},
                                    "", 60);
        EXPECT_EQ(0, empty.status) << path << ": " << empty.err;
        EXPECT_NE(std::string::npos, empty.err.find(message)) << empty.err;
        // The site folder is used again: its page held the Easter event, so the empty list on the
        // first pass shows that the page was replaced.
        std::string page = ReadFile(site / "index.html");
        EXPECT_NE(std::string::npos, page.find("   var events = [\r\n      ];\r\n")) << page;
    }
}

// The driver would open a file that is no database, print why it cannot read it and give no
// reason to swhost: the file is refused before, and the terminal shows swhost's lines alone.
TEST_F(Swhost, AFileThatIsNoDatabaseIsNamedWithoutTheDriversLines) {
    REQUIRE_ACCESS_DRIVER();
    const fs::path notes = dir_ / "notes.mdb";
    folder_.Write("notes.mdb", "not a database at all\n");
    Outcome tables = ::RunSwhost(dir_, {"tables", notes.string()}, "", 60);
    EXPECT_EQ(1, tables.status);
    // Comparing all of the error output also rules out lines printed there by the driver.
    EXPECT_EQ("swhost tables: '" + notes.string() +
                  "' holds no tables at all: is it an Access database?\n",
              tables.err);

    Outcome publish = ::RunSwhost(dir_,
                                  {"publish", (dir_ / "site").string(), "dataSource=3",
                                   "accessTable=Events", "localFilePath=" + notes.string()},
                                  "", 60);
    EXPECT_EQ(0, publish.status) << publish.err;
    EXPECT_NE(std::string::npos,
              publish.err.find("cannot open the database '" + notes.string() +
                               "': it is not an Access database"))
        << publish.err;
    // The publish message was only searched for, so the driver's own lines have to be ruled out
    // one by one.
    for (const char* driverLine : {"File not found", "Unable to locate database"})
        EXPECT_EQ(std::string::npos, publish.err.find(driverLine)) << publish.err;
}

}  // namespace
