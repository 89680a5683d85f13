// Library start-up and shutdown: the library's resources join the host's resource search.
#include "core/module.h"

#include "platform/module_path.h"
#include "resources/resource_table.h"

namespace {

__attribute__((constructor)) void OnLoad() { RegisterResourceTable(DayloomResources()); }

__attribute__((destructor)) void OnUnload() { UnregisterResourceTable(DayloomResources()); }

}  // namespace

CString GetLibraryFilePath() { return GetModuleFilePath(reinterpret_cast<const void*>(&OnLoad)); }
