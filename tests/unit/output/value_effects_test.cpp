// What the report says a value does on the page is what the page does with it: the words come
// from the rule the generator applies, and here both are compared for values outside the
// choices.
#include <gtest/gtest.h>

#include <string>

#include "core/exports.h"
#include "core/extension.h"
#include "tests/support/fixed_date.h"

namespace {

std::string Effect(const char* setting, int value) {
    CString effect;
    DescribeNumberEffect(setting, value, &effect);
    return effect.ToUtf8();
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ValueEffects, TheWeekStartTheReportNamesIsTheOneThePageSets) {
    FixedToday today;
    for (int value : {-3, 0, 1, 2, 9}) {
        CSitewrightExtension calendar;
        calendar.weekStart = value;
        const bool monday = Has(calendar.GetHeaderHtml().ToUtf8(), "firstDay: 1,");
        EXPECT_EQ(monday, Has(Effect("weekStart", value), "Monday")) << value;
    }
}

TEST(ValueEffects, TheTitleStyleTheReportNamesIsTheOneThePageDraws) {
    FixedToday today;
    for (int value : {-1, 0, 1, 2, 3, 4, 7}) {
        CSitewrightExtension calendar;
        calendar.titleFontStyle = value;
        const std::string css = calendar.GetCSS().ToUtf8();
        const std::string title = css.substr(css.find(".fc-toolbar-title"));
        const std::string effect = Effect("titleFontStyle", value);
        EXPECT_EQ(Has(title, "font-weight: bold;"), Has(effect, "bold")) << value << ": " << effect;
        EXPECT_EQ(Has(title, "font-style: italic;"), Has(effect, "italic"))
            << value << ": " << effect;
    }
}

}  // namespace
