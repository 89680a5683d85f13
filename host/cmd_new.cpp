/*
 * Creates a project file where none exists yet, with the pages named on the command line, with
 * sample pages, or empty. The project is built in memory and saved as the last step, so a page or
 * folder that cannot be added leaves no file behind.
 */
#include <cstdio>
#include <filesystem>

#include "host/command.h"
#include "host/library.h"
#include "host/project.h"
#include "host/project_file.h"
#include "host/project_listing.h"
#include "host/project_pages.h"

namespace {

// The folders of a page's place ("About us/Contact"), those missing added from the top down.
EditError AddFoldersOf(Project& project, const std::string& place) {
    std::string parent;
    for (size_t slash = place.find('/'); slash != std::string::npos;
         slash = place.find('/', slash + 1)) {
        // For "A/B/C" the slashes give the paths "A" and "A/B" with the titles "A" and "B". "C"
        // has no slash after it and is left to the caller as the page.
        const std::string path = place.substr(0, slash);
        const std::string title = path.substr(parent.empty() ? 0 : parent.size() + 1);
        bool known = false;
        for (const ProjectFolder& folder : project.folders) known |= folder.path == path;
        // Places may share folders: "A/x" and "A/y" add the folder "A" once.
        if (!known)
            if (auto error = AddFolder(project, parent, title, "")) return error;
        parent = path;
    }
    return std::nullopt;
}

}  // namespace

int RunNew(CommandContext& context) {
    // Every "--empty" is taken out wherever it stands, so the first argument left is the project
    // path and the rest are places.
    bool empty = std::erase(context.args, std::string("--empty")) > 0;
    if (context.args.empty()) {
        std::fprintf(stderr, "swhost new: missing PROJECT (try 'swhost new --help')\n");
        return 2;
    }
    std::filesystem::path path = context.args[0];
    const std::vector<std::string> places(context.args.begin() + 1, context.args.end());
    for (const std::string& place : places) {
        if (place.rfind("--", 0) == 0) {
            std::fprintf(stderr, "swhost new: unknown option '%s' (try 'swhost new --help')\n",
                         place.c_str());
            return 2;
        }
    }
    auto exists = [&] {
        std::error_code ec;
        // The status is that of a link itself, not of its target, so a dangling link also counts
        // as existing.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
        std::fprintf(stderr, "swhost new: '%s' exists already; nothing was written\n",
                     path.c_str());
        return true;
    };
    if (exists()) return 1;
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    // Sample pages need both no "--empty" and no places; places given together with "--empty" are
    // still added.
    if (!empty && places.empty()) AddSamplePages(project);
    for (const std::string& place : places) {
        const size_t slash = place.rfind('/');
        // "About us/Contact" gives the folder "About us" and the page "Contact"; without a slash
        // the folder is empty and the whole place is the title.
        const std::string folder = slash == std::string::npos ? "" : place.substr(0, slash);
        EditError error = AddFoldersOf(project, place);
        if (!error)
            error = AddPage(project, place.substr(slash == std::string::npos ? 0 : slash + 1),
                            folder, "");
        if (error) {
            std::fprintf(stderr, "swhost new: %s; nothing was written\n", error->c_str());
            return 1;
        }
    }
    // Another run may have created the file since the check above; it is kept.
    if (auto error = SaveProject(project, path, SaveMode::New)) {
        if (!exists()) std::fprintf(stderr, "swhost new: %s\n", error->c_str());
        return 1;
    }
    std::printf("created %s: %zu pages, %zu calendar(s)\n", path.c_str(), project.pages.size(),
                project.Calendars().size());
    if (empty || !places.empty()) std::fputs(SiteListing(project).c_str(), stdout);
    return 0;
}
