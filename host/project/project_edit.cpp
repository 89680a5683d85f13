/*
 * Runs a caller's change between loading and saving a project, all under one lock. ChangeProject
 * wraps its change in a callback for EditProject and holds back the success message until the save
 * has worked.
 */
#include "host/project/project_edit.h"

#include <algorithm>
#include <cstdio>

#include "host/project/project.h"
#include "host/project/project_file.h"
#include "host/project/project_listing.h"
#include "host/project/project_lock.h"

int EditProject(const char* command, ExtensionLibrary& library, const std::filesystem::path& path,
                const std::function<int(Project&)>& change) {
    // Held until the function returns, so the read, the change and the save are one step to other
    // runs that take the lock.
    ProjectLock lock;
    Project project(library);
    std::optional<std::string> error = lock.Acquire(path);
    // The resolved path is used here and for the save, so a symbolic link stays and the file it
    // leads to is replaced.
    if (!error) error = LoadProject(lock.file(), project);
    if (error) {
        std::fprintf(stderr, "swhost %s: %s\n", command, error->c_str());
        return 1;
    }
    // Any status but 0 skips the save; -1 becomes 0 for the caller.
    if (int status = change(project)) return status == kLeaveProjectUnsaved ? 0 : status;
    if ((error = SaveProject(project, lock.file()))) {
        std::fprintf(stderr, "swhost %s: %s\n", command, error->c_str());
        return 1;
    }
    return 0;
}

int ChangeProject(const char* command, ExtensionLibrary& library,
                  const std::filesystem::path& path,
                  const std::function<std::optional<std::string>(Project&, std::string& done)>& change) {
    std::string done;
    std::string listing;
    int status = EditProject(command, library, path, [&](Project& project) {
        if (auto error = change(project, done)) {
            std::fprintf(stderr, "swhost %s: %s; the project was not changed\n", command,
                         error->c_str());
            return 1;
        }
        // Built here because the project is gone once EditProject returns.
        listing = SiteListing(project);
        return 0;
    });
    // What the change did beside itself follows on lines of their own.
    const size_t more = std::min(done.find('\n'), done.size());
    if (status == 0)
        std::printf("%s; saved %s%s\n%s", done.substr(0, more).c_str(), path.c_str(),
                    done.substr(more).c_str(), listing.c_str());
    return status;
}
