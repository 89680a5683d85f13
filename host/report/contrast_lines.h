// The report's lines on colours: every pair the calendar's page draws text with that reads
// below 4.5:1, as the library measures it (its export CheckContrast).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/string_array.h"

class CSitewrightExtension;
class ExtensionLibrary;
class Report;

// The colours of the events known at publish time, each once by the colour it gives (so its
// contrast is measured once), with the first event that wears it and how many do.
class EventColors {
public:
    // Counts color unless it is empty or gives no opaque colour; name() names the event when
    // it is the first of its colour.
    template <typename Name>
    void Add(const std::string& color, Name name) {
        if (color.empty()) return;
        auto [at, fresh] = byText_.try_emplace(color, kNone);
        if (fresh) at->second = Kept(color);
        if (at->second == kNone) return;
        if (counts_[at->second]++ == 0) names_.push_back(name());
    }
    const CStringArray& colors() const { return colors_; }
    // In UTF-8: the few that the report words are converted, not every one.
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<size_t>& counts() const { return counts_; }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // The place of color's RGB value among those kept, kept now if it is new; kNone when it
    // gives none.
    size_t Kept(const std::string& color);

    std::unordered_map<std::string, size_t> byText_;
    std::unordered_map<unsigned, size_t> byRgb_;
    CStringArray colors_;
    std::vector<std::string> names_;
    std::vector<size_t> counts_;
};

// The calendar's pairs, then its event text on each of the events' colours; those grouped by
// level, each with how many events wear the colour.
void ReportContrast(Report& report, const std::string& elementId, const ExtensionLibrary& library,
                    CSitewrightExtension& calendar, const EventColors& events);
