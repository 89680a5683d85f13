/*
 * Opens the library at the first lookup and keeps the handle; a failed open is tried again by the
 * next call.
 */
#include "platform/system_library.h"

#include <dlfcn.h>

void* SystemLibrary::Function(const char* name) {
    if (!handle_) {
        handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* reason = dlerror();
            error_ = reason ? reason : soname_ + " cannot be opened";
            return nullptr;
        }
    }
    // Clears any older error, so that the dlerror below speaks of this dlsym.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) {
        const char* reason = dlerror();
        error_ = reason ? reason : soname_ + " has no " + name;
    }
    return address;
}
