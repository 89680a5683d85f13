// A calendar's settings by member name, read and written through the library's table: the host
// knows the object only by its operations.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/settings_table.h"
#include "platform/string_array.h"

class CSitewrightExtension;

// The member of the row named name, of the kind asked for. A library whose table has no such
// row is not the one this swhost was built with: std::runtime_error says so.
int& NumberSetting(std::span<const Setting> table, CSitewrightExtension& calendar,
                   std::string_view name);
CString& TextSetting(std::span<const Setting> table, CSitewrightExtension& calendar,
                     std::string_view name);
CStringArray& ListSetting(std::span<const Setting> table, CSitewrightExtension& calendar,
                          std::string_view name);
