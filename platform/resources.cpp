#include "platform/resources.h"

#include <algorithm>
#include <vector>

namespace {

// Never destroyed: a module's shutdown unregisters its table after the process's static
// destructors may already have run.
std::vector<std::span<const ResourceEntry>>& Tables() {
    static auto* tables = new std::vector<std::span<const ResourceEntry>>;
    return *tables;
}

}  // namespace

CString MakeIntResource(int id) {
    CString name;
    name.Format(u"#%d", id);
    return name;
}

void RegisterResourceTable(std::span<const ResourceEntry> table) {
    UnregisterResourceTable(table);
    Tables().push_back(table);
}

void UnregisterResourceTable(std::span<const ResourceEntry> table) {
    std::erase_if(Tables(), [&](const auto& t) { return t.data() == table.data(); });
}

std::span<const unsigned char> FindResourceData(const char16_t* type, const char16_t* name,
                                                bool* found) {
    if (found) *found = false;
    // Later registrations win, as the most recently loaded module is searched first.
    for (auto t = Tables().rbegin(); t != Tables().rend(); ++t) {
        for (const ResourceEntry& e : *t) {
            if (CString(e.type).CompareNoCase(type) == 0 && CString(e.name).CompareNoCase(name) == 0) {
                if (found) *found = true;
                return {e.data, e.size};
            }
        }
    }
    return {};
}
