// The report of every calendar of a project, page by page.
#pragma once

#include "host/report/report.h"

class Project;

// Reads each calendar's events as publishing does and checks them against the project's pages.
// The calendars must have been handed the project's outline.
Report ReportProject(Project& project);
