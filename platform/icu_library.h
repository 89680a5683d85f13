// ICU, opened the first time a text needs it (a language's name, a name compared the way a
// host's file system compares it): most commands never do, and its loading would be much of
// their start.
#pragma once

#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <string>

#include "platform/system_library.h"

#define DAYLOOM_ICU_FUNCTIONS(X) \
    X(u_strCaseCompare)          \
    X(u_strFoldCase)             \
    X(u_strFromUTF8)             \
    X(u_strToUTF8)               \
    X(uloc_forLanguageTag)       \
    X(uloc_getDisplayName)       \
    X(unorm2_getNFDInstance)     \
    X(unorm2_normalize)          \
    X(u_hasBinaryProperty)

struct IcuFunctions {
    DAYLOOM_ICU_FUNCTIONS(DAYLOOM_LIBRARY_MEMBER)
};

// ICU's functions, or null when ICU or one of its functions used here is missing (callers
// then do without it); IcuMissing() then says what is missing, as one line.
const IcuFunctions* Icu();
const std::string& IcuMissing();

// UTF-8 and UTF-16 through ICU; empty when ICU is missing or the text does not convert.
std::u16string IcuFromUtf8(const std::string& text);
std::string IcuToUtf8(const std::u16string& text);
