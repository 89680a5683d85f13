#include <cstdio>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/library.h"
#include "host/project/asset_paths.h"
#include "host/project/project.h"
#include "host/project/project_file.h"
#include "host/project/project_outline.h"
#include "host/report/project_report.h"

int RunCheck(CommandContext& context) {
    Arguments args;
    if (auto error = args.Parse(context.args, {}); error || (error = args.ExpectWords({"PROJECT"})))
        return UsageError("check", *error);
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    if (auto error = LoadProject(args.words()[0], project)) {
        std::fprintf(stderr, "swhost check: %s\n", error->c_str());
        return 1;
    }
    HandProjectOutline(project);
    ReadAssetsBesideProject(project, args.words()[0]);
    Report report = ReportProject(project);
    report.Print();
    return report.warnings() > 0 ? 1 : 0;
}
