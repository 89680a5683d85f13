#include "core/extension.h"

CString CSitewrightExtension::GetHtml(const char16_t*) { return CString(u"<div id=\"$ID$\"></div>"); }

CString CSitewrightExtension::GetHeaderHtml() { return CString(); }
