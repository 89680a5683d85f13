/*
 * Answers with the stored path unless it is empty, then with the module containing
 * GetLibraryFilePath's own address.
 */
#include "core/module.h"

#include "platform/module_path.h"

namespace {

CString& GivenPath() {
    static CString path;
    return path;
}

}  // namespace

CString GetLibraryFilePath() {
    if (!GivenPath().IsEmpty()) return GivenPath();
    return GetModuleFilePath(reinterpret_cast<const void*>(&GetLibraryFilePath));
}

void SetLibraryFilePath(const CString& path) { GivenPath() = path; }
