/*
 * Writes calendars as iCalendar text and reads them back with two parsers, libical and ical.js run
 * by Node, so that the checks rest on what a reader understands. Text turns records into a file's
 * text, Read turns that into one ReadBack per event, and the tests compare the fields. Later tests
 * check when a calendar gets such a file, what it is called and what it holds. A record's fields
 * stand in a fixed order, divided by "|": title, start date and time, end date and time, colour,
 * link, rule, left-out dates, then the details.
 */
#include "output/calendar_export.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calendar/event_details.h"
#include "core/extension.h"
#include "tests/support/node_script.h"
#include "tests/support/required_tool.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_assertions.h"

namespace {

struct ReadBack {
    std::string uid, summary, start, end, url, color, rule;
    std::vector<std::string> exdates, rdates;
};

// The file as libical reads it: one entry per VEVENT.
std::vector<ReadBack> Read(const std::string& text) {
    std::vector<ReadBack> events;
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    // Text that libical cannot parse gives the same empty list as a calendar without events, so a
    // test that expects none has to look at the text too.
    if (!calendar) return events;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        // libical does not stop at a property it cannot read but puts an error property in the
        // component; they are counted so that a bad line fails the test instead of going
        // unnoticed.
        EXPECT_EQ(0, icalcomponent_count_errors(e)) << icalcomponent_as_ical_string(e);
        ReadBack r;
        r.uid = icalcomponent_get_uid(e);
        r.summary = icalcomponent_get_summary(e);
        // These strings belong to libical, which reuses or frees them, so they are copied before
        // the calendar is freed below.
        r.start = icaltime_as_ical_string(icalcomponent_get_dtstart(e));
        // libical can also work out an end from a duration, so DTEND is looked for first.
        if (icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY))
            r.end = icaltime_as_ical_string(icalcomponent_get_dtend(e));
        if (icalproperty* p = icalcomponent_get_first_property(e, ICAL_URL_PROPERTY))
            r.url = icalproperty_get_url(p);
        if (icalproperty* p = icalcomponent_get_first_property(e, ICAL_COLOR_PROPERTY))
            r.color = icalproperty_get_color(p);
        if (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rule = icalproperty_get_rrule(p);
            r.rule = icalrecurrencetype_as_string(&rule);
        }
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY))
            r.exdates.push_back(icaltime_as_ical_string(icalproperty_get_exdate(p)));
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY))
            r.rdates.push_back(icaltime_as_ical_string(icalproperty_get_rdate(p).time));
        EXPECT_NE(nullptr, icalcomponent_get_first_property(e, ICAL_DTSTAMP_PROPERTY));
        events.push_back(r);
    }
    icalcomponent_free(calendar);
    return events;
}

// text as a JSON string literal (ASCII controls escaped), as JSON.stringify writes it.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    // Unsigned, since a signed char would make the bytes of UTF-8 letters negative and send them
    // to the escape for controls.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The range of dates is fixed, so it does not move with the day the tests run on.
std::string Text(const std::vector<CString>& records, std::string_view seed = "dayloom1.ics") {
    return RecordsCalendarText(records, u"|", seed, {"2026-03-01", "2030-03-01"});
}

