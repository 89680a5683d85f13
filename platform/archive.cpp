/*
 * Converts integers, counts and text to and from a little-endian byte stream. CArchive checks its
 * mode, encodes or decodes the values and moves the raw bytes through an ArchiveStream, which is
 * either memory or a file descriptor behind a 64 KiB buffer. CArchive::Read throws unless it gets
 * all the bytes it asked for, so the decoding functions need no checks for short reads. Loading a
 * text first tries the bytes the stream already holds in memory and otherwise reads it field by
 * field. Bytes stored to a file may wait in the buffer until Flush.
 */
#include "platform/archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/code_page.h"

namespace {

constexpr size_t kFileBufferSize = 64 * 1024;

const char* CauseText(CArchiveException::Cause cause) {
    switch (cause) {
        case CArchiveException::generic:
            return "archive stream failed";
        case CArchiveException::readOnly:
            return "archive is loading, not storing";
        case CArchiveException::writeOnly:
            return "archive is storing, not loading";
        case CArchiveException::endOfFile:
            return "unexpected end of file";
        case CArchiveException::badFormat:
            return "length too large";
    }
    return "archive error";
}

// Call it directly after the failed system call, before anything else can change errno.
[[noreturn]] void ThrowErrno(const char* what) {
    throw CArchiveException(CArchiveException::generic,
                            std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

CArchiveException::CArchiveException(Cause cause, std::string detail)
    : cause_(cause), message_(CauseText(cause)) {
    // The detail follows the cause in brackets, as in "unexpected end of file (text longer than
    // the data left)".
    if (!detail.empty()) message_ += " (" + detail + ")";
}

const char* CArchiveException::what() const noexcept { return message_.c_str(); }

// ---- memory ----

size_t MemorySource::Read(void* data, size_t size) {
    // position_ must not pass the end, or this subtraction would wrap; Skip may therefore take no
    // more than Buffered offers.
    size_t n = std::min(size, data_.size() - position_);
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (n) std::memcpy(data, data_.data() + position_, n);
    position_ += n;
    return n;
}

void MemorySource::Write(const void*, size_t) {
    throw CArchiveException(CArchiveException::readOnly);
}

void MemorySink::Write(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), bytes, bytes + size);
}

// ---- FileStream ----

FileStream::FileStream(int fd) : fd_(fd) {
    struct stat info;
    if (fstat(fd, &info) != 0) ThrowErrno("cannot read the file's size");
    off_t position = lseek(fd, 0, SEEK_CUR);
    // Counts from the current offset: a 100-byte file opened at offset 40 has 60 bytes left. For a
    // pipe or a device the count stays 0, so that Remaining reports just what is buffered.
    if (S_ISREG(info.st_mode) && position >= 0 && position <= info.st_size)
        unreadInFile_ = static_cast<uint64_t>(info.st_size - position);
}

FileStream::~FileStream() {
    // An exception leaving a destructor would end the program, so a failure is only reported here.
    try {
        Flush();
    } catch (const CArchiveException& e) {
        std::fprintf(stderr, "archive: buffered bytes lost: %s\n", e.what());
    }
}

size_t FileStream::Read(void* data, size_t size) {
    auto* out = static_cast<uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        // The buffer is refilled only when used up, so one request may take the rest of one fill
        // and the start of the next.
        if (readPosition_ == readBuffer_.size()) {
            readBuffer_.resize(kFileBufferSize);
            readPosition_ = 0;
            ssize_t n;
            do n = ::read(fd_, readBuffer_.data(), readBuffer_.size());
            while (n < 0 && errno == EINTR);
            // Cut to what arrived, and to nothing on an error or at the end, so that Buffered and
            // Remaining do not count bytes that were never read.
            readBuffer_.resize(n > 0 ? static_cast<size_t>(n) : 0);
            if (n < 0) ThrowErrno("cannot read the file");
            if (n == 0) break;
            uint64_t got = static_cast<uint64_t>(n);
            // Held at 0 because a file that has grown since the constructor can yield more than
            // was counted.
            unreadInFile_ = got < unreadInFile_ ? unreadInFile_ - got : 0;
        }
        size_t take = std::min(size - done, readBuffer_.size() - readPosition_);
        std::memcpy(out + done, readBuffer_.data() + readPosition_, take);
        readPosition_ += take;
        done += take;
    }
    return done;
}

void FileStream::Write(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Earlier bytes must go out first to keep the order, also when the new block bypasses the
    // buffer below. With 60000 bytes waiting, 10000 more would pass 65536, so the 60000 are
    // written and the 10000 are buffered.
    if (writeBuffer_.size() + size > kFileBufferSize) Flush();
    if (size >= kFileBufferSize) return WriteAll(bytes, size);
    writeBuffer_.insert(writeBuffer_.end(), bytes, bytes + size);
}

