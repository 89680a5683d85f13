/*
 * Holds the table that ties each command name typed after swhost to its summary, its usage text
 * and the function that does the work. Commands() hands out one shared list, built at its first
 * call. The functions are only declared here and defined in other source files, so the linker
 * joins them by name and parameters. WantsHelp searches a command's arguments and prints its
 * usage, so it has to be asked before the command is run. The usage texts are promises to the user
 * and must change together with the functions.
 */
#include <cstdio>

#include "host/cli/command.h"

// The id is how other commands select a calendar. By the usage, add takes the first free one: with
// dayloom1 and dayloom3 in use, the next is dayloom2. A move changes the page that links start
// from, so the events' links must be rewritten to lead where they led.
int RunCalendars(CommandContext& context);
// The usage texts of set and publish refer to this report, so a change in its wording concerns
// them too. Warnings make the exit status 1, notes do not. Of ten lines in one group, three are
// printed and one more counts them, unless --all is given.
int RunCheck(CommandContext& context);
// Works without a project. With --close-after the window ends by itself, so a run needs nobody to
// close it. Remembered addresses are kept in the user's configuration folder and outlast the run.
int RunControls(CommandContext& context);
// The project is saved only after OK and only when a setting changed. Order matters: an unknown
// time zone is refused first, then the box lists new warnings, and the save comes last, so that Go
// back and Cancel still find the file untouched.
int RunEdit(CommandContext& context);
// The end date of an all-day event is exclusive: start 2027-03-27 with end 2027-03-29 covers two
// days, the 27th and the 28th. For edit, a field left out keeps its value while an empty one is
// cleared, so the two cases must stay distinct.
int RunEvents(CommandContext& context);
// A folder is part of the address of everything below it. When About us changes from about-us to
// about, its page about-us/contact.html becomes about/contact.html, and events' links to and from
// that page have to follow in the same change.
int RunFolders(CommandContext& context);
// Takes no project, and writes a file only when --bitmap names one.
int RunInfo(CommandContext& context);
// The usage has three cases that exclude each other: --empty makes no page, titles make pages
// without a calendar, and neither makes sample pages with one calendar. After the second case,
// 'calendars add' has to come before 'set', which needs a calendar to change.
int RunNew(CommandContext& context);
// When events are read on the web server, the temporary folder must last until Ctrl-C, because the
// browser still loads pages from it. An opener that fails ends the command early: server stopped,
// folder removed, status 1.
int RunOpen(CommandContext& context);
// Prints the tree as the calendar read it, not as the project holds it, so a mistake in handing
// the outline over shows up here. Addresses start from the calendar's own page: from
// about/contact.html, the home page is reached as ../index.html.
int RunOutline(CommandContext& context);
// PAGE may be an address, a place or a title, so two pages at one place or address would make it
// ambiguous and are refused. Removing a page that holds a calendar or that an event links to is
// refused as well, so neither is lost or left pointing nowhere.
int RunPages(CommandContext& context);
// PROJECT may be left out, --png may not. The picture has a white ground, so whatever the
// placeholder leaves undrawn comes out white.
int RunPreview(CommandContext& context);
// Two forms share the name: PROJECT with SITE_DIR, or SITE_DIR with settings. The record left in
// the site tells the next publish which files it may remove and which address a calendar file was
// first given, so it must match what was written. With --strict the warnings have to be known
// before the first file is written, since a single one must leave the site as it was.
int RunPublish(CommandContext& context);
// Stays in the foreground until Ctrl-C. The limits make a page that needs more than 128M of memory
// fail here as it would on a small host. PHP's opcode cache is off because it could go on serving
// a page as it was before the last publish.
int RunServe(CommandContext& context);
// One bad name or value changes nothing, so every NAME=VALUE has to be checked before the save. A
// leading @ names a file and a doubled one stands for itself: @@home gives the text @home. Runs on
// one project wait for each other, as two that load and save at once would lose a change.
int RunSet(CommandContext& context);
// Defined in cmd_settings.cpp outside the unnamed namespace there; inside it, the pointer in the
// table would not link.
int RunSettings(CommandContext& context);
// Its output is in the form 'set' takes, so a change in how values are printed needs the same
// change in how they are read.
int RunShow(CommandContext& context);
// Depends on an ODBC driver registered on the system, so it can fail on a machine where other
// commands work.
int RunTables(CommandContext& context);

