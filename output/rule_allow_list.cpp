#include "output/rule_allow_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/repeat_rule.h"

namespace {

constexpr const char* kIndent = "            ";

// A row's pattern as a PHP string literal of a whole-value regular expression: single quotes,
// or double quotes around "$day" where the pattern names a weekday.
std::string Literal(const RulePart& row) {
    std::string pattern = row.pattern;
    bool day = false;
    for (size_t at; (at = pattern.find("{DAY}")) != std::string::npos; day = true)
        pattern.replace(at, 5, "$day");
    const char quote = day ? '"' : '\'';
    return quote + ("/^" + pattern + "$/") + quote;
}

std::string FrequencyNames(unsigned frequencies) {
    static constexpr std::pair<unsigned, const char*> kNames[] = {
        {kDaily, "DAILY"}, {kWeekly, "WEEKLY"}, {kMonthly, "MONTHLY"}, {kYearly, "YEARLY"}};
    std::string names;
    for (const auto& [bit, name] : kNames)
        if (frequencies & bit) names += (names.empty() ? "'" : ", '") + std::string(name) + "'";
    return names;
}

}  // namespace

std::u16string RuleAllowListPhp() {
    std::string php = "         $day = '" + WeekdayPattern() + "';\r\n         $values = array(";
    std::vector<std::string> done;
    const auto rows = RuleParts();
    for (size_t i = 0; i < rows.size(); ++i) {
        const RulePart& row = rows[i];
        if (!row.drawn || std::find(done.begin(), done.end(), row.name) != done.end()) continue;
        done.push_back(row.name);
        // The part's other drawn row, for the frequencies this one is not for.
        const RulePart* other = nullptr;
        for (size_t j = i + 1; j < rows.size() && !other; ++j)
            if (rows[j].drawn && std::string(rows[j].name) == row.name) other = &rows[j];
        if (done.size() > 1) php += ",";
        php += "\r\n";
        if (row.reason) php += kIndent + std::string("// ") + row.reason + "\r\n";
        php += kIndent + ("'" + std::string(row.name) + "' => ");
        if (other)
            php += "in_array($parts['FREQ'], array(" + FrequencyNames(row.frequencies) + ")) ? " +
                   Literal(row) + " : " + Literal(*other);
        else
            php += Literal(row);
    }
    php += ");\r\n";
    return std::u16string(php.begin(), php.end());
}
