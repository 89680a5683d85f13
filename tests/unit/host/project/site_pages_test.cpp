// A designer's own site made with swhost: pages, folders and calendars changed by commands, local
// files found beside the project, and publishes that leave no stale file and never remove one
// swhost did not write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/fixed_date.h"
#include "tests/support/required_tool.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The files below a folder, without the folders themselves.
std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> files;
    // FolderListing ends a folder's name with a slash and gives paths relative to the folder, so
    // "scripts/" is dropped and "scripts/mine.js" stays.
    for (const std::string& entry : FolderListing(folder))
        if (entry.back() != '/') files.push_back(entry);
    return files;
}

// The record's line of a file as swhost would have left it: size, modification time, entry.
std::string RecordLine(const fs::path& file, const std::string& entry) {
    // Zeroed first, so a file that is not there gives size 0 and time 0. lstat looks at a link
    // itself and not at what it leads to.
    struct stat status {};
    lstat(file.c_str(), &status);
    // The time is one number of nanoseconds: 5 seconds and 7 nanoseconds give 5000000007. The cast
    // makes the product 64 bits wide.
    return std::to_string(status.st_size) + " " +
           std::to_string(static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL +
                          status.st_mtim.tv_nsec) +
           " " + entry + "\n";
}

// A process id that no process has any more.
pid_t EndedProcess() {
    const pid_t child = fork();
    // _exit ends the child without running the exit handlers or flushing the buffered output it
    // inherited from the test program.
    if (child == 0) _exit(0);
    int status = 0;
    // An ended child keeps its process id until its parent has waited for it, so without this the
    // id would still count as taken.
    waitpid(child, &status, 0);
    return child;
}

// The folder club/ is not made here: a test that uses project_ creates it first. project_ and
// site_ are made from folder_.path(), so folder_ must stay declared before them.
class SitePages : public testing::Test {
protected:
    // Returns the outcome unchecked, for runs that are meant to fail. The shell text is placed
    // before swhost and ends in its own separator, such as && or a semicolon.
    SwhostOutcome Run(const std::vector<std::string>& args, const std::string& shell = "") {
        return RunSwhost(folder_.path(), args, shell);
    }
    // Runs swhost and expects it to succeed.
    std::string Ok(const std::vector<std::string>& args) {
        SwhostOutcome run = Run(args);
        // The failure message names the command and, past the project's path, what it was to do,
        // as in "pages add". The expectation does not stop the test, so the output is returned
        // after a failed run too.
        EXPECT_EQ(0, run.status) << args[0] << " " << (args.size() > 2 ? args[2] : "") << ": "
                                 << run.err;
        return run.out;
    }
    // The club's site: Home, Fixtures and About us/Contact, a calendar on Fixtures and one
    // on Contact.
    void MakeClub() {
        // Home is published as index.html, Fixtures as fixtures.html and Contact as
        // about-us/contact.html. The two calendars get the ids dayloom1 and dayloom2 in the order
        // they are added, and the tests rely on those names.
        Ok({"new", project_.string(), "Home", "Fixtures", "About us/Contact"});
        Ok({"calendars", project_.string(), "add", "Fixtures"});
        Ok({"calendars", project_.string(), "add", "About us/Contact"});
    }
    std::string Pages() { return Ok({"pages", project_.string()}); }
    SwhostOutcome Publish() { return Run({"publish", project_.string(), site_.string()}); }

    FixedToday today_;
    TempFolder folder_;
    fs::path project_ = folder_.path() / "club" / "club.swp";
    fs::path site_ = folder_.path() / "site";
};

TEST_F(SitePages, ASiteMadeFromNothingIsListedOutlinedAndPublished) {
    fs::create_directories(project_.parent_path());
    // Without --empty and without page names, new makes a sample project instead.
    Ok({"new", project_.string(), "--empty"});
    EXPECT_TRUE(Contains(Pages(), "no pages yet")) << Pages();
    Ok({"pages", project_.string(), "add", "Home"});
    Ok({"pages", project_.string(), "add", "Fixtures"});
    // --dir sets the folder's part of the address; from the title alone it would be about-us/.
    Ok({"folders", project_.string(), "add", "About us", "--dir", "about"});
    Ok({"pages", project_.string(), "add", "Contact", "--folder", "About us"});
    Ok({"calendars", project_.string(), "add", "Fixtures"});
    const std::string added = Ok({"calendars", project_.string(), "add", "Contact"});
    EXPECT_TRUE(Contains(added, "added the calendar dayloom2 to the page 'Contact'")) << added;
    // Each level indents the title by two spaces, while the address starts in the same column at
    // both depths. A page's address is made of its folder's part and its own file name: about/ and
    // contact.html.
    EXPECT_EQ(
        "  Home                         index.html\n"
        "  Fixtures                     fixtures.html  [dayloom1]\n"
        "  About us/                    about/\n"
        "    Contact                    about/contact.html  [dayloom2]\n",
        Pages());

    // The page picker of the calendar in the folder offers the pages as links from there.
    const std::string outline = Ok({"outline", project_.string(), "--calendar", "dayloom2"});
    EXPECT_TRUE(Contains(outline, "page \"Fixtures\"   ../fixtures.html\n")) << outline;
    EXPECT_TRUE(Contains(outline, "page \"Contact\"   ./contact.html\n")) << outline;

    ASSERT_EQ(0, Publish().status);
    // Files leaves out the folders about/ and scripts/. The record .swhost-published is part of
    // what a publish leaves in the site.
    EXPECT_EQ((std::vector<std::string>{".swhost-published", "about/contact.html", "fixtures.html",
                                        "index.html", "scripts/fullcalendar.min.js"}),
              Files(site_));
    std::ifstream page(site_ / "about" / "contact.html");
    const std::string contact((std::istreambuf_iterator<char>(page)), {});
    // contact.html lies one folder down, so its script address must climb one level to reach
    // scripts/ at the top.
    EXPECT_TRUE(Contains(contact, "src=\"../scripts/fullcalendar.min.js\"")) << contact;
    EXPECT_TRUE(Contains(contact, "id=\"dayloom2\"")) << contact;
}

