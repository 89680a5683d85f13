#include "core/extension.h"

void CSitewrightExtension::StoreBreakpointData() {
    CString key, value;
    key.Format(u"%d", currentBreakpoint);
    value.Format(u"%d", fontSize);
    breakpointData.SetAt(key, value);
}

// Reading the store back comes with project saving.
void CSitewrightExtension::LoadBreakpointData(int breakpoint, int) { currentBreakpoint = breakpoint; }