TEST(RecordsCalendarText, EventsReadBackByLibical) {
    const std::vector<ReadBack> events = Read(Text({
        u"Caf\u00e9 M\u00fcller, Saal 2; Eintritt frei \u2013 mit Kuchen und Gespr\u00e4chen \u00fcber "
        u"die n\u00e4chste Saison|2027-03-20|15:00|2027-03-20|17:30:00||https://example.org/cafe",
        u"Fair|2027-03-12||2027-03-15||green|javascript:alert(1)",
        u"Hex colour|2027-03-01|09:00|||#ff0000|",
        u"Training|2027-03-02|18:00|2027-03-02|19:30|||weekly on tu until 2027-06-30|2027-03-09, 2027-03-16",
        u"Bad rule|2027-03-03||||||FREQ=SOMETIMES|",
        u"Ends before it starts|2027-03-05|10:00|2027-03-04|09:00||",
        u"No date|31/12/2027|||||",
        u"Evening|2027-03-01|19:00||20:15||",
        u"Mondays|2027-03-03|10:00||11:00|||FREQ=WEEKLY;BYDAY=MO|2027-03-15",
        u"Weekdays|2027-03-03||||darkgreen||FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1,3;COUNT=4|2027-03-08",
        u"Mixed|2027-03-04||||hsl(120 100% 25%)|",
        u"Refused colour|2027-03-04||||rgb(1,2)|",
    }));
    // Twelve records go in and the seventh has no valid date, so from Evening on an event's index
    // is one less than its record's. Asserted because the checks below index the list.
    ASSERT_EQ(11u, events.size()) << "the event without a date is left out, as the page leaves it";
    EXPECT_EQ("Caf\u00e9 M\u00fcller, Saal 2; Eintritt frei \u2013 mit Kuchen und Gespr\u00e4chen "
              "\u00fcber die n\u00e4chste Saison",
              events[0].summary);
    EXPECT_EQ("20270320T150000", events[0].start);
    EXPECT_EQ("20270320T173000", events[0].end);
    EXPECT_EQ("https://example.org/cafe", events[0].url);
    EXPECT_EQ("20270312", events[1].start);
    // DTEND of an all-day event is the day after its last, so the fair's last day is 14 March; the
    // record's end date is taken over as it is.
    EXPECT_EQ("20270315", events[1].end);
    EXPECT_EQ("", events[1].url) << "a link that would run script";
    EXPECT_EQ("green", events[1].color);
    EXPECT_EQ("#ff0000", events[2].color) << "a colour without a name";
    EXPECT_EQ("FREQ=WEEKLY;UNTIL=20270630T235959;BYDAY=TU", events[3].rule)
        << "the readable form, its UNTIL a time like the start";
    // An EXDATE has to equal the start of the occurrence it takes out, so the days given get the
    // start's 18:00.
    EXPECT_EQ((std::vector<std::string>{"20270309T180000", "20270316T180000"}), events[3].exdates);
    EXPECT_EQ("", events[4].rule) << "a rule that does not read is no rule";
    EXPECT_EQ("", events[5].end);
    EXPECT_EQ("20270301T201500", events[6].end) << "an end time alone ends on the start's day";
    // The page shows no start the rule does not give: the file starts on the first Monday,
    // and keeps the length.
    EXPECT_EQ("20270308T100000", events[7].start);
    // 3 March 2027 is a Wednesday, so the start moves five days to Monday the 8th and the end
    // moves with it: 10:00 to 11:00 stays one hour.
    EXPECT_EQ("20270308T110000", events[7].end);
    EXPECT_EQ((std::vector<std::string>{"20270315T100000"}), events[7].exdates);
    // A rule the page is given the dates of: the file holds those dates.
    EXPECT_EQ("", events[8].rule);
    // In the week of 1 March the first and third weekdays are the 1st and the 3rd, and the 1st
    // lies before the start. The four dates are thus 3, 8, 10 and 15 March; the 8th, left out, is
    // simply not listed, while the start stands in the list too.
    EXPECT_EQ("20270303", events[8].start);
    EXPECT_EQ((std::vector<std::string>{"20270303", "20270310", "20270315"}), events[8].rdates)
        << "RFC 5545 gives 3, 8 (left out), 10 and 15 March";
    EXPECT_EQ("darkgreen", events[8].color);
    // Hue 120 at full saturation and 25% lightness is green at 0.5 * 255 = 127.5, rounded to 128,
    // hex 80.
    EXPECT_EQ("#008000", events[9].color);
    EXPECT_EQ("", events[10].color) << "a colour the browser refuses";
}

