/*
 * Collects the report's lines in order, counts the warnings as they are added and prints it all on
 * request.
 */
#include "host/report/report.h"

#include <cstdio>

#include "host/library/setting_text.h"

namespace {

std::string Line(const char* kind, const std::string& calendar, const std::string& subject,
                 const std::string& text) {
    return std::string(kind) + ": " + calendar + ": " + (subject.empty() ? "" : subject + ": ") +
           text;
}

}  // namespace

// mark must not lie past the end of the lines, which holds for a value taken from Mark(). With
// mark 5 and two lines added since, at 5 and 6, the new line takes 5 and those two move to 6 and
// 7.
void Report::Calendar(size_t mark, const std::string& text) {
    lines_.insert(lines_.begin() + static_cast<long>(mark), "calendar " + text);
}

void Report::Warning(const std::string& calendar, const std::string& subject,
                     const std::string& text) {
    lines_.push_back(Line("warning", calendar, subject, text));
    ++warnings_;
}

void Report::Note(const std::string& calendar, const std::string& subject,
                  const std::string& text) {
    lines_.push_back(Line("note", calendar, subject, text));
}

void Report::Print() const {
    for (const std::string& line : lines_) {
        // Controls are escaped before the line break is added, so the break that ends the line
        // stays as it is.
        const std::string shown = EscapeControls(line) + "\n";
        std::fwrite(shown.data(), 1, shown.size(), stderr);
    }
    if (warnings_ == 0)
        std::fprintf(stderr, "no warnings\n");
    else
        std::fprintf(stderr, "%d warning%s\n", warnings_, warnings_ == 1 ? "" : "s");
}