TEST_F(SitePages, AddressesFollowTheirFolderAndCalendarsMoveWithTheirSettings) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    Ok({"set", project_.string(), "--calendar", "dayloom1", "buttonTextToday=Heute"});
    Ok({"folders", project_.string(), "add", "About us/Staff"});
    Ok({"pages", project_.string(), "move", "Fixtures", "About us/Staff"});
    Ok({"folders", project_.string(), "rename", "About us", "Club", "--dir", "club"});
    Ok({"pages", project_.string(), "rename", "Home", "Welcome", "--file", "start.html"});
    Ok({"calendars", project_.string(), "move", "dayloom1", "Welcome"});
    EXPECT_EQ(
        "  Welcome                      start.html  [dayloom1]\n"
        "  Club/                        club/\n"
        "    Contact                    club/contact.html  [dayloom2]\n"
        "    Staff/                     club/staff/\n"
        "      Fixtures                 club/staff/fixtures.html\n",
        Pages());
    const std::string shown = Ok({"show", project_.string()});
    EXPECT_TRUE(Contains(shown, "calendar dayloom1 (object 1) on page Welcome\n")) << shown;
    EXPECT_TRUE(Contains(shown, "buttonTextToday        \"Heute\"")) << shown;

    // The slash stands for the top of the site. Staff takes its page along and loses the club/
    // part of the address.
    Ok({"folders", project_.string(), "move", "Club/Staff", "/"});
    Ok({"calendars", project_.string(), "remove", "dayloom1"});
    EXPECT_EQ(
        "  Welcome                      start.html\n"
        "  Club/                        club/\n"
        "    Contact                    club/contact.html  [dayloom2]\n"
        "  Staff/                       staff/\n"
        "    Fixtures                   staff/fixtures.html\n",
        Pages());
    // The first free id, with the defaults of a new calendar.
    Ok({"calendars", project_.string(), "add", "Fixtures"});
    const std::string again = Ok({"show", project_.string()});
    // The id dayloom1 is free again after the removal and is reused, but the object number goes on
    // to 3. The text "today" shows that the removed calendar's "Heute" was not passed on.
    EXPECT_TRUE(Contains(again, "calendar dayloom1 (object 3) on page Fixtures\n")) << again;
    EXPECT_TRUE(Contains(again, "buttonTextToday        \"today\"")) << again;
}

// An event link follows the page it leads to, and a link of a calendar that moved still leads
// where it led; links to other sites, to the server's root and to the page itself stay.
TEST_F(SitePages, EventLinksFollowThePagesTheyLeadToAndTheCalendarThatHoldsThem) {
    fs::create_directories(project_.parent_path());
    // The first page is index.html, and the page Index in Club is club/index.html, which is what a
    // link to the folder club/ leads to.
    Ok({"new", project_.string(), "Home", "Fixtures", "Club/About", "Club/Index"});
    Ok({"calendars", project_.string(), "add", "Fixtures"});
    // The rows become events 1 to 11 in this order, so fixtures.html is event 6 in the messages
    // below. The rename touches the first five rows. The move puts the calendar from the top of
    // the site into verein/, so links relative to its page change even where the target stays put,
    // as for images/map.png. In the fifth row %61 is the letter a, and the link is rewritten in
    // its plain form. A null pointer means the link stays as typed.
    const struct {
        const char* url;
        const char* renamed;  // after the folder Club is renamed Verein, in verein/
        const char* moved;    // after the calendar moves onto Verein/About
    } links[] = {
        {"club/about.html", "verein/about.html", "about.html"},
        {"./club/about.html#times", "./verein/about.html#times", "./about.html#times"},
        {"club/", "verein/", "./"},
        {"club/index.html?x=1", "verein/index.html?x=1", "index.html?x=1"},
        {"club/%61bout.html", "verein/about.html", "about.html"},
        {"fixtures.html", "fixtures.html", "../fixtures.html"},
        {"./", "./", "../"},
        {"images/map.png", "images/map.png", "../images/map.png"},
        {"https://example.org/club/about.html", nullptr, nullptr},
        {"/club/about.html", nullptr, nullptr},
        {"#top", nullptr, nullptr},
    };
    std::string events;
    // An event is one line with its fields split by bars, the title first, the date next and the
    // link last. The events are joined by line breaks, with none before the first.
    for (const auto& link : links)
        events +=
            std::string(events.empty() ? "" : "\n") + "Link|2024-03-12||||#000080|" + link.url;
    Ok({"set", project_.string(), "--calendar", "dayloom1", "events=" + events});
    auto urls = [&] {
        std::vector<std::string> found;
        const std::string shown = Ok({"show", project_.string()});
        // Each event's link is the first url=" after its title; the 5 skips those five characters,
        // and the text up to the next quote is the link.
        for (size_t at = shown.find("title=\"Link\""); at != std::string::npos;
             at = shown.find("title=\"Link\"", at + 1)) {
            const size_t url = shown.find("url=\"", at) + 5;
            found.push_back(shown.substr(url, shown.find('"', url) - url));
        }
        return found;
    };
    auto expected = [&](bool moved) {
        std::vector<std::string> want;
        for (const auto& link : links) {
            const char* after = moved ? link.moved : link.renamed;
            want.push_back(after ? after : link.url);
        }
        return want;
    };
    const std::string renamed =
        Ok({"folders", project_.string(), "rename", "Club", "Verein", "--dir", "verein"});
    EXPECT_TRUE(Contains(renamed,
                         "links that follow the change (5):\n"
                         "  dayloom1 event 1 \"Link\": url club/about.html -> "
                         "verein/about.html\n"))
        << renamed;
    EXPECT_EQ(expected(false), urls());
    const std::string moved =
        Ok({"calendars", project_.string(), "move", "dayloom1", "Verein/About"});
    EXPECT_TRUE(
        Contains(moved, "  dayloom1 event 6 \"Link\": url fixtures.html -> ../fixtures.html\n"))
        << moved;
    // Compares the whole list in order, so a link that changed without reason fails here as much
    // as one that was left behind.
    EXPECT_EQ(expected(true), urls());

    // A page an event leads to is not removed from under the link.
    const SwhostOutcome removed = Run({"pages", project_.string(), "remove", "Fixtures"});
    // The calendar has moved off Fixtures, so the link of event 6 is the one thing that holds the
    // page. Once that event is gone, the same command succeeds.
    EXPECT_EQ(1, removed.status);
    EXPECT_TRUE(Contains(removed.err,
                         "the page 'Fixtures' is linked from dayloom1 event 6 "
                         "\"Link\" (../fixtures.html): change or remove those links "
                         "first"))
        << removed.err;
    Ok({"events", project_.string(), "remove", "6"});
    Ok({"pages", project_.string(), "remove", "Fixtures"});

    // The published page's links lead to the pages the report knows.
    const SwhostOutcome check = Run({"check", project_.string()});
    EXPECT_FALSE(Contains(check.err, "which is not a page of the site")) << check.err;
}

