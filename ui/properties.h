// The property sheet on which the user edits a calendar's settings.
#pragma once

class CSitewrightExtension;
class CWnd;

// Runs the sheet modally over parent; on OK the pages' copies replace the calendar's settings
// and the breakpoint store is brought up to date, on Cancel the calendar stays as it was.
void RunPropertySheet(CSitewrightExtension& calendar, CWnd* parent);
