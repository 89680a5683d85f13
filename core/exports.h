// The plain exports the host looks up by name: the five of every extension, and the
// settings table.
#pragma once

#include "core/export.h"
#include "core/settings_table.h"
#include "platform/bitmap.h"

class CSitewrightExtension;

extern "C" {
DAYLOOM_EXPORT CSitewrightExtension* CreateExtensionObject();
DAYLOOM_EXPORT void DeleteExtensionObject(CSitewrightExtension* object);
DAYLOOM_EXPORT int GetDescription(char16_t* buffer, int maximum);
DAYLOOM_EXPORT int GetToolbarText(char16_t* buffer, int maximum);
DAYLOOM_EXPORT HBITMAP GetToolbarBitmap();

// The settings table (settings_table.h): its first row, and its row count in *count. The
// rows reach the members of the objects that CreateExtensionObject made.
DAYLOOM_EXPORT const Setting* GetSettingsTable(int* count);
}

// Texts the exports report.
inline constexpr const char16_t* kDisplayName = u"Dayloom";
inline constexpr const char16_t* kDescription =
    u"A lightweight yet powerful JavaScript library to create flexible, event calendars.";
inline constexpr int kToolbarBitmapId = 32748;

// The bounded copy of GetDescription and GetToolbarText.
int CopyTextToBuffer(const char16_t* text, char16_t* buffer, int maximum);
