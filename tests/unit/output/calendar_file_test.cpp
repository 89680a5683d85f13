/*
 * Feeds small calendar texts to ReadCalendarText, and one fixture to ReadCalendarFile, and checks
 * what comes back: occurrences, problems, notes, counts, the work spent and the cleaned text
 * offered as a download. Most inputs are assembled by string helpers that write bare newlines, and
 * Calendar wraps the result and sets the line ends last. Starts flattens the occurrences into
 * strings, so that a whole result compares in one expectation. Messages are matched by a part of
 * their wording, so changing the reader's texts can fail tests here. Most tests share one fixed
 * range, which keeps their results independent of today's date.
 */
#include "output/calendar_file.h"

#include <gtest/gtest.h>

#include "platform/cstring.h"

#include <string>
#include <vector>

namespace {

// The window runs from a year before 1 March 2027 to three years after it, the same dates
// PageRange gives for that day. Several expected messages and step counts below contain these
// dates or follow from them, so changing the range means working those out again.
const CalendarRange kMarch2027 = {"2026-03-01", "2030-03-01"};

// Bodies must use a bare \n, since each one is replaced by lineEnd; a body that already held \r\n
// would come out as \r\r\n. An escaped \\n in a body is a backslash and a letter, not a newline,
// and passes through untouched as TEXT's own escape. The body must end in a newline, or
// END:VCALENDAR joins its last line.
std::string Calendar(const std::string& body, const char* lineEnd = "\r\n") {
    std::string text = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//t//t//EN\n" + body + "END:VCALENDAR\n";
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += lineEnd;
        else
            out += c;
    }
    return out;
}

// The UID is fixed, so an override written by hand with UID:e@t belongs to this event's series.
// The summary E is what messages quote, as in event 1 "E". The lines passed in need their closing
// newline.
std::string Event(const std::string& lines) {
    return "BEGIN:VEVENT\nUID:e@t\nDTSTAMP:20270101T000000Z\nSUMMARY:E\n" + lines + "END:VEVENT\n";
}

// An occurrence without an end leaves the space at the end of its string, which is why expected
// values such as "2027-03-06 " end in one. The order is kept, so comparisons check the sequence
// too.
std::vector<std::string> Starts(const CalendarFileContent& content) {
    std::vector<std::string> starts;
    for (const CalendarOccurrence& o : content.occurrences) starts.push_back(o.start + " " + o.end);
    return starts;
}

// A match on a part lets a test pin the words that matter and leave the rest of the message free.
bool HasProblem(const CalendarFileContent& content, const std::string& part) {
    for (const std::string& problem : content.problems)
        if (problem.find(part) != std::string::npos) return true;
    return false;
}

// A file of nothing but a byte order mark and blank lines counts as empty, while text without a
// calendar in it gets the other message. Both leave read false and put the reason in error.
TEST(ReadCalendarText, FilesThatHoldNoCalendarSayWhy) {
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "is empty"},
        {"\xEF\xBB\xBF \r\n\n", "is empty"},
        {"title;startdate\r\nMeeting;2027-03-04\r\n", "is not an iCalendar file"},
        {"BEGIN:VCARD\r\nFN:Ann\r\nEND:VCARD\r\n", "is not an iCalendar file"},
    };
    for (const auto& c : cases) {
        const CalendarFileContent content = ReadCalendarText(c.text, kMarch2027);
        EXPECT_FALSE(content.read) << c.text;
        EXPECT_NE(std::string::npos, content.error.find(c.error)) << content.error;
    }
}

