#include <cstdio>
#include <filesystem>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/library.h"
#include "host/project/project.h"
#include "host/project/project_file.h"

int RunNew(CommandContext& context) {
    Arguments args;
    if (auto error = args.Parse(context.args, {}); error || (error = args.ExpectWords({"PROJECT"})))
        return UsageError("new", *error);
    std::filesystem::path path = args.words()[0];
    auto exists = [&] {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
        std::fprintf(stderr, "swhost new: '%s' exists already; nothing was written\n",
                     path.c_str());
        return true;
    };
    if (exists()) return 1;
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    AddSamplePages(project);
    // Another run may have created the file since the check above; it is kept.
    if (auto error = SaveProject(project, path, SaveMode::New)) {
        if (!exists()) std::fprintf(stderr, "swhost new: %s\n", error->c_str());
        return 1;
    }
    std::printf("created %s: %zu pages, %zu calendar(s)\n", path.c_str(), project.pages.size(),
                project.Calendars().size());
    return 0;
}
