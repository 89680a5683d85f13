/*
 * Converts between stored event records and the cells of the event list, and between colour cells
 * and the colours the picker works with. RowOfRecord splits a record into cells and RecordOfRow
 * joins them again. EditorColorOf gives the picker its colour, and ColorCellAfterEdit turns the
 * picker's answer back into a cell, keeping text the picker could not express.
 */
#include "ui/event_rows.h"

#include <cstdint>

#include "calendar/css_color.h"
#include "calendar/repeat_rule.h"
#include "output/color_format.h"

namespace {

int HexDigit(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
    return -1;
}

// wcstol(text, nullptr, 16) where long has 32 bits, as on the host platform.
int32_t ParseHexLong(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // "0x" is part of the number only when a digit follows it.
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        HexDigit(text[i + 2]) >= 0)
        i += 2;
    constexpr int64_t kLimit = int64_t{1} << 32;  // beyond either end of a 32-bit long
    int64_t magnitude = 0;
    // Digits past the limit are still consumed but no longer added, so magnitude stays below 2^36
    // and cannot overflow; the clamps below then apply.
    for (int digit; i < text.size() && (digit = HexDigit(text[i])) >= 0; ++i)
        if (magnitude < kLimit) magnitude = magnitude * 16 + digit;
    int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

EventRow RowOfRecord(const CString& record) {
    EventFields fields = SplitEventRecord(record.view());
    EventRow row;
    for (size_t i = 0; i < kEventRecordFieldCount; ++i) row.cells[i] = CString(fields.fields[i]);
    EventDetailTexts details = ReadEventDetails(fields.details, fields.separator());
    for (size_t k = 0; k < kEventDetailCount; ++k)
        row.cells[kEventRecordFieldCount + k] = CString(std::move(details[k]));
    // A status that does not mean cancelled becomes empty, so saving the row drops it.
    if (!row[EventDetail::Status].IsEmpty())
        row[EventDetail::Status] = IsCancelledStatus(row[EventDetail::Status].view())
                                       ? CString(kCancelledStatus)
                                       : CString();
    return row;
}

CString RecordOfRow(const EventRow& row) {
    std::u16string record(row.cells[0].view());
    EventDetailTexts details;
    bool hasDetails = false;
    for (size_t k = 0; k < kEventDetailCount; ++k) {
        details[k] = row.cells[kEventRecordFieldCount + k].view();
        hasDetails = hasDetails || !details[k].empty();
    }
    const bool repeats = !row[EventField::Rule].IsEmpty() || !row[EventField::ExceptDates].IsEmpty();
    // Details follow the ninth field, so an event with only a location still gets two empty fields
    // for the rule and exception dates.
    const size_t count = repeats || hasDetails ? kEventRecordFieldCount : kEventFieldCount;
    for (size_t i = 1; i < count; ++i) {
        record += u'|';
        record += row.cells[i].view();
    }
    AppendEventDetails(record, details);
    return CString(std::move(record));
}

COLORREF ParseColorText(const CString& text) {
    int hash = text.Find(u'#');
    if (hash < 0) return 0xFFFFFFFF;
    // Unsigned, so that the shifts also work on a negative number: "#-1" becomes 0xFFFFFFFF and
    // gives white.
    const auto v = static_cast<uint32_t>(ParseHexLong(text.view().substr(hash + 1)));
    return RGB(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
}

COLORREF EditorColorOf(const CString& cell) {
    if (cell.IsEmpty()) return COLOR_DEFAULT;
    // Tried first because ParseColorText knows no short form: it would read "#fa0" as 0x000FA0, a
    // dark blue, where CSS means #FFAA00.
    if (const std::optional<unsigned> rgb = ReadCssColor(cell.ToUtf8()).rgb) return *rgb;
    return ParseColorText(cell);
}

CString ColorCellAfterEdit(const CString& before, COLORREF chosen) {
    // "#3788d880" has an alpha, and the picker opens on its last six digits, #88D880. Closing on
    // that same colour returns the cell untouched instead of storing "#88D880". An unchanged
    // "black" does become "#000000", because the picker can hold it.
    if (chosen == EditorColorOf(before) && !before.IsEmpty() && !ReadCssColor(before.ToUtf8()).rgb)
        return before;
    return ColorCellText(chosen);
}

CString ColorCellText(COLORREF color) {
    return color == COLOR_DEFAULT ? CString() : FormatHexColor(color);
}

CString RepeatsText(const EventRow& row) {
    const CString& rule = row[EventField::Rule];
    if (rule.IsEmpty()) return CString();
    const RuleReading reading = ReadRecurrenceRule(rule.ToUtf8());
    // An empty reading.rule means the rule was not understood, so the stored text is shown.
    return CString::FromUtf8(reading.rule.empty() ? rule.ToUtf8()
                                                  : DescribeRecurrenceRule(reading.rule));
}