// A calendar's own file stays at the address it was first published at, so its subscribers
// keep it, until the designer names it otherwise; what subscribers lose is a warning.
TEST_F(SitePages, ACalendarsFileKeepsItsAddressUntilTheDesignerNamesItAnew) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    // The word subscribe in the navigation is enough to have the calendar's file published; taking
    // it out later in this test ends that.
    Ok({"set", project_.string(), "--calendar", "dayloom1", "navigation=prev,next subscribe"});
    SwhostOutcome first = Publish();
    ASSERT_EQ(0, first.status) << first.err;
    EXPECT_TRUE(
        Contains(first.out, "\nsubscribers of dayloom1 find its calendar at dayloom1.ics\n"))
        << first.out;

    // The calendar moves into a folder, then the folder is renamed: the file stays.
    Ok({"calendars", project_.string(), "move", "dayloom1", "About us/Contact"});
    Ok({"folders", project_.string(), "rename", "About us", "Club", "--dir", "club"});
    SwhostOutcome moved = Publish();
    ASSERT_EQ(0, moved.status) << moved.err;
    EXPECT_TRUE(Contains(moved.out,
                         "subscribers of dayloom1 find its calendar at dayloom1.ics, "
                         "where it was published before (its page is now "
                         "club/contact.html)\n"))
        << moved.out;
    // The file stays at the top although its page is now in club/, and so the page has to reach it
    // with ../.
    EXPECT_TRUE(fs::exists(site_ / "dayloom1.ics"));
    EXPECT_FALSE(fs::exists(site_ / "club" / "dayloom1.ics"));
    EXPECT_TRUE(Contains(ReadFileBytes(site_ / "club" / "contact.html"),
                         "DayloomSubscribe(element, '../dayloom1.ics', "));
    EXPECT_TRUE(Contains(moved.err, "\nno warnings\n")) << moved.err;

    // A name of its own moves it: a warning names both addresses, once.
    Ok({"set", project_.string(), "--calendar", "dayloom1", "calendarFileName=spielplan"});
    // A name without an extension gets .ics, and the file lands beside the page that holds the
    // calendar, in club/.
    SwhostOutcome named = Publish();
    EXPECT_TRUE(Contains(named.err,
                         "warning: dayloom1: calendarFileName: the calendar's file "
                         "moves from 'dayloom1.ics' to 'club/spielplan.ics': whoever "
                         "subscribed to the old address gets no more updates "
                         "(calendarFileName=dayloom1 keeps it there)\n"))
        << named.err;
    EXPECT_TRUE(fs::exists(site_ / "club" / "spielplan.ics"));
    EXPECT_FALSE(fs::exists(site_ / "dayloom1.ics"));
    // The record now holds the new address, so the same publish again has no move to warn of.
    EXPECT_TRUE(Contains(Publish().err, "\nno warnings\n"));

    // A file nothing asks for any more is no longer published, and that is said too.
    Ok({"set", project_.string(), "--calendar", "dayloom1", "navigation=prev,next"});
    SwhostOutcome dropped = Publish();
    EXPECT_TRUE(Contains(dropped.err,
                         "warning: dayloom1: publishCalendarFile: the calendar's "
                         "file 'club/spielplan.ics' is no longer published"))
        << dropped.err;
    EXPECT_FALSE(fs::exists(site_ / "club" / "spielplan.ics"));
    // Asked for again, it comes back where it was.
    Ok({"set", project_.string(), "--calendar", "dayloom1", "publishCalendarFile=true"});
    // publishCalendarFile asks for the file by itself, without subscribe in the navigation.
    ASSERT_EQ(0, Publish().status);
    EXPECT_TRUE(fs::exists(site_ / "club" / "spielplan.ics"));

    // Two calendars never share one file: nothing is written.
    Ok({"set", project_.string(), "--calendar", "dayloom2", "calendarFileName=spielplan.ics",
        "publishCalendarFile=true"});
    // Both calendars are on Contact, so spielplan and spielplan.ics give one path in club/. The
    // listing is taken to show that the refusal comes before a file is added or removed.
    const std::vector<std::string> before = FolderListing(site_);
    SwhostOutcome clash = Publish();
    EXPECT_EQ(1, clash.status);
    EXPECT_TRUE(Contains(clash.err, "the calendars dayloom2 and dayloom1 would both publish "
                                    "'club/spielplan.ics' (give one another calendarFileName); "
                                    "nothing was written"))
        << clash.err;
    EXPECT_EQ(before, FolderListing(site_));
}

// The record is the site's, and the site may be anyone's: an address in it that leaves the
// site, hides a file or stands in the site's own folders is not taken.
TEST_F(SitePages, ARecordedAddressOutsideThePlainFilesOfTheSiteIsNotTaken) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    Ok({"set", project_.string(), "--calendar", "dayloom1", "navigation=prev,next subscribe"});
    ASSERT_EQ(0, Publish().status);
    const std::string record = ReadFileBytes(site_ / ".swhost-published");
    // The replacement below needs this line: find would otherwise return npos, and replace throws
    // on that.
    ASSERT_TRUE(Contains(record, "\ncalendar dayloom1 dayloom1.ics\n")) << record;
    // Each address breaks a rule: it climbs out, is absolute, lies in the site's script folder,
    // has a hidden name, goes through .., or does not end in .ics.
    for (const char* address : {"../outside.ics", "/tmp/abs.ics", "scripts/x.ics", "a/.hidden.ics",
                                "a/../dayloom1.ics", "dayloom1.js"}) {
        // Each pass alters the record as it was saved above, so no pass builds on an address
        // planted before.
        std::string planted = record;
        planted.replace(planted.find("calendar dayloom1 dayloom1.ics"),
                        std::string("calendar dayloom1 dayloom1.ics").size(),
                        std::string("calendar dayloom1 ") + address);
        WriteText(site_ / ".swhost-published", planted);
        SwhostOutcome run = Publish();
        EXPECT_EQ(0, run.status) << address << "\n" << run.err;
        // The publish goes on without the recorded address and takes the one it would choose the
        // first time, beside the page Fixtures at the top of the site.
        EXPECT_TRUE(Contains(run.out,
                             "\nsubscribers of dayloom1 find its calendar at "
                             "dayloom1.ics\n"))
            << address << "\n"
            << run.out;
        EXPECT_FALSE(fs::exists(folder_.path() / "outside.ics")) << address;
    }
}

