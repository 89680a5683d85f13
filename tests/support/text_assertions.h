// Assertions that print UTF-16 text readably, with CR and LF made visible.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cstring.h"

// UTF-8 with "\r" and "\n" spelled out, so a missing CR shows in a failure message.
std::string Visible(std::u16string_view text);

// Splits at CR LF; a final CR LF gives no empty last line. A bare LF or CR stays in its line.
std::vector<std::string> CrLfLines(std::u16string_view text);

#define EXPECT_U16_EQ(expected, actual) \
    EXPECT_EQ(Visible(std::u16string_view(expected)), Visible(std::u16string_view(actual)))
