#include "platform/file_write.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// The span only views the string's memory. A temporary made from a literal lives to the end of the
// full expression, which is enough for a call but not for keeping the span.
std::span<const unsigned char> Bytes(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

CString PathText(const std::filesystem::path& path) { return CString::FromUtf8(path.string()); }

TEST(WriteFileAtomically, CreatesAndReplacesFiles) {
    TempFolder folder;
    auto file = folder.path() / "a.js";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(PathText(file), Bytes("first"), &error)) << error;
    EXPECT_EQ("first", ReadFileBytes(file));
    ASSERT_TRUE(WriteFileAtomically(PathText(file), Bytes("second, longer\r\n"), &error)) << error;
    EXPECT_EQ("second, longer\r\n", ReadFileBytes(file));
    // Shorter content must replace the longer one entirely, with no tail of it left.
    ASSERT_TRUE(WriteFileAtomically(PathText(file), Bytes(""), &error)) << error;
    EXPECT_EQ("", ReadFileBytes(file));
    EXPECT_EQ(std::vector<std::string>{"a.js"}, folder.Listing()) << "no temporary file is left";
}

TEST(WriteFileAtomically, AReplacedFileKeepsItsPermissions) {
    namespace fs = std::filesystem;
    TempFolder folder;
    auto file = folder.path() / "project.swp";
    // A file put in place by renaming brings its own mode with it, so the old one has to be
    // carried over. Several modes are tried because a single one might equal what a new file gets
    // anyway.
    for (fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
        std::ofstream(file) << "old";
        fs::permissions(file, mode);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(PathText(file), Bytes("new"), &error)) << error;
        EXPECT_EQ("new", ReadFileBytes(file));
        EXPECT_EQ(mode, fs::status(file).permissions()) << std::oct << static_cast<int>(mode);
        fs::remove(file);
    }
}

TEST(WriteFileAtomically, PathsAreUtf8) {
    TempFolder folder;
    ASSERT_TRUE(CreateFolder(PathText(folder.path()) + u"/M\u00E4rz"));
    ASSERT_TRUE(
        WriteFileAtomically(PathText(folder.path()) + u"/M\u00E4rz/K\u00F6ln.js", Bytes("x")));
    EXPECT_EQ((std::vector<std::string>{"M\xC3\xA4rz/", "M\xC3\xA4rz/K\xC3\xB6ln.js"}),
              folder.Listing());
}

// The temporary takes dots and numbers around the name: a name of the longest a file system
// takes still has one, and a killed write's leftover of it is still found.
TEST(WriteFileAtomically, TheLongestNameIsWrittenAndItsTemporariesFound) {
    TempFolder folder;
    const std::string name = std::string(250, 'n') + ".html";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(PathText(folder.path() / name), Bytes("page"), &error)) << error;
    EXPECT_EQ("page", ReadFileBytes(folder.path() / name));
    EXPECT_EQ(std::vector<std::string>{name}, folder.Listing());

    AtomicFile unfinished(PathText(folder.path() / name));
    ASSERT_TRUE(unfinished.Write(Bytes("half")));
    const std::vector<std::string> listing = folder.Listing();
    ASSERT_EQ(2u, listing.size());
    const std::string temporary = listing[0];  // its leading "." sorts first
    EXPECT_LE(temporary.size(), 255u);
    // The same name, as a writer that has ended left it.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string left =
        temporary.substr(0, temporary.find('.', 1)) + "." + std::to_string(gone) + ".0.0.tmp";
    folder.Write(left, "half");
    EXPECT_EQ(1, RemoveStaleTemporaries(PathText(folder.path() / name)));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / left));
}

TEST(WriteFileAtomically, MissingFolderIsReported) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(
        WriteFileAtomically(PathText(folder.path() / "none" / "a.js"), Bytes("x"), &error));
    // The message names the failed step and the path and adds the system's reason; the missing
    // folder is not created on the way.
    EXPECT_NE(std::string::npos, error.find("cannot create file '")) << error;
    EXPECT_NE(std::string::npos, error.find("No such file or directory")) << error;
    EXPECT_TRUE(folder.Listing().empty());
}

// Seams: each fault makes one system call fail after letting `allowed` calls through.
struct Fault {
    // Write calls let through before the disk counts as full; the default is large enough never to
    // run out here.
    int allowedWrites = 1 << 30;
    ssize_t writeLimit = 1 << 30;  // the most bytes one write call takes
    bool interruptFirstWrite = false;
    bool failFsync = false;
    bool failClose = false;
    bool failRename = false;
    // Counts calls only while interruptFirstWrite is set, since the test of that flag comes first.
    int writes = 0;
};
// The replacement calls have the signatures of the system's and so no parameter for settings,
// which is why they share this object. Assigning a whole Fault also resets the countdowns an
// earlier case used up.
Fault fault;