TEST_F(SitePages, AChangeThatWouldLoseOrClashIsRefusedAndChangesNothing) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    Ok({"folders", project_.string(), "add", "Empty"});
    const std::string before = ReadFileBytes(project_);
    const std::string p = project_.string();
    // why names the case in a failure, and message is a part of the expected error. Some rows
    // clash in the address and not in the title: Matches is a new title, but its file is the one
    // Fixtures has, and About with --dir about-us would share the folder of About us.
    struct Case {
        const char* why;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"a second page of one title in a folder", {"pages", p, "add", "Fixtures"},
         "there is a page 'Fixtures' already"},
        {"two pages at one address", {"pages", p, "add", "Matches", "--file", "fixtures.html"},
         "would both be 'fixtures.html'"},
        {"a folder twice", {"folders", p, "add", "About us"}, "there is a folder 'About us'"},
        {"two folders in one site folder", {"folders", p, "add", "About", "--dir", "about-us"},
         "would both be published in 'about-us/'"},
        {"a page in the site's script folder",
         {"folders", p, "add", "Code", "--dir", "scripts"}, "holds the site's own files"},
        {"a file name with a folder in it", {"pages", p, "add", "X", "--file", "a/b.html"},
         "holds a folder separator"},
        {"a hidden file", {"pages", p, "add", "X", "--file", ".x.html"}, "starts with '.'"},
        {"a Windows device", {"pages", p, "add", "X", "--file", "con.html"}, "name of a device"},
        {"a character servers refuse", {"pages", p, "add", "X", "--file", "a?.html"},
         "holds '?'"},
        {"not a page", {"pages", p, "add", "X", "--file", "x.js"}, "needs the extension"},
        {"a title with a folder separator", {"pages", p, "add", "A/B"}, "holds '/'"},
        {"a title that gives no file name", {"pages", p, "add", "日程"},
         "give one with --file"},
        {"a page that holds a calendar", {"pages", p, "remove", "Fixtures"},
         "holds the calendar(s) dayloom1"},
        {"a folder that holds a page", {"folders", p, "remove", "About us"}, "holds 1 page(s)"},
        {"a folder into itself", {"folders", p, "move", "About us", "About us"},
         "cannot move into itself"},
        {"a page nobody has", {"pages", p, "move", "Results", "/"}, "has no page 'Results'"},
        {"a folder nobody has", {"pages", p, "move", "Home", "Nowhere"}, "has no folder 'Nowhere'"},
        {"a calendar id taken", {"calendars", p, "add", "Home", "--id", "dayloom2"},
         "there is a calendar 'dayloom2' already"},
        {"a calendar id that is not a plain name", {"calendars", p, "add", "Home", "--id", "a b"},
         "not a plain name"},
    };
    // The rows are run one after the other on one project. That works because each of them must
    // leave its bytes as they were, so before is read just once.
    for (const Case& c : cases) {
        SwhostOutcome run = Run(c.args);
        EXPECT_EQ(1, run.status) << c.why;
        EXPECT_TRUE(Contains(run.err, c.message)) << c.why << ": " << run.err;
        EXPECT_TRUE(Contains(run.err, "the project was not changed")) << c.why << ": " << run.err;
        // Compared inside EXPECT_TRUE, so a mismatch does not print the project's raw bytes.
        EXPECT_TRUE(before == ReadFileBytes(project_)) << c.why;
    }
}

// Names that some host the site is uploaded to cannot hold, or would take for another's: each
// typed where it is refused, so no publish fails on it half-way.
TEST_F(SitePages, NamesAHostCannotTellApartAreRefusedWhereTheyAreTyped) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    const std::string p = project_.string();
    // Both spell the same word: the first is e followed by the accent U+0301, the second the
    // single character U+00E9. Some file systems take the two as one name.
    const std::string nfd = "Cafe\xCC\x81", nfc = "Caf\xC3\xA9";  // é decomposed, composed
    Ok({"pages", p, "add", nfc, "--file", nfc + ".html"});
    // The limit is 255 bytes for a file name with its extension: 250 letters and .html are just
    // taken, 251 make 256 and are refused, and a title of 252 gives 257. A title is measured
    // itself as well, as the row with 300 shows. In the row for U+2067 the literal is split
    // because the b would otherwise be read as one more hex digit of the escape before it.
    struct Case {
        const char* why;
        std::vector<std::string> args;
        const char* verdict;  // nullptr: taken
    } cases[] = {
        {"a title longer than a file name can be", {"pages", p, "add", std::string(300, 'x')},
         "is 300 bytes long, more than the 255"},
        {"a title whose file name would be too long", {"pages", p, "add", std::string(252, 'x')},
         "is 257 bytes long"},
        {"a file name that long", {"pages", p, "add", "Long", "--file", std::string(251, 'y') + ".html"},
         "is 256 bytes long"},
        {"the longest file name", {"pages", p, "add", "Long", "--file", std::string(250, 'y') + ".html"},
         nullptr},
        {"a title that turns its line around", {"pages", p, "add", "Tra\xE2\x80\xAEining"},
         "holds the bidirectional control U+202E"},
        {"a file name that does", {"pages", p, "add", "Iso", "--file", "a\xE2\x81\xA7" "b.html"},
         "holds the bidirectional control U+2067"},
        {"a folder title that does", {"folders", p, "add", "\xE2\x80\x8FStaff"},
         "holds the bidirectional control U+200F"},
        {"a page beside its own name in capitals", {"pages", p, "add", "Start", "--file", "Index.html"},
         "differ only in case"},
        {"the same name decomposed", {"pages", p, "add", "Again", "--file", nfd + ".html"},
         "differ only in case or Unicode form"},
        {"a name with an accent and one without", {"pages", p, "add", "Plain", "--file", "cafe.html"},
         nullptr},
        {"a .php page beside the .html one", {"pages", p, "add", "Server", "--file", "index.php"},
         "differ only in .html, .htm or .php"},
        {"an .htm page beside it", {"pages", p, "add", "Old", "--file", "index.htm"},
         "differ only in .html, .htm or .php"},
        {"a page renamed onto another in capitals",
         {"pages", p, "rename", "Home", "Home", "--file", "Fixtures.html"}, "differ only in case"},
        {"the site's script folder in capitals", {"folders", p, "add", "Code", "--dir", "Scripts"},
         "the site's own folder 'scripts/'"},
        {"a folder beside another in capitals", {"folders", p, "add", "More", "--dir", "About-Us"},
         "differ only in case"},
        {"a folder where a page would be .php", {"folders", p, "add", "Odd", "--dir", "index.php"},
         "differ only in case or Unicode form"},
    };
    for (const Case& c : cases) {
        // Read anew for each row, since a row that is taken changes the project and the rows after
        // it run against that.
        const std::string before = ReadFileBytes(project_);
        const SwhostOutcome run = Run(c.args);
        if (!c.verdict) {
            EXPECT_EQ(0, run.status) << c.why << ": " << run.err;
            continue;
        }
        EXPECT_EQ(1, run.status) << c.why;
        EXPECT_TRUE(Contains(run.err, c.verdict)) << c.why << ": " << run.err;
        EXPECT_TRUE(before == ReadFileBytes(project_)) << c.why;
        // The error quotes the name, and a raw U+202E in it would turn the rest of the line around
        // on a terminal. These three bytes are that character in UTF-8.
        EXPECT_EQ(std::string::npos, run.err.find("\xE2\x80\xAE")) << "shown escaped: " << run.err;
    }
    // The single-page publish takes its page's name as typed too.
    ASSERT_EQ(0, Publish().status);
    const SwhostOutcome twin = Run({"publish", site_.string(), "--page", "Index.html"});
    // A page name refused on the command line of a single-page publish ends with 2, while a change
    // refused in a project ends with 1.
    EXPECT_EQ(2, twin.status);
    EXPECT_TRUE(Contains(twin.err, "and 'index.html' in the site differ only in case")) << twin.err;
    EXPECT_FALSE(fs::exists(site_ / "Index.html"));
}

