/*
 * Puts a size-limited tmpfs on a folder, so that writes there run out of space. The constructor
 * stops at the first step that fails and keeps its message in problem_; an empty message is what
 * tells the destructor that there is a mount to detach.
 */
#include "tests/support/small_disk.h"

#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tests/support/temp_folder.h"

namespace {

// Once per process: a mount namespace whose mounts do not reach the rest of the machine.
std::string PrivateMounts() {
    static const std::string problem = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("cannot make a mount namespace: ") + std::strerror(errno);
        // A new namespace can still share mount events with the old one, so without this step the
        // tmpfs could show up there too.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("cannot make the mounts private: ") + std::strerror(errno);
        return std::string();
    }();
    return problem;
}

}  // namespace

SmallDisk::SmallDisk(const std::filesystem::path& path, size_t bytes) : path_(path) {
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    if (ec) {
        problem_ = "cannot create " + path_.string() + ": " + ec.message();
        return;
    }
    problem_ = PrivateMounts();
    if (!problem_.empty()) return;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        problem_ = "cannot mount a tmpfs on " + path_.string() + ": " + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    // A lazy unmount succeeds even while a file on it is still open.
    if (Ready()) ::umount2(path_.c_str(), MNT_DETACH);
}

std::vector<std::string> SmallDisk::Listing() const { return FolderListing(path_); }
