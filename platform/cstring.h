// CString: the UTF-16 text type that crosses the extension boundary.
//
// Lengths, indexes and counts are in UTF-16 code units. Conversions to and
// from UTF-8 are explicit (FromUtf8, ToUtf8); invalid UTF-8 bytes become
// U+FFFD, lone surrogates become U+FFFD in UTF-8 output.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char16_t* text) : text_(text ? text : u"") {}
    CString(const char16_t* text, int length) : text_(text, static_cast<size_t>(length)) {}
    CString(std::u16string text) : text_(std::move(text)) {}
    CString(std::u16string_view text) : text_(text) {}
    CString(char16_t ch, int repeat = 1) : text_(static_cast<size_t>(repeat), ch) {}

    // Text from UTF-8 bytes (the file-system and terminal encoding here).
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    char16_t GetAt(int index) const { return text_[static_cast<size_t>(index)]; }
    char16_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char16_t ch) { text_[static_cast<size_t>(index)] = ch; }

    operator const char16_t*() const { return text_.c_str(); }
    const char16_t* c_str() const { return text_.c_str(); }
    const std::u16string& str() const { return text_; }
    std::u16string_view view() const { return text_; }

    CString& operator=(const char16_t* text) {
        text_ = text ? text : u"";
        return *this;
    }
    CString& operator+=(const CString& other) {
        text_ += other.text_;
        return *this;
    }
    CString& operator+=(const char16_t* text) {
        if (text) text_ += text;
        return *this;
    }
    CString& operator+=(std::u16string_view text) {
        text_ += text;
        return *this;
    }
    CString& operator+=(char16_t ch) {
        text_ += ch;
        return *this;
    }
    void Append(const char16_t* text, int length) {
        text_.append(text, static_cast<size_t>(length));
    }
    void Preallocate(int length) { text_.reserve(static_cast<size_t>(length)); }
    // Units the text holds room for without taking more memory.
    int GetAllocLength() const { return static_cast<int>(text_.capacity()); }

    // Appends what write puts straight into the text's own storage: it gets room for `most`
    // units behind the text (taking memory only when the text has less room than that; then
    // twice its room at the least) and returns how many it wrote. Nothing is written twice, so
    // long texts are built without a copy. (std::string's resize_and_overwrite.)
    using Writer = size_t (*)(void* context, char16_t* room, size_t most);
    void AppendWritten(size_t most, Writer write, void* context);

    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const char16_t* b) { return a += b; }
    friend CString operator+(const char16_t* a, const CString& b) { return CString(a) += b; }
    friend CString operator+(CString a, char16_t b) { return a += b; }

    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, const char16_t* b) { return a.text_ == (b ? b : u""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.text_ <=> b.text_;
    }

    // Ordinal comparisons: <0, 0, >0. The no-case form folds ASCII and Latin-1 letters.
    int Compare(const char16_t* other) const;
    int CompareNoCase(const char16_t* other) const;

    // Searching: -1 when absent.
    int Find(char16_t ch, int start = 0) const;
    int Find(const char16_t* sub, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    int FindOneOf(const char16_t* chars) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Replaces every occurrence; returns how many were replaced.
    int Replace(const char16_t* from, const char16_t* to);
    int Replace(char16_t from, char16_t to);
    // Removes every occurrence of ch; returns how many were removed.
    int Remove(char16_t ch);

    // White space as the C library's iswspace sees it (plus U+FEFF, the mark).
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& TrimRight(char16_t ch);

    CString& MakeLower();
    CString& MakeUpper();

    // printf-style formatting. Conversions: %d %i %u %x %X %c %f %e %g %% with
    // flags, width and precision (each may be "*"); %s takes a const char16_t* (null
    // prints as "(null)"), its precision the most UTF-16 units printed. The format text
    // itself may hold any UTF-16.
    void Format(const char16_t* format, ...);
    void AppendFormat(const char16_t* format, ...);

private:
    std::u16string text_;
};

// UTF-16 as UTF-8 (lone surrogates as U+FFFD), and UTF-8 as UTF-16 (each byte that is no
// part of a well-formed sequence as U+FFFD; valid, when given, tells whether there was none).
std::string ToUtf8(std::u16string_view text);
// ToUtf8(text) appended to out, in the room out has when that is enough.
void AppendUtf8(std::string& out, std::u16string_view text);
// The most bytes a unit of UTF-16 takes in UTF-8 (a pair of surrogates takes four for two).
inline constexpr size_t kUtf8Room = 3;
// ToUtf8(text) written to out, which has room for kUtf8Room bytes a unit; returns its end.
char* WriteUtf8(char* out, std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view utf8, bool* valid = nullptr);

// White space test shared by the trimming operations: as the C library's iswspace sees it,
// plus U+FEFF, the mark. ASCII is answered inline; IsWideWhiteSpace asks for the rest.
bool IsWideWhiteSpace(char16_t ch);
inline bool IsWhiteSpace(char16_t ch) {
    if (ch <= u' ') return ch == u' ' || (ch >= 0x09 && ch <= 0x0D);
    return ch > u'~' && IsWideWhiteSpace(ch);
}

// CString::CompareNoCase on any two texts: <0, 0, >0, ASCII and Latin-1 letters folded.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