// A project from before names were checked: its names are warned of, and its listing keeps its
// columns whatever a title holds.
TEST_F(SitePages, NamesOfAnOlderProjectAreWarnedOfAndListedSafely) {
    fs::create_directories(project_.parent_path());
    // The first page gets index.html here whatever its title, and jndex.html is one letter away
    // from it, so both patches below replace text by text of the same length.
    Ok({"new", project_.string(), "RightXleft", "Start"});
    Ok({"pages", project_.string(), "rename", "Start", "Start", "--file", "jndex.html"});
    // As an older swhost could save them: a right-to-left override in a title, and a file
    // name that differs from another only in case.
    std::string bytes = ReadFileBytes(project_);
    // Replaces the first match in the file's bytes. The new text has the length of the old one, so
    // nothing behind it shifts. A failed ASSERT_NE leaves the lambda and not the test.
    auto patch = [&](const std::string& from, const std::string& to) {
        const size_t at = bytes.find(from);
        ASSERT_NE(std::string::npos, at) << from;
        bytes.replace(at, from.size(), to);
    };
    // The project holds its text as UTF-16 with the low byte first, so the bytes 2E 20 are U+202E.
    // The explicit length is needed because a literal with zero bytes would otherwise end at the
    // first one.
    patch(std::string("t\0X\0l\0", 6), std::string("t\0\x2E\x20l\0", 6));
    patch(std::string("j\0n\0d\0", 6), std::string("I\0n\0d\0", 6));
    std::ofstream(project_, std::ios::binary | std::ios::trunc) << bytes;

    // The listing prints the character as an escape of six characters and counts them as such, so
    // both addresses still start in one column.
    EXPECT_EQ("  Right\\u202Eleft              index.html\n"
              "  Start                        Index.html\n",
              Pages());
    // Names that are refused when typed are reported as warnings here, since the project already
    // holds them.
    const SwhostOutcome check = Run({"check", project_.string()});
    EXPECT_TRUE(Contains(check.err, "warning: site: page 'Right\\u202Eleft': its title holds the "
                                    "bidirectional control U+202E"))
        << check.err;
    EXPECT_TRUE(Contains(check.err, "warning: site: names: the page 'Right\\u202Eleft' "
                                    "(index.html) and the page 'Start' (Index.html) differ only "
                                    "in case"))
        << check.err;
}

TEST_F(SitePages, AProjectWhosePagesShowItsFoldersIsSavedAsBefore) {
    fs::create_directories(project_.parent_path());
    // Called without pages, new writes the sample project, whose folders can be told from its
    // pages.
    Ok({"new", project_.string()});
    const std::string sample = ReadFileBytes(project_);
    Ok({"folders", project_.string(), "add", "Later"});
    // No page lies in Later, so nothing but an entry of its own can keep it, and the saved bytes
    // have to differ.
    EXPECT_FALSE(sample == ReadFileBytes(project_)) << "an empty folder is kept";
    EXPECT_TRUE(Contains(Pages(), "  Later/                       later/\n")) << Pages();
    EXPECT_TRUE(Contains(Ok({"outline", project_.string()}), "folder \"Later\""));
    Ok({"folders", project_.string(), "remove", "Later"});
    // With the empty folder gone, the folders follow from the pages again, and the file must be
    // the same byte for byte.
    EXPECT_TRUE(sample == ReadFileBytes(project_)) << "saved as version 1 again";
}

TEST_F(SitePages, ALocalFileIsReadBesideTheProjectAndNamedByItsFullPath) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    Ok({"set", project_.string(), "--calendar", "dayloom1", "dataSource=csv-file",
        "localFilePath=fixtures.csv"});
    // The runs start in a folder that is not the project's, so a path resolved against the working
    // folder would look for elsewhere/fixtures.csv and miss.
    const fs::path other = folder_.path() / "elsewhere";
    fs::create_directories(other);
    // The && keeps swhost from running in the wrong folder if cd fails.
    const std::string from = "cd " + ShellQuote(other.string()) + " &&";
    const fs::path beside = project_.parent_path() / "fixtures.csv";

    SwhostOutcome missing = Run({"check", "../club/club.swp"}, from);
    EXPECT_EQ(1, missing.status);
    // The message gives the full path, though the project was named by a relative one.
    EXPECT_TRUE(Contains(missing.err, "'" + beside.string() + "' cannot be read")) << missing.err;

    WriteText(beside, "Derby;2024-03-09;15:00\nCup;2024-03-16;15:00\n");
    SwhostOutcome check = Run({"check", "../club/club.swp"}, from);
    EXPECT_EQ(0, check.status) << check.err;
    EXPECT_TRUE(Contains(check.err, "local CSV file '" + beside.string() + "', 2 lines read"))
        << check.err;
    // The site is an argument of the command, so ../site is taken from the working folder, unlike
    // the path stored in the project.
    ASSERT_EQ(0, Run({"publish", "../club/club.swp", "../site"}, from).status);
    EXPECT_TRUE(Contains(ReadFileBytes(site_ / "fixtures.html"), "Derby"));
    EXPECT_TRUE(Contains(Ok({"show", project_.string()}), "\"fixtures.csv\""))
        << "the project keeps the path as it was set";
}

