// The library's dialog templates, listed as resources of type RT_DIALOG (see
// platform/dialog_template.h). The library's start-up registers the table beside
// DayloomResources(); a dialog finds its template through FindDialogTemplate(id).
//
// To add a dialog: write its template as data in a file of its own here (one table of
// items and one DialogTemplate, as controls_demo_dialog.cpp does), declare it in
// dialog_list.h and add one DialogResourceEntry line to the table in dialog_templates.cpp.
#pragma once

#include <span>

#include "platform/resources.h"

std::span<const ResourceEntry> DayloomDialogTemplates();
