/*
 * Holds one registry key handle: CreateKey swaps it, the text methods pass values through byte
 * buffers, and the destructor closes whatever is still held.
 */
#include "controls/reg_key.h"

#include <vector>

CRegKeyEx::~CRegKeyEx() {
    if (key_) RegCloseKey(key_);
}

LSTATUS CRegKeyEx::CreateKey(HKEY parent, const char16_t* path, const char16_t* keyClass,
                             DWORD options, REGSAM access, void* security, DWORD* disposition) {
    HKEY key = nullptr;
    LSTATUS result =
        RegCreateKeyEx(parent, path, 0, keyClass, options, access, security, &key, disposition);
    if (result != ERROR_SUCCESS) return result;
    if (key_) RegCloseKey(key_);
    key_ = key;
    return ERROR_SUCCESS;
}

LSTATUS CRegKeyEx::ReadString(char16_t* buffer, const char16_t* valueName, DWORD* size) {
    if (!size) return ERROR_INVALID_PARAMETER;
    std::vector<unsigned char> data(*size);
    LSTATUS result = RegQueryValueEx(key_, valueName, nullptr, nullptr, data.data(), size);
    if (result != ERROR_SUCCESS) return result;
    // Joins two bytes into one character, low byte first, whatever the machine's own byte order:
    // 0x41 0x00 becomes 'A'. An odd last byte is dropped, so 5 bytes give 2 characters.
    for (DWORD i = 0; i + 1 < *size; i += 2)
        buffer[i / 2] = static_cast<char16_t>(data[i] | data[i + 1] << 8);
    return ERROR_SUCCESS;
}

void CRegKeyEx::WriteString(const char16_t* text, const char16_t* valueName) {
    std::vector<unsigned char> data = TextToRegistryData(CString(text));
    RegSetValueEx(key_, valueName, 0, REG_SZ, data.data(), static_cast<DWORD>(data.size()));
}
