/*
 * Looks a script up by name among the embedded files and copies its bytes.
 */
#include "host/report/report_scripts.h"

#include "platform/cstring.h"

std::string ReportScript(std::string_view name) {
    for (const ResourceEntry& file : ReportScriptFiles())
        if (ToUtf8(file.name) == name)
            return std::string(reinterpret_cast<const char*>(file.data), file.size);
    return {};
}