ssize_t FaultyWrite(int fd, const void* data, size_t size) {
    if (fault.interruptFirstWrite && fault.writes++ == 0) {
        errno = EINTR;
        return -1;
    }
    if (fault.allowedWrites-- <= 0) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, std::min(size, static_cast<size_t>(fault.writeLimit)));
}
int FaultyFsync(int fd) {
    if (!fault.failFsync) return ::fsync(fd);
    errno = EIO;
    return -1;
}
int FaultyClose(int fd) {
    int result = ::close(fd);
    if (!fault.failClose) return result;
    errno = EIO;
    return -1;
}
int FaultyRename(int fromFolder, const char* from, int toFolder, const char* to) {
    if (!fault.failRename) return ::renameat(fromFolder, from, toFolder, to);
    errno = EXDEV;
    return -1;
}

FileCalls Faulty() {
    FileCalls calls = SystemFileCalls();
    calls.write = FaultyWrite;
    calls.fsync = FaultyFsync;
    calls.close = FaultyClose;
    calls.renameat = FaultyRename;
    return calls;
}

TEST(WriteFileAtomically, AFailedWriteKeepsTheOldFile) {
    struct Case {
        const char* name;
        Fault fault;
        const char* message;
    };
    const std::string content(10000, 'n');
    // The rows follow the steps of a write in order, and each expects the message of the step that
    // failed. The half-way case needs content longer than its 2000 allowed bytes, hence the 10000
    // above.
    const Case cases[] = {
        {"disk full at once", {.allowedWrites = 0}, "cannot write file '"},
        {"disk full half way", {.allowedWrites = 2, .writeLimit = 1000}, "cannot write file '"},
        {"flush fails", {.failFsync = true}, "cannot flush file '"},
        {"close fails", {.failClose = true}, "cannot close file '"},
        {"rename fails", {.failRename = true}, "cannot replace file '"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        auto file = folder.path() / "fullcalendar.min.js";
        std::ofstream(file, std::ios::binary) << "old";
        fault = c.fault;
        std::string error;
        {
            // The inner block ends the replacement before the results are examined.
            ScopedFileCalls seam(Faulty());
            EXPECT_FALSE(WriteFileAtomically(PathText(file), Bytes(content), &error)) << c.name;
        }
        // Position 0 means that the message begins with this text, not merely that it contains it.
        EXPECT_EQ(0u, error.find(c.message)) << c.name << ": " << error;
        EXPECT_EQ("old", ReadFileBytes(file)) << c.name;
        EXPECT_EQ(std::vector<std::string>{"fullcalendar.min.js"}, folder.Listing()) << c.name;
    }
}

TEST(WriteFileAtomically, ShortAndInterruptedWritesStillWriteEverything) {
    TempFolder folder;
    auto file = folder.path() / "a.js";
    std::string content;
    for (int i = 0; i < 5000; ++i) content += static_cast<char>('a' + i % 26);
    // At 777 bytes a call, 5000 bytes take at least seven writes after the interrupted one. As 777
    // is no multiple of 26, a chunk lost or written twice would break the run of the alphabet.
    fault = {.writeLimit = 777, .interruptFirstWrite = true};
    ScopedFileCalls seam(Faulty());
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(PathText(file), Bytes(content), &error)) << error;
    EXPECT_EQ(content, ReadFileBytes(file));
}

// A file given piece by piece is placed whole on Commit; one never committed, or whose writing
// failed part way, leaves the old file and no temporary behind.
TEST(AtomicFile, PiecesArePlacedWholeOrNotAtAll) {
    TempFolder folder;
    auto file = folder.path() / "index.html";
    std::ofstream(file, std::ios::binary) << "old";
    {
        // Both writes succeed, but the object goes out of scope without Commit, which must discard
        // them.
        AtomicFile out(PathText(file));
        EXPECT_TRUE(out.Write(Bytes("never ")));
        EXPECT_TRUE(out.Write(Bytes("committed")));
    }
    EXPECT_EQ("old", ReadFileBytes(file));
    EXPECT_EQ(std::vector<std::string>{"index.html"}, folder.Listing());
    {
        // One write is allowed, so the second piece fails at once. This relies on each piece
        // reaching the system call directly; a buffer would let the second Write succeed and move
        // the failure to Commit.
        fault = {.allowedWrites = 1};
        ScopedFileCalls seam(Faulty());
        AtomicFile out(PathText(file));
        EXPECT_TRUE(out.Write(Bytes("first, ")));
        EXPECT_FALSE(out.Write(Bytes("second")));
        EXPECT_FALSE(out.Write(Bytes("third")));
        std::string error;
        // After a failed Write, Commit must refuse and report that write's error, as placing the
        // file would put a truncated one over the old.
        EXPECT_FALSE(out.Commit(&error));
        EXPECT_EQ(0u, error.find("cannot write file '")) << error;
        EXPECT_EQ(error, LastWriteError());
    }
    EXPECT_EQ("old", ReadFileBytes(file));
    EXPECT_EQ(std::vector<std::string>{"index.html"}, folder.Listing());
    // The used-up fault has no effect here, since the replacement calls ended with the block
    // above. The empty piece below is accepted and adds nothing.
    AtomicFile out(PathText(file));
    for (const char* piece : {"<html>", "", "<body>", "</html>"})
        EXPECT_TRUE(out.Write(Bytes(piece)));
    std::string error;
    ASSERT_TRUE(out.Commit(&error)) << error;
    EXPECT_EQ("<html><body></html>", ReadFileBytes(file));
    EXPECT_EQ(std::vector<std::string>{"index.html"}, folder.Listing());
}

