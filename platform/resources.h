// The resource table: data blocks found by type and name, as the host's resource
// search finds a loaded library's resources.
//
// Types and names are texts; numeric ids are written "#<id>" (MakeIntResource).
// Names and types match without regard to case. A library registers its table at
// start-up and unregisters it at shutdown; searches look at every registered table.
#pragma once

#include <cstddef>
#include <span>

#include "platform/cstring.h"

inline constexpr const char16_t* RT_BITMAP = u"BITMAP";
inline constexpr const char16_t* RT_DIALOG = u"DIALOG";
inline constexpr const char16_t* RT_ICON = u"ICON";

struct ResourceEntry {
    const char16_t* type;
    const char16_t* name;
    const unsigned char* data;
    size_t size;
};

CString MakeIntResource(int id);

void RegisterResourceTable(std::span<const ResourceEntry> table);
void UnregisterResourceTable(std::span<const ResourceEntry> table);

// The bytes of the resource, or an empty span with found = false.
std::span<const unsigned char> FindResourceData(const char16_t* type, const char16_t* name,
                                                bool* found = nullptr);