// Each row one event (or series) and the occurrences it draws: start, a space, end.
TEST(ReadCalendarText, TimesDatesAndRepeats) {
    // Berlin is at +01:00 in winter and +02:00 in summer, so 10:00 becomes 09:00Z on 4 March but
    // 08:00Z on 4 July. In 2027 the clock changes on 28 March: the weekly 18:00 series is at
    // 17:00Z on the 16th and at 16:00Z on the 30th. A time with a known zone or in UTC ends in Z,
    // a floating one has no Z, and a date has no time at all.
    const struct {
        const char* why;
        // COUNT is applied before exceptions: COUNT=3 gives 16, 23 and 30 March, EXDATE then takes
        // out the 23rd and RDATE adds 1 April, leaving three. UNTIL=20270330T160000Z is 18:00 in
        // Berlin by summer time, exactly the third start, and UNTIL includes its own moment.
        std::string body;
        // For BYSETPOS=1,3 the week of Wednesday 20 October 2027 starts on Monday the 18th. Its
        // first and third weekdays are the 18th and 20th; the 18th lies before DTSTART and drops
        // out, so the series goes 20, 25, 27. With BYMONTHDAY=-1,-2, March gives the 30th and
        // 31st, and April, with 30 days, continues on the 29th.
        std::vector<std::string> occurrences;
    } cases[] = {
        {"a zone of the system's data, without VTIMEZONE",
         Event("DTSTART;TZID=Europe/Berlin:20270304T100000\nDTEND;TZID=Europe/"
               "Berlin:20270304T113000\n"),
         {"2027-03-04T09:00:00Z 2027-03-04T10:30:00Z"}},
        {"summer time in the system's zone",
         Event("DTSTART;TZID=Europe/Berlin:20270704T100000\n"),
         {"2027-07-04T08:00:00Z "}},
        {"UTC",
         Event("DTSTART:20270304T100000Z\nDURATION:PT45M\n"),
         {"2027-03-04T10:00:00Z 2027-03-04T10:45:00Z"}},
        {"floating",
         Event("DTSTART:20270304T100000\nDTEND:20270304T120000\n"),
         {"2027-03-04T10:00:00 2027-03-04T12:00:00"}},
        {"one day needs no end", Event("DTSTART;VALUE=DATE:20270306\n"), {"2027-03-06 "}},
        {"days end the day after the last",
         Event("DTSTART;VALUE=DATE:20270312\nDTEND;VALUE=DATE:20270315\n"),
         {"2027-03-12 2027-03-15"}},
        {"weekly with COUNT, an exception date, an added date",
         Event("DTSTART;TZID=Europe/Berlin:20270316T180000\nDTEND;TZID=Europe/"
               "Berlin:20270316T190000\n"
               "RRULE:FREQ=WEEKLY;COUNT=3\nEXDATE;TZID=Europe/Berlin:20270323T180000\n"
               "RDATE;TZID=Europe/Berlin:20270401T180000\n"),
         {"2027-03-16T17:00:00Z 2027-03-16T18:00:00Z", "2027-03-30T16:00:00Z 2027-03-30T17:00:00Z",
          "2027-04-01T16:00:00Z 2027-04-01T17:00:00Z"}},
        {"an exception date as a date removes the day's occurrence",
         Event("DTSTART:20270301T090000\nRRULE:FREQ=DAILY;COUNT=3\nEXDATE;VALUE=DATE:20270302\n"),
         {"2027-03-01T09:00:00 ", "2027-03-03T09:00:00 "}},
        // RFC 5545's dates where libical 3.0.16 gives others
        {"a weekly BYSETPOS counts the week from its first day",
         Event("DTSTART;VALUE=DATE:20271020\nRRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1,3;COUNT=3\n"),
         {"2027-10-20 ", "2027-10-25 ", "2027-10-27 "}},
        {"the last two days of every month, in a zone",
         Event("DTSTART;TZID=Europe/Berlin:20270330T100000\nRRULE:FREQ=DAILY;BYMONTHDAY=-1,-2;COUNT=3\n"),
         {"2027-03-30T08:00:00Z ", "2027-03-31T08:00:00Z ", "2027-04-29T08:00:00Z "}},
        {"a weekly rule's UNTIL in UTC, on the zone's clock after its change",
         Event("DTSTART;TZID=Europe/Berlin:20270316T180000\nRRULE:FREQ=WEEKLY;UNTIL=20270330T160000Z\n"),
         {"2027-03-16T17:00:00Z ", "2027-03-23T17:00:00Z ", "2027-03-30T16:00:00Z "}},
        {"a cancelled event stays",
         Event("DTSTART:20270301T090000\nSTATUS:CANCELLED\n"),
         {"2027-03-01T09:00:00 "}},
        {"outside the range", Event("DTSTART;VALUE=DATE:20200101\n"), {}},
    };
    for (const auto& c : cases) {
        const CalendarFileContent content = ReadCalendarText(Calendar(c.body), kMarch2027);
        ASSERT_TRUE(content.read) << c.why;
        EXPECT_EQ(c.occurrences, Starts(content)) << c.why;
        // The message after << is evaluated only when the expectation fails, so problems[0] is
        // reached only if there is a problem to show.
        EXPECT_TRUE(content.problems.empty()) << c.why << ": " << content.problems[0];
    }
}

