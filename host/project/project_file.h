// The project file of swhost, written and read through the platform's archive.
//
// Layout: the 8 bytes "SWHPROJ" 0x1A; the version (int32, 1); the page count; for each
// page its name, url and folder (text) and its calendar count; for each calendar its
// element id (text), its object id (int32), the settings record that the calendar's own
// Serialize writes, and the 4 bytes "CEND"; at the end the 4 bytes "PEND". The marks
// behind the records prove that each record left the archive right behind itself.
// Version 2 adds, after the pages and before "PEND", the folder count and for each folder its
// outline path and site folder (text): the project's own folders (Project::folders). It is
// written only when there are any, so a project of version 1 is saved as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class Project;

inline constexpr int kProjectVersion = 1;
inline constexpr int kProjectFoldersVersion = 2;

// Reads the project at path into an empty project, creating its calendars with the
// project's library. On failure returns a message that names the file, and the project
// holds whatever was read so far. A file is damaged also when it reads well but holds two
// calendars of one element id (their scripts would mix up) or two pages of one address (one
// would overwrite the other when published).
std::optional<std::string> LoadProject(const std::filesystem::path& path, Project& project);

enum class SaveMode {
    Replace,  // the file at path is replaced; the caller holds it (ProjectLock)
    New,      // nothing may stand at path: a file there, even one made at this moment, stays
};

// Writes the project to the file at path through a temporary file, so a failed save leaves the
// previous file as it was. Replacing first removes the temporaries of saves that were killed.
// Returns an error message on failure.
std::optional<std::string> SaveProject(Project& project, const std::filesystem::path& path,
                                       SaveMode mode = SaveMode::Replace);