uint64_t FileStream::Remaining() const {
    return unreadInFile_ + (readBuffer_.size() - readPosition_);
}

void FileStream::Flush() {
    if (writeBuffer_.empty()) return;
    std::vector<uint8_t> pending;
    // The buffer is emptied before the write, so that after a failure the destructor's Flush does
    // not send again bytes that may already be in the file.
    pending.swap(writeBuffer_);
    WriteAll(pending.data(), pending.size());
}

void FileStream::WriteAll(const uint8_t* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 counts as a failure too, since the loop would otherwise make no progress.
        // A short write just goes round again with the rest.
        if (n <= 0) ThrowErrno("cannot write the file");
        done += static_cast<size_t>(n);
    }
}

// ---- CArchive: raw bytes and fixed-size integers ----

void CArchive::Flush() { stream_.Flush(); }

void CArchive::Write(const void* data, size_t size) {
    if (!IsStoring()) throw CArchiveException(CArchiveException::readOnly);
    stream_.Write(data, size);
}

void CArchive::Read(void* data, size_t size) {
    if (!IsLoading()) throw CArchiveException(CArchiveException::writeOnly);
    if (stream_.Read(data, size) != size) throw CArchiveException(CArchiveException::endOfFile);
}

uint8_t CArchive::ReadByte() {
    uint8_t b;
    Read(&b, 1);
    return b;
}

