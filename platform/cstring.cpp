/*
 * Compares, searches, cuts, edits and formats UTF-16 text held in one std::u16string. Comparison
 * without case and the case changes both go through FoldCase, which maps one unit to one unit, so
 * a text keeps its length. Format and AppendFormat share FormatInto, which picks the format apart
 * itself, hands numbers to snprintf and lays out texts on its own. Find, Mid, Left and Right take
 * negative positions and counts as 0, and null texts count as empty in comparisons, searches and
 * Replace.
 */
#include "platform/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <cwctype>

namespace {

char16_t FoldCase(char16_t ch, bool upper) {
    if (ch < 0x80) {
        if (upper && ch >= u'a' && ch <= u'z') return static_cast<char16_t>(ch - 32);
        if (!upper && ch >= u'A' && ch <= u'Z') return static_cast<char16_t>(ch + 32);
        return ch;
    }
    // Latin-1 folds here, so it does not hang on the process locale (the C locale folds
    // nothing beyond ASCII); multiplication and division signs have no case.
    if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return upper ? ch : static_cast<char16_t>(ch + 32);
    if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return upper ? static_cast<char16_t>(ch - 32) : ch;
    // The capital of 0xFF lies outside Latin-1, so this pair cannot use the distance of 32.
    if (ch == 0xFF || ch == 0x178) return upper ? char16_t(0x178) : char16_t(0xFF);
    // Beyond, towlower/towupper work on UTF-32 code points; surrogates pass through.
    if (ch >= 0xD800 && ch <= 0xDFFF) return ch;
    wint_t mapped = upper ? std::towupper(ch) : std::towlower(ch);
    return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : ch;
}

// Formats one numeric conversion through the C library; the conversion text holds only ASCII.
template <typename T>
void AppendPrintf(std::u16string& out, const std::string& conversion, T value) {
    char buffer[128];
    int n = std::snprintf(buffer, sizeof buffer, conversion.c_str(), value);
    if (n < 0) return;
    // n is the length the full text needs, so 128 or more means it was cut, as with "%.200f"; the
    // second pass gets the exact size plus the terminator.
    if (static_cast<size_t>(n) >= sizeof buffer) {
        std::string big(static_cast<size_t>(n) + 1, '\0');
        std::snprintf(big.data(), big.size(), conversion.c_str(), value);
        out += Utf8ToUtf16(big.substr(0, static_cast<size_t>(n)));
        return;
    }
    for (int i = 0; i < n; ++i) out += static_cast<char16_t>(static_cast<unsigned char>(buffer[i]));
}

// Arguments are taken strictly in the order width, precision, value, and each must have the type
// its conversion reads. The parsed pieces are gathered in conversion, which goes to snprintf with
// the length and letter added.
void FormatInto(std::u16string& out, const char16_t* format, va_list args) {
    for (const char16_t* p = format; *p; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        if (p[1] == u'%') {
            out += u'%';
            ++p;
            continue;
        }
        // Flags, then the width and the precision apart: a text's precision cuts it.
        std::string conversion = "%";
        const char16_t* q = p + 1;
        bool left = false;
        while (*q && std::u16string_view(u"-+ #0").find(*q) != std::u16string_view::npos) {
            left = left || *q == u'-';
            conversion += static_cast<char>(*q++);
        }
        int width = 0;
        if (*q == u'*') {
            width = va_arg(args, int);
            ++q;
        } else {
            while (*q >= u'0' && *q <= u'9') width = width * 10 + (*q++ - u'0');
        }
        if (width < 0) {  // a negative width from the arguments means "-" and its size
            left = true;
            conversion += '-';
            width = -width;
        }
        if (width > 0) conversion += std::to_string(width);
        int precision = -1;
        if (*q == u'.') {
            ++q;
            // A point without digits means precision 0: "%.s" prints nothing.
            precision = 0;
            if (*q == u'*') {
                precision = va_arg(args, int);  // negative: as if none was given
                ++q;
            } else {
                while (*q >= u'0' && *q <= u'9') precision = precision * 10 + (*q++ - u'0');
            }
            if (precision >= 0) conversion += "." + std::to_string(precision);
        }
        bool isLong = false;
        // "h" is skipped: a short passed through the ellipsis arrives as an int anyway.
        while (*q == u'l' || *q == u'h') {
            isLong = isLong || *q == u'l';
            ++q;
        }
        char16_t conv = *q;
        switch (conv) {
            case u'd':
            case u'i':
                if (isLong) {
                    AppendPrintf(out, conversion + "ld", va_arg(args, long));
                } else {
                    AppendPrintf(out, conversion + "d", va_arg(args, int));
                }
                break;
            case u'u':
            case u'x':
            case u'X':
                if (isLong) {
                    AppendPrintf(out, conversion + "l" + static_cast<char>(conv),
                                 va_arg(args, unsigned long));
                } else {
                    AppendPrintf(out, conversion + static_cast<char>(conv), va_arg(args, unsigned));
                }
                break;
            case u'f':
            case u'e':
            case u'g':
                AppendPrintf(out, conversion + static_cast<char>(conv), va_arg(args, double));
                break;
            case u'c':
                out += static_cast<char16_t>(va_arg(args, int));
                break;
            // The C library has no conversion for char16_t texts, so cutting and padding happen
            // here, in UTF-16 units: "%-5.2s" with "abc" gives "ab" and three blanks.
            case u's': {
                const char16_t* s = va_arg(args, const char16_t*);
                std::u16string_view text = s ? s : u"(null)";
                if (precision >= 0 && text.size() > static_cast<size_t>(precision))
                    text = text.substr(0, static_cast<size_t>(precision));
                const size_t pad =
                    static_cast<size_t>(width) > text.size() ? width - text.size() : 0;
                if (!left) out.append(pad, u' ');
                out += text;
                if (left) out.append(pad, u' ');
                break;
            }
            // The format ended inside a conversion, as in "50%". Going on would let the loop step
            // past the terminator.
            case 0:
                return;
            // An unknown letter is printed without its "%" and takes no value: "%q" gives "q".
            default:
                out += conv;
                break;
        }
        p = q;
    }
}

}  // namespace

