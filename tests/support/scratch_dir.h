// A temporary folder for files a test writes; removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/cstring.h"

class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/dayloom-test-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes bytes to name inside the folder; returns the full path as UTF-16.
    CString Write(const std::string& name, std::string_view bytes) const {
        std::ofstream(path_ / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return File(name);
    }
    CString File(const std::string& name) const {
        return CString::FromUtf8((path_ / name).string());
    }

private:
    std::filesystem::path path_;
};
