// The General page's event list as plain text: each row holds the fields of one EventRecord
// (calendar/event_record.h) in its cells, the seven and a repeating event's rule and exception
// dates, and the colour cell holds "#RRGGBB" or is empty for an event without a colour of its
// own.
#pragma once

#include <array>
#include <cstddef>

#include "calendar/event_details.h"
#include "calendar/event_record.h"
#include "platform/color.h"
#include "platform/cstring.h"

struct EventRow {
    // In record order: the seven one column each, the rule and the exception dates kept
    // beside the list, which shows the rule in words (RepeatsText); then the details as plain
    // text (the status "cancelled" or empty), the category one column, the others kept beside.
    std::array<CString, kEventRecordFieldCount + kEventDetailCount> cells;

    CString& operator[](EventField field) { return cells[static_cast<std::size_t>(field)]; }
    const CString& operator[](EventField field) const {
        return cells[static_cast<std::size_t>(field)];
    }
    CString& operator[](EventDetail detail) {
        return cells[kEventRecordFieldCount + static_cast<std::size_t>(detail)];
    }
    const CString& operator[](EventDetail detail) const {
        return cells[kEventRecordFieldCount + static_cast<std::size_t>(detail)];
    }
};

// The cells of a stored record: fields 0 to 8 and the details unescaped, a missing field
// empty, text after a fourth detail dropped. The colour stays as stored.
EventRow RowOfRecord(const CString& record);
// The record of a row: the seven cells joined with "|", nothing escaped, then the rule and
// the exception dates when either is there or there are details, then the details escaped.
CString RecordOfRow(const EventRow& row);
// The list's "Repeats" cell: the rule in words ("weekly on Tue until 30 Jun 2027"), empty for
// an event that does not repeat; a rule that does not read as stored.
CString RepeatsText(const EventRow& row);

// A colour cell's text as a colour: the hexadecimal number after the first "#", read as the C
// library's wcstol reads base 16 into a 32-bit long (leading blanks, a sign and "0x" taken,
// digits up to the first other character, out-of-range values held at the limits), laid out
// 0xRRGGBB; 0xFFFFFFFF without a "#". "#3788d8" gives 0x00D88837.
COLORREF ParseColorText(const CString& text);
// The colour cell of a colour: empty for COLOR_DEFAULT, else "#RRGGBB" in upper case.
CString ColorCellText(COLORREF color);
// The colour the Event editor's picker shows for a cell: COLOR_DEFAULT for an empty one, the
// colour the browser draws where it reads the cell as one opaque colour ("black", " #fa0",
// "rgb(1 2 3)"), else the cell as ParseColorText reads it.
COLORREF EditorColorOf(const CString& cell);
// The cell after the editor closed on chosen: its colour cell (ColorCellText), but the cell as
// it was while the picker still shows what it opened with (EditorColorOf) and the browser
// reads the cell as no single opaque colour (with an alpha, a system colour, another colour
// space), which the picker cannot hold.
CString ColorCellAfterEdit(const CString& before, COLORREF chosen);