// An override is tied to its series by the same UID and to one occurrence by RECURRENCE-ID, which
// names the original start. The occurrence of 8 March 18:00 therefore disappears and the one of 9
// March 19:00 stands in its place, so the total stays at three.
TEST(ReadCalendarText, MovedAndCancelledOccurrencesReplaceTheirSeriesOnes) {
    const std::string body =
        Event("DTSTART:20270301T180000\nRRULE:FREQ=WEEKLY;COUNT=3\n") +
        "BEGIN:VEVENT\nUID:e@t\nDTSTAMP:20270101T000000Z\nSUMMARY:Moved\n"
        "RECURRENCE-ID:20270308T180000\nDTSTART:20270309T190000\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:e@t\nDTSTAMP:20270101T000000Z\nSUMMARY:E\nSTATUS:CANCELLED\n"
        "RECURRENCE-ID:20270315T180000\nDTSTART:20270315T180000\nEND:VEVENT\n";
    // Bare \n line ends are passed here instead of the default \r\n, so this also shows that such
    // files are read.
    const CalendarFileContent content = ReadCalendarText(Calendar(body, "\n"), kMarch2027);
    EXPECT_EQ((std::vector<std::string>{"2027-03-01T18:00:00 ", "2027-03-09T19:00:00 ",
                                        "2027-03-15T18:00:00 "}),
              Starts(content));
    EXPECT_EQ("Moved", content.occurrences[1].title);
    EXPECT_FALSE(content.occurrences[1].cancelled);
    EXPECT_TRUE(content.occurrences[2].cancelled) << "a cancelled occurrence shows cancelled";
    EXPECT_EQ(1, content.events) << "overrides are no events of their own";
    EXPECT_EQ(1, content.series);
}

// A line break followed by a space is a fold, and both are removed. The space in "frei mit" is the
// one before the break; the one after it belongs to the fold. The backslashes before the comma and
// the semicolon go as well, and the UTF-8 bytes stay as they are.
TEST(ReadCalendarText, TextsAreUnfoldedAndUnescaped) {
    const CalendarFileContent content = ReadCalendarText(
        Calendar("BEGIN:VEVENT\nUID:c@t\nDTSTAMP:20270101T000000Z\n"
                 "SUMMARY:Caf\xC3\xA9 M\xC3\xBCller\\, Saal 2\\; frei \n mit Kuchen\n"
                 "URL:https://example.org/a?b=1\nCOLOR:teal\nDTSTART;VALUE=DATE:20270320\n"
                 "END:VEVENT\n"),
        kMarch2027);
    ASSERT_EQ(1u, content.occurrences.size());
    EXPECT_EQ("Caf\xC3\xA9 M\xC3\xBCller, Saal 2; frei mit Kuchen", content.occurrences[0].title);
    EXPECT_EQ("https://example.org/a?b=1", content.occurrences[0].url);
    EXPECT_EQ("teal", content.occurrences[0].color);
}

// The details as text (TEXT's escapes undone, lines unfolded), the first of the categories,
// and a series whose master is cancelled cancelled in every occurrence.
TEST(ReadCalendarText, DescriptionLocationCategoryAndStatus) {
    const CalendarFileContent content = ReadCalendarText(
        Calendar("BEGIN:VEVENT\nUID:d@t\nDTSTAMP:20270101T000000Z\nSUMMARY:Match\n"
                 "DTSTART:20270306T150000\nRRULE:FREQ=WEEKLY;COUNT=2\n"
                 "DESCRIPTION:Home game\\nbring your pass\\, and a scarf\\; see https://e\n"
                 " xample.org/x\n"
                 "LOCATION:Park Stadium\\, Gate 3\nCATEGORIES:Football,Home\nCATEGORIES:Later\n"
                 "STATUS:CANCELLED\nEND:VEVENT\n"
                 "BEGIN:VEVENT\nUID:p@t\nDTSTAMP:20270101T000000Z\nSUMMARY:Plain\n"
                 "DTSTART;VALUE=DATE:20270320\nSTATUS:CONFIRMED\nEND:VEVENT\n"),
        kMarch2027);
    ASSERT_EQ(3u, content.occurrences.size());
    // The first two occurrences are the weekly series on 6 and 13 March, the third is the single
    // day on 20 March. Cancelling the master must reach both dates of the series and leave the
    // other event alone.
    for (size_t i : {0u, 1u}) {
        const CalendarOccurrence& match = content.occurrences[i];
        EXPECT_EQ("Home game\nbring your pass, and a scarf; see https://example.org/x",
                  match.description);
        EXPECT_EQ("Park Stadium, Gate 3", match.location);
        EXPECT_EQ("Football", match.category);
        EXPECT_TRUE(match.cancelled);
    }
    const CalendarOccurrence& plain = content.occurrences[2];
    EXPECT_TRUE(plain.description.empty() && plain.location.empty() && plain.category.empty());
    EXPECT_FALSE(plain.cancelled);
}

