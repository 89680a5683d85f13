#include "host/publish/page_text.h"

#include <span>

#include "platform/unit_search.h"

namespace {

constexpr size_t kHeld = 64 * 1024;       // bytes handed to the file at a time
constexpr size_t kConverted = 16 * 1024;  // units converted at a time

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

PageText& PageText::operator<<(std::string_view utf8) {
    held_ += utf8;
    if (held_.size() >= kHeld) Flush();
    return *this;
}

void PageText::Flush() {
    if (held_.empty()) return;
    file_.Write(std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(held_.data()),
                                               held_.size()));
    held_.clear();
}

// Converted a piece at a time that never ends between the two units of a pair, so each is
// read as the whole text would be.
void PageText::Utf16(std::u16string_view text) {
    while (!text.empty()) {
        size_t size = text.size() < kConverted ? text.size() : kConverted;
        if (size < text.size() && IsHighSurrogate(text[size - 1])) --size;
        *this << ToUtf8(text.substr(0, size));
        text.remove_prefix(size);
    }
}

void PageText::Fragment(std::u16string_view text, std::string_view elementId) {
    constexpr std::u16string_view token = u"$ID$";
    const char16_t* at = text.data();
    const char16_t* const end = at + text.size();
    const char16_t* plain = at;  // the start of what is not yet written
    while ((at = FindUnit(at, end, u'$')) != end) {
        if (std::u16string_view(at, static_cast<size_t>(end - at)).substr(0, 4) != token) {
            ++at;
            continue;
        }
        Utf16(std::u16string_view(plain, static_cast<size_t>(at - plain)));
        *this << elementId;
        plain = at += token.size();
    }
    Utf16(std::u16string_view(plain, static_cast<size_t>(end - plain)));
}
