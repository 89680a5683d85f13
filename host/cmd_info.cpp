#include <cstdio>

#include "host/command.h"
#include "host/library.h"
#include "platform/cstring.h"

int RunInfo(CommandContext& context) {
    ExtensionLibrary library(context.libraryPath);
    if (!library.ok()) {
        std::fprintf(stderr, "swhost: %s\n", library.error().c_str());
        return 1;
    }
    char16_t buffer[512];
    library.GetDescription(buffer, 512);
    std::printf("description:  %s\n", ToUtf8(buffer).c_str());
    library.GetToolbarText(buffer, 512);
    std::printf("toolbar text: %s\n", ToUtf8(buffer).c_str());
    HBITMAP bitmap = library.GetToolbarBitmap();
    if (bitmap) {
        std::printf("toolbar bitmap: %d x %d\n", bitmap->width, bitmap->height);
        DeleteBitmap(bitmap);
    } else {
        std::printf("toolbar bitmap: none\n");
    }
    std::printf("library:      %s\n", library.path().c_str());
    return 0;
}
