#include "resources/dialog_templates.h"

#include "resources/dialog_list.h"

std::span<const ResourceEntry> DayloomDialogTemplates() {
    static const ResourceEntry table[] = {
        DialogResourceEntry(u"#32700", kControlsDemoDialog),
    };
    return table;
}
