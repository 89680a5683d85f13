/*
 * Rates the colours a calendar draws text with and turns the library's findings into warnings
 * (level 2 and up) and notes. EventColors gives each RGB value one index into its colours, names
 * and counts, and ReportContrast needs those three lists to stay in step. ReportContrast first
 * chooses the event colours to word, then lets CheckContrast visit each line, and last adds the
 * colours left unworded to the group's totals, so that the summary covers both.
 */
#include "host/report/contrast_lines.h"

#include <unordered_map>

#include "calendar/css_color.h"
#include "host/library/library.h"
#include "host/report/report.h"

namespace {

// The group of the lines on the events' own colours.
constexpr const char* kEventColors = "eventTextColor on the events' colours";

}  // namespace

// Texts that ReadCssColor reads as the same RGB value share one index. A new colour takes
// counts_.size() before anything is pushed, so with two colours kept the third gets index 2. Its
// count starts at 0, which Add takes as the sign to store the event's name; that keeps names_ as
// long as colors_.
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
    // Unless every line is printed, only the first few colours of each level are worded; the
    // others are rated and counted.
    const CStringArray* colors = &events.colors();
    CStringArray wordedColors, wordedNames;
    const CStringArray* names = &wordedNames;
    std::vector<size_t> wordedCounts;
    const std::vector<size_t>* wearing = &events.counts();
    size_t unworded[3] = {0, 0, 0}, unwornBy[3] = {0, 0, 0};
    const int count = events.colors().GetSize();
    // Up to twice kShownOfGroup colours go to CheckContrast as they are, with no rating first.
    if (!report.everyLine() && count > static_cast<int>(2 * Report::kShownOfGroup)) {
        // The levels start at 0, so a colour that gets no level is skipped below like one that
        // reads well.
        std::vector<int> levels(static_cast<size_t>(count), 0);
        library.RateEventColors(&calendar, colors, levels.data());
        size_t worded[3] = {0, 0, 0};
        for (int i = 0; i < count; ++i) {
            const int level = levels[static_cast<size_t>(i)];
            if (level <= 0 || level > 2) continue;
            if (worded[level] < Report::kShownOfGroup) {
                ++worded[level];
                wordedColors.Add(events.colors()[i]);
                wordedNames.Add(CString::FromUtf8(events.names()[static_cast<size_t>(i)]));
                wordedCounts.push_back(events.counts()[static_cast<size_t>(i)]);
            } else {
                ++unworded[level];
                unwornBy[level] += events.counts()[static_cast<size_t>(i)];
            }
        }
        colors = &wordedColors;
        wearing = &wordedCounts;
    } else {
        wordedNames.Reserve(count);
        for (const std::string& name : events.names()) wordedNames.Add(CString::FromUtf8(name));
    }
    struct Target {
        Report& report;
        const std::string& elementId;
        // The keys must be spelled exactly like the subjects CheckContrast passes: the visitor
        // tells an event colour's line from the calendar's own pairs only by finding it here. A
        // line not found has no group and counts as worn once.
        std::unordered_map<std::string, size_t> counts;  // by the subject of the colour's line
        size_t colors[2] = {0, 0};  // in lines of notes, of warnings
    } target{report, elementId, {}};
    for (int i = 0; i < names->GetSize(); ++i)
        target.counts["eventTextColor on the colour of " + (*names)[i].ToUtf8()] =
            (*wearing)[static_cast<size_t>(i)];
    // The visitor captures nothing; all it needs comes through context, which is target below.
    auto visit = [](void* context, int level, const CString* subject, const CString* text) {
        Target& t = *static_cast<Target*>(context);
        const std::string line = subject->ToUtf8();
        auto counted = t.counts.find(line);
        const std::string group = counted == t.counts.end() ? std::string() : kEventColors;
        const size_t worn = counted == t.counts.end() ? 1 : counted->second;
        // The comparison is the index: 0 for notes, 1 for warnings.
        if (!group.empty()) ++t.colors[level >= 2];
        if (level >= 2)
            t.report.Warning(t.elementId, line, text->ToUtf8(), group, worn);
        else
            t.report.Note(t.elementId, line, text->ToUtf8(), group, worn);
    };
    library.CheckContrast(&calendar, colors, names, visit, &target);
    for (const int level : {2, 1}) {
        const bool warnings = level == 2;
        report.Count(warnings, elementId, kEventColors, unworded[level], unwornBy[level]);
        const size_t total = report.Counted(warnings, elementId, kEventColors);
        // Worded and unworded colours together: 3 warning lines visited and 4 colours only rated
        // at level 2 give "in 7 colours".
        const size_t colours = target.colors[warnings] + unworded[level];
        report.DescribeGroup(warnings, elementId, kEventColors,
                             std::string(kEventColors) + ": " + std::to_string(total) +
                                 (total == 1 ? " event" : " events") + " in " +
                                 std::to_string(colours) + (colours == 1 ? " colour" : " colours") +
                                 (warnings ? " read below 3:1" : " read below 4.5:1"));
    }
}