// The reference stays valid until the program ends, so a caller may keep a pointer to an entry.
// Being const, the list cannot grow, which would move its entries.
const std::vector<Command>& Commands() {
    // Built once, and C++ makes other threads wait while the first call builds it. Entries only
    // point to string literals and functions, so nothing in them needs freeing. Each usage begins
    // with the command's own name, because only "usage: swhost " is printed before it, and ends
    // with its own line break. The seven blanks before the second form of publish match the width
    // of "usage: ". A new command needs a declaration above and an entry here.
    static const std::vector<Command> commands = {
        {"info", "describe the extension library",
         "info [--bitmap FILE.png]\n"
         "  Prints the library's description and toolbar text; --bitmap writes the toolbar\n"
         "  bitmap as a PNG file.\n",
         RunInfo},
        {"new", "create a project: empty, with the pages given, or with sample pages",
         "new PROJECT [--empty | PAGE...]\n"
         "  Creates the project file PROJECT. With --empty it has no page; with PAGEs it has\n"
         "  those pages, each a title or FOLDER/TITLE (the folders are made as needed), and no\n"
         "  calendar; with neither a few sample pages (some in a folder) and one calendar with\n"
         "  its default settings on the home page. An existing file is never replaced.\n"
         "  A whole site from nothing:\n"
         "    swhost new club.swp Home Fixtures \"About us/Contact\"\n"
         "    swhost calendars club.swp add Fixtures\n"
         "    swhost calendars club.swp add Contact\n"
         "    swhost set club.swp --calendar dayloom1 dataSource=csv-file "
         "localFilePath=fixtures.csv\n"
         "    swhost publish club.swp site\n"
         "    swhost open club.swp\n"
         "  (see also 'swhost pages', 'swhost folders' and 'swhost calendars').\n",
         RunNew},
        {"pages", "list, add, rename, move or remove the pages of a project",
         "pages PROJECT [add TITLE [--folder FOLDER] [--file NAME.html] |\n"
         "                      rename PAGE TITLE [--file NAME.html] | move PAGE FOLDER | remove "
         "PAGE]\n"
         "  Without an action lists the outline: folders with the site folder they are\n"
         "  published in, pages with their address and calendars. add puts a page at the end\n"
         "  of FOLDER (default: the top); its file is NAME.html or made of its title\n"
         "  (\"Fixtures\" is fixtures.html, the first page at the top index.html). rename gives\n"
         "  a page a new title (and with --file a new file); move takes it into FOLDER (\"/\"\n"
         "  for the top), its address following the folder's; remove removes a page that holds\n"
         "  no calendar and that no event links to. PAGE is the page's address\n"
         "  (about/contact.html), its place (\"About us/Contact\") or its title. Two pages at\n"
         "  one place or address, and names that are not safe as file names, are refused:\n"
         "  longer than 255 bytes, holding a character that turns text around (a\n"
         "  right-to-left override), or taken for another name by a host on Windows or macOS\n"
         "  (Index.html beside index.html, an accent stored another way, index.php beside\n"
         "  index.html). A rename or move rewrites the links of the calendars' own events\n"
         "  that led to the page, or from a calendar on it, and lists each. The change is\n"
         "  saved as 'swhost set' saves; the calendars' page pickers offer the new outline.\n"
         "  For example\n"
         "    swhost pages club.swp add Results --folder \"About us\"\n",
         RunPages},
        {"folders", "list, add, rename, move or remove the folders of a project",
         "folders PROJECT [add FOLDER [--dir NAME] | rename FOLDER TITLE [--dir NAME] |\n"
         "                        move FOLDER PARENT | remove FOLDER]\n"
         "  Without an action lists the outline as 'swhost pages' does. FOLDER is a folder's\n"
         "  place in the outline (\"About us/Staff\" is Staff inside About us). add makes an\n"
         "  empty folder, published in the site folder NAME inside its parent's (default: made\n"
         "  of its title, \"About us\" is about-us/); rename gives it a new title (and with\n"
         "  --dir a new site folder); move takes it with everything in it into PARENT (\"/\"\n"
         "  for the top); remove removes an empty folder. The addresses of the pages inside\n"
         "  follow their folder, and so do the links of the calendars' own events to them\n"
         "  and from them (each link rewritten is listed). Names are checked as 'swhost\n"
         "  pages' checks them. For example\n"
         "    swhost folders club.swp add \"About us\" --dir about\n",
         RunFolders},
        {"calendars", "list, add, move or remove the calendars on a project's pages",
         "calendars PROJECT [add PAGE [--id ID] | move ID PAGE | remove ID]\n"
         "  Without an action lists every calendar and its page. add places a new calendar\n"
         "  with the default settings last on PAGE, with the first free id dayloom1, dayloom2,\n"
         "  ... (or ID); move takes a calendar with its settings and events to PAGE (its\n"
         "  events' links are rewritten to lead where they led, and its iCalendar file keeps\n"
         "  its published address); remove removes one with its settings and events. For\n"
         "  example\n"
         "    swhost calendars club.swp add Fixtures\n",
         RunCalendars},
        {"show", "list a project's pages, settings and events",
         "show PROJECT\n"
         "  Prints the pages of the project and, for every calendar, each setting by its\n"
         "  member name (see 'swhost settings'), its events and its breakpoint entries, in\n"
         "  the form 'swhost set' takes.\n",
         RunShow},
        {"set", "change settings of a calendar in a project",
         "set PROJECT [--calendar ID] [--breakpoint N] [--site-language TAG] [--force]\n"
         "    NAME=VALUE...\n"
         "  Changes settings by member name (see 'swhost settings') of the calendar ID\n"
         "  (default: the first) and saves the project. Numbers are decimal or a choice's\n"
         "  name (dataSource=csv-file), colours #RRGGBB, lists one element per line, maps one\n"
         "  KEY=VALUE per line. NAME=@FILE takes the value from the file FILE, one element\n"
         "  of a list or map per line (a value that starts with @ is written @@). With\n"
         "  --breakpoint the font size is changed for breakpoint N.\n"
         "  --site-language TAG sets the project's site language, the lang of every\n"
         "  published page (default en): 'swhost set site.swp --site-language de'.\n"
         "  A calendar's time zone is an IANA name (an unknown one is refused, with the\n"
         "  nearest names); timesShownIn chooses the clock the visitor reads:\n"
         "    swhost set site.swp timeZone=Europe/Berlin     18:00 is Berlin's, for everyone\n"
         "    swhost set site.swp timesShownIn=visitor       ...shown on each visitor's clock\n"
         "    swhost set site.swp timeZone=Europe/Berln      refused: did you mean 'Europe/Berlin'?\n"
         "    swhost set site.swp timeZone=                  floating times again, the default\n"
         "  An unknown name or a value of the wrong type changes nothing. Runs that change\n"
         "  one project at once wait for each other, so every change lands. A calendar's\n"
         "  local file or database is only looked for, not read ('swhost check' reads it).\n"
         "  Every line of the report that the change brings is printed (see 'swhost check'):\n"
         "  those of the settings changed and any other it causes, such as the contrast of a\n"
         "  colour pair with a colour changed. A value after which the visitor sees no\n"
         "  calendar at all is refused, with the forms FullCalendar takes, unless --force is\n"
         "  given:\n"
         "    swhost set site.swp initialDate=31.12.2026     refused: did you mean 2026-12-31?\n"
         "  So are events= whose exception dates are no dates YYYY-MM-DD separated by commas\n"
         "  (a rule typed one field too far, say), as 'swhost events' refuses them.\n",
         RunSet},
        {"edit", "edit a calendar of a project on its property sheet",
         "edit PROJECT [--calendar ID]\n"
         "  Opens the page editor window with the placeholder of the calendar ID (default:\n"
         "  the first) and, over it, the calendar's property sheet, as the designer's host\n"
         "  does. OK saves the project when a setting changed; Cancel, Escape or closing\n"
         "  the sheet leaves the file as it was. When the new settings bring warnings\n"
         "  (see 'swhost check'), a box over the sheet lists them: Go back returns to the\n"
         "  sheet with the focus in the value at fault (an event's in its Event editor),\n"
         "  Keep saves, Cancel drops every change. A time zone typed that the system does\n"
         "  not know is refused before, with the nearest names, back in its box. The sheet\n"
         "  can be resized and opens at the size last given. Needs a display (DISPLAY).\n"
         "  Help opens the library's help document with xdg-open, or $DAYLOOM_OPEN_COMMAND.\n",
         RunEdit},
        {"settings", "list every setting with its kind, default and choices",
         "settings\n"
         "  Prints every setting of a calendar in the order of its stored record: its kind,\n"
         "  unit and page, a description, its default, and its choices by name and number.\n",
         RunSettings},
        {"events", "list, add, change or remove the events a calendar keeps",
         "events PROJECT [--calendar ID] [add FIELD=VALUE... | edit N FIELD=VALUE... | remove N]\n"
         "  Without an action lists the events of the calendar ID (default: the first),\n"
         "  numbered, with their fields by name. add appends an event, edit N changes the\n"
         "  fields given of event N (an empty value clears one), remove N removes it; then\n"
         "  the project is saved. The fields: title, startdate (or start), starttime (or\n"
         "  time), enddate (or end), endtime, color, url, rrule (or repeat), exdate (or\n"
         "  except), and what the visitor reads when the event is clicked: description (the\n"
         "  line breaks of the value kept, in a shell $'one\\ntwo'; web addresses in it\n"
         "  become links), location, category (the calendar's legend lists them;\n"
         "  categoryColors gives each a colour) and cancelled=yes (the event stays on the\n"
         "  calendar, struck through and labelled cancelled; cancelled=no takes the mark\n"
         "  off); for example\n"
         "    swhost events site.swp add title=Carols start=2026-12-24 time=18:00\n"
         "    swhost events site.swp add title=Training start=2027-03-02 time=18:00 \\\n"
         "        endtime=19:30 \"repeat=weekly on tu,th until 2027-06-30\" except=2027-04-01\n"
         "    swhost events site.swp add title=Match start=2027-03-06 time=15:00 \\\n"
         "        location=\"Park Stadium\" category=Home \"description=Bring your pass\"\n"
         "  Dates are YYYY-MM-DD, times HH:MM or HH:MM:SS. repeat takes a recurrence rule\n"
         "  (FREQ=WEEKLY;BYDAY=TU,TH;UNTIL=20270630, its parts also separated by blanks)\n"
         "  or words: daily, weekly on mo,we, every 2 weeks, monthly on day 15, monthly on\n"
         "  2nd tu, monthly on last fr, yearly, each ending 'until 2027-06-30' or '10 times';\n"
         "  repeat=never ends the repeats. except takes dates YYYY-MM-DD separated by commas.\n"
         "  A rule is read as RFC 5545 gives its dates; one the page's repeat library would\n"
         "  draw otherwise (a weekly BYSETPOS) is kept, and the page is given its dates.\n"
         "  The list shows a rule in words. An event the visitor's browser would drop or\n"
         "  show elsewhere (a date it cannot read, a day that does not exist, an end before\n"
         "  the start), a link that would run script, or a rule the page would not draw (or\n"
         "  one that ends before the start or gives no date) is refused with the reason.\n"
         "  The nine fields before the details cannot hold '|'; the details can.\n"
         "  A colour that is no CSS colour is refused too. An end time without an end date\n"
         "  ends on the start date. An all-day event's end date is the first day after it:\n"
         "  start=2027-03-27 end=2027-03-29 shows 27-28 March; for three days use\n"
         "  end=2027-03-30.\n",
         RunEvents},
        {"check", "report what the visitor will not see as meant, without publishing",
         "check PROJECT [--render] [--all]\n"
         "  Reads every calendar's events as publishing does and prints, to standard error,\n"
         "  a line per calendar (its page, its source, how many events it read) and a line\n"
         "  per problem: 'warning: CALENDAR: SUBJECT: what is wrong: what the visitor sees'\n"
         "  (dates FullCalendar cannot read, ends before starts, links to pages the site\n"
         "  does not have, settings it does not know, missing or empty files and tables,\n"
         "  colours whose text reads below 3:1), and 'note: ...' for what only the web\n"
         "  server can tell and for colours below the 4.5:1 that WCAG 2.1 AA asks, each with\n"
         "  a nearby colour that passes ('textColor=#767676 reads at 4.54:1'). Exits 1\n"
         "  when there is a warning. 'swhost publish' prints the same report after the site.\n"
         "  Lines about single events are grouped by what they find: past the first 3 of a\n"
         "  group one line counts them ('startdate: 4210 events', 'eventTextColor on the\n"
         "  events' colours: 4210 events in 37 colours read below 3:1'); --all lists every\n"
         "  line. A calendar of many events is range-loaded: a note names the folder of\n"
         "  month files its page loads them from.\n"
         "  Each calendar's script is compiled, not run, by node (or headless chromium) found\n"
         "  on PATH: a syntax error is named by its line in extraOptions with the parser's\n"
         "  words; without either the report notes that the script was not checked.\n"
         "  --render publishes into a temporary folder and opens each page in headless\n"
         "  chromium (a .php page through 'php -S' on 127.0.0.1), and warns of every error\n"
         "  the page raised and every calendar that drew nothing. Chromium keeps its sandbox\n"
         "  except for root, where it refuses to start with one; the report then says so:\n"
         "    swhost check site.swp --render\n",
         RunCheck},
        {"publish", "publish a project, or a site with one new calendar",
         "publish PROJECT SITE_DIR [--breakpoint N] [--strict] [--force] [--all]\n"
         "       swhost publish SITE_DIR [--page PATH] [NAME=VALUE...] [--strict] [--force] [--all]\n"
         "  The first form publishes every page of the project file PROJECT into SITE_DIR,\n"
         "  its calendars at breakpoint N (default -1). The second creates a calendar with\n"
         "  its defaults, applies the settings given, and writes the page PATH inside\n"
         "  SITE_DIR (default index.html; .php when the events are read on the server) with\n"
         "  its script and style files. Scripts always go to SITE_DIR/scripts. Then it\n"
         "  prints the report of 'swhost check' to standard error; warnings do not stop the\n"
         "  publishing, but with --strict any warning writes nothing and makes the exit\n"
         "  status 1; --all lists every line of it, as 'swhost check --all' does. A setting\n"
         "  given in the second form after which the visitor sees no\n"
         "  calendar at all is refused, as by 'swhost set', unless --force is given.\n"
         "  A calendar's own iCalendar file (for its subscribe button, or publishCalendarFile)\n"
         "  stays at the address it was first published at in SITE_DIR, as the site's record\n"
         "  (.swhost-published) remembers it, when the calendar or its page moves; a line says\n"
         "  where subscribers find it. A file that moves (another calendarFileName) or is no\n"
         "  longer published is a warning naming the address subscribers lose. The record\n"
         "  also says what each publish wrote, so that the next one removes what it no longer\n"
         "  writes; an entry that leads outside the site (an absolute path, '..', a symbolic\n"
         "  link on the way) is named and ignored. A folder the publish writes into that is a\n"
         "  symbolic link stops it before anything is written. A page another project (or the\n"
         "  second form) wrote is named and kept; --force replaces it.\n",
         RunPublish},
        {"open", "see a project's page in the desktop's browser in one step",
         "open PROJECT [--page PAGE]\n"
         "  Publishes the project into a new temporary folder (its name is printed) and opens\n"
         "  PAGE (default: the first page with a calendar) with xdg-open, or\n"
         "  $DAYLOOM_OPEN_COMMAND. A page whose events are read on the web server (CSV, MySQL\n"
         "  or JSON online) is opened through 'swhost serve' on a free port of 127.0.0.1,\n"
         "  which runs until Ctrl-C; then the temporary folder is removed. When the browser\n"
         "  cannot be started (the opener cannot be run or ends with a failure), open says so,\n"
         "  stops its server, removes the temporary folder and exits 1.\n",
         RunOpen},
        {"serve", "look at a published site through PHP's built-in web server",
         "serve SITE_DIR [--port N]\n"
         "  Runs 'php -S 127.0.0.1:N -t SITE_DIR' in the foreground (default port 8080), so\n"
         "  that pages whose events are read on the server (CSV, MySQL or JSON online) work.\n"
         "  It holds pages to a small host's limits (5 workers, memory_limit 128M,\n"
         "  max_execution_time 30 s): a page that would fail on the host fails here, and\n"
         "  PHP's reason is printed on the terminal. PHP's opcode cache is off, so a page\n"
         "  published again is served as it now is. Ctrl-C stops it.\n",
         RunServe},
        {"tables", "list the tables of an Access database",
         "tables FILE.mdb\n"
         "  Prints the user tables of the database, one per line, as the General page offers\n"
         "  them for the Access source (needs the Access ODBC driver registered).\n",
         RunTables},
        {"outline", "show the site outline a calendar is given",
         "outline [PROJECT [--calendar ID]]\n"
         "  Hands the calendars the outline of the project's pages (sample pages when no\n"
         "  project is given) and prints the tree the calendar ID (default: the first) read\n"
         "  from it: the folders and pages its page picker offers, with the addresses as\n"
         "  links from its own page.\n",
         RunOutline},
        {"preview", "draw a calendar's placeholder into a PNG file",
         "preview [PROJECT [--calendar ID]] --png FILE [--size WxH]\n"
         "  Draws the placeholder the page editor shows for a calendar (the project's\n"
         "  calendar ID, or its first; a new one when no project is given) over white, WxH\n"
         "  pixels (default 300x200), into FILE.\n",
         RunPreview},
        {"controls", "try the dialogs' controls in a window (needs a display)",
         "controls [--close-after SECONDS]\n"
         "  Opens a window with one of each of the controls the calendar's dialogs use: a\n"
         "  colour picker with a default box and one without, the font list, the URL history\n"
         "  (\"Remember\" adds the typed address; it is kept in ~/.config/Sitewright/swhost)\n"
         "  and a log of the colour messages. The window can be resized. With --close-after\n"
         "  it closes itself. Needs a display (DISPLAY); no other command does.\n",
         RunControls},
    };
    return commands;
}

// All arguments are searched, so --help counts wherever it stands, even where an option's value is
// expected. True only reports that the text was printed; the caller has to skip the command
// itself.
bool WantsHelp(const Command& command, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        // Whole words are compared: -help and --help=set do not match.
        if (arg == "--help" || arg == "-h") {
            // The usage is an argument of %s and not the format, so a percent sign in it would be
            // printed as it stands.
            std::printf("usage: swhost %s", command.usage);
            // Leaving at the first match prints the text once when both --help and -h are given.
            return true;
        }
    }
    // An empty list ends here too, so a bare command is not taken for a call for help.
    return false;
}
