// The running application's registry key name and profile name, and its profile: the
// settings it keeps per user below "Software\<registry key>\<profile>" of the current user's
// registry area (platform/registry.h). The application object belongs to the host; the
// extension only reads its names: the wx application's vendor name is the registry key name,
// its application name the profile name.
#pragma once

#include "platform/cstring.h"

// Empty when no application runs (or it gave no name).
CString GetAppRegistryKey();
CString GetAppProfileName();

// "Software\<registry key>\<profile>\<section>".
CString AppRegistryPath(const CString& section);

// The entry's text, or defaultValue when the section or the entry is missing or the store
// cannot be read.
CString GetProfileString(const CString& section, const CString& entry,
                         const CString& defaultValue = CString());
// Writes the entry (making the section when needed); false when the store cannot be written.
bool WriteProfileString(const CString& section, const CString& entry, const CString& value);
