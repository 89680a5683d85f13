#include "core/module.h"

#include "platform/module_path.h"

CString GetLibraryFilePath() {
    return GetModuleFilePath(reinterpret_cast<const void*>(&GetLibraryFilePath));
}
