// The report's lines on colours: every pair the calendar's page draws text with that reads
// below 4.5:1, as the library measures it (its export CheckContrast).
#pragma once

#include <string>
#include <unordered_set>

#include "platform/string_array.h"

class CSitewrightExtension;
class ExtensionLibrary;
class Report;

// The colours of the events known at publish time, each once, with the first event that
// wears it.
class EventColors {
public:
    // Keeps color unless it is empty or already kept; name() names the event then.
    template <typename Name>
    void Add(const std::string& color, Name name) {
        if (color.empty() || !seen_.insert(color).second) return;
        colors_.Add(CString::FromUtf8(color));
        names_.Add(CString::FromUtf8(name()));
    }
    const CStringArray& colors() const { return colors_; }
    const CStringArray& names() const { return names_; }

private:
    std::unordered_set<std::string> seen_;
    CStringArray colors_, names_;
};

void ReportContrast(Report& report, const std::string& elementId, const ExtensionLibrary& library,
                    CSitewrightExtension& calendar, const EventColors& events);
