#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/library.h"
#include "host/library/setting_text.h"
#include "host/project/asset_paths.h"
#include "host/project/project.h"
#include "host/project/project_file.h"
#include "host/project/project_outline.h"
#include "host/project/site_names.h"
#include "host/publish/calendar_files.h"
#include "host/publish/publish.h"
#include "host/publish/site_record.h"
#include "host/publish/site_writer.h"
#include "host/report/project_report.h"
#include "host/report/typed_settings.h"

namespace {

constexpr Option kOptions[] = {
    {"--strict"},
    {"--page", "a path inside the site such as about/team.html"},
    {"--breakpoint", "a whole number"},
    {"--force"},
    {"--all"},
};

// Why the page typed cannot be pagePath in the site: PageAddressProblem, or a file or folder of
// the site that a host not telling case apart takes for it.
std::optional<std::string> SiteNameProblem(const std::string& site, const std::string& pagePath) {
    if (auto problem = PageAddressProblem(site, pagePath)) return problem;
    if (auto twin = FoldedTwinInSite(site, pagePath))
        return "and '" + *twin + "' in the site differ only in case or Unicode form: on a host "
               "that does not tell those apart one would replace the other";
    return std::nullopt;
}

// The second form: a project of one page that holds one new calendar with the settings given.
// Returns the exit status when it cannot be made.
std::optional<int> MakePageProject(const Arguments& args, const std::string& site,
                                   Project& project, std::vector<std::string>& changed) {
    const PageToPublish defaults;
    ProjectPage& page = project.pages.emplace_back(defaults.title, defaults.fileName);
    if (const std::string* file = args.Value("--page")) {
        if (!StaysInSite(*file)) {
            std::fprintf(stderr, "swhost publish: --page needs %s, not '%s'\n", kOptions[1].needs,
                         file->c_str());
            return 2;
        }
        for (const auto& part : std::filesystem::path(*file)) {
            if (auto problem = NameTextProblem(part.string())) {
                std::fprintf(stderr, "swhost publish: --page '%s': the name '%s' %s; nothing was "
                                     "written\n", file->c_str(), part.c_str(), problem->c_str());
                return 2;
            }
        }
        page.url = *file;
        if (auto problem = SiteNameProblem(site, page.url)) {
            std::fprintf(stderr, "swhost publish: --page '%s' %s; nothing was written\n",
                         file->c_str(), problem->c_str());
            return 2;
        }
    }
    ProjectCalendar& item = project.AddCalendar(page, "dayloom1", 0);
    const std::vector<std::string> assignments(args.words().begin() + 1, args.words().end());
    const TypedBefore before =
        ValuesBefore(project.library().settings, item.calendar.object(), assignments);
    const int sampleDay = project.library().OpensOnSampleDay(&item.calendar.object());
    for (size_t i = 1; i < args.words().size(); ++i) {
        if (auto error = ApplyAssignment(project.library().settings, item.calendar.object(),
                                         args.words()[i])) {
            std::fprintf(stderr, "swhost publish: %s\n", error->c_str());
            return 2;
        }
    }
    changed = ChangedNames(before, project.library().settings, item.calendar.object());
    // A new calendar given events of its own opens on today, unless a day is given.
    if (std::none_of(assignments.begin(), assignments.end(),
                     [](const std::string& a) { return a.rfind("initialDate=", 0) == 0; }))
        project.library().LeaveSampleDay(&item.calendar.object(), sampleDay);
    // A file named without a folder is read from where swhost runs, as the full path says.
    ReadAssetFrom(item.calendar, ".");
    // Events read on the server make the page .php, which may name a folder.
    const std::string published = PublishedFileName(project.library(), page);
    if (auto problem = published != page.url ? SiteNameProblem(site, published) : std::nullopt) {
        std::fprintf(stderr, "swhost publish: --page '%s' %s; nothing was written\n",
                     published.c_str(), problem->c_str());
        return 2;
    }
    return std::nullopt;
}

// Tells the user where the page is and what was written with it.
void PrintPage(const std::filesystem::path& site, const std::string& pageFile,
               const std::vector<std::string>& written) {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::absolute(site, ec).lexically_normal();
    std::printf("published %s\n", root.c_str());
    for (const std::string& file : written) std::printf("  %s\n", file.c_str());
    std::printf("open file://%s in a browser\n", (root / pageFile).c_str());
}

}  // namespace