// The details as ical.js, a reader of its own, takes them from the file: the texts whole
// (escapes undone), the category one name however many commas it holds, the status cancelled.
TEST(RecordsCalendarText, DetailsReadBackByIcalJs) {
    REQUIRE_TOOL(NodeAvailable(), "node");
    // Holds what iCalendar escapes, comma, semicolon and backslash, and also a backslash followed
    // by "n", which must come back as two characters and not as a line break.
    const std::u16string hostile = u"a, b; c\\ \\n <script>x</script>";
    std::u16string match = u"Match|2027-03-06|15:00|2027-03-06|17:00||||";
    // The details are found by their position after the nine fields, so the record above already
    // holds its eight "|".
    AppendEventDetails(match, {u"Home game\nbring your pass; and a scarf, please", u"Park, Gate 3",
                               u"Home, first team", u"cancelled"});
    std::u16string odd = u"Odd|2027-03-07|||||||";
    AppendEventDetails(odd, {hostile, hostile, hostile, u""});
    const std::string text = Text({CString(match), u"Plain|2027-03-08", CString(odd)});
    // The script follows the library's source in one program, on a new line so that it cannot run
    // into the library's last one. The calendar goes in as a JSON literal, which JavaScript reads
    // as a string.
    std::string program = ReadFileBytes(std::filesystem::path(DAYLOOM_BUILD_DIR) / "fullcalendar" /
                                        "ical.min.js") +
                          "\nconst text = " + JsonString(text) + ";\n"
                          "new ICAL.Component(ICAL.parse(text)).getAllSubcomponents('vevent').forEach(e => {\n"
                          "  const v = n => e.getFirstPropertyValue(n);\n"
                          "  console.log(JSON.stringify([v('summary'), v('description'), v('location'),\n"
                          "    e.getFirstProperty('categories') ? e.getFirstProperty('categories').getValues() : null,\n"
                          "    v('status')]));\n"
                          "});\n";
    std::string error;
    const std::optional<std::string> output = RunNode(program, &error);
    ASSERT_TRUE(output) << error;
    const std::string odd8 = ToUtf8(hostile);
    // A category list with a single entry shows that the commas in it were escaped. Plain has no
    // details, and its nulls show that no empty properties are written for them.
    EXPECT_EQ("[\"Match\",\"Home game\\nbring your pass; and a scarf, please\",\"Park, Gate 3\","
              "[\"Home, first team\"],\"CANCELLED\"]\n"
              "[\"Plain\",null,null,null,null]\n"
              "[\"Odd\"," + JsonString(odd8) + "," + JsonString(odd8) + ",[" + JsonString(odd8) +
                  "],null]\n",
              *output)
        << text;
}

TEST(RecordsCalendarText, LinesAreFoldedAndEndInCrLf) {
    // 200 letters of two bytes each make 400 bytes, far beyond one line of 75, so the summary has
    // to be folded.
    const std::string text = Text({CString(std::u16string(200, u'\u00e9').c_str()) + u"|2027-03-01"});
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        EXPECT_LE(end - start, 75u) << text.substr(start, end - start);
        start = end + 2;
    }
    // start stands behind the last CR LF found, which is the end of the text when nothing follows
    // it.
    EXPECT_EQ(text.size(), start) << "the text ends with CR LF";
    EXPECT_EQ(std::string::npos, text.find('\n' + std::string(1, '\n')));
    ASSERT_EQ(1u, Read(text).size());
    EXPECT_EQ(CString(std::u16string(200, u'\u00e9').c_str()).ToUtf8(), Read(text)[0].summary)
        << "folding keeps every byte of the text";
}

// Calendar programs know an event by its UID: one that changed at each publish would show up as a
// new event. Equal records need different ones, or one could take the other's place.
TEST(RecordsCalendarText, UidsStayFromPublishToPublishAndDifferBetweenEvents) {
    const std::vector<CString> records = {u"Same|2027-03-01", u"Same|2027-03-01", u"Other|2027-03-02"};
    auto uids = [](const std::string& text) {
        std::vector<std::string> found;
        for (const ReadBack& event : Read(text)) found.push_back(event.uid);
        return found;
    };
    const std::vector<std::string> first = uids(Text(records));
    ASSERT_EQ(3u, first.size());
    EXPECT_NE(first[0], first[1]) << "equal events are told apart";
    EXPECT_NE(first[1], first[2]);
    EXPECT_EQ(first, uids(Text(records)));
    EXPECT_NE(first, uids(Text(records, "dayloom2.ics"))) << "another calendar's events";
}

