#include "output/text_lines.h"

#include "platform/code_page.h"
#include "platform/file_read.h"

namespace {

CString DecodeText(const std::string& bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        // The mark stays the first character; trimming drops it from the first line.
        std::u16string text(bytes.size() / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                            static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        return CString(std::move(text));
    }
    std::string_view view(bytes);
    return EightBitToUtf16(view.substr(0, view.find('\0')));
}

// A piece between line feeds without its carriage returns, trimmed. Trimming first gives
// the same text: a carriage return is white space itself.
std::u16string_view TrimmedPiece(std::u16string_view piece) {
    size_t first = 0, last = piece.size();
    while (first < last && IsWhiteSpace(piece[first])) ++first;
    while (last > first && IsWhiteSpace(piece[last - 1])) --last;
    return piece.substr(first, last - first);
}

}  // namespace

int ReadTextLines(const char16_t* path, CStringArray& lines, std::vector<int>* lineNumbers) {
    std::optional<std::string> bytes = ReadWholeFile(CString(path));
    if (!bytes) return 0;
    CString decoded = DecodeText(*bytes);
    bytes.reset();
    std::u16string_view text = decoded.view();
    text = text.substr(0, text.find(u'\0'));
    for (int number = 1;; ++number) {
        const size_t end = text.find(u'\n');
        std::u16string_view piece = TrimmedPiece(text.substr(0, end));
        if (!piece.empty()) {
            std::u16string line(piece);
            if (piece.find(u'\r') != std::u16string_view::npos) std::erase(line, u'\r');
            const int index = lines.GetSize();
            lines.SetSize(index + 1);
            lines[index] = CString(std::move(line));
            if (lineNumbers) lineNumbers->push_back(number);
        }
        if (end == std::u16string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 1;
}
