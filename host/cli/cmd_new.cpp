/*
 * Creates a project file that must not exist yet. The project is built in memory, either empty,
 * with sample pages, or with the pages named on the command line and the folders they stand in. It
 * is saved in one step at the end, so an error before that leaves nothing on disk.
 */
#include <cstdio>
#include <filesystem>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/library.h"
#include "host/project/project.h"
#include "host/project/project_file.h"
#include "host/project/project_listing.h"
#include "host/project/project_pages.h"

namespace {

constexpr Option kOptions[] = {{"--empty"}};

// The folders of a page's place ("About us/Contact"), those missing added from the top down.
EditError AddFoldersOf(Project& project, const std::string& place) {
    std::string parent;
    // Each slash ends one folder path, and the text after the last slash is the page's title, not
    // a folder. "About us/Staff/Contact" gives "About us", then "About us/Staff"; for the second,
    // parent has 8 characters, so the title starts at 9: "Staff".
    for (size_t slash = place.find('/'); slash != std::string::npos;
         slash = place.find('/', slash + 1)) {
        const std::string path = place.substr(0, slash);
        const std::string title = path.substr(parent.empty() ? 0 : parent.size() + 1);
        bool known = false;
        // The folders are listed again at each level because AddFolder may have added one, for
        // this page or an earlier one.
        for (const ProjectFolder& folder : AllFolders(project)) known |= folder.path == path;
        if (!known)
            if (auto error = AddFolder(project, parent, title, "")) return error;
        parent = path;
    }
    return std::nullopt;
}

}  // namespace

int RunNew(CommandContext& context) {
    Arguments args;
    // Any number of PAGEs after PROJECT.
    if (auto error = args.Parse(context.args, kOptions);
        error || (error = args.ExpectWords({"PROJECT"}, args.words().size())))
        return UsageError("new", *error);
    const bool empty = args.Has("--empty");
    std::filesystem::path path = args.words()[0];
    // Skipping the first word is possible because ExpectWords has made sure that PROJECT is there.
    const std::vector<std::string> places(args.words().begin() + 1, args.words().end());
    if (empty && !places.empty()) return UsageError("new", "--empty takes no PAGE");
    auto exists = [&] {
        std::error_code ec;
        // symlink_status does not follow links, so a link whose target is missing counts as
        // existing. If the status cannot be read the answer is false, and the save has to report
        // the trouble.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
        std::fprintf(stderr, "swhost new: '%s' exists already; nothing was written\n",
                     path.c_str());
        return true;
    };
    if (exists()) return 1;
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    // Sample pages are added only when the command line has neither --empty nor a PAGE.
    if (!empty && places.empty()) AddSamplePages(project);
    for (const std::string& place : places) {
        const size_t slash = place.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : place.substr(0, slash);
        // The folders come first because AddPage is told to put the page into one. "About
        // us/Contact" becomes the page "Contact" in "About us"; a plain "Contact" goes to the top
        // with an empty folder.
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
        // When the file has appeared meanwhile, exists() prints its own message, so the error of
        // the save is shown only in the other cases.
        if (!exists()) std::fprintf(stderr, "swhost new: %s\n", error->c_str());
        return 1;
    }
    std::printf("created %s: %zu pages, %zu calendar(s)\n", path.c_str(), project.pages.size(),
                project.Calendars().size());
    if (empty || !places.empty()) std::fputs(SiteListing(project).c_str(), stdout);
    return 0;
}