uint16_t CArchive::ReadWord() {
    uint8_t b[2];
    Read(b, 2);
    // The low byte comes first: 34 12 reads as 0x1234.
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t CArchive::ReadDword() {
    uint8_t b[4];
    Read(b, 4);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

uint64_t CArchive::ReadQword() {
    // The halves are read in two statements because the operands of | have no fixed order of
    // evaluation, and the low half must be read first.
    uint64_t low = ReadDword();
    return low | uint64_t{ReadDword()} << 32;
}

void CArchive::WriteWord(uint16_t value) {
    uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Write(b, 2);
}

void CArchive::WriteDword(uint32_t value) {
    uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                    static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    Write(b, 4);
}

void CArchive::WriteQword(uint64_t value) {
    WriteDword(static_cast<uint32_t>(value));
    WriteDword(static_cast<uint32_t>(value >> 32));
}

// The bits are stored unchanged: -1 becomes FF FF FF FF, and the signed read turns it back.
CArchive& CArchive::operator<<(int32_t value) { return *this << static_cast<uint32_t>(value); }

CArchive& CArchive::operator<<(uint32_t value) {
    WriteDword(value);
    return *this;
}

CArchive& CArchive::operator>>(int32_t& value) {
    value = static_cast<int32_t>(ReadDword());
    return *this;
}

CArchive& CArchive::operator>>(uint32_t& value) {
    value = ReadDword();
    return *this;
}

// ---- counts ----

void CArchive::WriteCount(uint64_t count) {
    // 0xFFFF announces the wider form and so cannot stand for itself: 65534 takes two bytes, while
    // 65535 is written as FF FF followed by FF FF 00 00. The same holds for 0xFFFFFFFF one step
    // up.
    if (count < 0xFFFF) return WriteWord(static_cast<uint16_t>(count));
    WriteWord(0xFFFF);
    if (count < 0xFFFFFFFF) return WriteDword(static_cast<uint32_t>(count));
    WriteDword(0xFFFFFFFF);
    WriteQword(count);
}

uint64_t CArchive::ReadCount() {
    uint16_t word = ReadWord();
    if (word != 0xFFFF) return word;
    uint32_t dword = ReadDword();
    if (dword != 0xFFFFFFFF) return dword;
    return ReadQword();
}

// ---- text ----

CArchive& CArchive::operator<<(const CString& text) {
    const std::u16string& units = text.str();
    const uint64_t n = units.size();
    // The prefix goes out in one write: the UTF-16 tag, then the length in its shortest form.
    uint8_t prefix[1 + 2 + 1 + 2 + 4 + 8] = {0xFF, 0xFE, 0xFF};
    // The tag fills the first three bytes, and the array fits the longest case, 3 + 1 + 2 + 4 + 8
    // = 18 bytes.
    size_t size = 3;
    auto put = [&](uint64_t value, size_t bytes) {
        for (size_t i = 0; i < bytes; ++i) prefix[size++] = static_cast<uint8_t>(value >> (8 * i));
    };
    // The length counts UTF-16 units, not bytes. Three units give FF FE FF 03, and 300 units give
    // FF FE FF FF 2C 01.
    if (n < 0xFF) {
        put(n, 1);
    } else {
        put(0xFF, 1);
        // The limit is one lower than in WriteCount because ReadTextLength knows the word 0xFFFE
        // as the UTF-16 tag. A length of 65534 therefore takes the four-byte form.
        if (n < 0xFFFE) {
            put(n, 2);
        } else {
            put(0xFFFF, 2);
            if (n < 0xFFFFFFFF) {
                put(n, 4);
            } else {
                put(0xFFFFFFFF, 4);
                put(n, 8);
            }
        }
    }
    Write(prefix, size);
    // Here the units already lie in memory as the file wants them; otherwise they are first copied
    // out low byte first.
    if constexpr (std::endian::native == std::endian::little) {
        Write(units.data(), units.size() * 2);
    } else {
        std::vector<uint8_t> bytes(units.size() * 2);
        for (size_t i = 0; i < units.size(); ++i) {
            bytes[2 * i] = static_cast<uint8_t>(units[i]);
            bytes[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
        }
        Write(bytes.data(), bytes.size());
    }
    return *this;
}

uint64_t CArchive::ReadTextLength(bool& utf16) {
    utf16 = false;
    uint8_t byte = ReadByte();
    if (byte < 0xFF) return byte;
    uint16_t word = ReadWord();
    // The tag FF FE FF arrives as the byte 0xFF and the word 0xFFFE. The length proper starts
    // after it, with the same steps from one byte upwards.
    if (word == 0xFFFE) {
        utf16 = true;
        byte = ReadByte();
        if (byte < 0xFF) return byte;
        word = ReadWord();
    }
    if (word < 0xFFFF) return word;
    uint32_t dword = ReadDword();
    if (dword < 0xFFFFFFFF) return dword;
    return ReadQword();
}

// A UTF-16 text whose prefix and units the stream holds in memory: read straight from there.
bool CArchive::ReadBufferedText(CString& text) {
    // Each return of false comes before Skip, so nothing has been consumed and the general way
    // starts again at the prefix.
    const std::span<const uint8_t> ahead = stream_.Buffered();
    if (ahead.size() < 4 || ahead[0] != 0xFF || ahead[1] != 0xFE || ahead[2] != 0xFF) return false;
    size_t length = ahead[3], prefix = 4;
    if (length == 0xFF) {
        if (ahead.size() < 6) return false;
        length = ahead[4] | size_t{ahead[5]} << 8;
        prefix = 6;
        if (length == 0xFFFF) return false;  // longer texts take the general way
    }
    // The prefix is known to lie within ahead, so the subtraction cannot wrap. A text only partly
    // in the buffer is left to the general way, which can refill it.
    if ((ahead.size() - prefix) / 2 < length) return false;
    std::u16string units(length, u'\0');
    std::memcpy(units.data(), ahead.data() + prefix, length * 2);
    if constexpr (std::endian::native != std::endian::little)
        for (char16_t& unit : units) unit = static_cast<char16_t>(unit >> 8 | unit << 8);
    // Done after the copy, since ahead looks into the stream's own buffer. Three units take 4 + 6
    // = 10 bytes.
    stream_.Skip(prefix + length * 2);
    text = CString(std::move(units));
    return true;
}

CArchive& CArchive::operator>>(CString& text) {
    // A storing archive goes past this to ReadTextLength, where Read throws writeOnly.
    if (IsLoading() && ReadBufferedText(text)) return *this;
    bool utf16;
    const uint64_t length = ReadTextLength(utf16);
    const uint64_t unitSize = utf16 ? 2 : 1;
    // Dividing the bytes left avoids doubling a length of up to 64 bits, which could overflow. It
    // comes before the allocation, so a false length prefix costs no memory.
    if (length > BytesLeft() / unitSize)
        throw CArchiveException(CArchiveException::endOfFile, "text longer than the data left");
    // Checked second, so a huge length that the data cannot hold is reported as endOfFile, not as
    // badFormat.
    if (length > static_cast<uint64_t>(INT_MAX))
        throw CArchiveException(CArchiveException::badFormat);

    if (!utf16) {
        std::string bytes(static_cast<size_t>(length), '\0');
        Read(bytes.data(), bytes.size());
        text = EightBitToUtf16(bytes);
        return *this;
    }
    // The units land in the text's own buffer; the target changes only once all are read.
    std::u16string units(static_cast<size_t>(length), u'\0');
    Read(units.data(), units.size() * 2);
    if constexpr (std::endian::native != std::endian::little)
        for (char16_t& unit : units) unit = static_cast<char16_t>(unit >> 8 | unit << 8);
    text = CString(std::move(units));
    return *this;
}
