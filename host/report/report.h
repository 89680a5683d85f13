// The report of what the visitor will see, written to standard error one line at a time:
//
//   calendar dayloom1 on page 'Home' (index.html): its own events, 12 events read
//   warning: dayloom1: event 3 "Lunch": startdate "2024-3-12" is not a date ...
//   note: dayloom1: onlineFilePath: the web server must hold the file at ...
//   2 warnings
//
// A warning is a fault the visitor meets (an event lost or moved, a blank calendar); a note
// says what publishing cannot check. Each line stands alone, so a script can grep it.
#pragma once

#include <string>
#include <vector>

class Report {
public:
    // Where the next line will go: a calendar's own line is put before the lines that
    // reading its source added.
    size_t Mark() const { return lines_.size(); }
    // A calendar's line, at a mark: where it stands and what it reads.
    void Calendar(size_t mark, const std::string& text);
    void Warning(const std::string& calendar, const std::string& subject, const std::string& text);
    void Note(const std::string& calendar, const std::string& subject, const std::string& text);

    int warnings() const { return warnings_; }
    const std::vector<std::string>& lines() const { return lines_; }

    // Prints the lines and the count of warnings to standard error.
    void Print() const;

private:
    std::vector<std::string> lines_;
    int warnings_ = 0;
};
