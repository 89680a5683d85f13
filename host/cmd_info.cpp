/*
 * Prints the library's description, toolbar text, toolbar bitmap size and path, and writes the
 * bitmap to a PNG file on request. The facts are printed first, so a missing bitmap or a failed
 * write affects only what follows and the exit status.
 */
#include <cstdio>
#include <string>

#include "host/command.h"
#include "host/library.h"
#include "host/png_file.h"
#include "platform/cstring.h"

int RunInfo(CommandContext& context) {
    std::string bitmapFile;
    for (size_t i = 0; i < context.args.size(); ++i) {
        const std::string& arg = context.args[i];
        if (arg == "--bitmap") {
            if (i + 1 == context.args.size()) {
                std::fprintf(stderr, "swhost info: --bitmap needs a FILE.png\n");
                return 2;
            }
            bitmapFile = context.args[++i];
        } else {
            std::fprintf(stderr,
                         "swhost info: unexpected argument '%s' (try 'swhost info --help')\n",
                         arg.c_str());
            return 2;
        }
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    // Both texts go through this one buffer, so the first is printed before the second call
    // overwrites it. The 512 counts char16_t units, not bytes.
    char16_t buffer[512];
    library.GetDescription(buffer, 512);
    std::printf("description:    %s\n", ToUtf8(buffer).c_str());
    library.GetToolbarText(buffer, 512);
    std::printf("toolbar text:   %s\n", ToUtf8(buffer).c_str());
    HBITMAP bitmap = library.GetToolbarBitmap();
    if (bitmap) {
        std::printf("toolbar bitmap: %d x %d\n", bitmap->width, bitmap->height);
    } else {
        std::printf("toolbar bitmap: none\n");
    }
    std::printf("library:        %s\n", library.path().c_str());

    // A failure is kept here instead of returned at once, so that every outcome below still
    // reaches the release of the bitmap.
    int status = 0;
    if (!bitmapFile.empty()) {
        if (!bitmap) {
            std::fprintf(stderr, "swhost info: the library has no toolbar bitmap to write\n");
            status = 1;
        } else if (auto error = WritePng(*bitmap, bitmapFile)) {
            std::fprintf(stderr, "swhost info: %s\n", error->c_str());
            status = 1;
        } else {
            std::printf("wrote %s\n", bitmapFile.c_str());
        }
    }
    if (bitmap) DeleteBitmap(bitmap);
    return status;
}
