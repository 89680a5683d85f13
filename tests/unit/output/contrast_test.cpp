// Contrast as WCAG 2.1 measures it, and what the report says of a calendar's pairs.
#include "output/contrast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/extension.h"
#include "output/contrast_report.h"
#include "tests/support/fixed_date.h"

namespace {

// Colours as 0x00BBGGRR from "RRGGBB", as the Style page shows them.
constexpr unsigned Rgb(unsigned rrggbb) {
    // Red and blue swap ends and green stays put: 0x3788D8 becomes 0xD88837. The top byte comes
    // out as 0, so a case that wants it filled has to add 0xFF000000 itself.
    return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

TEST(Contrast, RatiosAreCutToTwoDecimalsAsReadersCompareThem) {
    const struct {
        unsigned text, background;
        double ratio;
        const char* why;
    } cases[] = {
        {Rgb(0x000000), Rgb(0xFFFFFF), 21.0, "the largest"},
        {Rgb(0x3788D8), Rgb(0x3788D8), 1.0, "the same colour"},
        {Rgb(0xFFFFFF), Rgb(0x3788D8), 3.69, "3.69999: never rounded up"},
        {Rgb(0x3788D8), Rgb(0xFFFFFF), 3.69, "the order does not matter"},
        {Rgb(0x767676), Rgb(0xFFFFFF), 4.54, "the lightest grey that passes on white"},
        {Rgb(0x777777), Rgb(0xFFFFFF), 4.47, "one step lighter fails"},
        {Rgb(0xFFFFFF), Rgb(0xFFFF00), 1.07, "white on yellow"},
        {0xFF000000 | Rgb(0x000000), Rgb(0xFFFFFF), 21.0, "the top byte is ignored"},
    };
    // ContrastRatio gives the full ratio and TruncatedRatio the one people read. Cutting matters
    // near a limit: rounding could show a ratio just under 4.5 as 4.50, a pass it has not earned.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.ratio, TruncatedRatio(ContrastRatio(c.text, c.background))) << c.why;
}

// The first colour moves and the second stays fixed. White has nothing lighter to move to and
// black nothing darker, so the two equal pairs can only go one way.
TEST(Contrast, ThePassingColourIsReachedByTheShorterWay) {
    const struct {
        unsigned color, other;
        unsigned expected;
        const char* why;
    } cases[] = {
        {Rgb(0xFFFFFF), Rgb(0xFFFFFF), Rgb(0x767676), "white on white darkens"},
        {Rgb(0x000000), Rgb(0x000000), Rgb(0x757575), "black on black lightens"},
        {Rgb(0x202020), Rgb(0xFFFFFF), Rgb(0x202020), "a colour that passes stays"},
        {Rgb(0x3788D8), Rgb(0xFFFFFF), Rgb(0x3179C0), "keeps its hue"},
    };
    for (const auto& c : cases) {
        const unsigned passing = PassingColorNear(c.color, c.other, 4.5);
        EXPECT_EQ(c.expected, passing) << c.why;
        // The ratio is measured again on the returned colour, because its channels are whole
        // bytes: a mix that passes before rounding could fall short after it.
        EXPECT_GE(ContrastRatio(passing, c.other), 4.5) << c.why;
    }
    // Mid grey passes with black and white alike; every other colour with one of them.
    for (unsigned grey = 0; grey <= 0xFF; ++grey) {
        // The factor copies the grey into three bytes, 0x80 to 0x808080. A grey reads the same in
        // both byte orders, so Rgb is not needed.
        const unsigned background = grey * 0x010101;
        // The ratios of black and of white to one background multiply to 21, so the larger is at
        // least 4.58 and 4.5 can be reached from any grey.
        EXPECT_GE(ContrastRatio(PassingColorNear(background, background, 4.5), background), 4.5)
            << grey;
    }
}

// The nearest passing colour is the first of the 255 steps towards black or white that passes,
// as a walk over every step finds it; the search halves its way there.
TEST(PassingColorNear, IsTheFirstPassingStepAWalkOverEveryStepFinds) {
    // Step 0 gives the colour itself and step 255 the target. Step 28 from #3788D8 towards black
    // takes 55, 136 and 216 to 49, 121 and 192, which is the #3179C0 expected above.
    const auto mix = [](unsigned color, unsigned target, int step) {
        unsigned out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            // The channels are signed because to - from is negative on the way to black; unsigned
            // arithmetic would wrap.
            const int from = static_cast<int>((color >> shift) & 0xFF);
            const int to = static_cast<int>((target >> shift) & 0xFF);
            out |= static_cast<unsigned>(std::lround(from + (to - from) * step / 255.0)) << shift;
        }
        return out;
    };
    // Step 0 is tried too, so a colour that already passes is its own answer. An empty result
    // means that even the pure target falls short.
    const auto walk = [&](unsigned color, unsigned target, unsigned other,
                          double minimum) -> std::optional<int> {
        for (int step = 0; step <= 255; ++step)
            if (ContrastRatio(mix(color, target, step), other) >= minimum) return step;
        return std::nullopt;
    };
    const auto nearest = [&](unsigned color, unsigned other, double minimum) {
        const auto darker = walk(color, 0x000000, other, minimum);
        const auto lighter = walk(color, 0xFFFFFF, other, minimum);
        // On equal steps the darker colour wins, and the search under test has to break the tie
        // the same way.
        if (darker && (!lighter || *darker <= *lighter)) return mix(color, 0x000000, *darker);
        if (lighter) return mix(color, 0xFFFFFF, *lighter);
        // The u suffixes keep this return unsigned like the ones above; a lambda without a
        // declared return type needs them all to agree.
        return ContrastRatio(0x000000, other) >= ContrastRatio(0xFFFFFF, other) ? 0x000000u
                                                                               : 0xFFFFFFu;
    };
    uint32_t seed = 1;
    // The fixed seed gives the same pairs on each run, so a failure can be repeated. The product
    // wraps at 32 bits by design, and the shift drops the low bits, which repeat soonest in such a
    // generator.
    const auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < 3000; ++i) {
        const unsigned color = next() & 0xFFFFFF, other = next() & 0xFFFFFF;
        for (double minimum : {3.0, 4.5}) {
            // The colours in the failure text are in the 0x00BBGGRR order, so red is the last pair
            // of digits.
            ASSERT_EQ(nearest(color, other, minimum), PassingColorNear(color, other, minimum))
                << std::hex << color << " on " << other << " for " << minimum;
        }
    }
}

