// A small file system of its own (tmpfs), so a test can fill it up: mounted for the rest of
// the test process in a mount namespace of its own, which nobody else on the machine sees.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class SmallDisk {
public:
    // Creates the folder at path and mounts a file system of `bytes` on it.
    SmallDisk(const std::filesystem::path& path, size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // False when the system refused to mount it (no right to); Problem() says why.
    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    const std::filesystem::path& path() const { return path_; }
    // Every entry below the folder, as in TempFolder::Listing.
    std::vector<std::string> Listing() const;

private:
    std::filesystem::path path_;
    std::string problem_;
};
