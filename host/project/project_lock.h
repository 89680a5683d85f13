// A project file held against other swhost runs that change it, from before it is read until
// after it is saved, so that two changes made at once both land.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class ProjectLock {
public:
    ProjectLock() = default;
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    // Waits until no other run holds the project at path, then holds it. A path through
    // symbolic links holds (and saves into) the file they lead to. Returns a message that
    // names path when the file cannot be opened.
    std::optional<std::string> Acquire(const std::filesystem::path& path);

    // The file held: the project's path with every symbolic link resolved.
    const std::filesystem::path& file() const { return file_; }

private:
    int fd_ = -1;
    std::filesystem::path file_;
};
