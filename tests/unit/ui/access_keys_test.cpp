// Every labelled control of the library's dialogs has an access key, and no two controls
// shown at once share one.
#include "controls/access_keys.h"

#include <gtest/gtest.h>

#include "resources/dialog_list.h"
#include "ui/source_controls.h"

namespace {

struct Rect {
    int left, top, right, bottom;
};

Rect Box(const DialogItem& item) {
    const bool combo =
        item.kind == DialogItemKind::ComboList || item.kind == DialogItemKind::ComboEdit;
    return {item.rect.x, item.rect.y, item.rect.x + item.rect.cx,
            item.rect.y + (combo ? 12 : item.rect.cy)};
}

// Controls that share a place in a template take it in turn (a link's address box or its
// page, a weekly repeat's days or a monthly one's day).
bool ShareAPlace(const DialogItem& a, const DialogItem& b) {
    const Rect r = Box(a), s = Box(b);
    return r.left < s.right && s.left < r.right && r.top < s.bottom && s.top < r.bottom;
}

bool NotInTurn(const DialogItem& a, const DialogItem& b) { return !ShareAPlace(a, b); }

// The General page shows some controls for some sources only.
bool ShownForOneSource(const DialogItem& a, const DialogItem& b) {
    const unsigned all = ~0u;
    return (SourcesShowing(a.id).value_or(all) & SourcesShowing(b.id).value_or(all)) != 0;
}

std::string Lines(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += problem + "\n";
    return text;
}

TEST(AccessKeys, EveryLabelledControlHasOneOfItsOwn) {
    const struct {
        int dialog;
        std::vector<OtherText> otherTexts;
        bool (*togetherShown)(const DialogItem&, const DialogItem&);
        const char* problems = "";
    } cases[] = {
        {IDD_GENERAL_PAGE, {{IDC_GENERAL_FILE_LABEL, kGeneralUrlLabel}}, ShownForOneSource},
        // Four labels read "Text", with three letters between them: the Buttons group's
        // colour goes without.
        {IDD_STYLE_PAGE, {}, NotInTurn, "'Text' (id 304) has no access key\n"},
        // The editor's other keys take every letter of Description, Location and Category.
        {IDD_EVENT, {{IDC_EVENT_LINK_LABEL, kEventPageLabel}}, NotInTurn,
         "'' (id 5360) has no access key\n'' (id 5361) has no access key\n"
         "'' (id 5362) has no access key\n"},
        {IDD_SELECT_PAGE, {}, NotInTurn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        const DialogTemplate* dialog = FindDialogTemplate(c.dialog);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(c.problems, Lines(AccessKeyProblems(*dialog, c.otherTexts, c.togetherShown)));
    }
}

// The check itself, on a small template: what it reports and what it lets pass.
TEST(AccessKeys, TheCheckFindsControlsWithoutAKeyAndKeysGivenTwice) {
    const DialogItem items[] = {
        {-1, DialogItemKind::Label, u"&Name:", {0, 0, 30, 12}, 0},
        {101, DialogItemKind::Edit, u"", {40, 0, 60, 12}, WS_TABSTOP},
        {-1, DialogItemKind::Label, u"Place:", {0, 20, 30, 12}, 0},  // no key
        {102, DialogItemKind::Edit, u"", {40, 20, 60, 12}, WS_TABSTOP},
        {-1, DialogItemKind::Label, u"&Days:", {0, 40, 30, 12}, 0},
        {103, DialogItemKind::CheckBox, u"Mon", {40, 40, 20, 12}, WS_TABSTOP},  // the row's key
        {104, DialogItemKind::CheckBox, u"Tue", {60, 40, 20, 12}, WS_TABSTOP},
        {105, DialogItemKind::RadioButton, u"&After", {0, 60, 30, 12}, WS_TABSTOP},
        {106, DialogItemKind::Edit, u"", {40, 60, 20, 12}, WS_TABSTOP},  // the option's box
        {107, DialogItemKind::PushButton, u"&New", {0, 80, 30, 14}, WS_TABSTOP},  // 'n' again
        {108, DialogItemKind::PushButton, u"Later", {40, 80, 30, 14}, WS_TABSTOP | WS_DISABLED},
        {109, DialogItemKind::ListReport, u"", {0, 100, 100, 40}, WS_TABSTOP},  // no label at all
        {IDOK, DialogItemKind::DefaultButton, u"OK", {0, 150, 30, 14}, WS_TABSTOP},
    };
    const DialogTemplate dialog{1, u"", 100, 170, u"MS Shell Dlg", 8, 0, items};
    EXPECT_EQ(
        "'' (id 102) has no access key\n'&Name:' (id -1) and '&New' (id 107) share the key 'n'\n",
        Lines(AccessKeyProblems(dialog, {}, NotInTurn)));
    EXPECT_EQ((std::vector<size_t>{5, 6}), KeyTargets(dialog, 4)) << "the row after a label";
    EXPECT_EQ(u'n', AccessKeyOf(u"&New"));
    EXPECT_EQ(u'b', AccessKeyOf(u"Fish && &Bread"));
    EXPECT_EQ(0, AccessKeyOf(u"Fish && Chips"));
}

}  // namespace
