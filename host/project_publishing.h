// Every page of a project written into a site folder, as `swhost publish PROJECT SITE` does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Project;

// Checks every page's address before the first page is written, so a refused project leaves
// the site as it was; then writes each page with its calendars at breakpoint. Each file written
// is added to written. Returns the error message on failure.
std::optional<std::string> PublishProjectPages(Project& project, const std::filesystem::path& site,
                                               int breakpoint, std::vector<std::string>& written);
