#include "platform/code_page.h"

namespace {

// Windows-1252 bytes 0x80 to 0x9F.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t Windows1252Character(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

CString EightBitToUtf16(std::string_view bytes) {
    // Read as UTF-8 at once, the usual case; bytes that turn out not to be are read again.
    bool valid = true;
    std::u16string text =
        Utf8ToUtf16(bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes, &valid);
    if (valid) return CString(std::move(text));
    text.clear();
    text.reserve(bytes.size());
    for (char ch : bytes) text += Windows1252Character(static_cast<unsigned char>(ch));
    return CString(std::move(text));
}
