/*
 * Keeps the worded lines and, beside them, a tally for each group, and decides only at print time
 * which lines to show. Each added line also records a pointer to its group's key, or null, at the
 * same index in a second vector, so the two vectors must grow together. Printing follows that
 * pointer to the tally and folds groups over the limit, so the result depends on the lines and
 * counts added before it.
 */
#include "host/report/report.h"

#include <cstdio>

#include "host/library/setting_text.h"

namespace {

// The text serves both as the start of a line and as half of the group key, so a warning and a
// note, or two calendars, with the same group name keep separate tallies.
std::string Prefix(const char* kind, const std::string& calendar) {
    return std::string(kind) + ": " + calendar + ": ";
}

}  // namespace

// mark must not exceed the present number of lines. Inserting shifts what follows, so a mark taken
// earlier for a place further down is then one short.
void Report::Calendar(size_t mark, const std::string& text) {
    lines_.insert(lines_.begin() + static_cast<long>(mark), "calendar " + text);
    groupOf_.insert(groupOf_.begin() + static_cast<long>(mark), nullptr);
}

void Report::Add(const char* kind, const std::string& calendar, const std::string& subject,
                 const std::string& text, const std::string& group, size_t counted) {
    const std::string prefix = Prefix(kind, calendar);
    lines_.push_back(prefix + (subject.empty() ? "" : subject + ": ") + text);
    if (group.empty()) {
        groupOf_.push_back(nullptr);
        return;
    }
    auto [at, fresh] = groups_.try_emplace({prefix, group});
    (void)fresh;
    ++at->second.lines;
    at->second.counted += counted;
    // std::map does not move its keys, so this pointer stays valid while other groups are added.
    groupOf_.push_back(&at->first);
}

void Report::Warning(const std::string& calendar, const std::string& subject,
                     const std::string& text, const std::string& group, size_t counted) {
    Add("warning", calendar, subject, text, group, counted);
    ++warnings_;
}

void Report::Note(const std::string& calendar, const std::string& subject, const std::string& text,
                  const std::string& group, size_t counted) {
    Add("note", calendar, subject, text, group, counted);
}

void Report::Count(bool warnings, const std::string& calendar, const std::string& group,
                   size_t lines, size_t counted) {
    // Returning first keeps an empty count from creating a group.
    if (lines == 0) return;
    Group& at = groups_[{Prefix(warnings ? "warning" : "note", calendar), group}];
    at.lines += lines;
    at.counted += counted;
    if (warnings) warnings_ += static_cast<int>(lines);
}

void Report::DescribeGroup(bool warnings, const std::string& calendar, const std::string& group,
                           const std::string& summary) {
    // Looks up without creating: a summary given before the group has a line or a count is
    // dropped.
    auto at = groups_.find({Prefix(warnings ? "warning" : "note", calendar), group});
    if (at != groups_.end()) at->second.summary = summary;
}

size_t Report::Counted(bool warnings, const std::string& calendar, const std::string& group) const {
    auto at = groups_.find({Prefix(warnings ? "warning" : "note", calendar), group});
    return at == groups_.end() ? 0 : at->second.counted;
}

std::vector<std::string> Report::PrintedLines(bool all) const {
    all = all || everyLine_;
    std::vector<std::string> printed;
    std::map<const GroupKey*, size_t> shown;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const GroupKey* key = groupOf_[i];
        const Group* group = key ? &groups_.at(*key) : nullptr;
        if (all || !group || group->lines <= kShownOfGroup) {
            printed.push_back(lines_[i]);
            continue;
        }
        // With 5 lines in a group, the first brings the counting line and itself, the next two are
        // printed, and the last two are left out.
        size_t& count = shown[key];
        if (count == 0) {
            const std::string what =
                group->summary.empty()
                    ? key->second + ": " + std::to_string(group->counted) +
                          (group->counted == 1 ? " event" : " events")
                    : group->summary;
            printed.push_back(key->first + what + ", the first " + std::to_string(kShownOfGroup) +
                              " below (swhost check --all lists every line)");
        }
        if (count++ < kShownOfGroup) printed.push_back(lines_[i]);
    }
    return printed;
}

void Report::Print(bool all) const {
    for (const std::string& line : PrintedLines(all)) {
        const std::string shown = EscapeControls(line) + "\n";
        std::fwrite(shown.data(), 1, shown.size(), stderr);
    }
    if (warnings_ == 0)
        std::fprintf(stderr, "no warnings\n");
    else
        std::fprintf(stderr, "%d warning%s\n", warnings_, warnings_ == 1 ? "" : "s");
}
