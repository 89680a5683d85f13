// The published page's text, written as it is made: the calendars' fragments stay UTF-16 until
// they go to the file, converted to UTF-8 and with "$ID$" replaced a piece at a time, so a page
// of many megabytes is never held a second time.
#pragma once

#include <string>
#include <string_view>

#include "platform/cstring.h"
#include "platform/file_write.h"

class PageText {
public:
    explicit PageText(AtomicFile& file) : file_(file) {}
    ~PageText() { Flush(); }
    PageText(const PageText&) = delete;
    PageText& operator=(const PageText&) = delete;

    // UTF-8 as it is.
    PageText& operator<<(std::string_view utf8);
    // A calendar's fragment, each "$ID$" in it replaced by elementId.
    void Fragment(std::u16string_view text, std::string_view elementId);
    // Hands what is held to the file.
    void Flush();

private:
    void Utf16(std::u16string_view text);

    AtomicFile& file_;
    std::string held_;
};
