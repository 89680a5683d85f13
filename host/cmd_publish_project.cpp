/*
 * Publishes the pages of a project into a site folder and prints the files written, followed by
 * the report on the calendars. Loading comes first, then the outline is handed over, then the
 * report is made, and only then is the site written. With strict set, warnings end the run before
 * that last step.
 */
#include <charconv>
#include <cstdio>
#include <string>

#include "host/command.h"
#include "host/library.h"
#include "host/project.h"
#include "host/project_file.h"
#include "host/project_outline.h"
#include "host/project_publishing.h"
#include "host/project_report.h"

int RunPublishProject(CommandContext& context, bool strict) {
    std::string projectPath, site;
    // Stays -1 when no "--breakpoint" is given, and is passed on as it stands.
    int breakpoint = -1;
    for (size_t i = 0; i < context.args.size(); ++i) {
        const std::string& arg = context.args[i];
        if (arg == "--breakpoint") {
            const std::string value = i + 1 < context.args.size() ? context.args[++i] : "";
            // Parsing stops at the first character that is no digit, so "600px" is refused because
            // end is not at the end of the text. A number too large for an int sets ec, and an
            // option without a value arrives as an empty string.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), breakpoint);
            if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
                std::fprintf(stderr,
                             "swhost publish: --breakpoint needs a whole number, not '%s'\n",
                             value.c_str());
                return 2;
            }
        } else if (projectPath.empty()) {
            projectPath = arg;
        } else if (site.empty()) {
            site = arg;
        } else {
            std::fprintf(stderr, "swhost publish: unexpected argument '%s'\n", arg.c_str());
            return 2;
        }
    }
    // The project is filled before the site, so this one check also covers a missing project.
    if (site.empty()) {
        std::fprintf(stderr, "swhost publish: missing SITE_DIR (try 'swhost publish --help')\n");
        return 2;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    if (auto error = LoadProject(projectPath, project)) {
        std::fprintf(stderr, "swhost publish: %s\n", error->c_str());
        return 1;
    }
    HandProjectOutline(project);

    // The calendars are read for the report before anything is written, so --strict can
    // leave the site as it was.
    Report report = ReportProject(project);
    if (strict && report.warnings() > 0) {
        report.Print();
        std::fprintf(stderr, "swhost publish: --strict: nothing was written into %s\n",
                     site.c_str());
        return 1;
    }
    std::vector<std::string> written;
    if (auto error = PublishProjectPages(project, site, breakpoint, written)) {
        std::fprintf(stderr, "swhost publish: %s\n", error->c_str());
        return 1;
    }
    std::printf("published %s from %s\n", site.c_str(), projectPath.c_str());
    for (const std::string& file : written) std::printf("  %s\n", file.c_str());
    // The flush puts the file list out before the report, even if the report goes to another
    // stream.
    std::fflush(stdout);
    report.Print();
    return strict && report.warnings() > 0 ? 1 : 0;
}