// Messages number events by their place in the file, lost ones included: events 2 and 3 cannot be
// read, yet the last is still event 5. The count in events leaves those two out, which gives 3.
TEST(ReadCalendarText, WhatTheVisitorMissesIsNamed) {
    const std::string body =
        Event("DTSTART;VALUE=DATE:20270301\n") +
        "BEGIN:VEVENT\nUID:b@t\nSUMMARY:No start\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:c@t\nSUMMARY:Bad start\nDTSTART:20271345T250000\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:d@t\nSUMMARY:Mars\nDTSTART;TZID=Mars/Olympus:20270304T100000\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:f@t\nSUMMARY:Every minute\nDTSTART:20270304T100000\n"
        "RRULE:FREQ=DAILY\nEND:VEVENT\n";
    const CalendarFileContent content = ReadCalendarText(Calendar(body), kMarch2027);
    EXPECT_TRUE(HasProblem(content, "event 2 \"No start\" cannot be read: it has no start"));
    EXPECT_TRUE(HasProblem(content, "event 3 \"Bad start\" cannot be read"));
    EXPECT_TRUE(HasProblem(content, "\"Mars/Olympus\""));
    EXPECT_TRUE(HasProblem(content, "event 5 \"Every minute\": repeats only from 2026-03-01"));
    EXPECT_EQ(3, content.events);
    // Index 0 is the event of 1 March, so index 1 is the one with the unknown zone. It is kept at
    // the time as written, without a Z, and a problem names the zone.
    EXPECT_EQ("2027-03-04T10:00:00", content.occurrences[1].start)
        << "an unknown zone leaves the time floating";
    // The last event repeats daily without an end, over a thousand dates up to 1 March 2030, and
    // is cut at kMaxOccurrences. The 2 stands for the two single events that can be read.
    EXPECT_EQ(2u + kMaxOccurrences, content.occurrences.size());
    // The download drops the events that could not be read but keeps the one whose zone is
    // unknown.
    EXPECT_EQ(std::string::npos, content.cleaned.find("No start"));
    EXPECT_EQ(std::string::npos, content.cleaned.find("Bad start"));
    EXPECT_NE(std::string::npos, content.cleaned.find("Mars"));
}

bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// What libical cannot read is left out of its event alone, and noted in words of our own;
// only an event without a start is lost.
TEST(ReadCalendarText, APropertyThatCannotBeReadIsLeftOutOfItsEventAlone) {
    // Problems and notes are separate lists: a property left out makes a note, and the event is
    // still drawn, so problems must stay empty in these rows. Without its broken rule a series
    // shrinks to its first date; without its broken EXDATE it keeps all its dates.
    const struct {
        const char* why;
        std::string lines;
        std::vector<std::string> occurrences;
        const char* note;  // a part of the one note, or none
    } cases[] = {
        {"empty, unknown and extended properties, a stamp without seconds",
         "DTSTART:20270304T100000\nDESCRIPTION:\nLOCATION:\nX-GOOGLE-CONFERENCE:https://x\n"
         "RELATED-TO;VALUE=UID:a@t\nDTSTAMP:20270101T1200Z\n",
         {"2027-03-04T10:00:00 "}, nullptr},
        {"a property of a later RFC", "DTSTART:20270304T100000\nLINK;VALUE=URI:https://x\n",
         {"2027-03-04T10:00:00 "}, "its property LINK is not one libical reads"},
        {"an end that is no time", "DTSTART:20270304T100000\nDTEND:2027030X\n",
         {"2027-03-04T10:00:00 "}, "its end (DTEND \"2027030X\") cannot be read and is left out: the "
                                  "visitor sees the event without its end"},
        {"a rule that does not read", "DTSTART:20270304T100000\nRRULE:FREQ=SOMETIMES\n",
         {"2027-03-04T10:00:00 "}, "its repeat rule"},
        {"an exception date that is no date",
         "DTSTART;VALUE=DATE:20270301\nRRULE:FREQ=DAILY;COUNT=2\nEXDATE;VALUE=DATE:2027030X\n",
         {"2027-03-01 ", "2027-03-02 "}, "an exception date"},
        {"a status none of its values, no cancellation", "DTSTART:20270304T100000\nSTATUS:POSTPONED\n",
         {"2027-03-04T10:00:00 "}, nullptr},
    };
    for (const auto& c : cases) {
        const CalendarFileContent content = ReadCalendarText(Calendar(Event(c.lines)), kMarch2027);
        EXPECT_EQ(c.occurrences, Starts(content)) << c.why;
        for (const CalendarOccurrence& o : content.occurrences) EXPECT_FALSE(o.cancelled) << c.why;
        EXPECT_TRUE(content.problems.empty()) << c.why << ": " << content.problems[0];
        // The count is exact, so a second note about the same property would fail the row, as
        // would any note in a row that expects none.
        EXPECT_EQ(c.note ? 1u : 0u, content.notes.size()) << c.why;
        if (c.note) {
            EXPECT_TRUE(Has(content.notes, std::string("event 1 \"E\": ") + c.note))
                << c.why << ": " << content.notes[0];
        }
        // libical marks what it cannot parse with X-LIC- properties of its own inside the event,
        // and these must not reach the download.
        EXPECT_EQ(std::string::npos, content.cleaned.find("X-LIC-")) << c.why;
        EXPECT_EQ(1, content.events) << c.why;
    }
    // libical would read the second start as 1 March without a word.
    for (const char* start : {"soon", "2027-03-1x"}) {
        // Unlike the rows above, a broken DTSTART loses the whole event, since nothing says where
        // to draw it. That is a problem rather than a note, and it quotes the value as written.
        const CalendarFileContent lost =
            ReadCalendarText(Calendar(Event(std::string("DTSTART:") + start + "\n")), kMarch2027);
        EXPECT_TRUE(HasProblem(lost, std::string("event 1 \"E\" cannot be read: its start (DTSTART \"") +
                                         start + "\") cannot be read: the visitor does not see it"))
            << start;
        EXPECT_TRUE(lost.occurrences.empty()) << start;
    }
}

