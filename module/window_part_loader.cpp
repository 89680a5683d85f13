// The window operations of Dayloom.swx64: each opens the window part on first use and calls
// its own. A part that cannot be opened is said once, as a message, and the operation does
// nothing (the controls window gives -1).
#include <dlfcn.h>

#include "core/module.h"
#include "module/window_part.h"
#include "platform/message_box.h"

namespace {

const WindowPart* LoadedPart() {
    static const WindowPart* const part = []() -> const WindowPart* {
        const CString library = GetLibraryFilePath();
        const CString path = WindowPartPath(library);
        void* handle = dlopen(path.ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
        auto entry =
            handle ? reinterpret_cast<WindowPartEntry>(dlsym(handle, kWindowPartEntry)) : nullptr;
        if (!entry) {
            const char* reason = dlerror();
            AfxMessageBox(u"Dayloom cannot open its windows: " +
                              CString::FromUtf8(reason ? reason : "no window part"),
                          MB_ICONERROR | MB_OK);
            return nullptr;
        }
        return entry(library.c_str());
    }();
    return part;
}

}  // namespace

void DrawCalendar(const CSitewrightExtension& calendar, CDC* dc, const CRect& rect) {
    if (const WindowPart* part = LoadedPart()) part->draw(calendar, dc, rect);
}

void EditCalendar(CSitewrightExtension& calendar, CWnd* parent, SheetCheck check, void* context) {
    if (const WindowPart* part = LoadedPart()) part->edit(calendar, parent, check, context);
}

int ShowControlsWindow(void* parent, int closeAfterMs) {
    const WindowPart* part = LoadedPart();
    return part ? part->showControls(parent, closeAfterMs) : -1;
}

int DescribeSettingWords(const char* setting, CString* page, CString* label) {
    const WindowPart* part = LoadedPart();
    return part ? part->describeSetting(setting, page, label) : 0;
}
