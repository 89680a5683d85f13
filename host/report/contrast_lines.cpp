#include "host/report/contrast_lines.h"

#include <unordered_map>

#include "calendar/css_color.h"
#include "host/library/library.h"
#include "host/report/report.h"

namespace {

// The group of the lines on the events' own colours.
constexpr const char* kEventColors = "eventTextColor on the events' colours";

}  // namespace

size_t EventColors::Kept(const std::string& color) {
    const std::optional<unsigned> rgb = ReadCssColor(color).rgb;
    if (!rgb) return kNone;
    auto [at, fresh] = byRgb_.try_emplace(*rgb, counts_.size());
    if (fresh) {
        colors_.Add(CString::FromUtf8(color));
        counts_.push_back(0);
    }
    return at->second;
}

void ReportContrast(Report& report, const std::string& elementId, const ExtensionLibrary& library,
                    CSitewrightExtension& calendar, const EventColors& events) {
    struct Target {
        Report& report;
        const std::string& elementId;
        std::unordered_map<std::string, size_t> counts;  // by the subject of the colour's line
        size_t colors[2] = {0, 0};  // in lines of notes, of warnings
    } target{report, elementId, {}};
    for (int i = 0; i < events.names().GetSize(); ++i)
        target.counts["eventTextColor on the colour of " + events.names()[i].ToUtf8()] =
            events.counts()[static_cast<size_t>(i)];
    auto visit = [](void* context, int level, const CString* subject, const CString* text) {
        Target& t = *static_cast<Target*>(context);
        const std::string line = subject->ToUtf8();
        auto counted = t.counts.find(line);
        const std::string group = counted == t.counts.end() ? std::string() : kEventColors;
        const size_t wearing = counted == t.counts.end() ? 1 : counted->second;
        if (!group.empty()) ++t.colors[level >= 2];
        if (level >= 2)
            t.report.Warning(t.elementId, line, text->ToUtf8(), group, wearing);
        else
            t.report.Note(t.elementId, line, text->ToUtf8(), group, wearing);
    };
    library.CheckContrast(&calendar, &events.colors(), &events.names(), visit, &target);
    for (const bool warnings : {true, false}) {
        const size_t count = report.Counted(warnings, elementId, kEventColors);
        const size_t colors = target.colors[warnings];
        report.DescribeGroup(warnings, elementId, kEventColors,
                             std::string(kEventColors) + ": " + std::to_string(count) +
                                 (count == 1 ? " event" : " events") + " in " +
                                 std::to_string(colors) + (colors == 1 ? " colour" : " colours") +
                                 (warnings ? " read below 3:1" : " read below 4.5:1"));
    }
}
