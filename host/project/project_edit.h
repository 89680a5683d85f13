// Changing a project file the way every swhost command that changes one does.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class ExtensionLibrary;
class Project;

// What change returns when it changed nothing: the file stays as it is and the status is 0.
inline constexpr int kLeaveProjectUnsaved = -1;

// Holds the project at path against other changes (ProjectLock), reads it, lets change edit it
// and saves it. change returns 0 to save, kLeaveProjectUnsaved to leave the file alone, or the
// exit status after it has reported why not. Errors are printed to standard error after
// "swhost COMMAND: ". Returns the exit status.
int EditProject(const char* command, ExtensionLibrary& library, const std::filesystem::path& path,
                const std::function<int(Project&)>& change);

// EditProject for a change that either fails with a message or succeeds: on success the
// project is saved and `done` (what the change did; its first line, then any lines on what it
// did beside) printed, followed by the page list.
int ChangeProject(const char* command, ExtensionLibrary& library,
                  const std::filesystem::path& path,
                  const std::function<std::optional<std::string>(Project&, std::string& done)>& change);