TEST_F(SitePages, APublishRemovesWhatItNoLongerWritesAndNothingElse) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    // Files that lie in the site before the first publish are in no record, so no publish may
    // remove them, not even in scripts/, where swhost writes too.
    WriteText(site_ / "mine.html", "the designer's own page");
    WriteText(site_ / "scripts" / "mine.js", "// the designer's own script");
    ASSERT_EQ(0, Publish().status);
    ASSERT_TRUE(fs::exists(site_ / "fixtures.html"));

    // The calendar now reads its events on the server: the page is fixtures.php.
    Ok({"set", project_.string(), "--calendar", "dayloom1", "dataSource=csv-online"});
    SwhostOutcome switched = Publish();
    ASSERT_EQ(0, switched.status) << switched.err;
    // fixtures.html was written by the last publish and is unchanged since, so it goes when
    // fixtures.php takes its place. Left there, it would stay on the site with the old events.
    EXPECT_TRUE(Contains(switched.out, "removed fixtures.html")) << switched.out;
    EXPECT_FALSE(fs::exists(site_ / "fixtures.html"));
    EXPECT_TRUE(fs::exists(site_ / "fixtures.php"));

    // A page that was removed and one that moved; the designer's copy of a page stays.
    Ok({"pages", project_.string(), "remove", "Home"});
    // Moving Contact to the top leaves its old file about-us/contact.html unwanted, and the folder
    // empty once that is removed.
    Ok({"pages", project_.string(), "move", "Contact", "/"});
    // index.html is in the record but no longer has the recorded size and time, which marks it as
    // changed by hand. So it stays although the page Home is gone.
    WriteText(site_ / "index.html", "the designer changed the home page by hand");
    ASSERT_EQ(0, Publish().status);
    // A page that reads its events on the server loads the rrule plugin and the details'
    // script: they may repeat, and have details; its calendar answers each range from its
    // folder of events.
    EXPECT_EQ((std::vector<std::string>{
                  ".swhost-published", "contact.html", "dayloom1-events/events.php",
                  "fixtures.php", "index.html", "mine.html", "scripts/dayloom-details.js",
                  "scripts/fullcalendar-rrule.min.js", "scripts/fullcalendar.min.js",
                  "scripts/mine.js", "scripts/rrule.min.js"}),
              Files(site_));
    EXPECT_FALSE(fs::exists(site_ / "about-us")) << "the folder the moved page left empty";

    // Another project publishing into the site leaves this one's files alone.
    const fs::path second = folder_.path() / "second.swp";
    Ok({"new", second.string(), "Blog/News"});
    ASSERT_EQ(0, Run({"publish", second.string(), site_.string()}).status);
    // The second of the two runs is the one that finds a record of its own from before and tidies
    // by it; it must not take the other project's entries for its own.
    ASSERT_EQ(0, Run({"publish", second.string(), site_.string()}).status);
    EXPECT_TRUE(fs::exists(site_ / "fixtures.php"));
    EXPECT_TRUE(fs::exists(site_ / "contact.html"));
    EXPECT_EQ("the designer's own page", ReadFileBytes(site_ / "mine.html"));
    EXPECT_EQ("the designer changed the home page by hand", ReadFileBytes(site_ / "index.html"));
}

// A browser that cannot be started ends open with the reason, its server stopped and its
// temporary site removed; it does not wait for a page nobody is shown.
TEST_F(SitePages, OpenWithABrowserThatFailsSaysSoAndLeavesNothing) {
    // A json-online calendar is published as a .php page, and the second source below needs php
    // for it.
    REQUIRE_TOOL(std::system("command -v php >/dev/null 2>&1") == 0, "php");
    fs::create_directories(project_.parent_path());
    MakeClub();
    WriteText(folder_.path() / "fails.sh", "#!/bin/sh\necho 'no method available' >&2\nexit 3\n");
    // Without the right to execute, the script could not be run, which is the other case in the
    // table.
    fs::permissions(folder_.path() / "fails.sh", fs::perms::owner_all);
    const fs::path temporary = folder_.path() / "tmp";
    // The two ways to fail: a program that runs and ends with an error, and one that cannot be
    // started.
    const struct {
        std::string opener, reason;
    } openers[] = {
        {(folder_.path() / "fails.sh").string(), "' ended with status 3"},
        {(folder_.path() / "no-such-browser").string(), "' could not be run"},
    };
    for (const char* source : {"none", "json-online"}) {
        Ok({"set", project_.string(), "--calendar", "dayloom1",
            std::string("dataSource=") + source});
        for (const auto& c : openers) {
            fs::create_directories(temporary);
            // The variables are exported in the shell that starts swhost, so swhost inherits them.
            // With TMPDIR set to the test's own folder, whatever open leaves behind shows up in
            // the listing below.
            const SwhostOutcome open =
                RunSwhost(folder_.path(), {"open", project_.string()},
                          "export DAYLOOM_OPEN_COMMAND=" + ShellQuote(c.opener) +
                              " TMPDIR=" + ShellQuote(temporary.string()) + ";",
                          60);
            EXPECT_EQ(1, open.status) << source << " " << c.opener << "\n" << open.err;
            EXPECT_TRUE(Contains(open.err, "swhost open: no browser shows the page: '" + c.opener +
                                               c.reason + "; the temporary site " +
                                               temporary.string() + "/swhost-open-"))
                << open.err;
            EXPECT_EQ(std::vector<std::string>{}, FolderListing(temporary)) << source;
        }
    }
}

TEST_F(SitePages, ThePageOfOnePublishIsReplacedWhenItsEventsMoveToTheServer) {
    // No project is named, so each publish writes a single page: index.html by default, or the one
    // given with --page.
    ASSERT_EQ(0, Run({"publish", site_.string()}).status);
    ASSERT_EQ(0, Run({"publish", site_.string(), "--page", "other.html"}).status);
    SwhostOutcome run = Run({"publish", site_.string(), "dataSource=csv-online"});
    ASSERT_EQ(0, run.status) << run.err;
    // index.html is missing from this list because index.php took its place. other.html came from
    // another publish of a single page and stays.
    EXPECT_EQ(
        (std::vector<std::string>{".swhost-published", "dayloom1-events/events.php", "index.php",
                                  "other.html", "scripts/dayloom-details.js",
                                  "scripts/fullcalendar-rrule.min.js",
                                  "scripts/fullcalendar.min.js", "scripts/rrule.min.js"}),
        Files(site_));
    // Back to events of its own: the answer file goes with the page it served.
    run = Run({"publish", site_.string()});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_FALSE(fs::exists(site_ / "dayloom1-events/events.php")) << run.out;
}

