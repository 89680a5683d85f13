/*
 * Loads a project, prints a report on it and turns the report's warnings into the exit status.
 * With --render it also publishes the project into a temporary folder and has the pages there
 * opened, adding what that finds to the same report. The project file itself is not saved.
 */
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/library.h"
#include "host/project/asset_paths.h"
#include "host/project/project.h"
#include "host/project/project_file.h"
#include "host/project/project_outline.h"
#include "host/publish/publish.h"
#include "host/publish/site_record.h"
#include "host/report/page_render.h"
#include "host/report/project_report.h"

namespace {

// Publishes the project into a folder of its own and opens each page there.
void RenderProject(Project& project, const std::string& projectPath, Report& report) {
    std::error_code ec;
    // mkdtemp replaces the six X in place, so afterwards folder holds the name of the directory it
    // made.
    std::string folder = std::filesystem::temp_directory_path(ec) / "dayloom-render-XXXXXX";
    if (ec || !::mkdtemp(folder.data())) {
        std::fprintf(stderr, "swhost check: --render: no temporary folder to publish into\n");
        return;
    }
    std::vector<std::string> written, removed;
    const std::string publisher = ProjectPublisher(projectPath);
    PublishPlan plan;
    Report unsaid;  // a fresh folder: what its plan would say is no news of the site
    std::optional<std::string> error =
        PlanPublish(project, folder, publisher, OtherPublishers::Replace, unsaid, plan);
    // Publishing works from the plan, so it runs only when planning gave no error.
    if (!error)
        error = PublishProject(project, folder, std::nullopt, plan, written, publisher, removed);
    if (error) {
        std::fprintf(stderr, "swhost check: --render: %s\n", error->c_str());
    } else {
        std::vector<PageToRender> pages;
        for (const ProjectPage& page : project.pages) {
            // Pairs the file name the page was published under with the name the project gives it;
            // the ids of its calendars follow below.
            PageToRender rendered{PublishedFileName(project.library(), page), page.name, {}};
            for (const ProjectCalendar& item : page.calendars)
                rendered.calendarIds.push_back(item.elementId);
            pages.push_back(std::move(rendered));
        }
        ReportRenderedPages(report, folder, pages);
    }
    // Runs after a failed publish too, and after the pages were opened, which need the files.
    // Passing ec keeps a failed removal from throwing.
    std::filesystem::remove_all(folder, ec);
}

constexpr Option kOptions[] = {{"--render"}, {"--all"}};

}  // namespace

int RunCheck(CommandContext& context) {
    Arguments args;
    // The words are counted only when the options parsed without error; passing both is what makes
    // words()[0] below exist.
    if (auto error = args.Parse(context.args, kOptions); error || (error = args.ExpectWords({"PROJECT"})))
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
    Report report = ReportProject(project, args.Has("--all"));
    // Comes before Print and the count of warnings, so a warning from rendering is printed and
    // makes the exit status 1 like the others.
    if (args.Has("--render")) RenderProject(project, args.words()[0], report);
    report.Print();
    return report.warnings() > 0 ? 1 : 0;
}
