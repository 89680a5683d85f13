/*
 * Maps registry-style calls onto settings stores: a key is a heap object pairing a shared store
 * with a section name, and the root is a static object with no store. RegCreateKeyEx turns a path
 * into such a pair, RegQueryValueEx and RegSetValueEx pass the section and value name on to the
 * store, and RegCloseKey frees the pair. Data crosses the interface as bytes, so values are
 * converted to and from text on the way.
 */
#include "platform/registry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/settings_store.h"

struct RegistryKey {
    std::shared_ptr<SettingsStore> store;  // null for HKEY_CURRENT_USER
    // Path inside the store, joined by "\"; empty for the key of the profile itself.
    CString section;
};

namespace {

RegistryKey currentUser;

// One store object per folder while keys of it are open, so every key reads what the
// others wrote.
std::shared_ptr<SettingsStore> OpenStore(const CString& folder) {
    // The map holds weak pointers, so it keeps no store alive: once the last key of a folder is
    // closed, the next open builds a new store, which reads the file afresh.
    static std::mutex mutex;
    static std::map<std::u16string, std::weak_ptr<SettingsStore>> open;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = open[folder.str()];
    std::shared_ptr<SettingsStore> store = slot.lock();
    if (!store) {
        store = std::make_shared<SettingsStore>(folder);
        slot = store;
    }
    return store;
}

// Keeps empty parts, so a leading, trailing or doubled "\" and an empty path each yield an empty
// part, which RegCreateKeyEx refuses.
std::vector<CString> SplitPath(const CString& path) {
    std::vector<CString> parts;
    int start = 0;
    for (;;) {
        int slash = path.Find(u'\\', start);
        parts.push_back(slash < 0 ? path.Mid(start) : path.Mid(start, slash - start));
        if (slash < 0) return parts;
        start = slash + 1;
    }
}

bool IsKey(HKEY key) { return key && (key == HKEY_CURRENT_USER || key->store); }

}  // namespace

const HKEY HKEY_CURRENT_USER = &currentUser;

LSTATUS RegCreateKeyEx(HKEY parent, const char16_t* subKey, DWORD, const char16_t*, DWORD,
                       REGSAM, void*, HKEY* result, DWORD* disposition) {
    if (!result || !IsKey(parent)) return ERROR_INVALID_HANDLE;
    CString path(subKey);
    std::vector<CString> parts = SplitPath(path);
    for (const CString& part : parts)
        if (part.IsEmpty()) return ERROR_BAD_PATHNAME;

    std::shared_ptr<SettingsStore> store = parent->store;
    CString section = parent->section;
    size_t first = 0;
    // Only the root has no store. Below any other key, first stays 0 and the whole path extends
    // the parent's section.
    if (!store) {
        if (parts.size() < 3 || parts[0].CompareNoCase(u"Software") != 0)
            return ERROR_BAD_PATHNAME;
        std::optional<CString> folder = ApplicationStoreFolder(parts[1], parts[2]);
        if (!folder) return ERROR_BAD_PATHNAME;
        store = OpenStore(*folder);
        first = 3;
    }
    // "Software\K\P\A\B" from the root gives section "A\B"; with just the first three parts the
    // loop does not run and the section stays empty.
    for (size_t i = first; i < parts.size(); ++i) {
        if (!section.IsEmpty()) section += u'\\';
        section += parts[i];
    }
    // Stays false when the section is already known. CreateSection decides again from the file, so
    // a section another program has added meanwhile is reported as opened, not created.
    bool created = false;
    if (!store->HasSection(section) && !store->CreateSection(section, &created))
        return ERROR_ACCESS_DENIED;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = new RegistryKey{std::move(store), std::move(section)};
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    // The root is a static object and must never reach the delete below.
    if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    if (!IsKey(key)) return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY key, const char16_t* valueName, DWORD*, DWORD* type,
                        unsigned char* data, DWORD* dataSize) {
    if (!IsKey(key) || !key->store) return ERROR_INVALID_HANDLE;
    std::optional<CString> value = key->store->Read(key->section, CString(valueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = REG_SZ;
    DWORD needed = static_cast<DWORD>((value->GetLength() + 1) * sizeof(char16_t));
    if (!dataSize) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    // The caller's capacity has to be saved before the needed size overwrites it. For "abc" needed
    // is (3 + 1) * 2 = 8, so a room of 6 gives ERROR_MORE_DATA with 8 in *dataSize.
    DWORD room = *dataSize;
    *dataSize = needed;
    if (!data) return ERROR_SUCCESS;
    if (room < needed) return ERROR_MORE_DATA;
    std::vector<unsigned char> bytes = TextToRegistryData(*value);
    std::copy(bytes.begin(), bytes.end(), data);
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueEx(HKEY key, const char16_t* valueName, DWORD, DWORD type,
                      const unsigned char* data, DWORD dataSize) {
    if (!IsKey(key) || !key->store) return ERROR_INVALID_HANDLE;
    if (type != REG_SZ || (!data && dataSize)) return ERROR_INVALID_PARAMETER;
    if (!key->store->Write(key->section, CString(valueName), RegistryDataToText(data, dataSize)))
        return ERROR_CANTWRITE;
    return ERROR_SUCCESS;
}

std::vector<unsigned char> TextToRegistryData(const CString& text) {
    std::vector<unsigned char> data;
    data.reserve(static_cast<size_t>(text.GetLength() + 1) * 2);
    // Runs one past the last unit so that the terminating zero is included, matching the size
    // RegQueryValueEx reports.
    for (int i = 0; i <= text.GetLength(); ++i) {
        char16_t unit = text.c_str()[i];
        data.push_back(static_cast<unsigned char>(unit & 0xFF));
        data.push_back(static_cast<unsigned char>(unit >> 8));
    }
    return data;
}

CString RegistryDataToText(const unsigned char* data, size_t size) {
    std::u16string text;
    // Comparing i + 1 with size avoids size - 1, which would wrap around for size 0.
    for (size_t i = 0; data && i + 1 < size; i += 2) {
        char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0) break;
        text += unit;
    }
    return CString(std::move(text));
}
