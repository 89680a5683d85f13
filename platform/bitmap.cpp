/*
 * Turns the bytes of an uncompressed 24-bit BMP into a top-down RGB bitmap on the heap. The header
 * is checked first and the pixel block measured against the input before anything is allocated, so
 * the copy loops index without further tests. The caller frees the result with DeleteBitmap.
 */
#include "platform/bitmap.h"

#include <cstring>

namespace {

uint32_t Read32(std::span<const unsigned char> b, size_t at) {
    // The top byte is widened first: shifted as an int, 0x80 << 24 would not fit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t Read16(std::span<const unsigned char> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

HBITMAP LoadBitmapFromBmp(std::span<const unsigned char> bmp) {
    // A resource holds the info header alone; a file puts a 14-byte "BM" header before it.
    size_t base = bmp.size() >= 2 && bmp[0] == 'B' && bmp[1] == 'M' ? 14 : 0;
    if (bmp.size() < base + 40) return nullptr;
    uint32_t headerSize = Read32(bmp, base);
    int32_t width = static_cast<int32_t>(Read32(bmp, base + 4));
    int32_t height = static_cast<int32_t>(Read32(bmp, base + 8));
    uint16_t bits = Read16(bmp, base + 14);
    uint32_t compression = Read32(bmp, base + 16);
    // A negative height marks rows stored top first; its limit also keeps the negation below from
    // overflowing.
    if (headerSize < 40 || bits != 24 || compression != 0 || width <= 0 || height == 0 ||
        width > 4096 || height > 4096 || height < -4096)
        return nullptr;
    bool bottomUp = height > 0;
    int rows = bottomUp ? height : -height;
    // Stored rows are padded to four bytes: width 5 gives 15, rounded up to 16.
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    size_t pixels = base == 14 ? Read32(bmp, 10) : base + headerSize;
    // Testing the offset first keeps the subtraction from wrapping.
    if (pixels > bmp.size() || bmp.size() - pixels < stride * static_cast<size_t>(rows)) return nullptr;

    auto* bitmap = new CBitmapData;
    bitmap->width = width;
    bitmap->height = rows;
    bitmap->rgb.resize(static_cast<size_t>(width) * rows * 3);
    for (int y = 0; y < rows; ++y) {
        size_t src = pixels + stride * static_cast<size_t>(bottomUp ? rows - 1 - y : y);
        uint8_t* dst = &bitmap->rgb[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = bmp[src + x * 3 + 2];
            dst[x * 3 + 1] = bmp[src + x * 3 + 1];
            dst[x * 3 + 2] = bmp[src + x * 3 + 0];
        }
    }
    return bitmap;
}

void DeleteBitmap(HBITMAP bitmap) { delete bitmap; }
