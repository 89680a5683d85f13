/*
 * Stores dialog templates in the resource tables as raw bytes and finds them and their items by
 * id.
 */
#include "platform/dialog_template.h"

ResourceEntry DialogResourceEntry(const char16_t* name, const DialogTemplate& dialog) {
    return {RT_DIALOG, name, reinterpret_cast<const unsigned char*>(&dialog),
            sizeof(DialogTemplate)};
}

const DialogTemplate* FindDialogTemplate(int id) {
    bool found = false;
    auto data = FindResourceData(RT_DIALOG, MakeIntResource(id), &found);
    // The bytes are cast back to a DialogTemplate, so data of another size, or a template with a
    // different id, counts as not found.
    if (!found || data.size() != sizeof(DialogTemplate)) return nullptr;
    auto* dialog = reinterpret_cast<const DialogTemplate*>(data.data());
    return dialog->id == id ? dialog : nullptr;
}

const DialogItem* FindDialogItem(const DialogTemplate& dialog, int id) {
    for (const DialogItem& item : dialog.items)
        if (item.id == id) return &item;
    return nullptr;
}
