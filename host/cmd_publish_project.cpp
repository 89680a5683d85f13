#include <charconv>
#include <cstdio>
#include <map>
#include <string>

#include "host/command.h"
#include "host/library.h"
#include "host/project.h"
#include "host/project_file.h"
#include "host/project_outline.h"
#include "host/project_report.h"
#include "host/site_writer.h"
#include "host/sitewright_extension.h"

int RunPublishProject(CommandContext& context, bool strict) {
    std::string projectPath, site;
    int breakpoint = -1;
    for (size_t i = 0; i < context.args.size(); ++i) {
        const std::string& arg = context.args[i];
        if (arg == "--breakpoint") {
            const std::string value = i + 1 < context.args.size() ? context.args[++i] : "";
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

    // Every page is checked before the first is written, so a refused project leaves the site
    // as it was.
    std::map<std::string, const ProjectPage*> files;
    for (const ProjectPage& page : project.pages) {
        if (!StaysInSite(page.url)) {
            std::fprintf(
                stderr,
                "swhost publish: page '%s' has the url '%s', which is not a path inside the site\n",
                page.name.c_str(), page.url.c_str());
            return 1;
        }
        // A page whose events are read on the server is published as .php, which may be the
        // address of another page.
        auto [other, fresh] = files.emplace(
            std::filesystem::path(PublishedFileName(library, page)).lexically_normal().string(),
            &page);
        if (!fresh) {
            std::fprintf(stderr, "swhost publish: the pages '%s' and '%s' would both be '%s'\n",
                         other->second->name.c_str(), page.name.c_str(), other->first.c_str());
            return 1;
        }
    }

    std::vector<std::string> written;
    for (ProjectPage& page : project.pages) {
        PageToPublish published;
        published.fileName = PublishedFileName(library, page);
        published.title = page.name;
        published.language = project.siteLanguage;
        for (ProjectCalendar& item : page.calendars) {
            item.calendar->LoadBreakpointData(breakpoint, 0);
            published.calendars.push_back({item.calendar, item.elementId});
        }
        if (auto error = PublishPage(site, published, written)) {
            std::fprintf(stderr, "swhost publish: %s; the site is not complete\n", error->c_str());
            return 1;
        }
    }
    std::printf("published %s from %s\n", site.c_str(), projectPath.c_str());
    for (const std::string& file : written) std::printf("  %s\n", file.c_str());
    std::fflush(stdout);
    Report report = ReportProject(project);
    report.Print();
    return strict && report.warnings() > 0 ? 1 : 0;
}