// A file of megabytes, sent to the disk as it grows, is placed whole; one that fails after
// parts of it were sent leaves the old file.
TEST(AtomicFile, ALargeFileSentAsItGrowsIsPlacedWhole) {
    TempFolder folder;
    auto file = folder.path() / "2024-03.js";
    std::ofstream(file, std::ios::binary) << "old";
    std::string whole;
    for (int i = 0; whole.size() < (5u << 20); ++i) whole += std::to_string(i) + ",";
    {
        fault = {.writeLimit = 300000};  // each piece in uneven parts
        ScopedFileCalls seam(Faulty());
        AtomicFile out(PathText(file));
        for (size_t at = 0; at < whole.size(); at += 700000)
            out.Write(Bytes(whole.substr(at, 700000)));
        EXPECT_TRUE(out.Commit());
        EXPECT_EQ(whole, ReadFileBytes(file));
    }
    {
        fault = {.allowedWrites = 3};
        ScopedFileCalls seam(Faulty());
        AtomicFile out(PathText(file));
        for (size_t at = 0; at < whole.size(); at += 700000)
            out.Write(Bytes(whole.substr(at, 700000)));
        EXPECT_FALSE(out.Commit());
    }
    EXPECT_EQ(whole, ReadFileBytes(file));
    EXPECT_EQ(std::vector<std::string>{"2024-03.js"}, folder.Listing());
}

TEST(WriteNewFile, NeverReplacesWhatStandsAtThePath) {
    namespace fs = std::filesystem;
    TempFolder folder;
    auto file = folder.path() / "site.swp";
    std::string error;
    ASSERT_TRUE(WriteNewFile(PathText(file), Bytes("first"), &error)) << error;
    EXPECT_EQ("first", ReadFileBytes(file));
    // A link to nowhere looks absent to a check that follows links, yet its name is taken, so it
    // must be refused like a regular file and still be there afterwards.
    fs::create_symlink("nowhere", folder.path() / "dangling");
    for (const fs::path& taken : {file, folder.path() / "dangling"}) {
        EXPECT_FALSE(WriteNewFile(PathText(taken), Bytes("second"), &error)) << taken;
        EXPECT_NE(std::string::npos, error.find("cannot create file '")) << error;
        EXPECT_NE(std::string::npos, error.find("File exists")) << error;
    }
    EXPECT_EQ("first", ReadFileBytes(file));
    EXPECT_EQ((std::vector<std::string>{"dangling", "site.swp"}), folder.Listing())
        << "no temporary file is left";
}

TEST(RemoveStaleTemporaries, RemovesOnlyTheTemporariesOfWritersThatAreGone) {
    // A process that has ended: its id is free.
    pid_t gone = fork();
    // _exit ends the child without running the exit handlers or flushing the output buffers it
    // copied from the test process.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child remains as a zombie and its id still counts as in
    // use.
    waitpid(gone, nullptr, 0);
    // The parent process stands in for a writer that still runs.
    const std::string dead = std::to_string(gone), live = std::to_string(getppid());

    TempFolder folder;
    // A temporary's name is a dot, the target's name, the writer's process id, two numbers and
    // .tmp, joined by dots.
    const std::vector<std::string> removed = {".site.swp." + dead + ".0.0.tmp",
                                              ".site.swp." + dead + ".17.3.tmp"};
    const std::vector<std::string> kept = {
        ".site.swp." + live + ".0.0.tmp",       // its writer still runs
        ".other.swp." + dead + ".0.0.tmp",      // another file's
        ".site.swp.x" + dead + ".0.0.tmp",      // not a temporary's name
        ".site.swp." + dead + ".0.0.tmp.keep",  // not a temporary's name
        ".site.swp." + dead + ".0.tmp",         // a number short
        "site.swp",
    };
    for (const auto& names : {removed, kept})
        for (const std::string& name : names) folder.Write(name, "x");
    EXPECT_EQ(2, RemoveStaleTemporaries(folder.File("site.swp")));
    std::vector<std::string> expected = kept;
    // The names above are grouped by the reason they stay, while the listing is in sorted order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, folder.Listing());
}

TEST(CreateFolder, MakesOneFolder) {
    TempFolder folder;
    CString path = PathText(folder.path() / "site");
    EXPECT_TRUE(CreateFolder(path));
    EXPECT_FALSE(CreateFolder(path)) << "exists already";
    EXPECT_FALSE(CreateFolder(PathText(folder.path() / "a" / "b"))) << "parent missing";
    EXPECT_EQ(std::vector<std::string>{"site/"}, folder.Listing());
}

}  // namespace