// A groupware server's stream of calendar objects: each is read, its events counted as the
// page draws them (an occurrence moved from a series the stream does not hold is one).
TEST(ReadCalendarText, EveryObjectOfAStreamIsRead) {
    const CalendarFileContent content =
        ReadCalendarFile(CString::FromUtf8(DAYLOOM_FIXTURES_DIR "/ics/groupware-stream.ics"), kMarch2027);
    ASSERT_TRUE(content.read) << content.error;
    EXPECT_EQ(3, content.objects);
    EXPECT_EQ(3, content.events);
    std::vector<std::string> titles;
    // A missing colour leaves the closing space, as in "Concert 2027-03-11T01:00:00Z ".
    for (const CalendarOccurrence& o : content.occurrences) titles.push_back(o.title + " " + o.start + " " + o.color);
    EXPECT_EQ((std::vector<std::string>{"Open day 2027-03-06 teal", "Concert 2027-03-11T01:00:00Z ",
                                        "Match (moved) 2027-03-14 "}),
              titles);
}

// The download holds no property of libical's own and no zone with a part left out: a zone
// libical has of that name takes its place, one it has not is left out.
TEST(ReadCalendarText, TheDownloadHoldsOnlyWholeZonesAndNoLibicalProperties) {
    // Only the offset of the STANDARD part varies; the DAYLIGHT part is complete, so a zone with a
    // bad offset is half readable. The X-LIC-LOCATION line puts one of libical's properties into
    // the input itself, which the download must lose too.
    auto zone = [](const std::string& tzid, const std::string& offset) {
        return "BEGIN:VTIMEZONE\nTZID:" + tzid + "\nX-LIC-LOCATION:" + tzid +
               "\nBEGIN:STANDARD\nDTSTART:19701025T030000\nTZOFFSETFROM:+0200\nTZOFFSETTO:" + offset +
               "\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\nEND:STANDARD\nBEGIN:DAYLIGHT\n"
               "DTSTART:19700329T020000\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\n"
               "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\nEND:DAYLIGHT\nEND:VTIMEZONE\n";
    };
    const std::string text = Calendar(
        // an offset libical would read as one minute, one it leaves out
        zone("Europe/Berlin", "+01:00") + zone("Club/Hall", "") +
        Event("DTSTART;TZID=Europe/Berlin:20270304T100000\nCOLOR:red;background:url(x)\n") +
        "BEGIN:VEVENT\nUID:h@t\nDTSTAMP:20270101T000000Z\nSUMMARY:Hall\n"
        "DTSTART;TZID=Club/Hall:20270305T100000\nCOLOR:teal\nEND:VEVENT\n");
    const CalendarFileContent content = ReadCalendarText(text, kMarch2027);
    // Both events start at 10:00. Europe/Berlin falls back to the system's zone and gives 09:00Z,
    // while Club/Hall has no such replacement and stays floating at 10:00.
    EXPECT_EQ((std::vector<std::string>{"2027-03-04T09:00:00Z ", "2027-03-05T10:00:00 "}), Starts(content));
    EXPECT_EQ("", content.occurrences[0].color) << "a colour the browser refuses";
    EXPECT_TRUE(Has(content.notes, "the time zone \"Europe/Berlin\" of the file cannot be read whole: "
                                   "the system's zone"));
    EXPECT_TRUE(Has(content.notes, "the time zone \"Club/Hall\" of the file cannot be read whole and is "
                                   "left out"));
    EXPECT_TRUE(HasProblem(content, "\"Club/Hall\" is neither in the file"));
    EXPECT_EQ(std::string::npos, content.cleaned.find("X-LIC-")) << content.cleaned;
    // The search is for the zone's definition, the TZID line followed directly by its first part,
    // and not for the name alone, because the event may still refer to it.
    EXPECT_EQ(std::string::npos, content.cleaned.find("Club/Hall\r\nBEGIN:STANDARD"));
    EXPECT_EQ(std::string::npos, content.cleaned.find("url(x)"));
    EXPECT_NE(std::string::npos, content.cleaned.find("COLOR:teal"));
    // Read again, the download gives the same and libical finds nothing to leave out.
    const CalendarFileContent again = ReadCalendarText(content.cleaned, kMarch2027);
    EXPECT_EQ(Starts(content), Starts(again));
    EXPECT_TRUE(again.notes.empty()) << again.notes[0];
}

