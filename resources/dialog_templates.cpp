/*
 * Gathers the library's dialog templates into one table; it is static because the returned span
 * only views it and must outlive the call.
 */
#include "resources/dialog_templates.h"

#include "resources/dialog_list.h"

std::span<const ResourceEntry> DayloomDialogTemplates() {
    static const ResourceEntry table[] = {
        DialogResourceEntry(u"#32700", kControlsDemoDialog),
        DialogResourceEntry(u"#32745", kGeneralPageDialog),
        DialogResourceEntry(u"#32746", kEventDialog),
        DialogResourceEntry(u"#32747", kStylePageDialog),
        DialogResourceEntry(u"#32667", kSelectPageDialog),
    };
    return table;
}
