// Texts and rectangles between the platform's types and wxWidgets' own, for every window.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "platform/cstring.h"
#include "platform/rect.h"

inline wxString ToWx(const CString& text) { return wxString::FromUTF8(text.ToUtf8()); }
inline wxString ToWx(const char16_t* text) { return ToWx(CString(text)); }
inline wxRect ToWx(const CRect& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }

inline CString FromWx(const wxString& text) { return CString::FromUtf8(text.utf8_string()); }
