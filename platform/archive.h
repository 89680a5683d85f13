// CArchive: the host library's binary archive, storing or loading, over a byte stream.
//
// Integers are little-endian. Text, counts, text lists (CStringArray::Serialize) and
// text maps (CMapStringToString::Serialize) use the host library's published encodings,
// so a record written here is byte-identical to one the host writes, and one the host
// wrote loads here.
//
//   std::vector<uint8_t> bytes;
//   MemorySink sink(bytes);
//   CArchive out(sink, CArchive::store);
//   out << 100 << CString(u";");
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "platform/cstring.h"

// Visible across the library boundary: the library throws it, the host catches it.
class __attribute__((visibility("default"))) CArchiveException : public std::exception {
public:
    enum Cause {
        generic,    // the stream failed (a read or write error of the file)
        readOnly,   // a write to a loading archive
        writeOnly,  // a read from a storing archive
        endOfFile,  // the data ended early, or a length prefix promised more than is left
        badFormat,  // a length the platform cannot hold
    };

    explicit CArchiveException(Cause cause, std::string detail = {});
    Cause cause() const noexcept { return cause_; }
    const char* what() const noexcept override;

private:
    Cause cause_;
    std::string message_;
};

// Where an archive's bytes come from or go to.
class ArchiveStream {
public:
    virtual ~ArchiveStream() = default;
    // Up to size bytes into data; returns how many, fewer only at the end of the data.
    // A read error throws CArchiveException(generic).
    virtual size_t Read(void* data, size_t size) = 0;
    // All size bytes, or throws CArchiveException(generic).
    virtual void Write(const void* data, size_t size) = 0;
    // Bytes that a loading reader can still get.
    virtual uint64_t Remaining() const = 0;
    // The next bytes to read that the stream holds in memory already (none when it holds
    // none), and taking size of them as read; the archive reads short texts from them
    // without a call per field.
    virtual std::span<const uint8_t> Buffered() const { return {}; }
    virtual void Skip(size_t size) { (void)size; }
    // Pushes buffered bytes out; throws CArchiveException(generic) on failure.
    virtual void Flush() {}
};

// Bytes in memory to load from; they must outlive the source.
class MemorySource final : public ArchiveStream {
public:
    explicit MemorySource(std::span<const uint8_t> data) : data_(data) {}

    size_t Read(void* data, size_t size) override;
    void Write(const void*, size_t) override;  // throws readOnly
    uint64_t Remaining() const override { return data_.size() - position_; }
    std::span<const uint8_t> Buffered() const override { return data_.subspan(position_); }
    void Skip(size_t size) override { position_ += size; }

private:
    std::span<const uint8_t> data_;
    size_t position_ = 0;
};

// Stored bytes appended to a vector in memory.
class MemorySink final : public ArchiveStream {
public:
    explicit MemorySink(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    size_t Read(void*, size_t) override { return 0; }
    void Write(const void* data, size_t size) override;
    uint64_t Remaining() const override { return 0; }

private:
    std::vector<uint8_t>& bytes_;
};

// An open file descriptor, read or written through a buffer; the caller keeps
// ownership of the descriptor. For loading it must be a regular file: its size
// bounds every length prefix. Call Flush before closing a written file; the
// destructor flushes too, but can only report a failure on stderr.
class FileStream final : public ArchiveStream {
public:
    // Throws CArchiveException(generic) when the file's size cannot be found.
    explicit FileStream(int fd);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t Read(void* data, size_t size) override;
    void Write(const void* data, size_t size) override;
    uint64_t Remaining() const override;
    std::span<const uint8_t> Buffered() const override {
        return std::span<const uint8_t>(readBuffer_).subspan(readPosition_);
    }
    void Skip(size_t size) override { readPosition_ += size; }
    void Flush() override;

private:
    void WriteAll(const uint8_t* bytes, size_t size);

    int fd_;
    uint64_t unreadInFile_ = 0;  // file bytes behind the read buffer
    std::vector<uint8_t> readBuffer_;
    size_t readPosition_ = 0;
    std::vector<uint8_t> writeBuffer_;
};

class CArchive {
public:
    enum Mode { store, load };

    CArchive(ArchiveStream& stream, Mode mode) : stream_(stream), mode_(mode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return mode_ == store; }
    bool IsLoading() const { return mode_ == load; }
    // Pushes buffered bytes to the stream's file; throws on a write error.
    void Flush();

    // 32-bit integers (colours are the unsigned form). Reading past the end throws
    // CArchiveException(endOfFile).
    CArchive& operator<<(int32_t value);
    CArchive& operator<<(uint32_t value);
    CArchive& operator>>(int32_t& value);
    CArchive& operator>>(uint32_t& value);

    // Text. Writing always uses the UTF-16 form; reading accepts it and the
    // single-byte form (converted with EightBitToUtf16). A length prefix larger
    // than the data left throws endOfFile before anything is allocated; on any
    // error the target text keeps its value.
    CArchive& operator<<(const CString& text);
    CArchive& operator>>(CString& text);

    // Element counts of lists and maps.
    void WriteCount(uint64_t count);
    uint64_t ReadCount();

    // Raw bytes; Read throws endOfFile unless all size bytes are there.
    void Write(const void* data, size_t size);
    void Read(void* data, size_t size);
    // Bytes left to load.
    uint64_t BytesLeft() const { return stream_.Remaining(); }

private:
    uint64_t ReadTextLength(bool& utf16);
    bool ReadBufferedText(CString& text);
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDword();
    uint64_t ReadQword();
    void WriteByte(uint8_t value) { Write(&value, 1); }
    void WriteWord(uint16_t value);
    void WriteDword(uint32_t value);
    void WriteQword(uint64_t value);

    ArchiveStream& stream_;
    Mode mode_;
};

// The bytes that write stores through an archive over memory: a calendar's record, a project.
template <typename Write>
std::vector<uint8_t> StoredBytes(Write&& write) {
    std::vector<uint8_t> bytes;
    MemorySink sink(bytes);
    CArchive archive(sink, CArchive::store);
    write(archive);
    archive.Flush();
    return bytes;
}
