#include "ui/setting_words.h"

#include <cstdlib>
#include <span>

#include "controls/access_keys.h"
#include "resources/dialog_list.h"
#include "ui/general_page.h"
#include "ui/style_page.h"

namespace {

// A label's words: "&" and ":" left out.
CString Words(const char16_t* text) {
    CString words;
    for (const char16_t* c = text; *c; ++c)
        if (*c != u'&' && *c != u':') words += *c;
    return words;
}

bool Inside(const DialogRect& box, const DialogRect& item) {
    return item.x >= box.x && item.y >= box.y && item.x + item.cx <= box.x + box.cx &&
           item.y + item.cy <= box.y + box.cy;
}

// The text the page's code gives the label of a control instead of the template's: the label
// before the file box names the address while an online source is chosen, and the address
// box shows only then.
const char16_t* LabelShownFor(int control) {
    return control == IDC_GENERAL_URL ? kGeneralUrlLabel : nullptr;
}

CString LabelOf(const DialogTemplate& page, int control) {
    const auto& items = page.items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != DialogItemKind::Label) continue;
        for (size_t target : KeyTargets(page, i)) {
            // The label's key may reach a tall control further down its row (the event list
            // below the table box): the words stand beside the control's top.
            if (items[target].id != control || std::abs(items[target].rect.y - items[i].rect.y) > 2)
                continue;
            const char16_t* shown = LabelShownFor(control);
            const CString label = Words(shown ? shown : items[i].text);
            CString group;
            for (const DialogItem& box : items)
                if (box.kind == DialogItemKind::GroupBox && Inside(box.rect, items[target].rect))
                    group = Words(box.text);
            return group.IsEmpty() || group == label ? label : group + u": " + label;
        }
    }
    return {};
}

}  // namespace

SettingWords SettingWordsOf(const CString& setting) {
    const struct {
        int templateId;
        std::span<const PageBinding> bindings;
    } pages[] = {{IDD_GENERAL_PAGE, GeneralPageBindings()}, {IDD_STYLE_PAGE, StylePageBindings()}};
    for (const auto& p : pages)
        for (const PageBinding& binding : p.bindings) {
            if (setting != CString::FromUtf8(binding.setting)) continue;
            const DialogTemplate* page = FindDialogTemplate(p.templateId);
            if (!page || binding.control == 0) return {};
            return {CString(page->caption), LabelOf(*page, binding.control)};
        }
    return {};
}
