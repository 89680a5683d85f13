/*
 * Checks how a calendar's warning lines are made ready for a box: wrapped to its width, led back
 * to the setting or event to mend, cleared of what was asked before and put into the sheet's
 * words. The functions take plain text and find their way by its wording, such as "event 3" or
 * "textColor on", so a reworded warning needs its cases here changed too. Letters and SheetWords
 * stand in for the measuring of text and the sheet's labels, so no window is needed.
 */
#include "host/gui/warnings_text.h"

#include <gtest/gtest.h>

#include "core/settings_table.h"

namespace {

// One letter, one unit: the lines' lengths show the wrapping.
int Letters(std::string_view text) { return static_cast<int>(text.size()); }

// At width 16, "the visitor sees" fits with exactly 16 letters and the blank after it goes at the
// break; "no calendar at all" would be 18, so "all" moves down. "/home/designer/" takes 15, and
// with "club/" it would be 20, so the cut falls before "club/".
TEST(WarningsText, ParagraphsAreWrappedToTheBoxsWidth) {
    const struct {
        const char* why;
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"at blanks", "the visitor sees no calendar at all", 16,
         "the visitor sees\nno calendar at\nall"},
        {"a paragraph break stays", "one two\n\nthree", 20, "one two\n\nthree"},
        {"a long path after its last slash that fits", "file /home/designer/club/events.csv", 16,
         "file\n/home/designer/\nclub/events.csv"},
        {"a word without a slash is cut", "abcdefghij", 4, "abcd\nefgh\nij"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.wrapped, WrapText(c.text, c.width, Letters));
    }
}

