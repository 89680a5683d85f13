/*
 * Sends messages to one hook shared by the whole process, or to standard error while none is
 * installed.
 */
#include "platform/message_box.h"

#include <cstdio>

namespace {

MessageBoxHook installedHook = nullptr;

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    // Returned so that a temporary hook can be undone.
    MessageBoxHook previous = installedHook;
    installedHook = hook;
    return previous;
}

int AfxMessageBox(const CString& text, unsigned type) {
    if (installedHook) return installedHook(text, type);
    return PrintMessageBox(text);
}

int PrintMessageBox(const CString& text) {
    std::fprintf(stderr, "%s\n", text.ToUtf8().c_str());
    return IDOK;
}
