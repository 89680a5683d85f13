/*
 * Turns a repeat typed as an RRULE value or in words into one stored form, and gives a rule's
 * dates. ReadRecurrenceRule takes text through RuleOfWords if it has no "=", then through the
 * grammar and libical, whose spelling is the result. The rows of kRuleParts decide what the
 * grammar accepts, how the page draws a rule and who works out its dates. CheckRecurrence and
 * ExpandRecurrence adapt a rule with PageRule before EachDate walks it, with DayRuleDates for
 * daily and weekly rules and libical's iterator for the others.
 */
#include "calendar/repeat_rule.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>

#include "platform/ical_library.h"

namespace {

// Monday first, as kRuleWeekdays.
constexpr std::array<const char*, 7> kDayWords = {"monday", "tuesday",  "wednesday", "thursday",
                                                  "friday", "saturday", "sunday"};
// Used both ways: ReadWordsDate compares typed months with these three letters, and
// DescribeRecurrenceRule writes them.
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kKeptParts = "FREQ, INTERVAL, COUNT, UNTIL, BYDAY, BYMONTHDAY, BYMONTH, "
                                   "BYSETPOS, WKST";

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number, so "2nd" and "10x" give none, and neither does an empty
    // text or a value too large for an int. from_chars reads a leading "-" but no "+".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool RealDate(const CivilDate& date) {
    // Number lets a minus sign through, so the year needs its own bounds; they also keep it within
    // the four digits that an UNTIL date has.
    return date.year >= 1 && date.year <= 9999 && IsRealDate(date);
}

// A readable-form date: "2027-06-30", "20270630" or "30 Jun 2027" (three words).
bool ReadWordsDate(const std::vector<std::string>& words, size_t& at, CivilDate& date) {
    // Each form moves `at` past the words it used only when it succeeds, so a failed try leaves
    // the position as it was.
    if (at < words.size() && ReadIsoDate(words[at], date)) return ++at, true;
    if (at < words.size() && words[at].size() == 8) {
        const auto y = Number(std::string_view(words[at]).substr(0, 4));
        const auto m = Number(std::string_view(words[at]).substr(4, 2));
        const auto d = Number(std::string_view(words[at]).substr(6, 2));
        if (y && m && d && RealDate({*y, *m, *d})) {
            date = {*y, *m, *d};
            return ++at, true;
        }
    }
    // The three-word form needs a day, a month and a year, so all three words must exist before
    // any is read.
    if (at + 2 < words.size()) {
        const auto d = Number(words[at]);
        const auto y = Number(words[at + 2]);
        for (int m = 0; m < 12 && d && y; ++m) {
            // Only the first three letters count, so "june" is read as "jun". The typed words are
            // already in lower case here, as RuleOfWords stores them that way.
            if (Lower(kMonthNames[m]) != words[at + 1].substr(0, 3)) continue;
            date = {*y, m + 1, *d};
            if (!RealDate(date)) return false;
            at += 3;
            return true;
        }
    }
    return false;
}

int DayIndex(std::string_view word) {
    const std::string lower = Lower(word);
    for (int i = 0; i < 7; ++i) {
        const std::string_view full = kDayWords[i];
        // Any beginning of a day's name from two letters on will do: "tu", "tues" and "tuesday"
        // all give 1. Two letters are enough to tell the seven names apart, while "t" or "s" alone
        // would fit two of them.
        if (lower.size() >= 2 && full.substr(0, lower.size()) == lower) return i;
    }
    return -1;
}

// "1st", "2nd", "3rd", "4th", "5th", "first" .. "fifth", "last", "-1": the week's number.
std::optional<int> Ordinal(std::string_view word) {
    static constexpr std::array<const char*, 5> words = {"first", "second", "third", "fourth",
                                                         "fifth"};
    for (int i = 0; i < 5; ++i)
        if (word == words[i]) return i + 1;
    if (word == "last") return -1;
    if (word.size() == 3 && word[0] >= '1' && word[0] <= '5') {
        static constexpr std::array<const char*, 5> suffixes = {"st", "nd", "rd", "th", "th"};
        // The suffix has to belong to its digit: "2nd" gives 2, but "2st" fits neither this test
        // nor Number below.
        if (word.substr(1) == suffixes[word[0] - '1']) return word[0] - '0';
    }
    if (auto n = Number(word); n && *n != 0 && *n >= -5 && *n <= 5) return *n;
    return std::nullopt;
}

