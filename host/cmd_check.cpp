#include <cstdio>

#include "host/asset_paths.h"
#include "host/command.h"
#include "host/library.h"
#include "host/project.h"
#include "host/project_file.h"
#include "host/project_outline.h"
#include "host/project_report.h"

int RunCheck(CommandContext& context) {
    if (context.args.size() != 1) {
        std::fprintf(stderr,
                     "swhost check: needs exactly one PROJECT (try 'swhost check --help')\n");
        return 2;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    if (auto error = LoadProject(context.args[0], project)) {
        std::fprintf(stderr, "swhost check: %s\n", error->c_str());
        return 1;
    }
    HandProjectOutline(project);
    ReadAssetsBesideProject(project, context.args[0]);
    Report report = ReportProject(project);
    report.Print();
    return report.warnings() > 0 ? 1 : 0;
}
