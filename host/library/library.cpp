/*
 * Loads a shared library with dlopen and looks up its exports by name, filling one function
 * pointer for each and the settings table from a call to GetSettingsTable. The constructor records
 * a failure in error_ as text, and ok() and ReportOk() go by whether that text is empty, so a
 * caller asks one of them before it calls through a pointer. The pointers and the table stay
 * usable only while the object lives, as its destructor unloads the module.
 */
#include "host/library/library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Keeps the first failure: a later missing export does not replace the message, yet its pointer is
// still set to null.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& fn, std::string& error) {
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn && error.empty()) error = std::string("the library has no export '") + name + "'";
    return fn != nullptr;
}

}  // namespace

ExtensionLibrary::ExtensionLibrary(const std::string& path) : path_(path) {
    if (!std::filesystem::exists(path)) {
        error_ = "cannot load library '" + path + "': no such file";
        return;
    }
    // RTLD_NOW makes unresolved functions fail here, with a message, rather than at a first call;
    // RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = "cannot load library '" + path + "': " + (why ? why : "unknown error");
        return;
    }
    Resolve(handle_, "CreateExtensionObject", CreateExtensionObject, error_);
    Resolve(handle_, "DeleteExtensionObject", DeleteExtensionObject, error_);
    Resolve(handle_, "GetDescription", GetDescription, error_);
    Resolve(handle_, "GetToolbarText", GetToolbarText, error_);
    Resolve(handle_, "GetToolbarBitmap", GetToolbarBitmap, error_);
    decltype(&::GetSettingsTable) table = nullptr;
    if (Resolve(handle_, "GetSettingsTable", table, error_)) {
        int count = 0;
        const Setting* rows = table(&count);
        // A null table or a count of zero or less gives an empty span. The rows are not copied.
        settings =
            std::span<const Setting>(rows, rows && count > 0 ? static_cast<size_t>(count) : 0);
    }
    Resolve(handle_, "GetSiteStructure", GetSiteStructure, error_);
    Resolve(handle_, "ListTables", ListTables, error_);
    Resolve(handle_, "ReadKnownEvents", ReadKnownEvents, error_);
    Resolve(handle_, "IsScriptUrl", IsScriptUrl, error_);
    Resolve(handle_, "CheckContrast", CheckContrast, error_);
    Resolve(handle_, "DescribeCalendarFile", DescribeCalendarFile, error_);
    Resolve(handle_, "DescribeNumberEffect", DescribeNumberEffect, error_);
    Resolve(handle_, "DescribeRangeLoading", DescribeRangeLoading, error_);
    Resolve(handle_, "RateEventColors", RateEventColors, error_);
    Resolve(handle_, "ShowControlsDemo", ShowControlsDemo, error_);
    Resolve(handle_, "EditCalendarChecked", EditCalendarChecked, error_);
    Resolve(handle_, "DescribeSettingPlace", DescribeSettingPlace, error_);
    Resolve(handle_, "GetCalendarFileName", GetCalendarFileName, error_);
    Resolve(handle_, "GetSubscribeCaptions", GetSubscribeCaptions, error_);
    Resolve(handle_, "DescribeEventDetails", DescribeEventDetails, error_);
    Resolve(handle_, "OpensOnSampleDay", OpensOnSampleDay, error_);
    Resolve(handle_, "LeaveSampleDay", LeaveSampleDay, error_);
}

bool ExtensionLibrary::ReportOk() const {
    if (!ok()) std::fprintf(stderr, "swhost: %s\n", error_.c_str());
    return ok();
}

ExtensionLibrary::~ExtensionLibrary() {
    if (handle_) dlclose(handle_);
}

std::string DefaultLibraryPath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("DAYLOOM_LIBRARY"); env && *env) return env;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "Dayloom.swx64";
    return (self.parent_path() / "Dayloom.swx64").string();
}
