// The site outline of a swhost project, as the host hands it to the project's calendars.
#pragma once

#include <vector>

#include "host/site_outline.h"

class Project;

// The project's pages in their order, each in its folder; a folder stands where its first
// page does. Page addresses as OutlineUrl gives them.
std::vector<OutlineItem> ProjectOutline(const Project& project);

// Hands every calendar of the project the project's outline.
void HandProjectOutline(Project& project);
