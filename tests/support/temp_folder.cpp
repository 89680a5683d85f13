/*
 * Makes a uniquely named folder for a test, writes, lists and reads files, and deletes the
 * folder's tree when the object goes. The constructor throws when no folder can be made, so a
 * constructed object has a folder of its own.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dayloom-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in pattern itself, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder).string();
        entries.push_back(entry.is_directory() ? name + "/" : name);
    }
    // Directory iteration has no fixed order; sorting lets a test compare the whole list.
    std::sort(entries.begin(), entries.end());
    return entries;
}

CString TempFolder::Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return File(name);
}

CString TempFolder::File(const std::string& name) const {
    return CString::FromUtf8((path_ / name).string());
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
