#include <cstdio>
#include <string>
#include <vector>

#include "host/calendar_report.h"
#include "host/command.h"
#include "host/library.h"
#include "host/page_links.h"
#include "host/project_outline.h"
#include "host/report.h"
#include "host/setting_text.h"
#include "host/site_outline.h"
#include "host/site_writer.h"
#include "host/sitewright_extension.h"
#include "host/typed_settings.h"

namespace {

// Tells the user where the site is and what was written into it.
void PrintSite(const std::filesystem::path& site, const PageToPublish& page,
               const std::vector<std::string>& written) {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::absolute(site, ec).lexically_normal();
    std::printf("published %s\n", root.c_str());
    for (const std::string& file : written) std::printf("  %s\n", file.c_str());
    std::printf("open file://%s in a browser\n", (root / page.fileName).c_str());
}

}  // namespace

int RunPublishProject(CommandContext& context, bool strict);

int RunPublish(CommandContext& context) {
    const bool strict = std::erase(context.args, std::string("--strict")) > 0;
    const bool force = std::erase(context.args, std::string("--force")) > 0;
    // A site folder is never a file, so a file here is meant as a project (and damage in it is
    // reported as such).
    std::error_code ec;
    if (!context.args.empty() && std::filesystem::is_regular_file(context.args[0], ec))
        return RunPublishProject(context, strict);
    if (context.args.empty()) {
        std::fprintf(stderr, "swhost publish: missing SITE_DIR (try 'swhost publish --help')\n");
        return 2;
    }
    std::filesystem::path site = context.args[0];
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    PageToPublish page;
    std::vector<std::string> assignments;
    for (size_t i = 1; i < context.args.size(); ++i) {
        if (context.args[i] != "--page") {
            assignments.push_back(context.args[i]);
            continue;
        }
        page.fileName = i + 1 < context.args.size() ? context.args[++i] : "";
        if (!StaysInSite(page.fileName)) {
            std::fprintf(stderr,
                         "swhost publish: --page needs a path inside the site such as "
                         "about/team.html, not '%s'\n",
                         page.fileName.c_str());
            return 2;
        }
    }
    CSitewrightExtension* calendar = library.CreateExtensionObject();
    const TypedBefore before = ValuesBefore(library.settings, *calendar, assignments);
    for (const std::string& assignment : assignments) {
        if (auto error = ApplyAssignment(library.settings, *calendar, assignment)) {
            std::fprintf(stderr, "swhost publish: %s\n", error->c_str());
            library.DeleteExtensionObject(calendar);
            return 2;
        }
    }
    // Events read on the web server come from PHP in the page, which only a .php page runs.
    if (ReadsEventsOnServer(library, *calendar))
        page.fileName = std::filesystem::path(page.fileName).replace_extension(".php").string();
    // The outline holds the page alone, addressed from its own folder.
    const std::string self = std::filesystem::path(page.fileName).filename().string();
    HandSiteStructure(*calendar, {{OutlineItem::Kind::Page, page.title, OutlineUrl(self), {}}});
    page.calendars.push_back({calendar, "dayloom1"});
    // The report is made before anything is written: a value that leaves the visitor no
    // calendar is refused, and --strict leaves the site as it was.
    Report report;
    ReportCalendar(report, {"dayloom1", page.title, page.fileName}, library, *calendar,
                   SitePages({page.fileName}));
    const TypedSettingsVerdict verdict =
        CheckTypedSettings(report, "dayloom1", ChangedNames(before, library.settings, *calendar));
    std::string refusal;
    if (verdict.leavesNoCalendar && !force)
        refusal = kRefusedHint;
    else if (strict && report.warnings() > 0)
        refusal = "--strict: nothing was written into " + site.string();
    if (!refusal.empty()) {
        library.DeleteExtensionObject(calendar);
        report.Print();
        std::fprintf(stderr, "swhost publish: %s\n", refusal.c_str());
        return verdict.leavesNoCalendar && !force ? 2 : 1;
    }
    std::vector<std::string> written;
    auto error = PublishPage(site, page, written);
    library.DeleteExtensionObject(calendar);
    if (error) {
        std::fprintf(stderr, "swhost publish: %s\n", error->c_str());
        return 1;
    }
    PrintSite(site, page, written);
    std::fflush(stdout);
    report.Print();
    return strict && report.warnings() > 0 ? 1 : 0;
}