// Only when asked: a copy of every event, also those outside the page's range, is not put on
// the web for a calendar that offers none.
TEST(WritesCalendarFile, WhenTheToolbarOrTheSettingAsksAndTheEventsAreKnown) {
    // The word has to be a whole entry, so "subscribed" does not count. Either toolbar text will
    // do, as will a publishCalendarFile of 1 or 2, but for the online sources here neither helps.
    const struct {
        int source;
        const char16_t *navigation, *views;
        int publishCalendarFile;
        bool writes;
    } cases[] = {
        {NoSource, u"prevYear,prev,next,nextYear today", u"dayGridMonth", 0, false},
        {NoSource, u"prev,next today subscribe", u"dayGridMonth", 0, true},
        {CsvLocal, u"today", u"dayGridMonth,subscribe", 0, true},
        {NoSource, u"prev,subscribed", u"dayGridMonth", 0, false},
        {IcsLocal, u"today", u"dayGridMonth", 0, false},
        {IcsLocal, u"today", u"dayGridMonth", 1, true},
        {AccessLocal, u"today", u"dayGridMonth", 2, true},
        {JsonOnline, u"subscribe", u"", 1, false},
        {IcsOnline, u"subscribe", u"", 1, false},
    };
    // One object serves all the cases, so each sets all four fields anew.
    CSitewrightExtension calendar;
    for (const auto& c : cases) {
        calendar.dataSource = c.source;
        calendar.navigation = c.navigation;
        calendar.views = c.views;
        calendar.publishCalendarFile = c.publishCalendarFile;
        EXPECT_EQ(c.writes, WritesCalendarFile(calendar))
            << c.source << " " << ToUtf8(c.navigation) << " " << ToUtf8(c.views) << " "
            << c.publishCalendarFile;
    }
}

// An ending .ics is recognised in capitals too and not added twice; "club.calendar" keeps its own
// ending and gets .ics after it. A device name counts with an ending as well, as in COM1.ics, but
// not as the start of a longer word, as in console.
TEST(CalendarFileName, IsTheNameAskedForWhenItIsAPlainName) {
    const struct {
        const char16_t* asked;
        const char16_t* name;
    } cases[] = {
        {u"", u"dayloom1.ics"},
        {u"spielplan", u"spielplan.ics"},
        {u"Spielplan-2027_v2.ICS", u"Spielplan-2027_v2.ICS"},
        {u"club.calendar", u"club.calendar.ics"},
        // Names that would leave the folder, hide the file, need escaping in an address or
        // name a device on a Windows server are not taken.
        {u"../spielplan", u"dayloom1.ics"},
        {u"club/spielplan", u"dayloom1.ics"},
        {u".hidden", u"dayloom1.ics"},
        {u"spiel plan", u"dayloom1.ics"},
        {u"spielplän", u"dayloom1.ics"},
        {u"con", u"dayloom1.ics"},
        {u"COM1.ics", u"dayloom1.ics"},
        {u"console", u"console.ics"},
    };
    CSitewrightExtension calendar;
    calendar.uniqueName = u"dayloom1";
    for (const auto& c : cases) {
        calendar.calendarFileName = c.asked;
        EXPECT_U16_EQ(c.name, CalendarFileName(calendar)) << ToUtf8(c.asked);
    }
    // One "a" and 100 "b" make 101 characters, all of them allowed, so the length alone decides.
    calendar.calendarFileName = CString(u"a") + CString(std::u16string(100, u'b'));
    EXPECT_U16_EQ(u"dayloom1.ics", CalendarFileName(calendar)) << "longer than 100";
}

TEST(CalendarFileText, OnlyCalendarsWhoseEventsAreKnownHaveAFile) {
    CSitewrightExtension calendar;
    for (int source : {int{CsvOnline}, int{MySqlOnline}, int{JsonOnline}, int{IcsOnline}}) {
        calendar.dataSource = source;
        EXPECT_FALSE(HasCalendarFile(calendar)) << source;
        EXPECT_EQ("", CalendarFileText(calendar)) << source;
    }
    calendar.dataSource = NoSource;
    EXPECT_EQ(12u, Read(CalendarFileText(calendar)).size()) << "the twelve sample events";
    calendar.SetUniqueName(u"club");
    EXPECT_EQ(CString(u"club.ics"), CalendarFileName(calendar));

    TempFolder folder;
    calendar.dataSource = IcsLocal;
    calendar.localFilePath = folder.Write("notes.ics", "no calendar here\n");
    EXPECT_EQ(0u, Read(CalendarFileText(calendar)).size());
    EXPECT_NE(std::string::npos, CalendarFileText(calendar).find("BEGIN:VCALENDAR"))
        << "an empty calendar, not a broken file";
}

}  // namespace