class CalendarContrast : public testing::Test {
protected:
    // Members are built in the order they are declared, so today exists before calendar is
    // constructed and outlives it.
    FixedToday today;
    CSitewrightExtension calendar;
};

TEST_F(CalendarContrast, EachPairIsFineANoteOrAWarningByItsRatio) {
    const struct {
        unsigned text;
        ContrastLevel level;
    } cases[] = {
        {Rgb(0x767676), ContrastLevel::Fine},     // 4.54
        {Rgb(0x777777), ContrastLevel::Note},     // 4.47
        {Rgb(0x949494), ContrastLevel::Note},     // 3.03
        {Rgb(0x959595), ContrastLevel::Warning},  // 2.99
    };
    for (const auto& c : cases) {
        calendar.textColor = c.text;
        // The text colour's pair has to come first in the list; the next test pins that order.
        const ContrastPair pair = CalendarContrastPairs(calendar).front();
        EXPECT_EQ(c.level, CheckContrast(pair).level) << c.text;
        // The finding's text is empty exactly when the level is Fine, so a caller can tell by
        // either.
        EXPECT_EQ(c.level == ContrastLevel::Fine, CheckContrast(pair).text.IsEmpty());
    }
}

TEST_F(CalendarContrast, APairNamesItsColoursRatioAndAColourThatPasses) {
    // The colour is set before the pairs are taken, as CheckContrast is handed nothing but the
    // pair.
    calendar.buttonBackgroundColor = Rgb(0xE0E0E0);
    const std::vector<ContrastPair> pairs = CalendarContrastPairs(calendar);
    std::vector<std::string> subjects;
    for (const ContrastPair& pair : pairs) subjects.push_back(pair.subject.ToUtf8());
    // The order is part of what is tested: the checks below pick pairs 2 and 4 by index.
    EXPECT_EQ((std::vector<std::string>{
                  "textColor on backgroundColor", "titleColor on backgroundColor",
                  "buttonTextColor on buttonBackgroundColor", "buttonTextColor on buttonHoverColor",
                  "eventTextColor on eventBackgroundColor"}),
              subjects);
    const ContrastFinding button = CheckContrast(pairs[2]);
    EXPECT_EQ(ContrastLevel::Warning, button.level);
    // The advice changes the background and leaves the text colour alone, and it names the
    // property to set.
    EXPECT_EQ(
        "#FFFFFF on #E0E0E0 is 1.32:1, below 3:1: hard to read for anyone; "
        "buttonBackgroundColor=#767676 reads at 4.54:1",
        button.text.ToUtf8());
    // FullCalendar's own event colour with white text.
    const ContrastFinding event = CheckContrast(pairs[4]);
    EXPECT_EQ(ContrastLevel::Note, event.level);
    EXPECT_EQ(
        "#FFFFFF on #3788D8 is 3.69:1, below the 4.5:1 WCAG 2.1 AA asks of text: hard to "
        "read for some visitors; eventBackgroundColor=#3179C0 reads at 4.53:1",
        event.text.ToUtf8());
}

TEST_F(CalendarContrast, AnEventColourOfItsOwnIsAPairOfItsOwn) {
    const std::optional<ContrastPair> yellow =
        EventContrastPair(calendar, u"#FFFF00", u"event 1 \"Sun\"");
    // An assertion, not an expectation: the lines below dereference the optional, which must not
    // be empty.
    ASSERT_TRUE(yellow);
    EXPECT_EQ("eventTextColor on the colour of event 1 \"Sun\"", yellow->subject.ToUtf8());
    EXPECT_EQ(
        "#FFFFFF on #FFFF00 is 1.07:1, below 3:1: hard to read for anyone; "
        "color=#7A7A00 reads at 4.55:1",
        CheckContrast(*yellow).text.ToUtf8());
    // Any colour the browser draws opaque is read as it reads it, names and blanks included.
    calendar.eventTextColor = Rgb(0x000000);
    // Only the presence of a pair is tested here, not its level: black text on black is still a
    // pair.
    for (const char16_t* color : {u"black", u" #111111", u"rgb(17 17 17)", u"HSL(0, 0%, 0%)"})
        EXPECT_TRUE(EventContrastPair(calendar, color, u"event 3")) << CString(color).ToUtf8();
    // The calendar's event colour is a pair already; others cannot be measured here.
    for (const char16_t* color : {u"#3788d8", u" #3788D8 ", u"", u"banana", u"#ff000080",
                                  u"transparent", u"lab(50 40 59.5)", u"rgb(1,2)"})
        EXPECT_FALSE(EventContrastPair(calendar, color, u"event 2")) << CString(color).ToUtf8();
}

}  // namespace
