/*
 * Judges a typed date and, where one date is clearly meant, offers its ISO form. CheckDateEntry
 * accepts blank or ISO text at once, then has Split cut anything else into digit runs. The place
 * of the four-digit run decides how they are read, and Iso lets through just the dates the
 * calendar has.
 */
#include "ui/date_entry.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "calendar/repeat_rule.h"

namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The date as YYYY-MM-DD when the calendar has it.
std::optional<std::string> Iso(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    CivilDate date;
    // Years below 1000 are refused, so a short year is not padded into a suggestion such as
    // 0026-03-04.
    if (year < 1000 || !ReadIsoDate(text, date)) return std::nullopt;
    return text;
}

std::string Words(int month, int day) { return std::to_string(day) + " " + kMonths[month - 1]; }

// The runs of digits of text and the one separator between them; nullopt for anything else.
struct Parts {
    std::vector<std::string> numbers;
    char separator = 0;
};
// "2026/3/4" gives 2026, 3, 4 and '/'.
std::optional<Parts> Split(std::string_view text) {
    Parts parts;
    std::string number;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            number += c;
            continue;
        }
        // An empty number here means a leading separator or two in a row; a second kind of
        // separator, as in "2026-3/4", fails too.
        if (number.empty() || (c != '-' && c != '/' && c != '.') ||
            (parts.separator && parts.separator != c))
            return std::nullopt;
        parts.separator = c;
        parts.numbers.push_back(number);
        number.clear();
    }
    if (number.empty()) return std::nullopt;
    parts.numbers.push_back(number);
    return parts;
}

}  // namespace

DateEntryCheck CheckDateEntry(std::string_view typed) {
    const std::string_view text = Trimmed(typed);
    DateEntryCheck check;
    CivilDate date;
    if (text.empty()) return check;
    if (text.size() >= 10 && ReadIsoDate(text.substr(0, 10), date) &&
        (text.size() == 10 || text[10] == 'T' || text[10] == ' '))
        return check;
    check.reads = false;
    check.problem = "is no date the calendar reads (it reads YYYY-MM-DD)";
    const std::optional<Parts> parts = Split(text);
    if (!parts) return check;
    const std::vector<std::string>& n = parts->numbers;
    // Nine digits at most keep std::stoi within int; a longer run could make it throw
    // std::out_of_range.
    auto number = [&](size_t i) { return std::stoi(n[i].substr(0, 9)); };
    if (n.size() == 1 && n[0].size() == 8) {
        // 20261231 / 10000 is 2026, 202612 % 100 is 12 and 20261231 % 100 is 31.
        const int y = number(0) / 10000, m = number(0) / 100 % 100, d = number(0) % 100;
        if (auto iso = Iso(y, m, d)) check.suggestion = *iso;
        return check;
    }
    if (n.size() != 3) return check;
    if (n[0].size() == 4) {
        if (auto iso = Iso(number(0), number(1), number(2))) {
            check.suggestion = *iso;
        } else if (number(1) >= 1 && number(1) <= 12) {
            // 2026-02-30 ends here as "February 2026 has no day 30"; the month is checked first
            // because it indexes kMonths.
            check.problem = "is no date: " + std::string(kMonths[number(1) - 1]) + " " + n[0] +
                            " has no day " + std::to_string(number(2));
        }
        return check;
    }
    if (n[2].size() != 4) {
        if (n[2].size() <= 2) check.problem += ", and its year needs four digits";
        return check;
    }
    const int year = number(2);
    const std::optional<std::string> dayFirst = Iso(year, number(1), number(0));
    const std::optional<std::string> monthFirst =
        parts->separator == '.' ? std::nullopt : Iso(year, number(0), number(1));
    // 03/04/2026 gives 3 April and 4 March, so no suggestion is made. 05/05/2026 gives the same
    // date twice and is suggested. Words is called only here, where both months are known to be
    // valid.
    if (dayFirst && monthFirst && *dayFirst != *monthFirst) {
        check.problem += ", and could be " + Words(number(1), number(0)) + " (" + *dayFirst +
                         ") or " + Words(number(0), number(1)) + " (" + *monthFirst + ")";
        return check;
    }
    if (dayFirst)
        check.suggestion = *dayFirst;
    else if (monthFirst)
        check.suggestion = *monthFirst;
    return check;
}