// Links and colours come from whoever wrote the file: one that would run script or that no
// browser reads is named, and taken out of the page and of the calendar's download.
TEST(ReadCalendarText, LinksThatRunScriptAndColoursNoBrowserReadsAreTakenOut) {
    // The scheme is recognised in mixed case and after a leading space. A refused value becomes an
    // empty string in the occurrence, and the event itself is still drawn, so each row has one
    // occurrence.
    const struct {
        const char* lines;
        const char* url;    // what the occurrence keeps
        const char* color;
        const char* problem;  // nullptr: none
    } cases[] = {
        {"URL:https://club.example/cup\nCOLOR:turquoise\n", "https://club.example/cup",
         "turquoise", nullptr},
        {"URL:javascript:alert(1)\n", "", "", "URL \"javascript:alert(1)\" would run script"},
        {"URL: JaVaScRiPt:alert(1)\n", "", "", "would run script in the page"},
        {"URL:data:text/html,<script>alert(1)</script>\n", "", "", "URL \"data:text/html"},
        {"COLOR:#3788d8\n", "", "#3788d8", nullptr},
        {"COLOR:banana\n", "", "", "COLOR \"banana\" is no CSS colour"},
        {"COLOR:red;background:url(x)\n", "", "", "is no CSS colour"},
    };
    for (const auto& c : cases) {
        const CalendarFileContent content = ReadCalendarText(
            Calendar(Event(std::string("DTSTART:20270310T180000\n") + c.lines)), kMarch2027);
        ASSERT_EQ(1u, content.occurrences.size()) << c.lines;
        EXPECT_EQ(c.url, content.occurrences[0].url) << c.lines;
        EXPECT_EQ(c.color, content.occurrences[0].color) << c.lines;
        if (!c.problem) {
            EXPECT_EQ(std::vector<std::string>{}, content.problems) << c.lines;
            // Rows without a problem stop here, because the checks below read problems[0].
            continue;
        }
        ASSERT_EQ(1u, content.problems.size()) << c.lines;
        // A position of 0 means that the message begins with the event's number and title.
        EXPECT_EQ(0u, content.problems[0].find("event 1 \"E\": ")) << content.problems[0];
        EXPECT_TRUE(HasProblem(content, c.problem)) << c.lines;
        EXPECT_EQ(std::string::npos, content.cleaned.find("javascript")) << c.lines;
        EXPECT_EQ(std::string::npos, content.cleaned.find("banana")) << c.lines;
    }
}

// A time zone of the file: one observance from start, offset +01:00, changing by rule.
std::string Zone(const std::string& tzid, const std::string& start, const std::string& rule) {
    return "BEGIN:VTIMEZONE\nTZID:" + tzid + "\nBEGIN:STANDARD\nDTSTART:" + start + "\nRRULE:" +
           rule + "\nTZOFFSETFROM:+0000\nTZOFFSETTO:+0100\nEND:STANDARD\nEND:VTIMEZONE\n";
}

