/*
 * Reads a date text as FullCalendar does, and suggests the date or time probably meant by a text
 * in another form. Parse moves a Cursor over the text and fills a Written; ReadEventDate turns
 * those fields into milliseconds and back into calendar fields. Comparing the two sets of fields
 * tells a date read as written from one that moved. LikelyDate and LikelyTime do not use that
 * path: they split the text into numbers and offer a result only when it differs from what was
 * typed.
 */
#include "host/events/event_dates.h"

#include <cstdio>
#include <vector>

#include "calendar/civil_date.h"

namespace {

// A cursor over the text that matches FullCalendar's pattern piece by piece:
// ^\s*(\d{4})(-?(\d{2})(-?(\d{2})([T ](\d{2}):?(\d{2})(:?(\d{2})(\.(\d+))?)?
// (Z|(([-+])(\d{2})(:?(\d{2}))?))?)?)?)?$
// Each optional part either matches or is left out, and what follows a left-out part can only
// be the end of the text, so taking every part that matches is the pattern's own answer.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    // Leaves the position alone on a mismatch, so Parse can ignore the result for an optional
    // separator.
    bool Take(char c) {
        if (AtEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool TakeAny(std::string_view chars, char* taken) {
        if (AtEnd() || chars.find(text_[pos_]) == std::string_view::npos) return false;
        *taken = text_[pos_++];
        return true;
    }
    // Exactly n digits, or nothing taken.
    bool Digits(size_t n, int* value) {
        // pos_ stays within the text, so the subtraction cannot wrap around.
        if (text_.size() - pos_ < n) return false;
        int v = 0;
        for (size_t i = 0; i < n; ++i) {
            char c = text_[pos_ + i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        pos_ += n;
        *value = v;
        return true;
    }
    // One or more digits, as the fraction of a second they write, in milliseconds.
    bool Fraction(int* millis) {
        size_t start = pos_;
        // The first digit is worth 100 ms, the next 10, and so on: .5 gives 500, .25 gives 250,
        // and .1239 gives 123.9, cut to 123. Digits past the third are still consumed, or the text
        // would not end where the pattern does.
        double value = 0, scale = 100;
        while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value += (text_[pos_++] - '0') * scale;
            scale /= 10;
        }
        *millis = static_cast<int>(value);
        return pos_ > start;
    }
    // JavaScript's \s: ASCII blanks and the Unicode spaces, here in UTF-8.
    void SkipBlanks() {
        static const std::string_view unicode[] = {
            "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
            "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
            "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
            "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF"};
        for (bool more = true; more && !AtEnd();) {
            more = std::string_view(" \t\n\v\f\r").find(text_[pos_]) != std::string_view::npos;
            if (more) {
                ++pos_;
                continue;
            }
            // A byte from 0x80 up may start one of the spaces in the table. If none matches, more
            // is still false and the loop ends at that byte.
            if (static_cast<unsigned char>(text_[pos_]) < 0x80) break;  // ASCII, and no blank
            for (std::string_view space : unicode) {
                if (text_.substr(pos_, space.size()) == space) {
                    pos_ += space.size();
                    more = true;
                    break;
                }
            }
        }
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Month and day start at 1 so that a text holding only a year, or a year and month, means the
// first day of it. hasDay records whether the day was really written.
struct Written {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0, millis = 0;
    bool hasMonth = false, hasDay = false, hasTime = false, hasSeconds = false;
    std::optional<int> offsetMinutes;
    std::string offsetText;
};

// Checks the shape, not the ranges: 2027-13-45 passes and is carried over later by ReadEventDate.
// On false, w may be partly filled and must not be used.
bool Parse(std::string_view text, Written& w) {
    Cursor at(text);
    at.SkipBlanks();
    if (!at.Digits(4, &w.year)) return false;
    if (at.AtEnd()) return true;
    // The dash is optional, so 20270327 reads like 2027-03-27.
    at.Take('-');
    if (!at.Digits(2, &w.month)) return false;
    w.hasMonth = true;
    if (at.AtEnd()) return true;
    at.Take('-');
    if (!at.Digits(2, &w.day)) return false;
    w.hasDay = true;
    if (at.AtEnd()) return true;
    char separator;
    // A blank after the day has to lead to an hour, so a trailing blank makes the whole text
    // unread, although leading ones are skipped.
    if (!at.TakeAny("T ", &separator) || !at.Digits(2, &w.hour)) return false;
    at.Take(':');
    if (!at.Digits(2, &w.minute)) return false;
    w.hasTime = true;
    // The colon may be taken before it is known that seconds follow. Going back to this copy
    // leaves the colon of 10:30: unread, so the end test rejects the text; otherwise it would
    // pass.
    Cursor before = at;
    at.Take(':');
    if (at.Digits(2, &w.second)) {
        w.hasSeconds = true;
        if (at.Take('.') && !at.Fraction(&w.millis)) return false;
    } else {
        at = before;
    }
    if (at.AtEnd()) return true;
    char sign;
    if (at.Take('Z')) {
        w.offsetMinutes = 0;
        w.offsetText = "Z";
    } else if (at.TakeAny("+-", &sign)) {
        int hours = 0, minutes = 0;
        if (!at.Digits(2, &hours)) return false;
        // Going back works as for the seconds: +02, +0230 and +02:30 are accepted, +02: is not.
        // minutes stays 0 when none are written.
        Cursor beforeMinutes = at;
        at.Take(':');
        if (!at.Digits(2, &minutes)) at = beforeMinutes;
        // The sign covers hours and minutes together: -03:30 is -210.
        w.offsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
        char offset[16];
        std::snprintf(offset, sizeof offset, "%c%02d:%02d", sign, hours, minutes);
        w.offsetText = offset;
    }
    return at.AtEnd();
}

// value (0 or more) in exactly count digits, as %0*d writes it.
char* Digits(char* at, int value, int count) {
    // Fills from the right, so 7 in two digits becomes 07. Higher digits that don't fit are
    // dropped, and no terminating null is written.
    for (int i = count - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
    return at + count;
}

}  // namespace

std::string JoinDateAndTime(std::string_view date, std::string_view time) {
    std::string joined(date);
    // A time without a date gives a text such as T10:00, which Parse rejects because it has no
    // year.
    if (!time.empty()) joined.append("T").append(time);
    return joined;
}

DateReading ReadEventDate(std::string_view text) {
    DateReading reading;
    Written w;
    if (!Parse(text, w)) return reading;

    // Date.UTC: a year below 100 is taken as 19xx; every other field carries over.
    const int64_t year = w.year < 100 ? 1900 + w.year : w.year;
    // Counting in months lets a month outside 1 to 12 carry into the year: 2027-13 becomes January
    // 2028, and 2027-00 becomes December 2026.
    const int64_t monthIndex = year * 12 + (w.month - 1);
    // Days are added to the first of the month, so 2027-02-30 lands 29 days after 1 February, on 2
    // March.
    const int64_t days =
        DayNumber({static_cast<int>(FloorDiv(monthIndex, 12)),
                   static_cast<int>(monthIndex - FloorDiv(monthIndex, 12) * 12 + 1), 1}) +
        (w.day - 1);
    const int64_t millis =
        (((days * 24 + w.hour) * 60 + w.minute) * 60 + w.second) * 1000 + w.millis;
    // The offset is taken off only in reading.millis, for comparing moments: 10:00+02:00 counts as
    // 08:00 UTC. The local millis keeps the written clock time for readAs and for the test against
    // the written fields.
    reading.millis = w.offsetMinutes ? millis - int64_t{*w.offsetMinutes} * 60000 : millis;
    reading.offsetMinutes = w.offsetMinutes;
    reading.hasTime = w.hasTime;

    // Rounding down keeps inDay from 0 to 86399999 for a negative count too: -1 ms is day -1 with
    // 86399999 ms, thus 23:59:59.
    const int64_t dayNumber = FloorDiv(millis, 86400000);
    const int64_t inDay = millis - dayNumber * 86400000;
    const CivilDate read = DateOfDayNumber(dayNumber);
    const int readYear = read.year, readMonth = read.month, readDay = read.day;
    const int readHour = static_cast<int>(inDay / 3600000);
    const int readMinute = static_cast<int>(inDay / 60000 % 60);
    const int readSecond = static_cast<int>(inDay / 1000 % 60);

    // Written out digit by digit: a report reads the dates of every event.
    char buffer[64];
    char* at = buffer;
    // Carrying can push the year past four digits, as 9999-12-32 becomes 10000-01-01, and Digits
    // would cut that to 0000.
    if (readYear >= 0 && readYear <= 9999) {
        at = Digits(at, readYear, 4);
    } else {
        at += std::snprintf(at, 24, "%04d", readYear);
    }
    *at++ = '-';
    at = Digits(at, readMonth, 2);
    *at++ = '-';
    at = Digits(at, readDay, 2);
    if (w.hasTime) {
        *at++ = ' ';
        at = Digits(at, readHour, 2);
        *at++ = ':';
        at = Digits(at, readMinute, 2);
        if (w.hasSeconds || readSecond != 0) {
            *at++ = ':';
            at = Digits(at, readSecond, 2);
        }
    }
    reading.readAs.assign(buffer, at);
    if (w.hasTime) reading.readAs += w.offsetText;
    // A missing day counts as moved, since 2027-03 is read as 1 March. So does a year below 100:
    // 0027 is read as 1927.
    const bool asWritten = w.hasDay && readYear == w.year && readMonth == w.month &&
                           readDay == w.day && readHour == w.hour && readMinute == w.minute &&
                           readSecond == w.second;
    reading.outcome = asWritten ? DateReading::Outcome::Exact : DateReading::Outcome::Moved;
    return reading;
}

std::string EndDateWritten(std::string_view startdate, std::string_view enddate,
                           std::string_view endtime) {
    // A written end date is returned unchanged, and without an end time there is nothing to
    // complete.
    if (!enddate.empty() || endtime.empty()) return std::string(enddate);
    // Cuts off a time held in the start date: 2027-03-27T09:00 gives 2027-03-27. What is left is
    // not checked as a date beyond its length.
    const std::string_view day = startdate.substr(0, startdate.find_first_of("T "));
    return day.size() <= 10 ? std::string(day) : std::string();
}

namespace {

// The numbers of text split at one separator, each of one to four digits; empty when text is
// anything else.
std::vector<std::string_view> NumberParts(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        // At the last part end is npos, and substr then takes the rest of the text.
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || part.size() > 4 ||
            part.find_first_not_of("0123456789") != std::string_view::npos)
            return {};
        parts.push_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Expects digits only, as NumberParts returns them; four at most cannot overflow an int.
int Number(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

std::optional<std::string> IsoDay(int year, int month, int day) {
    const CivilDate date{year, month, day};
    // Drops days the calendar lacks, such as 31 April, so that a suggestion is a real date.
    if (year < 1000 || !IsRealDate(date)) return std::nullopt;
    return FormatIsoDate(date);
}

}  // namespace

std::optional<std::string> LikelyDate(std::string_view text) {
    // A four-digit part must come first or last to mark the year. With slashes the month is tried
    // first when it can be one: 3/4/2027 gives 2027-03-04, but 31/12/2026 gives 2026-12-31. With
    // dots or dashes the day comes first: 3.4.2027 gives 2027-04-03.
    for (char separator : {'.', '/', '-'}) {
        const std::vector<std::string_view> parts = NumberParts(text, separator);
        if (parts.size() != 3) continue;
        const int a = Number(parts[0]), b = Number(parts[1]), c = Number(parts[2]);
        std::optional<std::string> day;
        if (parts[0].size() == 4)
            day = IsoDay(a, b, c);
        else if (parts[2].size() != 4)
            continue;
        else if (separator == '/' && a <= 12)
            day = IsoDay(c, a, b);
        else
            day = IsoDay(c, b, a);
        if (day && *day != text) return day;
    }
    return std::nullopt;
}

// Pads hours, minutes and optional seconds to two digits: 9:5 becomes 09:05. A lone number, an
// hour above 23 or a minute or second above 59 gives no suggestion.
std::optional<std::string> LikelyTime(std::string_view text) {
    const std::vector<std::string_view> parts = NumberParts(text, ':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    std::string time;
    for (size_t i = 0; i < parts.size(); ++i) {
        const int value = Number(parts[i]);
        if (parts[i].size() > 2 || value > (i == 0 ? 23 : 59)) return std::nullopt;
        char part[16];
        std::snprintf(part, sizeof part, "%02d", value % 100);
        time += (i ? ":" : "") + std::string(part);
    }
    if (time == text) return std::nullopt;
    return time;
}

// Returns an empty string when there is no suggestion, so the caller can append the result to its
// list of forms without a test.
std::string DidYouMeanDate(std::string_view date) {
    const std::optional<std::string> likely = LikelyDate(date);
    return likely ? "; did you mean " + *likely + "?" : "";
}

std::string DidYouMeanTime(std::string_view time) {
    const std::optional<std::string> likely = LikelyTime(time);
    return likely ? "; did you mean " + *likely + "?" : "";
}
