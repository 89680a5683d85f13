#include "host/gui/warnings_text.h"

#include <algorithm>
#include <cctype>

namespace {

// The subject and the text of "warning: <calendar>: <subject>: <text>"; a line without a
// subject has its text only.
struct Parts {
    std::string subject, text;
    size_t at = 0;  // where the subject starts in the line
};
Parts Split(const std::string& line) {
    Parts parts;
    size_t at = line.find(": ");
    if (line.rfind("warning: ", 0) == 0 || line.rfind("note: ", 0) == 0)
        at = line.find(": ", at + 2);  // after the calendar's id
    if (at == std::string::npos) return {"", line};
    const std::string rest = line.substr(at + 2);
    // A subject may hold ": " itself only inside quotes ("event 3 \"Lunch: talk\"").
    bool quoted = false;
    for (size_t i = 0; i + 1 < rest.size(); ++i) {
        if (rest[i] == '"' && (i == 0 || rest[i - 1] != '\\')) quoted = !quoted;
        if (!quoted && rest[i] == ':' && rest[i + 1] == ' ') {
            parts.subject = rest.substr(0, i);
            parts.text = rest.substr(i + 2);
            parts.at = at + 2;
            return parts;
        }
    }
    return {"", rest};
}

bool IsField(const std::string& word) {
    for (const char* field : {"title", "startdate", "starttime", "enddate", "endtime", "color",
                              "url", "rrule", "exdate"})
        if (word == field) return true;
    return false;
}

// The number after "event " at the start of text, or 0.
int EventNumberAt(std::string_view text) {
    if (text.rfind("event ", 0) != 0) return 0;
    int number = 0;
    for (size_t i = 6; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        number = number * 10 + (text[i] - '0');
    return number;
}

// Whether the subject is a line of the local CSV file ("events.csv line 4", with its title
// after it when it has one: "events.csv line 4 \"Meeting\"") or a row of the Access table
// ("table \"Events\" row 3 \"Lunch\"").
bool IsLineOrRow(const std::string& subject) {
    const std::string word = subject.rfind("table \"", 0) == 0 ? " row " : " line ";
    for (size_t at = subject.find(word); at != std::string::npos; at = subject.find(word, at + 1)) {
        size_t end = at + word.size();
        while (end < subject.size() && std::isdigit(static_cast<unsigned char>(subject[end])))
            ++end;
        if (end == at + word.size()) continue;
        if (end == subject.size() || subject.compare(end, 2, " \"") == 0) return true;
    }
    return false;
}

}  // namespace

std::string WarningSubject(const std::string& reportLine) { return Split(reportLine).subject; }

std::string WarningParagraph(const std::string& reportLine) {
    const Parts parts = Split(reportLine);
    return parts.subject.empty() ? parts.text : parts.subject + ": " + parts.text;
}

std::vector<std::string> WarningsNotAsked(const std::vector<std::string>& warnings,
                                          const std::vector<std::string>& askedSubjects) {
    std::vector<std::string> left;
    for (const std::string& line : warnings) {
        const std::string subject = WarningSubject(line);
        if (subject.empty() ||
            std::find(askedSubjects.begin(), askedSubjects.end(), subject) == askedSubjects.end())
            left.push_back(line);
    }
    return left;
}

std::string InSheetWords(const std::string& reportLine,
                         const std::function<SettingPlaceWords(const std::string&)>& wordsOf) {
    const Parts parts = Split(reportLine);
    if (parts.subject.empty()) return reportLine;
    // The subject's names between " on ", each with its words when it has a label.
    std::vector<std::string> names;
    for (size_t start = 0;;) {
        const size_t on = parts.subject.find(" on ", start);
        names.push_back(parts.subject.substr(start, on - start));
        if (on == std::string::npos) break;
        start = on + 4;
    }
    std::vector<SettingPlaceWords> words;
    for (const std::string& name : names) words.push_back(wordsOf(name));
    std::string subject;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) subject += " on ";
        if (words[i].label.empty()) {
            subject += names[i];
            continue;
        }
        subject += words[i].label;
        // The page once after the last of the names that stand on it in a row.
        size_t next = i + 1;
        while (next < names.size() && words[next].label.empty()) ++next;
        if (next == names.size() || words[next].page != words[i].page)
            subject += " (" + words[i].page + " page)";
    }
    return reportLine.substr(0, parts.at) + subject +
           reportLine.substr(parts.at + parts.subject.size());
}

std::string WrapText(std::string_view text, int width,
                     const std::function<int(std::string_view)>& measure) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line;
        std::string_view paragraph = text.substr(start, end - start);
        while (!paragraph.empty()) {
            const size_t blank = paragraph.find(' ');
            std::string_view word = paragraph.substr(0, blank);
            paragraph =
                blank == std::string_view::npos ? std::string_view() : paragraph.substr(blank + 1);
            const std::string joined =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (measure(joined) <= width || line.empty()) {
                line = joined;
            } else {
                out += line + "\n";
                line = std::string(word);
            }
            // A word wider than the line: broken after its last "/" that fits, else where it fits.
            while (measure(line) > width && line.size() > 1) {
                size_t cut = line.size() - 1;
                while (cut > 1 && measure(std::string_view(line).substr(0, cut)) > width) --cut;
                const size_t slash = line.rfind('/', cut - 1);
                if (slash != std::string::npos && slash > 0) cut = slash + 1;
                out += line.substr(0, cut) + "\n";
                line = line.substr(cut);
            }
        }
        out += line;
        if (end >= text.size()) break;
        out += "\n";
        start = end + 1;
    }
    return out;
}

WarningPlace PlaceOfWarning(const std::string& reportLine, std::span<const Setting> settings) {
    const Parts parts = Split(reportLine);
    WarningPlace place;
    // "event 3 \"Lunch\"", or "eventTextColor on the colour of event 3 \"Lunch\"".
    const size_t event = parts.subject.find("event ");
    if (const int number =
            event == std::string::npos ? 0 : EventNumberAt(parts.subject.substr(event))) {
        place.eventNumber = number;
        if (event > 0) {
            place.field = "color";
        } else {
            std::string word = parts.text.substr(0, parts.text.find_first_of(" :"));
            if (parts.text.rfind("the event ends", 0) == 0) word = "enddate";
            if (IsField(word)) place.field = word;
        }
        return place;
    }
    // The file's line or row is mended in the file, which the data source's box names.
    if (IsLineOrRow(parts.subject)) {
        place.setting = "localFilePath";
        return place;
    }
    // A setting, or a pair of colours ("textColor on backgroundColor"): its first.
    const std::string name = parts.subject.substr(0, parts.subject.find(" on "));
    for (const Setting& setting : settings)
        if (name == setting.name) place.setting = name;
    return place;
}
