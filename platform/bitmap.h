// Bitmaps handed across the extension boundary.
//
// A HBITMAP is owned by whoever received it and is freed with DeleteBitmap.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct CBitmapData {
    int width = 0;
    int height = 0;
    // Top row first, 3 bytes per pixel in the order red, green, blue.
    std::vector<uint8_t> rgb;
};

using HBITMAP = CBitmapData*;

// Decodes an uncompressed 24-bit BMP (file or resource form); null when malformed.
HBITMAP LoadBitmapFromBmp(std::span<const unsigned char> bmp);
void DeleteBitmap(HBITMAP bitmap);
