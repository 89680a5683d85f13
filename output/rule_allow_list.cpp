#include "output/rule_allow_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/repeat_rule.h"

namespace {

constexpr const char* kIndent = "            ";

// How one language writes the list; the patterns are the same in both.
struct Language {
    const char* comment;    // "// "
    const char* open;       // the statements before the first part
    const char* key;        // before a part's name
    const char* keyEnd;     // between the name and its value
    const char* frequency;  // a test of the rule's frequency against a list, {LIST} in it
    const char* nothing;    // what a frequency without a drawn row gets
    const char* close;
    // A row's pattern, {DAY} written out as the language names the weekday pattern.
    std::string (*literal)(const RulePart& row);
};

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
    return text;
}

// Single quotes, or double quotes around "$day" where the pattern names a weekday.
std::string PhpLiteral(const RulePart& row) {
    const std::string pattern = row.pattern;
    const bool day = pattern.find("{DAY}") != std::string::npos;
    const char quote = day ? '"' : '\'';
    return quote + ("/^" + Replaced(pattern, "{DAY}", "$day") + "$/") + quote;
}

// A string for RegExp, with `day` joined in where the pattern names a weekday.
std::string JsLiteral(const RulePart& row) {
    return "'^" + Replaced(row.pattern, "{DAY}", "' + day + '") + "$'";
}

const Language kPhp = {
    "// ",
    "         $day = '{DAYS}';\r\n         $values = array(",
    "'",
    "' => ",
    "in_array($parts['FREQ'], array({LIST}))",
    "null",
    ");\r\n",
    PhpLiteral,
};

const Language kJs = {
    "// ",
    "         var day = '{DAYS}';\r\n         var values = {",
    "",
    ": ",
    "[{LIST}].indexOf(parts.FREQ) >= 0",
    "null",
    "};\r\n",
    JsLiteral,
};

std::string FrequencyNames(unsigned frequencies) {
    static constexpr std::pair<unsigned, const char*> kNames[] = {
        {kDaily, "DAILY"}, {kWeekly, "WEEKLY"}, {kMonthly, "MONTHLY"}, {kYearly, "YEARLY"}};
    std::string names;
    for (const auto& [bit, name] : kNames)
        if (frequencies & bit) names += (names.empty() ? "'" : ", '") + std::string(name) + "'";
    return names;
}

std::string AllowList(const Language& language) {
    std::string out = Replaced(language.open, "{DAYS}", WeekdayPattern());
    std::vector<std::string> done;
    const auto rows = RuleParts();
    for (const RulePart& first : rows) {
        if (std::find(done.begin(), done.end(), first.name) != done.end()) continue;
        done.push_back(first.name);
        // The part's rows that are drawn, each with the frequencies of those rows of the same
        // pattern; a frequency no drawn row is for is left out, with its row's reason.
        std::vector<std::pair<unsigned, const RulePart*>> drawn;
        std::vector<const RulePart*> notes;
        unsigned covered = 0;
        for (const RulePart& row : rows) {
            if (std::string(row.name) != first.name) continue;
            if (row.drawing != RuleDrawing::Drawn) {
                if (row.drawing == RuleDrawing::Expanded) notes.push_back(&row);
                continue;
            }
            if (row.reason && !row.ownDates) notes.push_back(&row);
            covered |= row.frequencies;
            auto same = std::find_if(drawn.begin(), drawn.end(), [&](const auto& entry) {
                return std::string(entry.second->pattern) == row.pattern;
            });
            if (same != drawn.end())
                same->first |= row.frequencies;
            else
                drawn.emplace_back(row.frequencies, &row);
        }
        if (drawn.empty()) continue;
        if (done.size() > 1) out += ",";
        out += "\r\n";
        for (const RulePart* note : notes)
            out += kIndent + std::string(language.comment) +
                   (note->drawing == RuleDrawing::Expanded
                        ? "Left out for " + FrequencyNames(note->frequencies) + ": "
                        : std::string()) +
                   note->reason + "\r\n";
        out += kIndent + (language.key + std::string(first.name) + language.keyEnd);
        if (std::string(first.name) == "FREQ") {
            // The frequency's own rows take their values whatever the frequency: one pattern.
            RulePart frequencies = *drawn.front().second;
            std::string alternatives;
            for (const auto& entry : drawn)
                alternatives += (alternatives.empty() ? "" : "|") + std::string(entry.second->pattern);
            alternatives = "(?:" + alternatives + ")";
            frequencies.pattern = alternatives.c_str();
            out += language.literal(frequencies);
            continue;
        }
        const bool everyFrequency = covered == kEveryFrequency;
        std::string closing;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const auto& [frequencies, row] = drawn[i];
            if (i + 1 == drawn.size() && everyFrequency) {
                out += language.literal(*row);
                break;
            }
            out += Replaced(language.frequency, "{LIST}", FrequencyNames(frequencies)) + " ? " +
                   language.literal(*row) + " : ";
            if (i + 2 == drawn.size() && everyFrequency) {
                continue;  // the last is what the others leave
            } else if (i + 1 < drawn.size()) {
                out += "(";
                closing += ")";
            } else {
                out += language.nothing;
            }
        }
        out += closing;
    }
    return out + language.close;
}

}  // namespace

std::u16string RuleAllowListPhp() {
    const std::string php = AllowList(kPhp);
    return std::u16string(php.begin(), php.end());
}

std::u16string RuleAllowListJs() {
    const std::string js = AllowList(kJs);
    return std::u16string(js.begin(), js.end());
}