bool IsWideWhiteSpace(char16_t ch) {
    if (ch == 0xFEFF) return true;
    // Half of a surrogate pair is no character of its own to ask the library about.
    if (ch >= 0xD800 && ch <= 0xDFFF) return false;
    return ch > 0x7F && std::iswspace(ch);
}

int CString::Compare(const char16_t* other) const {
    int r = text_.compare(other ? other : u"");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// Folding to lower case decides the order too: "_" (0x5F) comes before "A", which folds to 0x61.
// When one text begins the other, the shorter comes first.
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char16_t x = FoldCase(a[i], false), y = FoldCase(b[i], false);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int CString::CompareNoCase(const char16_t* other) const {
    // The :: reaches the free function; without it the name would find this member.
    return ::CompareNoCase(text_, other ? other : u"");
}

int CString::Find(char16_t ch, int start) const {
    if (start < 0) start = 0;
    size_t pos = text_.find(ch, static_cast<size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char16_t* sub, int start) const {
    if (start < 0) start = 0;
    // A start at the very end is allowed: an empty sub is found there, so Find(u"", 3) on "abc"
    // gives 3.
    if (static_cast<size_t>(start) > text_.size()) return -1;
    size_t pos = text_.find(sub ? sub : u"", static_cast<size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char16_t ch) const {
    size_t pos = text_.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char16_t* chars) const {
    size_t pos = text_.find_first_of(chars ? chars : u"");
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// A negative first becomes 0 without shortening count: Mid(-2, 3) of "abcdef" is "abc". A count
// past the end is cut by substr, so Mid(4, 10) is "ef".
CString CString::Mid(int first, int count) const {
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    if (first >= GetLength()) return CString();
    return CString(text_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    if (count < 0) count = 0;
    if (count >= GetLength()) return *this;
    return Mid(GetLength() - count);
}

// The result is built apart and text_ replaced only at the end, so from and to may point into this
// text. Scanning resumes after each hit and never looks at inserted text: "aaa" with "aa" to "b"
// gives "ba" and returns 1.
int CString::Replace(const char16_t* from, const char16_t* to) {
    std::u16string_view f = from ? from : u"";
    std::u16string_view t = to ? to : u"";
    // An empty from would match at pos without moving it, and the loop would not end.
    if (f.empty()) return 0;
    int count = 0;
    std::u16string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = text_.find(f, pos);
        if (hit == std::u16string::npos) break;
        if (count == 0) out.reserve(text_.size());
        out.append(text_, pos, hit - pos);
        out += t;
        pos = hit + f.size();
        ++count;
    }
    if (count == 0) return 0;
    out.append(text_, pos, std::u16string::npos);
    text_ = std::move(out);
    return count;
}

int CString::Replace(char16_t from, char16_t to) {
    int count = 0;
    for (char16_t& ch : text_) {
        if (ch == from) {
            ch = to;
            ++count;
        }
    }
    return count;
}

int CString::Remove(char16_t ch) {
    size_t before = text_.size();
    std::erase(text_, ch);
    return static_cast<int>(before - text_.size());
}

// Right end first, so the erase in TrimLeft has fewer units to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < text_.size() && IsWhiteSpace(text_[i])) ++i;
    text_.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = text_.size();
    while (n > 0 && IsWhiteSpace(text_[n - 1])) --n;
    text_.resize(n);
    return *this;
}

CString& CString::TrimRight(char16_t ch) {
    size_t n = text_.size();
    while (n > 0 && text_[n - 1] == ch) --n;
    text_.resize(n);
    return *this;
}

CString& CString::MakeLower() {
    for (char16_t& ch : text_) ch = FoldCase(ch, false);
    return *this;
}

CString& CString::MakeUpper() {
    for (char16_t& ch : text_) ch = FoldCase(ch, true);
    return *this;
}

// The text is emptied before the arguments are read, so neither they nor format may point into it;
// to extend a text use AppendFormat.
void CString::Format(const char16_t* format, ...) {
    text_.clear();
    va_list args;
    va_start(args, format);
    FormatInto(text_, format, args);
    va_end(args);
}

// Growing text_ can move its storage, so here too no argument may point into it.
void CString::AppendFormat(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatInto(text_, format, args);
    va_end(args);
}
