#include <cstdio>
#include <string>

#include "core/extension.h"
#include "host/command.h"
#include "host/library.h"
#include "host/settings_table.h"
#include "host/site_writer.h"

int RunPublish(CommandContext& context) {
    if (context.args.empty()) {
        std::fprintf(stderr, "swhost publish: missing SITE_DIR (try 'swhost publish --help')\n");
        return 2;
    }
    std::filesystem::path site = context.args[0];
    ExtensionLibrary library(context.libraryPath);
    if (!library.ok()) {
        std::fprintf(stderr, "swhost: %s\n", library.error().c_str());
        return 1;
    }
    CSitewrightExtension* calendar = library.CreateExtensionObject();
    for (size_t i = 1; i < context.args.size(); ++i) {
        if (auto error = ApplyAssignment(*calendar, context.args[i])) {
            std::fprintf(stderr, "swhost publish: %s\n", error->c_str());
            library.DeleteExtensionObject(calendar);
            return 2;
        }
    }
    HandPublishFolders(*calendar);
    PageSpec page;
    page.calendars.push_back({calendar, "dayloom1"});
    auto error = PublishPage(site, page);
    library.DeleteExtensionObject(calendar);
    if (error) {
        std::fprintf(stderr, "swhost publish: %s\n", error->c_str());
        return 1;
    }
    std::printf("published %s\n", (site / page.fileName).c_str());
    return 0;
}
