/*
 * Reports the problems of a project and turns them into an exit status. RunCheck loads the
 * project, hands its calendars the outline and collects a Report; with --render, RenderProject
 * adds what the browser finds to the same Report. Printing comes last, so both sets of findings
 * appear together and count.
 */
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "host/command.h"
#include "host/library.h"
#include "host/page_render.h"
#include "host/project.h"
#include "host/project_file.h"
#include "host/project_outline.h"
#include "host/project_publishing.h"
#include "host/project_report.h"

namespace {

// Publishes the project into a folder of its own and opens each page there.
void RenderProject(Project& project, Report& report) {
    std::error_code ec;
    // mkdtemp replaces the six X in place, so folder then holds the real name.
    std::string folder = (std::filesystem::temp_directory_path(ec) / "dayloom-render-XXXXXX");
    if (ec || !::mkdtemp(folder.data())) {
        std::fprintf(stderr, "swhost check: --render: no temporary folder to publish into\n");
        return;
    }
    std::vector<std::string> written;
    if (auto error = PublishProjectPages(project, folder, -1, written)) {
        std::fprintf(stderr, "swhost check: --render: %s\n", error->c_str());
    } else {
        std::vector<PageToRender> pages;
        for (const ProjectPage& page : project.pages) {
            // The file name is computed from the page, to match what publishing wrote.
            PageToRender rendered{PublishedFileName(project.library(), page), page.name, {}};
            for (const ProjectCalendar& item : page.calendars)
                rendered.calendarIds.push_back(item.elementId);
            pages.push_back(std::move(rendered));
        }
        ReportRenderedPages(report, folder, pages);
    }
    // Also reached when publishing fails, which clears away pages already written. With ec it does
    // not throw.
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

int RunCheck(CommandContext& context) {
    // Removes --render wherever it stands, even if repeated, so only PROJECT should remain.
    const bool render = std::erase(context.args, std::string("--render")) > 0;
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
    Report report = ReportProject(project);
    if (render) RenderProject(project, report);
    report.Print();
    // Notes alone leave the status at 0.
    return report.warnings() > 0 ? 1 : 0;
}
