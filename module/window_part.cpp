// The export of the window part (module/window_part.h), and its start-up: from now on the
// library's messages appear as message boxes while the host runs a GUI.
#include "module/window_part.h"

#include "core/export.h"
#include "core/module.h"
#include "platform/message_box_gui.h"

namespace {

__attribute__((constructor)) void OnLoad() { InstallGuiMessageBox(); }

constexpr WindowPart kPart = {&DrawCalendar, &EditCalendar, &ShowControlsWindow,
                              &DescribeSettingWords};

}  // namespace

extern "C" DAYLOOM_EXPORT const WindowPart* DayloomWindowPart(const char16_t* libraryPath) {
    SetLibraryFilePath(CString(libraryPath));
    return &kPart;
}
