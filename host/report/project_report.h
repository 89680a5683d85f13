// The report of every calendar of a project, page by page.
#pragma once

#include "host/report/calendar_report.h"
#include "host/report/report.h"

class Project;

// Reads each calendar's events as publishing does and checks them against the project's pages.
// The calendars must have been handed the project's outline. everyLine: a report that prints
// every line of its groups (see Report).
Report ReportProject(Project& project, bool everyLine = false);

struct ProjectCalendar;

// The report of one calendar of the project, its links checked against the project's pages.
// With the script compiled only when compileScript; a local file or database is read only
// with SourceReading::Read.
void ReportProjectCalendar(Report& report, Project& project, const ProjectCalendar& calendar,
                           bool compileScript, SourceReading reading);
