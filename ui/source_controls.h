// Which data sources show which controls of the General page; the page hides the others.
// Plain data, so the page's keys are checked against it without a display.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>

struct SourceControls {
    std::initializer_list<int> ids;  // template ids
    unsigned sources;                // bit 1 << source for each source that shows them
};

std::span<const SourceControls> SourceControlsTable();

// The sources that show the control as bits, or nullopt for a control every source shows.
std::optional<unsigned> SourcesShowing(int templateId);
