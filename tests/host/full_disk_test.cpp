// A disk that fills up while swhost writes: the system's reason reaches the user, the project
// stays as it was, nothing half-written is left and "published" is not said. Where the test
// may mount a file system, swhost fills a small real one; elsewhere its commands run in this
// process with the platform's file-write seam failing every write into the disk's folder as a
// full disk does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/cli/command.h"
#include "platform/file_write.h"
#include "tests/support/small_disk.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The seam: files opened inside `full` take no byte.
std::string full;
std::set<int> fullFiles;

// The whole path of a name opened in a folder held open.
std::string PathIn(int folder, const char* path) {
    if (folder == AT_FDCWD || path[0] == '/') return path;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
    std::error_code ec;
    return std::filesystem::read_symlink(link, ec).string() + "/" + path;
}

int OpenNoting(int folder, const char* path, int flags, mode_t mode) {
    const int fd = SystemFileCalls().openat(folder, path, flags, mode);
    if (fd >= 0 && PathIn(folder, path).rfind(full, 0) == 0) fullFiles.insert(fd);
    return fd;
}
ssize_t WriteFull(int fd, const void* data, size_t size) {
    if (!fullFiles.count(fd)) return ::write(fd, data, size);
    errno = ENOSPC;
    return -1;
}
int CloseNoting(int fd) {
    fullFiles.erase(fd);
    return ::close(fd);
}

FileCalls FullDiskCalls() {
    FileCalls calls = SystemFileCalls();
    calls.openat = OpenNoting;
    calls.write = WriteFull;
    calls.close = CloseNoting;
    return calls;
}

class FullDisk : public testing::Test {
protected:
    void SetUp() override {
        setenv("DAYLOOM_TODAY", "2024-03-05", 1);
        if (!disk_.Ready())
            std::fprintf(stderr, "%s; the file-write seam fills the disk instead\n",
                         disk_.Problem().c_str());
    }
    void TearDown() override { unsetenv("DAYLOOM_TODAY"); }

    // swhost with args while the disk is full: the program on the small disk, or its command
    // in this process behind the seam.
    SwhostOutcome RunFull(const std::vector<std::string>& args) {
        if (disk_.Ready()) return RunSwhost(folder_.path(), args);
        CommandContext context{DAYLOOM_LIBRARY, {args.begin() + 1, args.end()}};
        SwhostOutcome outcome;
        for (const Command& command : Commands()) {
            if (args[0] != command.name) continue;
            full = disk_.path().string() + "/";
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            {
                ScopedFileCalls seam(FullDiskCalls());
                outcome.status = command.run(context);
            }
            std::fflush(stdout);
            outcome.out = testing::internal::GetCapturedStdout();
            outcome.err = testing::internal::GetCapturedStderr();
        }
        return outcome;
    }
    // Files on the disk, whichever kind it is.
    std::vector<std::string> Files() {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(disk_.path()))
            if (!entry.is_directory())
                files.push_back(entry.path().lexically_relative(disk_.path()));
        return files;
    }

    TempFolder folder_;
    SmallDisk disk_{folder_.path() / "disk", 64 * 1024};
    fs::path project_ = disk_.path() / "site.swp";
};

TEST_F(FullDisk, ASaveKeepsTheProjectAndGivesTheSystemsReason) {
    ASSERT_EQ(0, RunSwhost(folder_.path(), {"new", project_.string()}).status);
    const std::string before = ReadFileBytes(project_);
    SwhostOutcome run =
        RunFull({"set", project_.string(), "extraOptions=" + std::string(100000, 'x')});
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_TRUE(Contains(run.err, "cannot save project: cannot write file '")) << run.err;
    EXPECT_TRUE(Contains(run.err, "site.swp': No space left on device")) << run.err;
    EXPECT_FALSE(Contains(run.out, "saved")) << run.out;
    EXPECT_EQ(before, ReadFileBytes(project_));
    EXPECT_EQ(std::vector<std::string>{"site.swp"}, Files());
}

TEST_F(FullDisk, APublishThatCannotWriteItsScriptsSaysWhyAndNotPublished) {
    const fs::path project = folder_.path() / "site.swp";
    ASSERT_EQ(0, RunSwhost(folder_.path(), {"new", project.string()}).status);
    SwhostOutcome run = RunFull({"publish", project.string(), (disk_.path() / "site").string()});
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_TRUE(Contains(run.err, "No space left on device")) << run.err;
    EXPECT_TRUE(Contains(run.err, "the site is not complete")) << run.err;
    EXPECT_FALSE(Contains(run.out, "published")) << run.out;
    EXPECT_EQ(std::vector<std::string>{}, Files()) << "a page without its scripts, or a part";
}

}  // namespace
