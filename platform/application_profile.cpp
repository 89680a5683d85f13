/*
 * Reads and writes per-user text settings in the registry, below a path built from the running wx
 * application's vendor and application names. Both profile functions open the section through a
 * SectionKey for the length of the call, so no key stays open between calls.
 */
#include "platform/application_profile.h"

#include <wx/app.h>

#include <vector>

#include "platform/registry.h"

namespace {

CString FromWx(const wxString& text) { return CString::FromUtf8(text.utf8_string()); }

// An open key of the section, closed at the end of the scope.
class SectionKey {
public:
    explicit SectionKey(const CString& section) {
        // Creates the key when it is missing, which WriteProfileString needs for a new section.
        if (RegCreateKeyEx(HKEY_CURRENT_USER, AppRegistryPath(section), 0, nullptr,
                           REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key_,
                           nullptr) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~SectionKey() {
        if (key_) RegCloseKey(key_);
    }
    // A copy would close the same key a second time.
    SectionKey(const SectionKey&) = delete;
    SectionKey& operator=(const SectionKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

CString GetAppRegistryKey() {
    const wxAppConsole* application = wxAppConsole::GetInstance();
    return application ? FromWx(application->GetVendorName()) : CString();
}

CString GetAppProfileName() {
    const wxAppConsole* application = wxAppConsole::GetInstance();
    return application ? FromWx(application->GetAppName()) : CString();
}

CString AppRegistryPath(const CString& section) {
    // Empty names leave their separators in place, so without an application the section follows
    // three backslashes.
    return u"Software\\" + GetAppRegistryKey() + u"\\" + GetAppProfileName() + u"\\" + section;
}

CString GetProfileString(const CString& section, const CString& entry,
                         const CString& defaultValue) {
    SectionKey key(section);
    if (!key.get()) return defaultValue;
    DWORD size = 0;
    // The first query passes no buffer and only learns the size in bytes; the second one fills a
    // buffer of that size.
    if (RegQueryValueEx(key.get(), entry, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return defaultValue;
    std::vector<unsigned char> data(size);
    if (RegQueryValueEx(key.get(), entry, nullptr, nullptr, data.data(), &size) != ERROR_SUCCESS)
        return defaultValue;
    return RegistryDataToText(data.data(), data.size());
}

bool WriteProfileString(const CString& section, const CString& entry, const CString& value) {
    SectionKey key(section);
    if (!key.get()) return false;
    std::vector<unsigned char> data = TextToRegistryData(value);
    // The size is given in bytes, as the registry call expects, not in characters.
    return RegSetValueEx(key.get(), entry, 0, REG_SZ, data.data(),
                         static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}