// The number goes into both UID and SUMMARY, so that many series in one file stay separate and a
// message can be traced to its series, as in event 1 "S1".
std::string Series(int number, const std::string& start, const std::string& rule) {
    return "BEGIN:VEVENT\nUID:s" + std::to_string(number) + "@t\nSUMMARY:S" +
           std::to_string(number) + "\nDTSTART:" + start + "\nRRULE:" + rule + "\nEND:VEVENT\n";
}

// Small files that ask libical for years of work: each is read within the file's budget, says
// what it leaves out, and still shows the rest.
TEST(ReadCalendarText, AFileIsReadWithinItsBudget) {
    // This ordinary event goes in beside the costly series, and its one occurrence must still be
    // drawn.
    const std::string plain = Event("DTSTART:20270310T180000\n");
    std::string secondly, yearlyOften, costly;
    for (int i = 0; i < 50; ++i)
        secondly += Zone("Z" + std::to_string(i), "19700101T000000", "FREQ=SECONDLY");
    // Thirty changes a year from 1601 to 2030 come to nearly 12,900, past the 10000 a zone may
    // have. A rule with one change a year would stay far below that.
    for (int i = 0; i < 3; ++i) {
        std::string days;
        for (int d = 1; d <= 30; ++d) days += (d > 1 ? "," : "") + std::to_string(d);
        yearlyOften += Zone("Y" + std::to_string(i), "16010101T000000", "FREQ=YEARLY;BYYEARDAY=" + days);
    }
    // Each a day's step through the range for a date that comes once in 28 years.
    for (int i = 0; i < 400; ++i)
        costly += Series(i, "20260301T100000", "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO");
    const struct {
        const char* why;
        std::string body;
        // Each part listed must be found among the problems, and others may be there too. An empty
        // list is stricter: the file must then have no problem at all, as with 30 February, which
        // costs steps but is no mistake to report.
        std::vector<std::string> problems;
        std::vector<std::string> starts;  // of the occurrences still drawn
    } cases[] = {
        {"a zone that changes every minute",
         Zone("Minutely", "19700101T000000", "FREQ=MINUTELY") +
             Event("DTSTART;TZID=Minutely:20270310T180000\n"),
         {"the time zone \"Minutely\" changes its offset by a rule more often than yearly"},
         {"2027-03-10T18:00:00 "}},
        {"fifty zones that change every second",
         secondly + Event("DTSTART;TZID=Z7:20270310T180000\n"),
         {"changes its offset by a rule more often than yearly",
          "and 40 more time zones are not worked out"},
         {"2027-03-10T18:00:00 "}},
        {"zones that change more often than any does",
         yearlyOften + Event("DTSTART;TZID=Y1:20270310T180000\n"),
         {"\"Y1\" would change its offset more than 10000 times"},
         {"2027-03-10T18:00:00 "}},
        {"a series by the second since 1970",
         Series(1, "19700101T000000", "FREQ=SECONDLY") + plain,
         {"event 1 \"S1\": drawing its repeats out from 1970-01-01 to 2030-03-01 takes about"},
         {"2027-03-10T18:00:00 "}},
        {"a rule by the hour whose next date never comes",
         Series(1, "20270301T000000", "FREQ=HOURLY;COUNT=5;BYMONTH=2;BYMONTHDAY=30") + plain,
         {},
         {"2027-03-10T18:00:00 "}},
        {"series that together ask for more than the budget", plain + costly,
         {"takes about 1462 steps, more than the", "more series are not drawn out",
          "asks for more work than the 500000 steps"},
         {"2027-03-10T18:00:00 "}},
    };
    for (const auto& c : cases) {
        const CalendarFileContent content = ReadCalendarText(Calendar(c.body), kMarch2027);
        ASSERT_TRUE(content.read) << c.why;
        // Work must stay within the budget even when the file asks for more, and above zero, which
        // shows that it is counted at all.
        EXPECT_LE(content.work, kCalendarFileBudget) << c.why;
        EXPECT_GT(content.work, 0) << c.why;
        for (const std::string& problem : c.problems)
            EXPECT_TRUE(HasProblem(content, problem)) << c.why << ": " << problem;
        if (c.problems.empty()) {
            EXPECT_EQ(std::vector<std::string>{}, content.problems) << c.why;
        }
        EXPECT_EQ(c.starts, Starts(content)) << c.why;
    }
}