int RunPublish(CommandContext& context) {
    Arguments args;
    if (auto error = args.Parse(context.args, kOptions)) return UsageError("publish", *error);
    if (args.words().empty()) return UsageError("publish", "missing SITE_DIR");
    // A site folder is never a file, so a file here is meant as a project (and damage in it is
    // reported as such).
    std::error_code ec;
    const bool fromFile = std::filesystem::is_regular_file(args.words()[0], ec);
    int breakpoint = -1;
    if (fromFile) {
        if (args.Has("--page")) return UsageError("publish", "unexpected '--page'");
        if (auto error = args.WholeNumber("--breakpoint", breakpoint);
            error || (error = args.ExpectWords({"PROJECT", "SITE_DIR"})))
            return UsageError("publish", *error);
    } else if (args.Has("--breakpoint")) {
        return UsageError("publish", "unexpected '--breakpoint'");
    }
    const std::filesystem::path site = args.words()[fromFile ? 1 : 0];

    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    std::vector<std::string> changed;
    if (!fromFile) {
        if (auto status = MakePageProject(args, site.string(), project, changed)) return *status;
    } else if (auto error = LoadProject(args.words()[0], project)) {
        std::fprintf(stderr, "swhost publish: %s\n", error->c_str());
        return 1;
    } else {
        ReadAssetsBesideProject(project, args.words()[0]);
    }
    // The report is made before anything is written: a setting given that leaves the visitor
    // no calendar is refused, and --strict leaves the site as it was.
    HandProjectOutline(project);
    Report report = ReportProject(project, args.Has("--all"));
    // What an earlier publish of the same project, or of the same page, wrote; where the
    // calendars' own files go, their subscribers' addresses staying.
    const std::string publisher = fromFile ? ProjectPublisher(args.words()[0])
                                           : PagePublisher(project.pages[0].url);
    PublishPlan plan;
    if (auto error = PlanPublish(project, site, publisher,
                                 args.Has("--force") ? OtherPublishers::Replace
                                                     : OtherPublishers::Keep,
                                 report, plan)) {
        std::fprintf(stderr, "swhost publish: %s\n", error->c_str());
        return 1;
    }
    const bool refused =
        !fromFile && !args.Has("--force") &&
        CheckTypedSettings(report, "dayloom1", changed).leavesNoCalendar;
    if (refused || (args.Has("--strict") && report.warnings() > 0)) {
        report.Print();
        std::fprintf(stderr, "swhost publish: %s\n",
                     refused ? kRefusedHint
                             : ("--strict: nothing was written into " + site.string()).c_str());
        return refused ? 2 : 1;
    }
    std::vector<std::string> written, removed;
    // A loaded calendar stands at breakpoint -1 until the host names another; a new one keeps
    // the settings given.
    if (auto error = PublishProject(project, site,
                                    fromFile ? std::optional(breakpoint) : std::nullopt, plan,
                                    written, publisher, removed)) {
        std::fprintf(stderr, "swhost publish: %s\n", error->c_str());
        return 1;
    }
    if (fromFile) {
        std::printf("published %s from %s\n", site.c_str(), args.words()[0].c_str());
        for (const std::string& file : written) std::printf("  %s\n", file.c_str());
    } else {
        PrintPage(site, PublishedFileName(library, project.pages[0]), written);
    }
    for (const std::string& file : removed)
        std::printf("  removed %s (an earlier publish wrote it)\n", file.c_str());
    for (const std::string& line : SubscriptionLines(plan.calendarFiles))
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    report.Print();
    return args.Has("--strict") && report.warnings() > 0 ? 1 : 0;
}
