/*
 * Asks the dynamic linker which loaded file holds an address and returns its resolved path, or the
 * linker's own spelling when realpath fails.
 */
#include "platform/module_path.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

CString GetModuleFilePath(const void* addressInModule) {
    Dl_info info{};
    if (!dladdr(addressInModule, &info) || !info.dli_fname) return CString();
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved)) return CString::FromUtf8(resolved);
    return CString::FromUtf8(info.dli_fname);
}
