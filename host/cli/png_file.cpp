/*
 * Encodes a bitmap with a libpng opened at run time and leaves either a finished file at the path
 * or an error text. WritePng checks the bitmap, has Encode write a temporary file, then renames it
 * or removes it.
 */
#include "host/cli/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/system_library.h"

namespace {

// Opened when a picture is written: most commands write none.
#define DAYLOOM_PNG_FUNCTIONS(X) \
    X(png_image_write_to_stdio)  \
    X(png_image_free)

struct PngFunctions {
    DAYLOOM_PNG_FUNCTIONS(DAYLOOM_LIBRARY_MEMBER)
};

bool Resolve(SystemLibrary& library, PngFunctions& table) {
    bool complete = true;
    DAYLOOM_PNG_FUNCTIONS(DAYLOOM_LIBRARY_RESOLVE)
    return complete;
}

// The file name takes its version numbers from png.h, so the library opened matches the png_image
// layout compiled in here.
LibraryFunctions<PngFunctions> pngLibrary(
    "libpng" DAYLOOM_EXPANDED_TEXT(PNG_LIBPNG_VER_DLLNUM) ".so." DAYLOOM_EXPANDED_TEXT(
        PNG_LIBPNG_VER_SONUM),
    Resolve);

// libpng's simplified API keeps its setjmp error handling inside the library.
std::optional<std::string> Encode(const CBitmapData& bitmap, FILE* file) {
    const PngFunctions* png = pngLibrary.Table();
    if (!png) return LibraryMissingText("libpng", pngLibrary.Missing());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 means rows packed without padding, the layout WritePng's size check
    // demands.
    if (!png->png_image_write_to_stdio(&image, file, 0, bitmap.rgb.data(), 0, nullptr)) {
        std::string message = image.message;
        png->png_image_free(&image);
        return message;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WritePng(const CBitmapData& bitmap, const std::filesystem::path& path) {
    // libpng isn't told the buffer's size, so it is checked here: 2 by 2 pixels need 12 bytes.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.rgb.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 3)
        return "the bitmap is empty or malformed";
    std::filesystem::path temp = path;
    temp += ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return "cannot write '" + path.string() + "': " + std::strerror(errno);
    auto error = Encode(bitmap, file);
    // Buffered bytes may reach the disk only now, so a full disk can first show here. An earlier
    // encoding error is kept.
    if (std::fclose(file) != 0 && !error) error = std::strerror(errno);
    std::error_code ec;
    if (!error) {
        std::filesystem::rename(temp, path, ec);
        if (ec) error = ec.message();
    }
    if (error) {
        std::filesystem::remove(temp, ec);
        return "cannot write '" + path.string() + "': " + *error;
    }
    return std::nullopt;
}
