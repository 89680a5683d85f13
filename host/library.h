// The extension library as the host sees it: a loaded module and its five exports.
#pragma once

#include <span>
#include <string>

#include "core/settings_table.h"
#include "platform/bitmap.h"

class CSitewrightExtension;

class ExtensionLibrary {
public:
    using CreateFn = CSitewrightExtension* (*)();
    using DeleteFn = void (*)(CSitewrightExtension*);
    using TextFn = int (*)(char16_t*, int);
    using BitmapFn = HBITMAP (*)();

    // Loads the library at path; on failure error() says why.
    explicit ExtensionLibrary(const std::string& path);
    ~ExtensionLibrary();
    ExtensionLibrary(const ExtensionLibrary&) = delete;
    ExtensionLibrary& operator=(const ExtensionLibrary&) = delete;

    bool ok() const { return error_.empty(); }
    // ok(); when not, also tells the user why on standard error.
    bool ReportOk() const;
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    CreateFn CreateExtensionObject = nullptr;
    DeleteFn DeleteExtensionObject = nullptr;
    TextFn GetDescription = nullptr;
    TextFn GetToolbarText = nullptr;
    BitmapFn GetToolbarBitmap = nullptr;
    // The library's settings table (its export GetSettingsTable).
    std::span<const Setting> settings;

private:
    std::string path_;
    std::string error_;
    void* handle_ = nullptr;
};

// The library built beside this program, unless DAYLOOM_LIBRARY names another.
std::string DefaultLibraryPath();
