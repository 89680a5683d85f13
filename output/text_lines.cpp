/*
 * Turns a file's bytes into trimmed, non-empty lines. ReadFileLines reads the file and hands its
 * bytes to SplitFileLines, which decodes them once and stores views into that text; ReadTextLines
 * copies the views into texts that outlive it.
 */
#include "output/text_lines.h"

#include "platform/code_page.h"
#include "platform/file_read.h"
#include "platform/unit_search.h"

namespace {

CString DecodeText(const std::string& bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        // The mark stays the first character; trimming drops it from the first line.
        std::u16string text(bytes.size() / 2, u'\0');
        // The low byte comes first: 41 00 gives "A". An odd last byte is dropped, as the size was
        // halved rounding down.
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                            static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        const char16_t* end = FindUnit(text.data(), text.data() + text.size(), u'\0');
        text.resize(static_cast<size_t>(end - text.data()));
        return CString(std::move(text));
    }
    std::string_view view(bytes);
    // Without a NUL, find gives npos and substr keeps everything.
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

int ReadFileLines(const char16_t* path, FileLines& lines, bool withNumbers) {
    std::optional<std::string> bytes = ReadWholeFile(CString(path));
    if (!bytes) {
        lines.lines.clear();
        lines.numbers.clear();
        lines.mended.clear();
        return 0;
    }
    SplitFileLines(std::move(*bytes), lines, withNumbers);
    return 1;
}

// The views point into lines.text and lines.mended, so both must stay unchanged for as long as the
// lines are used.
void SplitFileLines(std::string bytes, FileLines& lines, bool withNumbers) {
    lines.lines.clear();
    lines.numbers.clear();
    lines.mended.clear();
    lines.text = DecodeText(bytes);
    // Frees the raw bytes before the lines are collected, so that a large file is not held twice.
    bytes = std::string();
    const char16_t* at = lines.text.view().data();
    const char16_t* const end = at + lines.text.view().size();
    for (int number = 1;; ++number) {
        const char16_t* feed = FindUnit(at, end, u'\n');
        std::u16string_view piece =
            TrimmedPiece(std::u16string_view(at, static_cast<size_t>(feed - at)));
        if (!piece.empty()) {
            if (FindUnit(piece.data(), piece.data() + piece.size(), u'\r') !=
                piece.data() + piece.size()) {
                // A carriage return inside a line does not split it: "a\rb" becomes "ab". The
                // deque matters, since adding to it leaves earlier strings in place, while a
                // growing vector would move them from under their views.
                std::u16string& mended = lines.mended.emplace_back(piece);
                std::erase(mended, u'\r');
                piece = mended;
            }
            lines.lines.push_back(piece);
            if (withNumbers) lines.numbers.push_back(number);
        }
        if (feed == end) break;
        at = feed + 1;
    }
}

// When the file cannot be read, neither list is touched.
int ReadTextLines(const char16_t* path, CStringArray& lines, std::vector<int>* lineNumbers) {
    FileLines read;
    if (!ReadFileLines(path, read, lineNumbers != nullptr)) return 0;
    lines.Reserve(lines.GetSize() + static_cast<int>(read.lines.size()));
    for (std::u16string_view line : read.lines) lines.Add(CString(line));
    if (lineNumbers)
        lineNumbers->insert(lineNumbers->end(), read.numbers.begin(), read.numbers.end());
    return 1;
}
