// The scripts the report runs to look at pages: the files of host/report/js, embedded at
// build time.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/resources.h"

// The embedded files by their name ("error_keeper.js").
std::span<const ResourceEntry> ReportScriptFiles();

// The text of the file of that name, as it is in the source tree; empty for another name.
std::string ReportScript(std::string_view name);