// A readable form as an RRULE value; nullopt when text is not one.
std::optional<std::string> RuleOfWords(std::string_view text, std::string& reason) {
    // Commas separate words just as blanks do, so "tu,th" and "tu, th" both give two words and the
    // loops below never meet a comma.
    std::vector<std::string> words;
    std::string word;
    for (char ch : text) {
        if (IsBlank(ch) || ch == ',') {
            if (!word.empty()) words.push_back(Lower(word));
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) words.push_back(Lower(word));
    if (words.empty()) return std::nullopt;

    size_t at = 0;
    std::string freq;
    int interval = 1;
    // An unknown unit gives an empty text, which the "every" branch takes as a sign that this is
    // no repeat in words.
    auto unit = [](const std::string& w) -> std::string {
        if (w == "day" || w == "days") return "DAILY";
        if (w == "week" || w == "weeks") return "WEEKLY";
        if (w == "month" || w == "months") return "MONTHLY";
        if (w == "year" || w == "years") return "YEARLY";
        return {};
    };
    if (words[0] == "daily") freq = "DAILY";
    if (words[0] == "weekly") freq = "WEEKLY";
    if (words[0] == "monthly") freq = "MONTHLY";
    if (words[0] == "yearly" || words[0] == "annually") freq = "YEARLY";
    if (!freq.empty()) {
        at = 1;
    } else if (words[0] == "every") {
        at = 1;
        // The number is optional: "every 2 weeks" gives interval 2 and then reads "weeks", while
        // "every week" leaves the interval at 1 and reads "week" as the unit.
        if (at < words.size() && Number(words[at])) interval = *Number(words[at++]);
        if (at < words.size()) freq = unit(words[at++]);
        if (freq.empty()) return std::nullopt;
        if (interval < 1) {
            // A reason is set only where the text is clearly a repeat with one bad value.
            // Everywhere else it stays empty, and ReadRecurrenceRule then explains both accepted
            // forms.
            reason = "'every " + std::to_string(interval) + "' needs a number of at least 1";
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }

    std::string byDay, byMonthDay;
    int count = 0;
    std::optional<CivilDate> until;
    while (at < words.size()) {
        const std::string& w = words[at++];
        if (w == "on") {
            if (at + 1 < words.size() && words[at] == "day") {
                ++at;
                // The numbers are joined as typed, so "on day 1, 15" gives "1,15". Their range is
                // not looked at here; the BYMONTHDAY rows check it later.
                while (at < words.size() && Number(words[at])) {
                    byMonthDay += (byMonthDay.empty() ? "" : ",") + words[at];
                    ++at;
                }
                if (byMonthDay.empty()) return std::nullopt;
                continue;
            }
            if (at < words.size() && words[at] == "the") ++at;
            bool any = false;
            while (at < words.size()) {
                // Reads days, each with an optional number before it, up to the first word that is
                // no day. That word is left for the outer loop: in "on tu 3 times" the 3 looks
                // like an ordinal, but "times" is no day, so `at` still points to the 3.
                std::optional<int> nth = Ordinal(words[at]);
                size_t dayAt = nth ? at + 1 : at;
                // "2tu" as RRULE writes it: the number glued to the day.
                std::string glued;
                if (!nth && words[at].size() > 2) {
                    // Cuts "2tu" into "2" and "tu". A word without leading digits gives position 0
                    // and a pure number gives npos, and neither is cut.
                    const size_t digits = words[at].find_first_not_of("+-0123456789");
                    if (digits > 0 && digits != std::string::npos) {
                        nth = Ordinal(words[at].substr(0, digits));
                        glued = words[at].substr(digits);
                    }
                }
                const int day = !glued.empty()          ? DayIndex(glued)
                                : dayAt < words.size() ? DayIndex(words[dayAt])
                                                       : -1;
                if (day < 0) break;
                // A glued number and day fill one word, so the step below must move on by one
                // word, not two.
                if (!glued.empty()) dayAt = at;
                byDay += byDay.empty() ? "" : ",";
                if (nth) byDay += std::to_string(*nth);
                byDay += kRuleWeekdays[static_cast<size_t>(day)];
                at = dayAt + 1;
                any = true;
            }
            if (!any) return std::nullopt;
        } else if (w == "until") {
            CivilDate date;
            if (!ReadWordsDate(words, at, date)) {
                reason = "'until' needs a date (YYYY-MM-DD or 30 Jun 2027)";
                return std::nullopt;
            }
            until = date;
        } else if (w == "for" && at + 1 < words.size() && Number(words[at]) &&
                   (words[at + 1] == "times" || words[at + 1] == "time")) {
            count = *Number(words[at]);
            at += 2;
        } else if (Number(w) && at < words.size() &&
                   (words[at] == "times" || words[at] == "time")) {
            count = *Number(w);
            ++at;
        } else {
            return std::nullopt;
        }
    }
    // The parts are put together in a fixed order, whatever the order of the words: "monthly on
    // 2nd tu until 30 Jun 2027" becomes FREQ=MONTHLY;UNTIL=20270630;BYDAY=2TU. An interval of 1 is
    // left out, as it is the default.
    std::string rule = "FREQ=" + freq;
    if (interval > 1) rule += ";INTERVAL=" + std::to_string(interval);
    if (count > 0) rule += ";COUNT=" + std::to_string(count);
    if (until) {
        char text8[16];
        std::snprintf(text8, sizeof text8, "%04d%02d%02d", until->year, until->month, until->day);
        rule += ";UNTIL=";
        rule += text8;
    }
    if (!byMonthDay.empty()) rule += ";BYMONTHDAY=" + byMonthDay;
    if (!byDay.empty()) rule += ";BYDAY=" + byDay;
    return rule;
}

// libical's reading of rule, or nullopt.
std::optional<icalrecurrencetype> Parse(const std::string& rule) {
    // Without the library no other call may be made through Ical(), so a missing libical reads
    // like a rule that cannot be parsed. ReadRecurrenceRule tests for it first to give the proper
    // reason.
    if (!IcalMissing().empty()) return std::nullopt;
    // The error number outlasts a call. One left from earlier work would make the test below
    // refuse a good rule.
    Ical().icalerror_clear_errno();
    // How unknown tokens are handled is a setting of the whole library, not of one call, so the
    // old value is kept and put back straight after the parse.
    const ical_unknown_token_handling old = Ical().ical_get_unknown_token_handling_setting();
    Ical().ical_set_unknown_token_handling_setting(ICAL_DISCARD_TOKEN);
    icalrecurrencetype parsed = Ical().icalrecurrencetype_from_string(rule.c_str());
    Ical().ical_set_unknown_token_handling_setting(old);
    // The one part libical allocates; no rule that reaches the page has one.
    std::free(parsed.rscale);
    // The struct is returned by value, so every copy would otherwise carry a pointer to freed
    // memory.
    parsed.rscale = nullptr;
    if (parsed.freq == ICAL_NO_RECURRENCE || *Ical().icalerrno_return() != ICAL_NO_ERROR) {
        Ical().icalerror_clear_errno();
        return std::nullopt;
    }
    return parsed;
}

// The grammar. INTERVAL and COUNT stop where the server pages have always stopped them: an
// interval of 9,999 days is 27 years, and the plugin counts every occurrence from the first
// to draw a month, so a count of 99,999 daily events (270 years) is already more than a page
// should walk; a rule beyond them shows its event once wherever it is read. Numbers may have
// leading zeros and a "+", as RFC 5545 writes them; they are stored without.
constexpr const char* kTimeParts =
    "BYHOUR, BYMINUTE and BYSECOND are not kept: the event's start time is its time";
constexpr const char* kYearParts =
    "BYYEARDAY and BYWEEKNO are not drawn the same by the page's calendar";
constexpr const char* kScaleParts = "RSCALE and SKIP are not drawn by the page's calendar";

// One item, or several with single commas between: for days this takes "1" and "1,15" but not "1,"
// or ",15". The item stands twice in the resulting pattern.
#define LIST(item) "(?:" item ")(?:,(?:" item "))*"

// Rows are tried from the top, and the first whose name, frequency and pattern all fit decides.
// Order matters where patterns overlap: a weekly BYDAY=TU fits both weekday rows and must meet the
// kept one first, while 2TU fits only the refused one below it. A new row therefore has to stand
// before any wider pattern for the same name and frequency.
constexpr RulePart kRuleParts[] = {
    {"FREQ", kDaily | kWeekly, "(?:DAILY|WEEKLY)", "DAILY, WEEKLY, MONTHLY or YEARLY",
     RuleDrawing::Drawn,
     "their dates are worked out here: libical 3.0.16 ignores their BYSETPOS, gives no date for a "
     "negative BYMONTHDAY and starts a weekly INTERVAL a week late from some starts",
     true},
    {"FREQ", kMonthly | kYearly, "(?:MONTHLY|YEARLY)", "DAILY, WEEKLY, MONTHLY or YEARLY",
     RuleDrawing::Drawn, nullptr},
    {"FREQ", kEveryFrequency, "(?:HOURLY|MINUTELY|SECONDLY)", "", RuleDrawing::Refused,
     "an event repeats at most daily: its time of day is the event's start time"},
    {"INTERVAL", kEveryFrequency, "0*[1-9][0-9]{0,3}", "1 to 9999", RuleDrawing::Drawn, nullptr},
    {"COUNT", kEveryFrequency, "0*[1-9][0-9]{0,4}", "1 to 99999", RuleDrawing::Drawn, nullptr},
    {"UNTIL", kEveryFrequency, "[0-9]{8}(?:T[0-9]{6}Z?)?",
     "a date YYYYMMDD or a time YYYYMMDDTHHMMSS", RuleDrawing::Drawn,
     "a time in UTC (Z) is read as a local time, as the event's times are local"},
    {"BYDAY", kMonthly, LIST("(?:[+-]?0?[1-5])?{DAY}"),
     "weekdays MO to SU, each with a week of the month 1 to 5 or -1 to -5 before it or none",
     RuleDrawing::Drawn, nullptr},
    {"BYDAY", kYearly, LIST("(?:[+-]?(?:0?[1-9]|[1-4][0-9]|5[0-3]))?{DAY}"),
     "weekdays MO to SU, each with a week of the year 1 to 53 or -1 to -53 before it or none",
     RuleDrawing::Drawn, "with BYMONTH the number counts the weeks of those months"},
    {"BYDAY", kDaily | kWeekly, LIST("{DAY}"), "weekdays MO to SU", RuleDrawing::Drawn, nullptr},
    {"BYDAY", kDaily | kWeekly, LIST("[+-]?[0-9]*{DAY}"), "", RuleDrawing::Refused,
     "a numbered weekday (such as 2TU) needs a monthly or yearly rule"},
    {"BYMONTHDAY", kDaily | kMonthly, LIST("[+-]?0?(?:[1-9]|[12][0-9]|3[01])"),
     "days 1 to 31 or -1 to -31", RuleDrawing::Drawn, nullptr},
    {"BYMONTHDAY", kYearly, LIST("[+-]?0?(?:[1-9]|[12][0-9]|3[01])"), "days 1 to 31 or -1 to -31",
     RuleDrawing::Drawn,
     "without BYMONTH the days are those of the start's month, as RFC 5545 has it: the page is "
     "given that BYMONTH, as its calendar would take every month"},
    {"BYMONTHDAY", kWeekly, ".*", "", RuleDrawing::Refused,
     "a weekly rule has no BYMONTHDAY in RFC 5545 (libical gives no date, the page's calendar "
     "the days of every month): use a monthly or daily rule"},
    {"BYMONTH", kEveryFrequency, LIST("0?(?:[1-9]|1[0-2])"), "months 1 to 12", RuleDrawing::Drawn,
     nullptr},
    {"BYSETPOS", kDaily | kMonthly | kYearly, LIST("[+-]?0*(?:[1-9][0-9]?|[12][0-9]{2}|3[0-5][0-9]|36[0-6])"),
     "positions 1 to 366 or -1 to -366", RuleDrawing::Drawn,
     "RFC 5545 counts to 366, and the plugin stops on a position beyond"},
    {"BYSETPOS", kWeekly, LIST("[+-]?0*(?:[1-9][0-9]?|[12][0-9]{2}|3[0-5][0-9]|36[0-6])"),
     "positions 1 to 366 or -1 to -366", RuleDrawing::Expanded,
     "the page's calendar counts a weekly BYSETPOS from the start's day, not from the week's "
     "first day (WKST), so it would show other dates in the first week"},
    {"WKST", kEveryFrequency, "{DAY}", "a weekday MO to SU", RuleDrawing::Drawn, nullptr},
    {"BYHOUR", kEveryFrequency, ".*", "", RuleDrawing::Refused, kTimeParts},
    {"BYMINUTE", kEveryFrequency, ".*", "", RuleDrawing::Refused, kTimeParts},
    {"BYSECOND", kEveryFrequency, ".*", "", RuleDrawing::Refused, kTimeParts},
    {"BYYEARDAY", kEveryFrequency, ".*", "", RuleDrawing::Refused, kYearParts},
    {"BYWEEKNO", kEveryFrequency, ".*", "", RuleDrawing::Refused, kYearParts},
    {"RSCALE", kEveryFrequency, ".*", "", RuleDrawing::Refused, kScaleParts},
    {"SKIP", kEveryFrequency, ".*", "", RuleDrawing::Refused, kScaleParts},
};

#undef LIST

// The rows' patterns, compiled once.
const std::vector<std::regex>& Patterns() {
    // Built on first use and kept, as compiling the expressions for every event would be slow.
    // Entry i belongs to row i of kRuleParts, and callers index both with the same number.
    static const std::vector<std::regex> patterns = [] {
        std::vector<std::regex> compiled;
        for (const RulePart& row : kRuleParts) {
            std::string pattern = row.pattern;
            // Loops because LIST repeats its item, so a pattern can hold the placeholder twice.
            // The text put in has no "{DAY}" itself, so the loop ends.
            for (size_t at; (at = pattern.find("{DAY}")) != std::string::npos;)
                pattern.replace(at, 5, WeekdayPattern());
            compiled.emplace_back(pattern, std::regex::ECMAScript | std::regex::optimize);
        }
        return compiled;
    }();
    return patterns;
}

unsigned FrequencyBit(std::string_view freq) {
    if (freq == "DAILY") return kDaily;
    if (freq == "WEEKLY") return kWeekly;
    if (freq == "MONTHLY") return kMonthly;
    if (freq == "YEARLY") return kYearly;
    return kEveryFrequency;  // no frequency of a kept row: the FREQ row says why
}

// The grammar's reason against the parts (NAME=VALUE, upper case): empty when every part is
// a kept row's with a value it takes, once, with a frequency and not both ends.
std::string GrammarReason(const std::vector<std::string>& parts) {
    // Two passes are needed: FREQ may stand anywhere in the rule, and the values of the other
    // parts can be judged only once the frequency is known. The first pass also finds unknown
    // names, repeated parts and a double end.
    std::string freq;
    bool hasCount = false, hasUntil = false;
    std::vector<std::string> seen;
    for (const std::string& part : parts) {
        const size_t eq = part.find('=');
        const std::string name = part.substr(0, eq);
        const bool known = std::any_of(std::begin(kRuleParts), std::end(kRuleParts),
                                       [&](const RulePart& row) { return name == row.name; });
        // A name without "=" is refused even when it is known, so the second pass can cut each
        // part at its "=".
        if (!known || eq == std::string::npos)
            return "'" + part + "' is not a part of a recurrence rule (" + kKeptParts + ")";
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return "'" + part + "': a rule gives " + name + " once";
        seen.push_back(name);
        if (name == "FREQ") freq = part.substr(eq + 1);
        hasCount = hasCount || name == "COUNT";
        hasUntil = hasUntil || name == "UNTIL";
    }
    if (freq.empty()) return "a rule needs its frequency (FREQ=DAILY, WEEKLY, MONTHLY or YEARLY)";
    if (hasCount && hasUntil) return "a rule ends either after COUNT times or UNTIL a date, not both";
    // FREQ=HOURLY gets kEveryFrequency here and so reaches the refused FREQ row, whose reason is
    // returned. A word that no FREQ row knows ends at the "is not a frequency" message instead.
    const unsigned frequency = FrequencyBit(freq);
    for (const std::string& part : parts) {
        const size_t eq = part.find('=');
        const std::string name = part.substr(0, eq), value = part.substr(eq + 1);
        const RulePart* takes = nullptr;
        const char* values = nullptr;
        for (size_t i = 0; i < std::size(kRuleParts) && !takes; ++i) {
            const RulePart& row = kRuleParts[i];
            if (name != row.name || !(row.frequencies & frequency)) continue;
            // Remembers what the first kept row for this frequency accepts, for the message if no
            // row fits: BYMONTH=13 is answered with "(months 1 to 12)".
            if (row.drawing != RuleDrawing::Refused && !values) values = row.values;
            if (std::regex_match(value, Patterns()[i])) takes = &row;
        }
        if (takes && takes->drawing == RuleDrawing::Refused) return takes->reason;
        if (takes) continue;
        if (name == "FREQ")
            return "'" + part + "' is not a frequency (FREQ=DAILY, WEEKLY, MONTHLY or YEARLY)";
        return "'" + part + "' is not a value the part takes" +
               (values ? std::string(" (") + values + ")" : std::string());
    }
    return {};
}

// The reason libical refuses a rule the grammar takes: the first part it cannot read.
std::string LibicalReason(const std::vector<std::string>& parts) {
    // Each part is tried alone beside a plain daily frequency, so the first one that fails is the
    // one to name. When every part passes alone, only the general reason is left.
    for (const std::string& part : parts)
        if (part.rfind("FREQ=", 0) != 0 && !Parse("FREQ=DAILY;" + part))
            return "'" + part + "' is not a value the part takes";
    return "it is not a recurrence rule";
}

// Parts separated by ";" or blanks, as CSV files and Access rows have to write them.
std::vector<std::string> SplitParts(std::string_view upper) {
    std::vector<std::string> parts;
    std::string part;
    for (char ch : upper) {
        if (ch == ';' || IsBlank(ch)) {
            // Empty pieces are skipped, so "FREQ=DAILY; COUNT=3;" gives two parts despite the
            // blank and the last ";".
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The row that takes each part of a stored rule; empty when a part has none.
std::vector<const RulePart*> RowsOf(std::string_view rule) {
    std::vector<const RulePart*> rows;
    const std::vector<std::string> parts = SplitParts(Upper(rule));
    // Stays 0 for a rule without FREQ. No row's frequencies then match, and the result is empty.
    unsigned frequency = 0;
    for (const std::string& part : parts)
        if (part.rfind("FREQ=", 0) == 0) frequency = FrequencyBit(std::string_view(part).substr(5));
    for (const std::string& part : parts) {
        const size_t eq = part.find('=');
        if (eq == std::string::npos) return {};
        const std::string name = part.substr(0, eq), value = part.substr(eq + 1);
        const RulePart* takes = nullptr;
        for (size_t i = 0; i < std::size(kRuleParts) && !takes; ++i)
            if (name == kRuleParts[i].name && (kRuleParts[i].frequencies & frequency) &&
                std::regex_match(value, Patterns()[i]))
                takes = &kRuleParts[i];
        // One part without a row empties the whole result, so callers never judge half a rule.
        // Refused rows are returned like the others, and callers have to look at `drawing`
        // themselves.
        if (!takes) return {};
        rows.push_back(takes);
    }
    return rows;
}

// libical counts weekdays from Sunday = 1, Weekday from Monday = 0: Monday gives (2 + 5) % 7 = 0
// and Sunday (1 + 5) % 7 = 6.
Weekday WeekdayOfIcal(int sundayFirst) { return static_cast<Weekday>((sundayFirst + 5) % 7); }

// Starts from the null time, so the time stays without a zone, matching the floating UNTIL that
// PageRule writes. An all-day start is marked as a date and has no time of day.
icaltimetype TimeOf(const RuleStart& start) {
    icaltimetype t = Ical().icaltime_null_time();
    t.year = start.date.year;
    t.month = start.date.month;
    t.day = start.date.day;
    t.is_date = start.timed ? 0 : 1;
    if (start.timed) {
        t.hour = start.hour;
        t.minute = start.minute;
        t.second = start.second;
    }
    return t;
}

}  // namespace

RuleReading ReadRecurrenceRule(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return {{}, "the rule is empty"};
    if (!IcalMissing().empty())
        return {{}, LibraryMissingText("libical", IcalMissing())};
    std::string upper = Upper(text);
    // Accepts a line copied from an iCalendar file with its property name; 6 is the length of
    // "RRULE:".
    if (upper.rfind("RRULE:", 0) == 0) upper.erase(0, 6);
    std::string rule;
    // Every RRULE part has an "=", and no repeat in words does, so this one character chooses the
    // reader. The rule made from words then takes the same path as a typed one, so its values are
    // checked too.
    if (upper.find('=') == std::string::npos) {
        std::string reason;
        std::optional<std::string> fromWords = RuleOfWords(text, reason);
        if (!fromWords)
            return {{},
                    reason.empty() ? "'" + std::string(text) +
                                         "' is neither a recurrence rule (FREQ=WEEKLY;BYDAY=TU) "
                                         "nor a repeat in words (weekly on tu,th until "
                                         "2027-06-30; monthly on 2nd tu; every 2 weeks; 10 times)"
                                   : reason};
        upper = *fromWords;
    }
    const std::vector<std::string> parts = SplitParts(upper);
    // The grammar comes before libical, as it is stricter about what a page can show and gives
    // better reasons.
    if (std::string why = GrammarReason(parts); !why.empty()) return {{}, why};
    for (const std::string& p : parts) rule += (rule.empty() ? "" : ";") + p;
    std::optional<icalrecurrencetype> parsed = Parse(rule);
    if (!parsed) return {{}, LibicalReason(parts)};
    // The stored text is libical's own spelling of what it parsed, not the typed one, so a typed
    // BYMONTHDAY=+05 is kept as 5. The buffer belongs to libical: it is copied into the reading
    // and then returned with icalmemory_free_buffer.
    char* written = Ical().icalrecurrencetype_as_string_r(&*parsed);
    RuleReading reading{written ? written : "", {}};
    Ical().icalmemory_free_buffer(written);
    if (reading.rule.empty()) reading.reason = "it is not a recurrence rule";
    return reading;
}

bool LooksLikeRecurrenceRule(std::string_view text) {
    if (text.empty()) return false;  // most events: asked of every one
    const std::string lower = Lower(Trim(text));
    if (lower.find("freq=") != std::string::npos) return true;
    // Only the first word is compared, so true means worth reading as a rule, not that it is one:
    // "weekly report" passes here and is refused by ReadRecurrenceRule.
    const std::string first = lower.substr(0, lower.find_first_of(" \t,"));
    for (const char* word : {"daily", "weekly", "monthly", "yearly", "annually", "every"})
        if (first == word) return true;
    return false;
}

std::span<const RulePart> RuleParts() { return kRuleParts; }

std::string WeekdayPattern() {
    std::string pattern = "(?:";
    // The opening "(?:" has three characters, so the first code gets no "|" before it. The group
    // lets a number or a comma be put next to the pattern without splitting the alternatives.
    for (const char* code : kRuleWeekdays) pattern += std::string(pattern.size() > 3 ? "|" : "") + code;
    return pattern + ")";
}

std::optional<RuleValues> ReadRuleValues(std::string_view rule) {
    std::optional<icalrecurrencetype> parsed = Parse(std::string(rule));
    if (!parsed) return std::nullopt;
    const icalrecurrencetype& r = *parsed;
    // libical numbers daily, weekly, monthly and yearly one after the other, so this gives 0 to 3.
    // The cast below relies on RuleValues::Frequency having the same order, as do the word lists
    // in DescribeRecurrenceRule. Hourly and finer rules come out negative.
    const int f = r.freq - ICAL_DAILY_RECURRENCE;
    if (f < 0 || f > 3) return std::nullopt;
    RuleValues values;
    values.frequency = static_cast<RuleValues::Frequency>(f);
    values.interval = r.interval;
    values.count = r.count > 0 ? r.count : 0;
    if (!Ical().icaltime_is_null_time(r.until))
        values.until = CivilDate{r.until.year, r.until.month, r.until.day};
    // libical's lists end at a marker value or, when full, at their size, so both are tested. A
    // weekday is packed with its position in one number: 2TU is 2 * 8 + 3 = 19, which the two
    // calls take apart into position 2 and day 3, Tuesday.
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        values.byDay.push_back(
            {Ical().icalrecurrencetype_day_position(r.by_day[i]),
             WeekdayOfIcal(Ical().icalrecurrencetype_day_day_of_week(r.by_day[i]))});
    auto list = [](const short* from, int size, std::vector<int>& to) {
        for (int i = 0; i < size && from[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) to.push_back(from[i]);
    };
    list(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, values.byMonthDay);
    list(r.by_month, ICAL_BY_MONTH_SIZE, values.byMonth);
    list(r.by_set_pos, ICAL_BY_SETPOS_SIZE, values.bySetPos);
    values.weekStart = WeekdayOfIcal(r.week_start);
    return values;
}

std::string DescribeRecurrenceRule(std::string_view rule) {
    const std::optional<RuleValues> read = ReadRuleValues(rule);
    // The words have no way to express positions, months or another first weekday. Such a rule is
    // shown as stored, since a description that left a part out would mislead.
    if (!read || !read->bySetPos.empty() || !read->byMonth.empty() ||
        read->weekStart != Weekday::Monday)
        return std::string(rule);
    const RuleValues& r = *read;
    static constexpr std::array<const char*, 4> adverbs = {"daily", "weekly", "monthly", "yearly"};
    static constexpr std::array<const char*, 4> units = {"days", "weeks", "months", "years"};
    static constexpr std::array<const char*, 7> dayNames = {"Mon", "Tue", "Wed", "Thu",
                                                            "Fri", "Sat", "Sun"};
    const auto f = static_cast<size_t>(r.frequency);
    // For example, FREQ=MONTHLY;INTERVAL=2;COUNT=10;BYDAY=2TU reads "every 2 months on 2nd Tue, 10
    // times".
    std::string text = r.interval > 1 ? "every " + std::to_string(r.interval) + " " + units[f]
                                      : std::string(adverbs[f]);
    if (!r.byMonthDay.empty()) {
        text += " on day ";
        for (size_t i = 0; i < r.byMonthDay.size(); ++i)
            text += (i ? ", " : "") + std::to_string(r.byMonthDay[i]);
    }
    if (!r.byDay.empty()) {
        text += " on ";
        for (size_t i = 0; i < r.byDay.size(); ++i) {
            if (i) text += ", ";
            // 0 means the weekday has no number. Positions without a word of their own are written
            // as numbers against the day, such as "-2Fri".
            const int position = r.byDay[i].position;
            static constexpr std::array<const char*, 5> nth = {"1st", "2nd", "3rd", "4th", "5th"};
            if (position == -1) text += "last ";
            else if (position >= 1 && position <= 5) text += std::string(nth[position - 1]) + " ";
            else if (position != 0) text += std::to_string(position);
            text += dayNames[static_cast<size_t>(r.byDay[i].weekday)];
        }
    }
    if (r.count > 0) text += ", " + std::to_string(r.count) + (r.count == 1 ? " time" : " times");
    if (r.until) {
        char until[32];
        std::snprintf(until, sizeof until, " until %d %s %04d", r.until->day,
                      kMonthNames[r.until->month - 1], r.until->year);
        text += until;
    }
    return text;
}

std::string PageRule(std::string_view rule, const RuleStart& start) {
    std::optional<icalrecurrencetype> parsed = Parse(std::string(rule));
    // A rule that cannot be parsed is passed on unchanged, so callers have to be ready to fail on
    // it again, as CheckRecurrence does.
    if (!parsed) return std::string(rule);
    if (!Ical().icaltime_is_null_time(parsed->until)) {
        // An UNTIL date includes its whole day. For a timed event it becomes that day's last
        // second, 20270630 turning into 20270630T235959; read as midnight, it would lose an
        // occurrence at 15:00 on the last day.
        if (start.timed && parsed->until.is_date) {
            parsed->until.is_date = 0;
            parsed->until.hour = 23;
            parsed->until.minute = 59;
            parsed->until.second = 59;
        } else if (!start.timed && !parsed->until.is_date) {
            parsed->until.is_date = 1;  // the page reads a time in UNTIL as a timed event
        }
        parsed->until.zone = nullptr;  // floating, as the start is
    }
    if (parsed->freq == ICAL_YEARLY_RECURRENCE &&
        parsed->by_month_day[0] != ICAL_RECURRENCE_ARRAY_MAX &&
        parsed->by_month[0] == ICAL_RECURRENCE_ARRAY_MAX) {
        // For a start in March, FREQ=YEARLY;BYMONTHDAY=15 gains BYMONTH=3. The marker in the next
        // slot ends the list after this one month.
        parsed->by_month[0] = static_cast<short>(start.date.month);
        parsed->by_month[1] = ICAL_RECURRENCE_ARRAY_MAX;
    }
    char* written = Ical().icalrecurrencetype_as_string_r(&*parsed);
    std::string text = written ? written : std::string(rule);
    Ical().icalmemory_free_buffer(written);
    return text;
}

RuleDrawing PageDrawing(std::string_view rule, std::string* reason) {
    const std::vector<const RulePart*> rows = RowsOf(rule);
    if (rows.empty()) return RuleDrawing::Refused;
    RuleDrawing drawing = RuleDrawing::Drawn;
    for (const RulePart* row : rows) {
        // One refused part settles the answer wherever it stands, while an expanded one only
        // raises the result and lets the loop go on. The reason comes from the first expanded row,
        // and a rule that is simply drawn leaves it untouched.
        if (row->drawing == RuleDrawing::Refused) return RuleDrawing::Refused;
        if (row->drawing == RuleDrawing::Expanded && drawing == RuleDrawing::Drawn) {
            drawing = RuleDrawing::Expanded;
            if (reason) *reason = row->reason;
        }
    }
    return drawing;
}

std::optional<DayRule> DayRuleOf(std::string_view rule) {
    const std::vector<const RulePart*> rows = RowsOf(rule);
    // Only the daily and weekly FREQ row sets ownDates, so this picks the rules that DayRuleDates
    // walks. Monthly and yearly rules get nullopt and go to libical.
    const bool own = std::any_of(rows.begin(), rows.end(), [](const RulePart* row) {
        return row->ownDates;
    });
    const bool kept = std::none_of(rows.begin(), rows.end(), [](const RulePart* row) {
        return row->drawing == RuleDrawing::Refused;
    });
    if (rows.empty() || !own || !kept) return std::nullopt;
    const std::optional<icalrecurrencetype> parsed = Parse(std::string(rule));
    if (!parsed) return std::nullopt;
    const icalrecurrencetype& r = *parsed;
    DayRule day;
    day.weekly = r.freq == ICAL_WEEKLY_RECURRENCE;
    day.interval = r.interval;
    day.count = r.count > 0 ? r.count : 0;
    if (!Ical().icaltime_is_null_time(r.until)) {
        day.untilDate = CivilDate{r.until.year, r.until.month, r.until.day};
        // As seconds of the day, 12:30:00 is 45,000. The 23:59:59 that PageRule adds gives 86,399,
        // which no start time exceeds, so the last day still counts in full.
        if (!r.until.is_date) day.untilSecond = r.until.hour * 3600 + r.until.minute * 60 + r.until.second;
    }
    // The position of a weekday is dropped without loss, as the grammar refuses numbered weekdays
    // in daily and weekly rules.
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        day.days.push_back(WeekdayOfIcal(Ical().icalrecurrencetype_day_day_of_week(r.by_day[i])));
    auto list = [](const short* from, int size, std::vector<int>& to) {
        for (int i = 0; i < size && from[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) to.push_back(from[i]);
    };
    list(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, day.monthDays);
    list(r.by_month, ICAL_BY_MONTH_SIZE, day.months);
    list(r.by_set_pos, ICAL_BY_SETPOS_SIZE, day.positions);
    day.weekStart = WeekdayOfIcal(r.week_start);
    return day;
}

namespace {

int SecondOfDay(const RuleStart& start) {
    return start.timed ? start.hour * 3600 + start.minute * 60 + start.second : 0;
}

// Calls take(start) for the rule's starts from the first on until it returns false; starts
// before `from` may be skipped when they cannot count towards a COUNT.
template <typename Take>
bool EachDate(const std::string& pageRule, const RuleStart& start, CivilDate from, Take take) {
    if (std::optional<DayRule> day = DayRuleOf(pageRule)) {
        DayRuleDates dates(*day, start.date, SecondOfDay(start));
        // Has no effect on a rule with COUNT, so take can still be given dates before `from`.
        dates.SkipTo(from);
        // Each occurrence is a copy of the start with another date, so it keeps the start's time
        // of day and whether it is timed.
        for (RuleStart next = start; std::optional<CivilDate> date = dates.Next();) {
            next.date = *date;
            if (!take(next)) break;
        }
        return true;
    }
    // This branch does not use `from`: libical walks from the first occurrence, and take has to
    // pass over the early ones itself.
    std::optional<icalrecurrencetype> parsed = Parse(pageRule);
    if (!parsed) return false;
    icalrecur_iterator* it = Ical().icalrecur_iterator_new(*parsed, TimeOf(start));
    Ical().icalerror_clear_errno();
    // No iterator counts as a rule without dates. The return value tells only whether the rule
    // could be read, not whether take was ever called.
    if (it == nullptr) return true;
    for (icaltimetype t = Ical().icalrecur_iterator_next(it); !Ical().icaltime_is_null_time(t);
         t = Ical().icalrecur_iterator_next(it))
        if (!take(RuleStart{{t.year, t.month, t.day}, start.timed, t.hour, t.minute, t.second}))
            break;
    // Reached also when take stops the walk, as the break leaves only the loop. A return from
    // inside it would leak the iterator.
    Ical().icalrecur_iterator_free(it);
    return true;
}

}  // namespace

RuleOutcome CheckRecurrence(std::string_view rule, const RuleStart& start) {
    const std::string pageRule = PageRule(rule, start);
    std::optional<icalrecurrencetype> parsed = Parse(pageRule);
    if (!parsed) return RuleOutcome::NeverOccurs;
    // Tested before walking so that a rule that is already over gets its own answer. An UNTIL on
    // the start's own date is not before it and goes on to the walk.
    if (!Ical().icaltime_is_null_time(parsed->until) &&
        CivilDate{parsed->until.year, parsed->until.month, parsed->until.day} < start.date)
        return RuleOutcome::EndsBeforeStart;
    bool any = false;
    // The assignment yields true and its negation false, so the walk stops at the first
    // occurrence. One is proof enough, even for a rule without an end.
    EachDate(pageRule, start, start.date, [&](const RuleStart&) { return !(any = true); });
    return any ? RuleOutcome::Repeats : RuleOutcome::NeverOccurs;
}

std::vector<RuleStart> ExpandRecurrence(std::string_view rule, const RuleStart& start,
                                        const std::vector<CivilDate>& exceptions, CivilDate from,
                                        CivilDate to, std::size_t most) {
    std::vector<RuleStart> starts;
    // The dates walk from the start; a rule without an end is cut at `to`.
    EachDate(PageRule(rule, start), start, from, [&](const RuleStart& occurrence) {
        // `to` itself is outside the range. Dates come in order, so the first one at or after it
        // can end the walk; without this test or the limit, a rule with no end would go on.
        if (!(occurrence.date < to) || starts.size() >= most) return false;
        if (occurrence.date < from) return true;
        // An exception hides its date but has already been counted by the walk: COUNT=3 with one
        // of its dates excepted gives two starts. It does not use up a place in `most`.
        for (const CivilDate& exception : exceptions)
            if (exception == occurrence.date) return true;
        starts.push_back(occurrence);
        return true;
    });
    return starts;
}

bool ReadExceptionDates(std::string_view text, std::vector<CivilDate>& dates, std::string& reason) {
    dates.clear();
    text = Trim(text);
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = Trim(text.substr(0, comma));
        CivilDate date;
        if (!ReadIsoDate(item, date)) {
            reason = "exception date '" + std::string(item) +
                     "' is not a date (YYYY-MM-DD, several separated by commas)";
            // Dates read before the bad item stay in the list, so it is complete only when the
            // result is true.
            return false;
        }
        dates.push_back(date);
        // Leaves after the last item. With a comma at the end, the text is empty after the cut
        // below and the loop ends, so "2027-03-01," is accepted as one date.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return true;
}
