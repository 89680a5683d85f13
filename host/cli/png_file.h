// Writing a bitmap as a PNG file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/bitmap.h"

// Writes the bitmap as an 8-bit RGB PNG at path, through a temporary file renamed into
// place. Returns an error message, or nothing on success.
std::optional<std::string> WritePng(const CBitmapData& bitmap, const std::filesystem::path& path);