TEST_F(SitePages, APageOverTheSitesOwnFilesOrAFolderIsRefusedBeforeAnythingIsWritten) {
    ASSERT_EQ(0, Run({"publish", site_.string()}).status);
    fs::create_directories(site_ / "gallery");
    const std::vector<std::string> before = FolderListing(site_);
    const std::string script = ReadFileBytes(site_ / "scripts" / "fullcalendar.min.js");
    struct Case {
        std::string page;
        const char* reason;
    } cases[] = {
        {"scripts/fullcalendar.min.js", "holds the site's own script files"},
        {"scripts/fullcalendar-locales.min.js", "holds the site's own script files"},
        {"scripts", "holds the site's own script files"},
        {"styles/site.css", "holds the site's own style files"},
        {"gallery", "is a folder in the site"},
        {"dir/", "names a folder"},
        {"new/dir/", "names a folder"},
        {".swhost-published", "is the record swhost keeps"},
    };
    for (const Case& c : cases) {
        // A server calendar brings files of its own, such as dayloom1-events/events.php, and the
        // refusal must come before those too.
        for (const char* source : {"dataSource=none", "dataSource=csv-online"}) {
            SwhostOutcome run = Run({"publish", site_.string(), "--page", c.page, source});
            EXPECT_EQ(2, run.status) << c.page << " " << source;
            EXPECT_TRUE(Contains(run.err, c.reason)) << c.page << ": " << run.err;
            EXPECT_TRUE(Contains(run.err, "nothing was written")) << run.err;
            EXPECT_EQ(before, FolderListing(site_)) << c.page << " " << source;
        }
    }
    // The listings compare names alone; this shows that the script was not overwritten in place.
    EXPECT_EQ(script, ReadFileBytes(site_ / "scripts" / "fullcalendar.min.js"));

    // A project's page where the site has a folder.
    fs::create_directories(project_.parent_path());
    Ok({"new", project_.string(), "Home", "Fixtures"});
    // A folder may be called fixtures.html too, and it stands in the way of the page just the
    // same.
    fs::create_directories(site_ / "fixtures.html");
    SwhostOutcome project = Publish();
    EXPECT_EQ(1, project.status);
    EXPECT_TRUE(Contains(project.err, "'Fixtures' cannot be published as 'fixtures.html': it is "
                                      "a folder in the site"))
        << project.err;
    // index.html is there from the first publish of this test, so its presence proves nothing; the
    // title Home would show that the project's page was written over it.
    EXPECT_FALSE(fs::exists(site_ / "index.html") &&
                 ReadFileBytes(site_ / "index.html").find("<title>Home</title>") != std::string::npos)
        << "no page was written";
}

// A site comes with its record (an archive, a synced folder, a copy fetched back from the
// server): entries that lead out of it are named and ignored, whatever they claim.
TEST_F(SitePages, ACraftedRecordRemovesNothingOutsideTheSite) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    ASSERT_EQ(0, Publish().status);
    // Each victim alone in its folder, which the removal of an empty folder would take too.
    const fs::path outside = folder_.path() / "outside";
    // Four ways out of the site: a full path, a path that climbs, a path through the link gallery,
    // and one that climbs after entering sub.
    const fs::path absolute = outside / "a" / "hosts", up = outside / "b" / "up.txt",
                   linked = outside / "c" / "linked.txt", deep = outside / "d" / "deep.txt";
    for (const fs::path& file : {absolute, up, linked, deep}) WriteText(file, "not the site's");
    fs::create_directory_symlink(outside / "c", site_ / "gallery");
    // The system resolves sub/.. only if sub exists, so without the folder the fourth entry would
    // lead nowhere.
    fs::create_directories(site_ / "sub");
    const std::vector<std::pair<fs::path, std::string>> entries = {
        {absolute, absolute.string()},
        {up, "../outside/b/up.txt"},
        {linked, "gallery/linked.txt"},
        {deep, "sub/../../outside/d/deep.txt"},
    };
    // As this project's own entries, which it no longer writes: what a publish tidies.
    std::string record = ReadFileBytes(site_ / ".swhost-published");
    // The entries after a line that starts so belong to that project, and a publish tidies those
    // of its own project.
    const size_t publisher = record.find("publisher project ");
    ASSERT_NE(std::string::npos, publisher) << record;
    // And the address a calendar's file is kept at, through the link.
    std::string crafted = "calendar dayloom1 gallery/dayloom1.ics\n";
    // Size and time match the real files, so the entries look like files unchanged since the last
    // publish, which a publish may remove. With wrong values they would be kept for that reason,
    // and the test would prove nothing about paths.
    for (const auto& [file, entry] : entries) crafted += RecordLine(file, entry);
    // Inserts directly after the line break that ends the publisher's line, so the new lines
    // become the first of its section.
    record.insert(record.find('\n', publisher) + 1, crafted);
    WriteText(site_ / ".swhost-published", record);

    const SwhostOutcome run = Publish();
    ASSERT_EQ(0, run.status) << run.err;
    for (const auto& [file, entry] : entries) {
        EXPECT_EQ("not the site's", ReadFileBytes(file)) << entry;
        // The folder held just this file, so its being there shows that the removal of emptied
        // folders did not reach outside either.
        EXPECT_TRUE(fs::is_directory(file.parent_path())) << entry;
        EXPECT_TRUE(Contains(run.err, "warning: site: .swhost-published: the entry '" + entry +
                                          "' of the project 'club.swp'"))
            << entry << ": " << run.err;
    }
    EXPECT_TRUE(Contains(run.err, "the calendar address 'gallery/dayloom1.ics' of the project "
                                  "'club.swp' leads through a folder swhost does not enter"))
        << run.err;
    EXPECT_FALSE(Contains(run.out, "removed")) << run.out;
    // The link is still a link, and the folder it leads to has neither lost nor gained a file.
    EXPECT_TRUE(fs::is_symlink(site_ / "gallery"));
    EXPECT_EQ(std::vector<std::string>{"linked.txt"}, FolderListing(outside / "c"));
    // The ignored entries are not carried into the new record, so a second publish has nothing to
    // name.
    const SwhostOutcome again = Publish();
    EXPECT_FALSE(Contains(again.err, ".swhost-published")) << "left out of the record: "
                                                            << again.err;
}

