/*
 * Works out which controls the "&" keys of a dialog template reach, and reports controls left
 * without one and keys given twice. Everything is decided from the template's order and
 * rectangles: two items belong together when they overlap vertically and no item off the row
 * stands between them. KeyTargets walks forward from a label, while AccessKeyProblems walks
 * backward from each control to find the label or option that serves it. Both share SameRow and
 * TakesFocus, so a change to either moves both answers.
 */
#include "controls/access_keys.h"

#include <algorithm>

namespace {

constexpr int kBoxHeight = 12;  // a combo box's own height; its template height is its list's

int Bottom(const DialogItem& item) {
    const bool combo =
        item.kind == DialogItemKind::ComboList || item.kind == DialogItemKind::ComboEdit;
    return item.rect.y + (combo ? kBoxHeight : item.rect.cy);
}

// Touching edges do not count: an item at y 10 with height 12 ends at 22 and shares no row with
// one starting at 22.
bool SameRow(const DialogItem& a, const DialogItem& b) {
    return a.rect.y < Bottom(b) && b.rect.y < Bottom(a);
}

// Buttons, check boxes and radio buttons show their own text (a colour button's is hidden,
// and a label before it names it).
bool HasOwnText(const DialogItem& item) {
    switch (item.kind) {
        case DialogItemKind::PushButton:
        case DialogItemKind::DefaultButton:
        case DialogItemKind::CheckBox:
        case DialogItemKind::RadioButton:
            return item.text && *item.text;
        default:
            return false;
    }
}

bool IsOption(const DialogItem& item) {
    return item.kind == DialogItemKind::CheckBox || item.kind == DialogItemKind::RadioButton;
}

std::string Name(const DialogItem& item) {
    std::string text = CString(item.text ? item.text : u"").ToUtf8();
    return "'" + text + "' (id " + std::to_string(item.id) + ")";
}

}  // namespace

// The first single "&" decides: "R&&D &Plan" gives 'p', and a trailing "&" gives 0 because the
// terminating null follows it. Only A to Z are lowered; other characters come back unchanged.
char16_t AccessKeyOf(const char16_t* text) {
    if (!text) return 0;
    for (const char16_t* c = text; *c; ++c) {
        if (*c != u'&') continue;
        if (c[1] == u'&') {
            ++c;
            continue;
        }
        const char16_t key = c[1];
        return key >= u'A' && key <= u'Z' ? static_cast<char16_t>(key - u'A' + u'a') : key;
    }
    return 0;
}

bool TakesFocus(const DialogItem& item) {
    switch (item.kind) {
        case DialogItemKind::Label:
        case DialogItemKind::GroupBox:
        case DialogItemKind::UpDown:
            return false;
        // A kind not listed above counts as taking the focus, so a new passive kind must be added
        // there.
        default:
            return true;
    }
}

std::vector<size_t> KeyTargets(const DialogTemplate& dialog, size_t labelIndex) {
    std::vector<size_t> targets;
    const DialogItem& label = dialog.items[labelIndex];
    for (size_t i = labelIndex + 1; i < dialog.items.size(); ++i) {
        const DialogItem& item = dialog.items[i];
        // The row is measured against the label, not the previous item. Group boxes and up-down
        // controls are passed over without ending the run.
        if (!SameRow(label, item) || item.kind == DialogItemKind::Label) break;
        if (TakesFocus(item)) targets.push_back(i);
    }
    return targets;
}

std::vector<std::string> AccessKeyProblems(
    const DialogTemplate& dialog, const std::vector<OtherText>& otherTexts,
    const std::function<bool(const DialogItem&, const DialogItem&)>& togetherShown) {
    std::vector<std::string> problems;
    const auto& items = dialog.items;
    // Every text an item shows at one time or another.
    auto textsOf = [&](const DialogItem& item) {
        std::vector<const char16_t*> texts{item.text};
        // The id -1 is excluded because it does not identify a single item.
        for (const OtherText& other : otherTexts)
            if (other.id == item.id && item.id != -1) texts.push_back(other.text);
        return texts;
    };
    // One text without a key is enough to fail, since the control would lose its key while showing
    // that text.
    auto keyed = [&](const DialogItem& item) {
        const auto texts = textsOf(item);
        return std::all_of(texts.begin(), texts.end(),
                           [](const char16_t* text) { return AccessKeyOf(text) != 0; });
    };

    for (size_t i = 0; i < items.size(); ++i) {
        const DialogItem& item = items[i];
        if (!TakesFocus(item) || item.id == IDOK || item.id == IDCANCEL ||
            (item.style & WS_DISABLED))
            continue;
        if (HasOwnText(item) && keyed(item)) continue;
        // The label whose run of items on its row it ends, or a keyed option it belongs to
        // (a count after "After"); options without a key of their own are passed over.
        bool labelled = HasOwnText(item), reached = false;
        // Testing before decrementing lets the unsigned index stop cleanly at 0; for the first
        // item the body never runs.
        for (size_t j = i; j-- > 0;) {
            const DialogItem& before = items[j];
            if (!SameRow(before, item)) break;
            if (before.kind == DialogItemKind::Label) {
                labelled = true;
                // The nearest label settles it: if it has no key, items further left are not
                // consulted.
                reached = keyed(before);
                break;
            }
            if (IsOption(before) && keyed(before)) {
                labelled = reached = true;
                break;
            }
        }
        // A control with neither a text of its own nor a label or keyed option before it is not
        // reported.
        if (labelled && !reached) problems.push_back(Name(item) + " has no access key");
    }

    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            // Labels take part too, as their keys compete with those of buttons. Each pair is
            // asked about once, lower index first, and can yield several lines when texts are
            // replaced.
            if (!togetherShown(items[i], items[j])) continue;
            for (const char16_t* a : textsOf(items[i]))
                for (const char16_t* b : textsOf(items[j]))
                    if (AccessKeyOf(a) && AccessKeyOf(a) == AccessKeyOf(b))
                        problems.push_back(
                            Name(items[i]) + " and " + Name(items[j]) + " share the key '" +
                            CString(std::u16string(1, AccessKeyOf(a))).ToUtf8() + "'");
        }
    return problems;
}
