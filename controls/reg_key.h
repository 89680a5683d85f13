// CRegKeyEx: one open key of the current user's registry area (platform/registry.h),
// closed with the object.
#pragma once

#include "platform/registry.h"

class CRegKeyEx {
public:
    CRegKeyEx() = default;
    virtual ~CRegKeyEx();
    CRegKeyEx(const CRegKeyEx&) = delete;
    CRegKeyEx& operator=(const CRegKeyEx&) = delete;

    // Creates the key or opens it; on success closes the key held before and keeps the new
    // one, on failure keeps the old one. The platform's result, 0 on success.
    LSTATUS CreateKey(HKEY parent, const char16_t* path, const char16_t* keyClass = nullptr,
                      DWORD options = REG_OPTION_NON_VOLATILE, REGSAM access = KEY_ALL_ACCESS,
                      void* security = nullptr, DWORD* disposition = nullptr);
    // Reads a value's text into buffer, *size bytes long (in: the room; out: the bytes the
    // value takes). The value's type is not looked at. ERROR_MORE_DATA when it does not fit.
    LSTATUS ReadString(char16_t* buffer, const char16_t* valueName, DWORD* size);
    // Writes text as a text value of (characters + 1) * 2 bytes; failures are not reported.
    void WriteString(const char16_t* text, const char16_t* valueName);

    bool IsOpen() const { return key_ != nullptr; }

private:
    HKEY key_ = nullptr;
};
