#include <climits>

#include "core/extension.h"

namespace {

// The C library's wide-text integer reading: leading white space, an optional sign,
// decimal digits up to the first other character; 0 without digits; clamped to int.
int LeadingInteger(const CString& text) {
    std::u16string_view s = text.view();
    size_t i = 0;
    while (i < s.size() && (s[i] == u' ' || (s[i] >= u'\t' && s[i] <= u'\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    long long value = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        value = value * 10 + (s[i] - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void CSitewrightExtension::StoreBreakpointData() {
    CString key, value;
    key.Format(u"%d", currentBreakpoint);
    value.Format(u"%d", fontSize);
    breakpointData.SetAt(key, value);
}

void CSitewrightExtension::LoadBreakpointData(int breakpoint, int) {
    currentBreakpoint = breakpoint;
    CString key, stored, size;
    key.Format(u"%d", breakpoint);
    // A breakpoint without stored settings starts from the size held now.
    if (!breakpointData.Lookup(key, stored)) return;
    ExtractField(stored, 0, u'|', size);
    fontSize = LeadingInteger(size);
}
