// The current user's registry area, kept in settings stores (platform/settings_store.h).
//
// Below HKEY_CURRENT_USER only "Software\<registry key>\<profile>\<section>" paths exist: the
// first three parts name the store of an application, the rest (which may hold further "\")
// is a section of it. Only text values (REG_SZ) are kept. Results are the host platform's
// error codes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cstring.h"

using DWORD = std::uint32_t;
using LSTATUS = std::int32_t;
using REGSAM = DWORD;
struct RegistryKey;
using HKEY = RegistryKey*;

// The root of the current user's area; never closed.
extern const HKEY HKEY_CURRENT_USER;

inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
inline constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_BAD_PATHNAME = 161;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;
inline constexpr LSTATUS ERROR_CANTWRITE = 1013;

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Creates the key subKey below parent, or opens it when it exists, into *result. The path is
// relative to parent, parts separated by "\". ERROR_BAD_PATHNAME for a path below
// HKEY_CURRENT_USER that does not name an application's section; ERROR_ACCESS_DENIED when
// the store cannot be made. keyClass, options, access and security are accepted and ignored.
LSTATUS RegCreateKeyEx(HKEY parent, const char16_t* subKey, DWORD reserved,
                       const char16_t* keyClass, DWORD options, REGSAM access, void* security,
                       HKEY* result, DWORD* disposition);

LSTATUS RegCloseKey(HKEY key);

// Reads a value's data: UTF-16 text with its terminating zero, (characters + 1) * 2 bytes.
// With data null only *dataSize is set. ERROR_MORE_DATA (and the size needed in *dataSize)
// when *dataSize is smaller; ERROR_FILE_NOT_FOUND when there is no such value.
LSTATUS RegQueryValueEx(HKEY key, const char16_t* valueName, DWORD* reserved, DWORD* type,
                        unsigned char* data, DWORD* dataSize);

// Writes a REG_SZ value from dataSize bytes of UTF-16 text (a terminating zero ends it).
// ERROR_INVALID_PARAMETER for another type, ERROR_CANTWRITE when the store cannot be written.
LSTATUS RegSetValueEx(HKEY key, const char16_t* valueName, DWORD reserved, DWORD type,
                      const unsigned char* data, DWORD dataSize);

// REG_SZ data: the text's UTF-16 units, little-endian, with the terminating zero; and back,
// ending at the first zero unit (an odd last byte is dropped).
std::vector<unsigned char> TextToRegistryData(const CString& text);
CString RegistryDataToText(const unsigned char* data, size_t size);
