#include "core/extension.h"

CString CSitewrightExtension::GetCSS() { return CString(); }

CString CSitewrightExtension::GetBreakPointCSS(int, int, int, int) { return CString(); }
