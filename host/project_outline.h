// The site outline of a swhost project, as the host hands it to the project's calendars.
#pragma once

#include <string>
#include <vector>

#include "host/site_outline.h"

class Project;
struct ProjectPage;

// The file a page is published as, relative to the site folder: its url, with the extension
// ".php" when one of its calendars reads its events on the server (only PHP runs them).
std::string PublishedFileName(const ProjectPage& page);

// The project's pages in their order, each in its folder; a folder stands where its first
// page does. Page addresses as OutlineUrl gives them, of the files PublishedFileName names.
std::vector<OutlineItem> ProjectOutline(const Project& project);

// Hands every calendar of the project the project's outline.
void HandProjectOutline(Project& project);
