#include "output/calendar_file.h"

#include <gtest/gtest.h>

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
        {"a cancelled event stays",
         Event("DTSTART:20270301T090000\nSTATUS:CANCELLED\n"),
         {"2027-03-01T09:00:00 "}},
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
    EXPECT_EQ((std::vector<std::string>{"2027-03-01T18:00:00 ", "2027-03-09T19:00:00 ",
                                        "2027-03-15T18:00:00 "}),
              Starts(content));
    EXPECT_EQ("Moved", content.occurrences[1].title);
    EXPECT_FALSE(content.occurrences[1].cancelled);
    EXPECT_TRUE(content.occurrences[2].cancelled) << "a cancelled occurrence shows cancelled";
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
