// The extension library as the host sees it: a loaded module, its five exports and the
// ones swhost's commands use beside them (core/exports.h).
#pragma once

#include <span>
#include <string>

#include "core/exports.h"
#include "core/settings_table.h"

class ExtensionLibrary {
public:
    using CreateFn = decltype(&::CreateExtensionObject);
    using DeleteFn = decltype(&::DeleteExtensionObject);
    using TextFn = decltype(&::GetDescription);
    using BitmapFn = decltype(&::GetToolbarBitmap);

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
    decltype(&::GetSiteStructure) GetSiteStructure = nullptr;
    decltype(&::ListTables) ListTables = nullptr;
    decltype(&::ReadKnownEvents) ReadKnownEvents = nullptr;
    decltype(&::IsScriptUrl) IsScriptUrl = nullptr;
    decltype(&::CheckContrast) CheckContrast = nullptr;
    decltype(&::DescribeCalendarFile) DescribeCalendarFile = nullptr;
    decltype(&::DescribeNumberEffect) DescribeNumberEffect = nullptr;
    decltype(&::DescribeRangeLoading) DescribeRangeLoading = nullptr;
    decltype(&::RateEventColors) RateEventColors = nullptr;
    decltype(&::ShowControlsDemo) ShowControlsDemo = nullptr;
    decltype(&::EditCalendarChecked) EditCalendarChecked = nullptr;
    decltype(&::DescribeSettingPlace) DescribeSettingPlace = nullptr;

    decltype(&::GetCalendarFileName) GetCalendarFileName = nullptr;
    decltype(&::GetSubscribeCaptions) GetSubscribeCaptions = nullptr;
    decltype(&::DescribeEventDetails) DescribeEventDetails = nullptr;
    decltype(&::OpensOnSampleDay) OpensOnSampleDay = nullptr;
    decltype(&::LeaveSampleDay) LeaveSampleDay = nullptr;

private:
    std::string path_;
    std::string error_;
    void* handle_ = nullptr;
};

// What an edit (set, events) prints when it left the samples' day (the export LeaveSampleDay).
inline constexpr const char* kLeftSampleDay =
    "initialDate cleared: the calendar shows none of its sample events any more, so it opens on "
    "the visitor's today (initialDate=YYYY-MM-DD fixes a day)";

// The library built beside this program, unless DAYLOOM_LIBRARY names another.
std::string DefaultLibraryPath();
