// Which controls of the General page show for which data source: those of the settings the
// source reads (calendar/data_source.h); the page hides the others. Plain data, so the page's
// keys are checked against it without a display.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>

struct SourceControls {
    std::initializer_list<int> ids;  // template ids
    unsigned settings;               // SourceSetting bits: shown when the source reads any
};

std::span<const SourceControls> SourceControlsTable();

// The SourceSetting bits of the source's row; 0 for a number that is no source.
unsigned SettingsOf(int dataSource);
bool SourceShows(int dataSource, const SourceControls& group);

// The sources that show the control, as bits 1 << source; nullopt for a control every source
// shows.
std::optional<unsigned> SourcesShowing(int templateId);
