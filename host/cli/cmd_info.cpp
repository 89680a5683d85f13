/*
 * Prints what the library says about itself: its description, toolbar text, toolbar bitmap size
 * and path. With --bitmap it also writes the bitmap to a PNG file.
 */
#include <cstdio>
#include <string>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/cli/png_file.h"
#include "host/library/library.h"
#include "platform/cstring.h"

int RunInfo(CommandContext& context) {
    constexpr Option kOptions[] = {{"--bitmap", "a FILE.png"}};
    Arguments args;
    if (auto error = args.Parse(context.args, kOptions); error || (error = args.ExpectWords({})))
        return UsageError("info", *error);
    const std::string bitmapFile = args.Has("--bitmap") ? *args.Value("--bitmap") : "";
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    // Both texts use this one buffer, so the first is printed before the second call overwrites
    // it. The size passed is counted in char16_t units, not bytes.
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

    // Failures below set status and do not return, so that control still reaches DeleteBitmap.
    int status = 0;
    if (!bitmapFile.empty()) {
        // A library without a bitmap is an error only when a file was asked for; otherwise "none"
        // above is a normal answer.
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
    // The bitmap is released here, after its size has been printed and WritePng has read it.
    if (bitmap) DeleteBitmap(bitmap);
    return status;
}
