// The property sheet on which the user edits a calendar's settings.
#pragma once

#include "core/exports.h"

class CSitewrightExtension;
class CWnd;

// Runs the sheet modally over parent; on OK the pages' copies replace the calendar's settings
// and the breakpoint store is brought up to date, on Cancel the calendar stays as it was.
//
// With a check, OK first puts the copies into the calendar and asks the check while the sheet
// stays open: SHEET_KEEP keeps them, SHEET_CANCEL restores every setting and closes as Cancel,
// SHEET_GO_BACK restores them and takes the designer to the place named (the page and control
// of a setting; the Event editor of an event, its field focused).
void RunPropertySheet(CSitewrightExtension& calendar, CWnd* parent, SheetCheck check = nullptr,
                      void* context = nullptr);
