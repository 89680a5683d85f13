// Library start-up and shutdown: the library's resources join the host's resource search.
// (Its messages become message boxes only once its window part is loaded: module/window_part.h.)
#include "resources/dialog_templates.h"
#include "resources/resource_table.h"

namespace {

__attribute__((constructor)) void OnLoad() {
    RegisterResourceTable(DayloomResources());
    RegisterResourceTable(DayloomDialogTemplates());
}

__attribute__((destructor)) void OnUnload() {
    UnregisterResourceTable(DayloomDialogTemplates());
    UnregisterResourceTable(DayloomResources());
}

}  // namespace
