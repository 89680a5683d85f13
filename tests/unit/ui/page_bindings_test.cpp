/*
 * Tests the check that ties a dialog page's list of bindings to the table of settings. The real
 * General and Style lists must pass it, then a small table with one deliberate mistake per case
 * shows which message each mistake gives. The check reports by throwing std::logic_error.
 */
#include "ui/page_bindings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/general_page.h"
#include "ui/style_page.h"

namespace {

// A setting added to the table for one of these pages fails here until that page's list names it
// too.
TEST(PageBindings, EachPageBindsEveryOneOfItsSettingsOnce) {
    EXPECT_NO_THROW(
        CheckPageBindings(SettingsTable(), SettingPage::General, GeneralPageBindings()));
    EXPECT_NO_THROW(CheckPageBindings(SettingsTable(), SettingPage::Style, StylePageBindings()));
}

// A small table of its own, so that each case misses in one place.
int number, flag;
CString text;
// Two settings belong to the Style page and hidden names no page, which lets a case bind a setting
// that exists but is not the page's.
const Setting kTable[] = {
    {.name = "size",
     .kind = SettingKind::Number,
     .address = [](CSitewrightExtension&) -> void* { return &number; },
     .page = SettingPage::Style},
    {.name = "label",
     .kind = SettingKind::Text,
     .address = [](CSitewrightExtension&) -> void* { return &text; },
     .page = SettingPage::Style},
    {.name = "hidden",
     .kind = SettingKind::Flag,
     .address = [](CSitewrightExtension&) -> void* { return &flag; }},
};

// Control 0 means no control. It goes with Exchange::None, as label shows in the complete case:
// such an entry still counts as bound, while leaving label out is a fault.
TEST(PageBindings, AFaultOfTheListIsNamed) {
    const struct {
        const char* why;
        std::vector<PageBinding> bindings;
        std::string message;  // empty: no fault
    } cases[] = {
        {"complete", {{"size", 1, Exchange::FontSize}, {"label", 0, Exchange::None}}, ""},
        {"a setting left out", {{"size", 1, Exchange::Index}}, "label is not bound"},
        {"a setting bound twice",
         {{"size", 1, Exchange::Index}, {"label", 2, Exchange::Text}, {"size", 3, Exchange::Index}},
         "size is bound twice"},
        {"a setting of no page",
         {{"size", 1, Exchange::Index},
          {"label", 2, Exchange::Text},
          {"hidden", 3, Exchange::Check}},
         "hidden is no setting of this page"},
        {"a name the table lacks",
         {{"size", 1, Exchange::Index}, {"label", 2, Exchange::Text}, {"sise", 3, Exchange::Index}},
         "sise is no setting of this page"},
        {"an exchange without a control",
         {{"size", 0, Exchange::Index}, {"label", 2, Exchange::Text}},
         "size has no control"},
        {"a control the page does not exchange",
         {{"size", 1, Exchange::Index}, {"label", 2, Exchange::None}},
         "label has a control but no exchange"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            CheckPageBindings(kTable, SettingPage::Style, c.bindings);
            // Reached only when nothing was thrown, so a case that expects a fault fails here with
            // its message.
            EXPECT_EQ("", c.message);
        } catch (const std::logic_error& error) {
            // The complete case also fails if it throws, because what() would then have to be the
            // bare prefix.
            EXPECT_EQ("page bindings: " + c.message, error.what());
        }
    }
}

}  // namespace
