// The report of what the visitor will see, written to standard error one line at a time:
//
//   calendar dayloom1 on page 'Home' (index.html): its own events, 12 events read
//   warning: dayloom1: event 3 "Lunch": startdate "2024-3-12" is not a date ...
//   note: dayloom1: onlineFilePath: the web server must hold the file at ...
//   2 warnings
//
// A warning is a fault the visitor meets (an event lost or moved, a blank calendar); a note
// says what publishing cannot check. Each line stands alone, so a script can grep it.
//
// Lines about single events are grouped by what they find: past the first few of a group a
// line counts them instead, so a calendar of thousands of faulty events stays readable:
//
//   warning: dayloom1: startdate: 4210 events, the first 3 of them below (swhost check --all lists every line)
#pragma once

#include <map>
#include <string>
#include <vector>

class Report {
public:
    // Lines of a group printed before its count stands for the rest.
    static constexpr size_t kShownOfGroup = 3;

    // everyLine: a report that prints every line of every group (swhost check --all), so
    // whoever adds lines words them all.
    explicit Report(bool everyLine = false) : everyLine_(everyLine) {}
    bool everyLine() const { return everyLine_; }

    // Where the next line will go: a calendar's own line is put before the lines that
    // reading its source added.
    size_t Mark() const { return lines_.size(); }
    // A calendar's line, at a mark: where it stands and what it reads.
    void Calendar(size_t mark, const std::string& text);
    // A line of the group named group (empty: a line of its own) of the calendar. counted is
    // how many events the line stands for.
    void Warning(const std::string& calendar, const std::string& subject, const std::string& text,
                 const std::string& group = {}, size_t counted = 1);
    void Note(const std::string& calendar, const std::string& subject, const std::string& text,
              const std::string& group = {}, size_t counted = 1);
    // Lines of a group (warnings or notes) that are counted, not worded: a report that does
    // not print every line need not make those its count stands for.
    void Count(bool warnings, const std::string& calendar, const std::string& group, size_t lines,
               size_t counted);
    // What the counting line of a group of warnings (or notes) says after "LEVEL: CALENDAR: ",
    // instead of "GROUP: N events".
    void DescribeGroup(bool warnings, const std::string& calendar, const std::string& group,
                       const std::string& summary);
    // How many events the lines of a group stand for.
    size_t Counted(bool warnings, const std::string& calendar, const std::string& group) const;

    int warnings() const { return warnings_; }
    // Every line, grouped or not.
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines as Print prints them without all.
    std::vector<std::string> PrintedLines(bool all = false) const;

    // Prints the lines and the count of warnings to standard error; all (or everyLine) prints
    // every line of every group instead of its count.
    void Print(bool all = false) const;

private:
    struct Group {
        size_t lines = 0, counted = 0;
        std::string summary;
    };
    using GroupKey = std::pair<std::string, std::string>;  // "warning: CALENDAR: ", group
    void Add(const char* kind, const std::string& calendar, const std::string& subject,
             const std::string& text, const std::string& group, size_t counted);

    std::vector<std::string> lines_;
    std::vector<const GroupKey*> groupOf_;  // each line's group, or null
    std::map<GroupKey, Group> groups_;
    int warnings_ = 0;
    bool everyLine_ = false;
};