// A zone as real calendars write it, from 1601 as some do, costs a few thousand steps at most.
TEST(ReadCalendarText, RealZonesAndSeriesCostLittle) {
    // The offsets have to come from this VTIMEZONE, as its name is not one of the Area/City names
    // the system's zones go by. Two yearly rules from 1601 make under a thousand changes up to
    // 2030.
    const std::string berlin =
        "BEGIN:VTIMEZONE\nTZID:W. Europe Standard Time\n"
        "BEGIN:STANDARD\nDTSTART:16010101T030000\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\n"
        "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\nEND:STANDARD\n"
        "BEGIN:DAYLIGHT\nDTSTART:16010101T020000\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\n"
        "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\nEND:DAYLIGHT\nEND:VTIMEZONE\n";
    const std::string body =
        berlin +
        "BEGIN:VEVENT\nUID:w@t\nSUMMARY:Training\n"
        "DTSTART;TZID=W. Europe Standard Time:20100302T180000\nRRULE:FREQ=WEEKLY;BYDAY=TU\n"
        "END:VEVENT\n";
    const CalendarFileContent content = ReadCalendarText(Calendar(body), kMarch2027);
    EXPECT_EQ(std::vector<std::string>{}, content.problems);
    // The check is fatal, so index 4 below is sure to exist.
    ASSERT_GT(content.occurrences.size(), 4u);
    EXPECT_EQ("2026-03-03T17:00:00Z", content.occurrences.front().start) << "winter time, +01:00";
    // The Tuesdays from 3 March 2026 are the 3rd, 10th, 17th, 24th and 31st, so index 4 is the
    // first one after the change on Sunday 29 March.
    EXPECT_EQ("2026-03-31T16:00:00Z", content.occurrences[4].start) << "summer time, +02:00";
    EXPECT_LT(content.work, 10000) << "the years before the range are not drawn out";
}

TEST(ReadCalendarText, EventsWithoutUidOrStampGetThemTheSameWayEachTime) {
    const std::string text = Calendar("BEGIN:VEVENT\nSUMMARY:A\nDTSTART;VALUE=DATE:20270301\nEND:VEVENT\n"
                                      "BEGIN:VEVENT\nSUMMARY:B\nDTSTART;VALUE=DATE:20270301\nEND:VEVENT\n");
    // The search text is six characters long, so the value starts at at + 6. The search for its
    // end starts at at + 2 to step over the \r of the match itself. For "\r\nUID:ab\r\n" at 0 the
    // end is found at 8, and 8 - 0 - 6 gives the length 2.
    auto uids = [](const std::string& cleaned) {
        std::vector<std::string> found;
        for (size_t at = cleaned.find("\r\nUID:"); at != std::string::npos;
             at = cleaned.find("\r\nUID:", at + 1))
            found.push_back(cleaned.substr(at + 6, cleaned.find('\r', at + 2) - at - 6));
        return found;
    };
    const CalendarFileContent first = ReadCalendarText(text, kMarch2027);
    const std::vector<std::string> names = uids(first.cleaned);
    ASSERT_EQ(2u, names.size());
    // The two events differ only in their summary, and still need different UIDs, or a calendar
    // program would take them for one event.
    EXPECT_NE(names[0], names[1]);
    // Reading the same text twice must give the same UIDs, so that a second download is recognised
    // as the same events.
    EXPECT_EQ(names, uids(ReadCalendarText(text, kMarch2027).cleaned));
    EXPECT_NE(std::string::npos, first.cleaned.find("\r\nDTSTAMP:"));
}

TEST(PageRange, AYearBeforeTheInitialDateToThreeAfter) {
    EXPECT_EQ("2026-03-01", PageRange(u"2027-03-01").first);
    EXPECT_EQ("2030-03-01", PageRange(u"2027-03-01").last);
    // 29 February 2027 does not exist, so the day rolls over to 1 March rather than back to 28
    // February. The same happens three years on, in 2031, and a time after the date makes no
    // difference.
    EXPECT_EQ("2027-03-01", PageRange(u"2028-02-29").first) << "a year before a leap day";
    EXPECT_EQ("2031-03-01", PageRange(u"2028-02-29T10:00").last);
    // Without a readable date the range depends on the clock, so no fixed value can be expected.
    // The two fallbacks are compared with each other instead, by month and day, since substr(4)
    // cuts off the year.
    EXPECT_EQ(PageRange(u"").first.substr(4), PageRange(u"not a date").first.substr(4))
        << "today's range";
}

}  // namespace
