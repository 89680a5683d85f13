#include "output/calendar_file.h"

#include <gtest/gtest.h>

#include "platform/cstring.h"

#include <string>
#include <vector>

namespace {

const CalendarRange kMarch2027 = {"2026-03-01", "2030-03-01"};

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

std::string Event(const std::string& lines) {
    return "BEGIN:VEVENT\nUID:e@t\nDTSTAMP:20270101T000000Z\nSUMMARY:E\n" + lines + "END:VEVENT\n";
}

std::vector<std::string> Starts(const CalendarFileContent& content) {
    std::vector<std::string> starts;
    for (const CalendarOccurrence& o : content.occurrences) starts.push_back(o.start + " " + o.end);
    return starts;
}

bool HasProblem(const CalendarFileContent& content, const std::string& part) {
    for (const std::string& problem : content.problems)
        if (problem.find(part) != std::string::npos) return true;
    return false;
}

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
    const struct {
        const char* why;
        std::string body;
        std::vector<std::string> occurrences;
    } cases[] = {
        {"a zone of the system's data, without VTIMEZONE",
         Event("DTSTART;TZID=Europe/Berlin:20270304T100000\nDTEND;TZID=Europe/Berlin:20270304T113000\n"),
         {"2027-03-04T09:00:00Z 2027-03-04T10:30:00Z"}},
        {"summer time in the system's zone",
         Event("DTSTART;TZID=Europe/Berlin:20270704T100000\n"), {"2027-07-04T08:00:00Z "}},
        {"UTC", Event("DTSTART:20270304T100000Z\nDURATION:PT45M\n"),
         {"2027-03-04T10:00:00Z 2027-03-04T10:45:00Z"}},
        {"floating", Event("DTSTART:20270304T100000\nDTEND:20270304T120000\n"),
         {"2027-03-04T10:00:00 2027-03-04T12:00:00"}},
        {"one day needs no end", Event("DTSTART;VALUE=DATE:20270306\n"), {"2027-03-06 "}},
        {"days end the day after the last",
         Event("DTSTART;VALUE=DATE:20270312\nDTEND;VALUE=DATE:20270315\n"),
         {"2027-03-12 2027-03-15"}},
        {"weekly with COUNT, an exception date, an added date",
         Event("DTSTART;TZID=Europe/Berlin:20270316T180000\nDTEND;TZID=Europe/Berlin:20270316T190000\n"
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
        {"a cancelled event", Event("DTSTART:20270301T090000\nSTATUS:CANCELLED\n"), {}},
        {"outside the range", Event("DTSTART;VALUE=DATE:20200101\n"), {}},
    };
    for (const auto& c : cases) {
        const CalendarFileContent content = ReadCalendarText(Calendar(c.body), kMarch2027);
        ASSERT_TRUE(content.read) << c.why;
        EXPECT_EQ(c.occurrences, Starts(content)) << c.why;
        EXPECT_TRUE(content.problems.empty()) << c.why << ": " << content.problems[0];
    }
}

TEST(ReadCalendarText, MovedAndCancelledOccurrencesReplaceTheirSeriesOnes) {
    const std::string body =
        Event("DTSTART:20270301T180000\nRRULE:FREQ=WEEKLY;COUNT=3\n") +
        "BEGIN:VEVENT\nUID:e@t\nDTSTAMP:20270101T000000Z\nSUMMARY:Moved\n"
        "RECURRENCE-ID:20270308T180000\nDTSTART:20270309T190000\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:e@t\nDTSTAMP:20270101T000000Z\nSUMMARY:E\nSTATUS:CANCELLED\n"
        "RECURRENCE-ID:20270315T180000\nDTSTART:20270315T180000\nEND:VEVENT\n";
    const CalendarFileContent content = ReadCalendarText(Calendar(body, "\n"), kMarch2027);
    EXPECT_EQ((std::vector<std::string>{"2027-03-01T18:00:00 ", "2027-03-09T19:00:00 "}),
              Starts(content));
    EXPECT_EQ("Moved", content.occurrences[1].title);
    EXPECT_EQ(1, content.events) << "overrides are no events of their own";
    EXPECT_EQ(1, content.series);
}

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
    EXPECT_EQ("2027-03-04T10:00:00", content.occurrences[1].start)
        << "an unknown zone leaves the time floating";
    EXPECT_EQ(2u + kMaxOccurrences, content.occurrences.size());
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
    };
    for (const auto& c : cases) {
        const CalendarFileContent content = ReadCalendarText(Calendar(Event(c.lines)), kMarch2027);
        EXPECT_EQ(c.occurrences, Starts(content)) << c.why;
        EXPECT_TRUE(content.problems.empty()) << c.why << ": " << content.problems[0];
        EXPECT_EQ(c.note ? 1u : 0u, content.notes.size()) << c.why;
        if (c.note) {
            EXPECT_TRUE(Has(content.notes, std::string("event 1 \"E\": ") + c.note))
                << c.why << ": " << content.notes[0];
        }
        EXPECT_EQ(std::string::npos, content.cleaned.find("X-LIC-")) << c.why;
        EXPECT_EQ(1, content.events) << c.why;
    }
    // libical would read the second start as 1 March without a word.
    for (const char* start : {"soon", "2027-03-1x"}) {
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
    for (const CalendarOccurrence& o : content.occurrences) titles.push_back(o.title + " " + o.start + " " + o.color);
    EXPECT_EQ((std::vector<std::string>{"Open day 2027-03-06 teal", "Concert 2027-03-11T01:00:00Z ",
                                        "Match (moved) 2027-03-14 "}),
              titles);
}

// The download holds no property of libical's own and no zone with a part left out: a zone
// libical has of that name takes its place, one it has not is left out.
TEST(ReadCalendarText, TheDownloadHoldsOnlyWholeZonesAndNoLibicalProperties) {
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
    EXPECT_EQ((std::vector<std::string>{"2027-03-04T09:00:00Z ", "2027-03-05T10:00:00 "}), Starts(content));
    EXPECT_EQ("", content.occurrences[0].color) << "a colour the browser refuses";
    EXPECT_TRUE(Has(content.notes, "the time zone \"Europe/Berlin\" of the file cannot be read whole: "
                                   "the system's zone"));
    EXPECT_TRUE(Has(content.notes, "the time zone \"Club/Hall\" of the file cannot be read whole and is "
                                   "left out"));
    EXPECT_TRUE(HasProblem(content, "\"Club/Hall\" is neither in the file"));
    EXPECT_EQ(std::string::npos, content.cleaned.find("X-LIC-")) << content.cleaned;
    EXPECT_EQ(std::string::npos, content.cleaned.find("Club/Hall\r\nBEGIN:STANDARD"));
    EXPECT_EQ(std::string::npos, content.cleaned.find("url(x)"));
    EXPECT_NE(std::string::npos, content.cleaned.find("COLOR:teal"));
    // Read again, the download gives the same and libical finds nothing to leave out.
    const CalendarFileContent again = ReadCalendarText(content.cleaned, kMarch2027);
    EXPECT_EQ(Starts(content), Starts(again));
    EXPECT_TRUE(again.notes.empty()) << again.notes[0];
}

TEST(ReadCalendarText, EventsWithoutUidOrStampGetThemTheSameWayEachTime) {
    const std::string text = Calendar("BEGIN:VEVENT\nSUMMARY:A\nDTSTART;VALUE=DATE:20270301\nEND:VEVENT\n"
                                      "BEGIN:VEVENT\nSUMMARY:B\nDTSTART;VALUE=DATE:20270301\nEND:VEVENT\n");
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
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(names, uids(ReadCalendarText(text, kMarch2027).cleaned));
    EXPECT_NE(std::string::npos, first.cleaned.find("\r\nDTSTAMP:"));
}

TEST(PageRange, AYearBeforeTheInitialDateToThreeAfter) {
    EXPECT_EQ("2026-03-01", PageRange(u"2027-03-01").first);
    EXPECT_EQ("2030-03-01", PageRange(u"2027-03-01").last);
    EXPECT_EQ(PageRange(u"").first.substr(4), PageRange(u"not a date").first.substr(4))
        << "today's range";
}

}  // namespace
