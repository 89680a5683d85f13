// The General page's OK refuses a time zone typed that the system does not know, with the
// nearest zones, and lets through a zone the calendar already held.
#include "ui/known_names.h"

#include <gtest/gtest.h>

#include "core/extension.h"
#include "resources/dialog_list.h"
#include "ui/general_page.h"

namespace {

// The stored zone matters as much as the typed one: "Mars/Olympus" passes because it is what the
// calendar held, while "Mars/Tharsis" over the same stored zone is refused.
TEST(RefuseUnknownName, ATypedZoneTheSystemDoesNotKnowIsRefusedWithTheNearest) {
    const struct {
        const char* why;
        const char16_t *stored, *typed;
        const char* message;  // its start; nullptr: let through
    } cases[] = {
        {"a zone of the list", u"", u"Europe/Berlin", nullptr},
        {"another name of a zone", u"", u"US/Eastern", nullptr},
        {"empty: times without a zone", u"Europe/Berlin", u"", nullptr},
        {"a zone saved where the zone data knows more, left as it was", u"Mars/Olympus",
         u"Mars/Olympus", nullptr},
        {"a typo", u"", u"Europe/Berln",
         "Time zone: 'Europe/Berln' is none of the "},
        {"another zone typed over one the system does not know either", u"Mars/Olympus",
         u"Mars/Tharsis", "Time zone: 'Mars/Tharsis' is none of the "},
        {"a path is no name", u"", u"../../etc/passwd", "Time zone: '../../etc/passwd' is none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CSitewrightExtension calendar;
        calendar.timeZone = c.stored;
        SettingCopies opened(SettingsTable(), SettingPage::General);
        SettingCopies now(SettingsTable(), SettingPage::General);
        // Both copies start from the same calendar and only `now` gets the typed text, so the zone
        // is the one difference between them, as after an edit on the page.
        opened.CopyFrom(calendar);
        now.CopyFrom(calendar);
        now.Text("timeZone") = c.typed;
        const RefusedName refused =
            RefuseUnknownName(now, opened, kGeneralPageDialog, GeneralPageBindings());
        // An empty setting name means that nothing was refused. The case ends here because its
        // null message must not reach rfind below.
        if (!c.message) {
            EXPECT_EQ("", refused.setting);
            continue;
        }
        EXPECT_EQ("timeZone", refused.setting);
        // rfind from position 0 can match only at the start, so 0 means that the message begins
        // with the expected text.
        EXPECT_EQ(0u, refused.message.ToUtf8().rfind(c.message, 0)) << refused.message.ToUtf8();
    }
}

TEST(RefuseUnknownName, NamesTheNearestZonesAndWhatToDo) {
    CSitewrightExtension calendar;
    SettingCopies opened(SettingsTable(), SettingPage::General);
    SettingCopies now(SettingsTable(), SettingPage::General);
    opened.CopyFrom(calendar);
    now.CopyFrom(calendar);
    // The second name differs from the zone only in its capitals and is still refused, with the
    // proper spelling offered. `opened` stays as it was, so both names are compared with the same
    // stored zone.
    for (const char16_t* typed : {u"Europe/Berln", u"europe/berlin"}) {
        now.Text("timeZone") = typed;
        const std::string message =
            RefuseUnknownName(now, opened, kGeneralPageDialog, GeneralPageBindings())
                .message.ToUtf8();
        EXPECT_NE(std::string::npos, message.find("(did you mean 'Europe/Berlin'?).\n\nChoose one "
                                                  "of the list, or leave the box empty."))
            << message;
    }
}

}  // namespace