// A folder the publish writes into that leads elsewhere: the publish is refused before it
// writes anything, there or in the site.
TEST_F(SitePages, ALinkedFolderOfTheSiteIsRefusedBeforeAnythingIsWritten) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    for (const char* folder : {"scripts", "styles", "about-us"}) {
        const fs::path site = folder_.path() / ("site-" + std::string(folder));
        const fs::path elsewhere = folder_.path() / ("elsewhere-" + std::string(folder));
        fs::create_directories(elsewhere);
        fs::create_directories(site);
        fs::create_directory_symlink(elsewhere, site / folder);
        // Both forms are run: two arguments publish the single page, three publish the project.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"publish", site.string()},
              std::vector<std::string>{"publish", project_.string(), site.string()}}) {
            // The single-page publish writes nothing into about-us, so the link there is no reason
            // to refuse it.
            if (std::string(folder) == "about-us" && args.size() == 2) continue;  // no such page
            const SwhostOutcome run = Run(args);
            EXPECT_EQ(1, run.status) << folder;
            EXPECT_TRUE(Contains(run.err, "'" + std::string(folder) + "' is a symbolic link"))
                << folder << ": " << run.err;
            EXPECT_TRUE(Contains(run.err, "nothing was written")) << run.err;
            // A link to a folder is listed as a folder, with a slash, and nothing else may have
            // appeared beside it.
            EXPECT_EQ(std::vector<std::string>{folder + std::string("/")}, FolderListing(site))
                << folder;
            EXPECT_TRUE(FolderListing(elsewhere).empty()) << folder;
        }
    }
}

// The folder a calendar's own files go into (the answer file of a server calendar) leading
// elsewhere: nothing goes there, and the page that would ask for what is missing is not
// written either, with the reason.
TEST_F(SitePages, ALinkedFolderOfACalendarsFilesKeepsItsPageUnwritten) {
    fs::create_directories(project_.parent_path());
    Ok({"new", project_.string(), "Home"});
    Ok({"calendars", project_.string(), "add", "Home"});
    // With one calendar in the project, set needs no --calendar. Events read online make the page
    // index.php and bring dayloom1-events/events.php.
    Ok({"set", project_.string(), "dataSource=json-online", "onlineFilePath=events.json"});
    const fs::path elsewhere = folder_.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(site_);
    fs::create_directory_symlink(elsewhere, site_ / "dayloom1-events");

    const SwhostOutcome run = Publish();
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_TRUE(Contains(run.err, "'dayloom1-events' is a symbolic link")) << run.err;
    EXPECT_FALSE(fs::exists(site_ / "index.php"));
    EXPECT_TRUE(FolderListing(elsewhere).empty());

    // Removes the link and not the folder it leads to. The publish then makes a real folder of
    // that name.
    fs::remove(site_ / "dayloom1-events");
    ASSERT_EQ(0, Publish().status);
    EXPECT_TRUE(fs::exists(site_ / "dayloom1-events" / "events.php"));
}

// Two projects publishing into one site: a page the other wrote is named and kept, unless the
// designer insists.
TEST_F(SitePages, APageAnotherProjectWroteIsKeptAndNamed) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    ASSERT_EQ(0, Publish().status);
    const std::string home = ReadFileBytes(site_ / "index.html");
    const fs::path second = folder_.path() / "second.swp";
    // The first page of this project is index.html as well, so Start competes with the club's
    // Home, while News has an address of its own.
    Ok({"new", second.string(), "Start", "News"});

    const SwhostOutcome kept = Run({"publish", second.string(), site_.string()});
    ASSERT_EQ(0, kept.status) << kept.err;
    EXPECT_TRUE(Contains(kept.err, "warning: site: index.html: was written by the project "
                                   "'club.swp', not by this publish"))
        << kept.err;
    EXPECT_EQ(home, ReadFileBytes(site_ / "index.html"));
    EXPECT_TRUE(fs::exists(site_ / "news.html")) << "its other pages are published";
    // Keeping the other project's page is a warning and ends with 0; --strict turns that same
    // outcome into a failure.
    EXPECT_EQ(1, Run({"publish", second.string(), site_.string(), "--strict"}).status);
    // Nor does the single-page publish take the project's page.
    const SwhostOutcome page = Run({"publish", site_.string()});
    EXPECT_TRUE(Contains(page.err, "index.html: was written by the project 'club.swp'"))
        << page.err;
    EXPECT_EQ(home, ReadFileBytes(site_ / "index.html"));

    // --force lets this project take the page over, so the file then holds Start and there is
    // nothing to warn of.
    const SwhostOutcome forced = Run({"publish", second.string(), site_.string(), "--force"});
    ASSERT_EQ(0, forced.status) << forced.err;
    EXPECT_FALSE(Contains(forced.err, "was written by")) << forced.err;
    EXPECT_TRUE(Contains(ReadFileBytes(site_ / "index.html"), "<title>Start</title>"));
}

TEST_F(SitePages, APublishAfterAKilledOneLeavesNoTemporary) {
    fs::create_directories(project_.parent_path());
    MakeClub();
    ASSERT_EQ(0, Publish().status);
    // What a publish killed while it wrote leaves: temporaries of a process that is gone.
    const std::string dead = std::to_string(EndedProcess());
    // The form is a dot, the file's name, the process id, two numbers and .tmp. The record's own
    // name starts with a dot, hence the two dots in the last one. They lie in the top folder, in
    // scripts/ and in about-us/, so a look through the top folder alone would miss some.
    const std::vector<std::string> left = {
        "scripts/.fullcalendar.min.js." + dead + ".0.0.tmp",
        "about-us/.contact.html." + dead + ".3.0.tmp",
        ".index.html." + dead + ".1.0.tmp",
        "..swhost-published." + dead + ".2.0.tmp",
    };
    for (const std::string& file : left) WriteText(site_ / file, "half");
    // Another program's file of the same form is not swhost's.
    WriteText(site_ / (".notes.txt." + dead + ".0.0.tmp"), "not ours");
    // The process id in the name of the notes file is dead as well; what keeps that file is that
    // the publish writes no notes.txt.
    ASSERT_EQ(0, Publish().status);
    for (const std::string& file : left) EXPECT_FALSE(fs::exists(site_ / file)) << file;
    EXPECT_TRUE(fs::exists(site_ / (".notes.txt." + dead + ".0.0.tmp")));
}

}  // namespace
