/*
 * Cuts one field, counted from zero, out of separated text, without any quoting.
 */
#include "core/extension.h"

bool ExtractField(const char16_t* text, int index, char16_t separator, CString& field) {
    field.Empty();
    if (!text || index < 0) return false;
    const char16_t* start = text;
    for (int skipped = 0; skipped < index; ++skipped) {
        while (*start && *start != separator) ++start;
        // Index past the last field: false, whereas "a|" has an empty field 1.
        if (!*start) return false;
        ++start;
    }
    const char16_t* end = start;
    while (*end && *end != separator) ++end;
    field = CString(start, static_cast<int>(end - start));
    return true;
}
