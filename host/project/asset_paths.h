// Where a calendar's local file is read from: the host reads a file named relative to the
// project from the project's own folder, wherever swhost runs.
#pragma once

#include <filesystem>

class CalendarObject;
class Project;

// Gives the calendar its local file (GetAssetFileName) as the full path it names from the
// folder base, when the calendar names one by a relative path. The calendar is changed in
// memory only: a project saved afterwards would store the full path.
void ReadAssetFrom(const CalendarObject& calendar, const std::filesystem::path& base);

// ReadAssetFrom the folder that holds the project file, for every calendar of the project.
void ReadAssetsBesideProject(Project& project, const std::filesystem::path& projectFile);
