/*
 * Decides from a file's first bytes and its size whether it can be an Access database. The path
 * form opens the file and passes the descriptor on, the descriptor form reads the header, and the
 * span form makes the decision.
 */
#include "platform/access_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "platform/file_descriptor.h"

namespace {

// The explicit length of 20 is needed because the text starts with a NUL, where a length taken
// from the literal would end.
constexpr std::string_view kJetSignature("\0\1\0\0Standard Jet DB\0", 20);
constexpr std::string_view kAceSignature("\0\1\0\0Standard ACE DB\0", 20);
constexpr size_t kVersionOffset = 0x14;
constexpr uint64_t kFirstFormatPage = 2048, kLaterFormatPage = 4096;

bool StartsWith(std::span<const unsigned char> bytes, std::string_view signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

}  // namespace

bool CanBeAccessDatabase(std::span<const unsigned char> start, uint64_t size) {
    // The 20 signature bytes and the version byte after them must all be there.
    if (start.size() < kAccessHeaderBytes) return false;
    if (!StartsWith(start, kJetSignature) && !StartsWith(start, kAceSignature)) return false;
    const uint64_t page = start[kVersionOffset] == 0 ? kFirstFormatPage : kLaterFormatPage;
    // The smallest accepted sizes are 3 * 2048 = 6144 and 3 * 4096 = 12288 bytes.
    return size >= 3 * page;
}

bool CanBeAccessDatabase(int fd, uint64_t size) {
    std::array<unsigned char, kAccessHeaderBytes> start{};
    ssize_t got;
    do {
        got = pread(fd, start.data(), start.size(), 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return true;
    return CanBeAccessDatabase(std::span(start.data(), static_cast<size_t>(got)), size);
}

bool CanBeAccessDatabaseFile(const CString& path) {
    // O_NONBLOCK keeps the open from waiting for a writer when path is a named pipe, which the
    // S_ISREG test then sorts out.
    FileDescriptor file(open(path.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return true;
    struct stat info {};
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
    return CanBeAccessDatabase(file.get(), static_cast<uint64_t>(info.st_size));
}
