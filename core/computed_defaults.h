// The defaults that are computed when a calendar is made, for the settings table.
#pragma once

#include "core/settings_table.h"

// "2023-01-12" with "2023-01" replaced by the current month: the 12th of this month.
void DefaultInitialDate(CSitewrightExtension& calendar, const DefaultsContext& context);

// Appends the twelve sample events, moved into the current month (the days stay).
void DefaultEvents(CSitewrightExtension& calendar, const DefaultsContext& context);

// Stores the current font size under the current breakpoint (StoreBreakpointData).
void DefaultBreakpointData(CSitewrightExtension& calendar, const DefaultsContext& context);
