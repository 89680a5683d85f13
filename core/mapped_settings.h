// Settings added after the record was fixed, kept as entries of the breakpoint map under their
// own names (SettingStorage::BreakpointMap). A setting at its default has no entry, so a
// calendar that uses none of them stores and publishes the same bytes as before they existed.
//
// Entry texts: Text as it is, Number and Flag in decimal, Color as 0x followed by eight
// hexadecimal digits (the whole 32-bit value, COLOR_DEFAULT included).
#pragma once

#include <span>

#include "core/settings_table.h"

class CSitewrightExtension;

// The map the record stores: calendar's breakpointData with one entry for each mapped setting
// of table that differs from its default (an entry of the same name already there is replaced).
CMapStringToString MapWithMappedSettings(std::span<const Setting> table,
                                         const CSitewrightExtension& calendar);

// After loading: each entry of breakpointData named after a mapped setting of table moves into
// its member. An entry whose text does not read as the setting's kind stays in the map and the
// member keeps its value, so nothing stored is lost. A setting without an entry is left as it
// is (a new object holds its default).
void TakeMappedSettings(std::span<const Setting> table, CSitewrightExtension& calendar);
