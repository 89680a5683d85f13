// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring.h"

// Every entry below folder, as paths relative to it, sorted; folders end with "/".
std::vector<std::string> FolderListing(const std::filesystem::path& folder);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder's path as text, without a trailing "/".
    std::string str() const { return path_.string(); }
    // FolderListing of the folder.
    std::vector<std::string> Listing() const { return FolderListing(path_); }
    // Writes bytes to name inside the folder; returns the file's full path as UTF-16.
    CString Write(const std::string& name, std::string_view bytes) const;
    // The full path of name inside the folder, as UTF-16.
    CString File(const std::string& name) const;

private:
    std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& path);