TEST(WarningsText, ALineLeadsBackToItsSettingOrEvent) {
    const std::span<const Setting> settings = SettingsTable();
    const struct {
        const char* line;
        const char* paragraph;
        WarningPlace place;
    } cases[] = {
        {"warning: dayloom1: onlineFilePath: is empty: the page opens no JSON document",
         "onlineFilePath: is empty: the page opens no JSON document",
         {"onlineFilePath", 0, ""}},
        {"warning: dayloom1: event 3 \"Lunch: talk\": startdate \"31/12/2026\" is not a date",
         "event 3 \"Lunch: talk\": startdate \"31/12/2026\" is not a date",
         {"", 3, "startdate"}},
        {"warning: dayloom1: event 12 \"x\": exdate: exception date 'y' is not a date",
         "event 12 \"x\": exdate: exception date 'y' is not a date",
         {"", 12, "exdate"}},
        {"warning: dayloom1: eventTextColor on the colour of event 2 \"Party\": #FFFFFF on "
         "#FFFF00 is 1.07:1",
         "",
         {"", 2, "color"}},
        {"warning: dayloom1: textColor on backgroundColor: #EEEEEE on #FFFFFF is 1.16:1",
         "",
         {"textColor", 0, ""}},
        // Mended in the file: the box that names it.
        {"warning: dayloom1: events.csv line 4 \"Meeting\": url \"javascript:x\" runs script",
         "",
         {"localFilePath", 0, ""}},
        {"warning: dayloom1: table \"Events\" row 3 \"Lunch\": startdate \"x\" is not a date",
         "",
         {"localFilePath", 0, ""}},
        {"warning: dayloom1: the page draws no events", "", {"", 0, ""}},
        {"warning: dayloom1: textColor on the line 4 colour: made up", "", {"textColor", 0, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // An empty paragraph in the table leaves the text unchecked; such a case is about the
        // place alone.
        if (*c.paragraph) {
            EXPECT_EQ(c.paragraph, WarningParagraph(c.line));
        }
        const WarningPlace place = PlaceOfWarning(c.line, settings);
        EXPECT_EQ(c.place.setting, place.setting);
        EXPECT_EQ(c.place.eventNumber, place.eventNumber);
        EXPECT_EQ(c.place.field, place.field);
    }
}

// The pairs the sheet asked about on OK are not asked again in the box; every other line is.
TEST(WarningsText, ThePairsTheSheetAskedAboutAreNotNamedAgain) {
    // An asked pair is matched in full and in its order, and the lines that stay keep theirs.
    // "textColor on backgroundColor" takes out the first line and not the button's, though the
    // names are alike.
    const std::string text =
        "warning: dayloom1: textColor on backgroundColor: #EEEEEE on #FFFFFF is 1.16:1";
    const std::string button =
        "warning: dayloom1: buttonTextColor on buttonBackgroundColor: #FFFFFF on #EEEEEE is "
        "1.16:1";
    const std::string event =
        "warning: dayloom1: eventTextColor on the colour of event 2 \"Party\": #FFFFFF on "
        "#FFFF00 is 1.07:1";
    const std::string url = "warning: dayloom1: onlineFilePath: is empty: no JSON document";
    const std::string plain = "warning: dayloom1: the page draws no events";
    const std::vector<std::string> warnings = {text, button, event, url, plain};
    const struct {
        const char* why;
        std::vector<std::string> asked;
        std::vector<std::string> left;
    } cases[] = {
        {"nothing asked", {}, warnings},
        {"one pair asked", {"textColor on backgroundColor"}, {button, event, url, plain}},
        {"two asked",
         {"buttonTextColor on buttonBackgroundColor", "textColor on backgroundColor"},
         {event, url, plain}},
        // The event text on the calendar's event colour is the pair the sheet asks about; on an
        // event's own colour it is another.
        {"the event colours' pair", {"eventTextColor on eventBackgroundColor"}, warnings},
        {"the pair reversed is another", {"backgroundColor on textColor"}, warnings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.left, WarningsNotAsked(warnings, c.asked));
    }
}

// The sheet's words for a few settings, as the library gives them.
SettingPlaceWords SheetWords(const std::string& name) {
    if (name == "onlineFilePath") return {"Data source: URL", "General"};
    if (name == "textColor") return {"Calendar: Text", "Style"};
    if (name == "backgroundColor") return {"Calendar: Background", "Style"};
    if (name == "eventTextColor") return {"Events: Text", "Style"};
    if (name == "buttonTextToday") return {"Calendar: Today", "General"};
    // Empty words mean that the sheet has no label for the name, which then stays as it is.
    return {};
}

// Two settings of one page share one "(Style page)" after the second; settings of two pages get
// one each. "textColor" inside an event's quoted title is no setting and stays.
TEST(WarningsText, SettingsAreNamedInTheSheetsWords) {
    const struct {
        const char* line;
        const char* paragraph;
    } cases[] = {
        {"warning: dayloom1: onlineFilePath: is empty: the page opens no JSON document",
         "Data source: URL (General page): is empty: the page opens no JSON document"},
        {"warning: dayloom1: textColor on backgroundColor: #EEEEEE on #FFFFFF is 1.16:1",
         "Calendar: Text on Calendar: Background (Style page): #EEEEEE on #FFFFFF is 1.16:1"},
        {"warning: dayloom1: eventTextColor on the colour of event 2 \"Party\": #FFFFFF on "
         "#FFFF00 is 1.07:1",
         "Events: Text (Style page) on the colour of event 2 \"Party\": #FFFFFF on #FFFF00 is "
         "1.07:1"},
        {"warning: dayloom1: buttonTextToday on textColor: made up, two pages",
         "Calendar: Today (General page) on Calendar: Text (Style page): made up, two pages"},
        // Names without a label, and subjects that are no settings, stay.
        {"warning: dayloom1: calendarFileName: \"a/b\" is no file name",
         "calendarFileName: \"a/b\" is no file name"},
        {"warning: dayloom1: event 3 \"textColor on Friday\": startdate \"x\" is not a date",
         "event 3 \"textColor on Friday\": startdate \"x\" is not a date"},
        {"warning: dayloom1: the page draws no events", "the page draws no events"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The words go in before the prefix is cut, so the colon in a label such as "Data source:
        // URL" must not be taken for the end of the prefix.
        EXPECT_EQ(c.paragraph, WarningParagraph(InSheetWords(c.line, SheetWords)));
    }
}

}  // namespace
