#include "ui/font_entry.h"

#include <wx/choice.h>

#include "controls/wx_text.h"

namespace {

bool BeginsWith(const CString& entry, const CString& prefix) {
    return entry.GetLength() >= prefix.GetLength() &&
           entry.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

}  // namespace

int FontEntryFor(const wxChoice& box, const CString& family) {
    const int count = static_cast<int>(box.GetCount());
    for (int i = 0; i < count; ++i)
        if (BeginsWith(FromWx(box.GetString(i)), family)) return i;
    for (int k = 1; k <= count; ++k) {
        const int i = k % count;
        if (BeginsWith(FromWx(box.GetString(i)), u"Arial")) return i;
    }
    return -1;
}
