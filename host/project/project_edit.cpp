#include "host/project/project_edit.h"

#include <cstdio>

#include "host/project/project.h"
#include "host/project/project_file.h"
#include "host/project/project_lock.h"

int EditProject(const char* command, ExtensionLibrary& library, const std::filesystem::path& path,
                const std::function<int(Project&)>& change) {
    ProjectLock lock;
    Project project(library);
    std::optional<std::string> error = lock.Acquire(path);
    if (!error) error = LoadProject(lock.file(), project);
    if (error) {
        std::fprintf(stderr, "swhost %s: %s\n", command, error->c_str());
        return 1;
    }
    if (int status = change(project)) return status == kLeaveProjectUnsaved ? 0 : status;
    if ((error = SaveProject(project, lock.file()))) {
        std::fprintf(stderr, "swhost %s: %s\n", command, error->c_str());
        return 1;
    }
    return 0;
}
