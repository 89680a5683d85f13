#include "output/event_script.h"

// The object form comes with the header script work.
void AppendEventObject(CString&, const CString&, char16_t, bool) {}
