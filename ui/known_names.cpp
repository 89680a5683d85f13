/*
 * Finds the first box of a page whose changed text is not a name its setting knows, and words the
 * message for it. RefuseUnknownName walks the bindings, looks up each one's setting and asks its
 * isKnownName; LabelOf supplies the box's name as the page shows it.
 */
#include "ui/known_names.h"

#include "calendar/nearest_names.h"
#include "controls/access_keys.h"

namespace {

// The text of the label whose access key reaches the control, without "&" and ":"; the
// setting's name when it has none.
std::u16string LabelOf(const DialogTemplate& page, int control, const char* setting) {
    for (size_t i = 0; i < page.items.size(); ++i) {
        if (page.items[i].kind != DialogItemKind::Label) continue;
        for (size_t target : KeyTargets(page, i)) {
            if (page.items[target].id != control) continue;
            std::u16string label;
            // A single "&" marks the access key and is dropped, while of a doubled one the first
            // is kept: "&Time zone:" ends as "Time zone" and "A && B" as "A & B".
            for (const char16_t* c = page.items[i].text; *c; ++c)
                if (*c != u'&' || c[1] == u'&') label += *c;
            while (!label.empty() && (label.back() == u':' || label.back() == u' '))
                label.pop_back();
            return label;
        }
    }
    return std::u16string(CString::FromUtf8(setting).view());
}

}  // namespace

RefusedName RefuseUnknownName(SettingCopies& now, SettingCopies& opened,
                              const DialogTemplate& page, std::span<const PageBinding> bindings) {
    for (const PageBinding& binding : bindings) {
        const Setting* setting = nullptr;
        for (const Setting* row : now.Rows())
            if (std::string_view(row->name) == binding.setting) setting = row;
        // Settings without a name check accept any text.
        if (!setting || !setting->isKnownName) continue;
        const CString& text = now.Text(setting->name);
        const std::string typed = text.ToUtf8();
        // Unchanged text passes even when unknown, so a name stored earlier does not keep the page
        // from closing.
        if (typed.empty() || text == opened.Text(setting->name) || setting->isKnownName(typed))
            continue;
        const std::string missing = setting->knownNamesMissing();
        CString message = CString(LabelOf(page, binding.control, setting->name).c_str()) + u": " +
                          CString::FromUtf8(UnknownNameText(typed, setting->knownNames(), missing));
        // The list is pointed to only when nothing is reported missing about the known names.
        message += missing.empty() ? u".\n\nChoose one of the list, or leave the box empty."
                                   : u".\n\nLeave the box empty.";
        return {setting->name, message};
    }
    // An empty result means that no box was refused.
    return {};
}
