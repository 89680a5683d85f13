// Library start-up and shutdown: the library's resources join the host's resource search,
// and its messages appear as message boxes when the host runs a GUI.
#include "platform/message_box_gui.h"
#include "resources/dialog_templates.h"
#include "resources/resource_table.h"

namespace {

__attribute__((constructor)) void OnLoad() {
    RegisterResourceTable(DayloomResources());
    RegisterResourceTable(DayloomDialogTemplates());
    InstallGuiMessageBox();
}

__attribute__((destructor)) void OnUnload() {
    UnregisterResourceTable(DayloomDialogTemplates());
    UnregisterResourceTable(DayloomResources());
}

}  // namespace
