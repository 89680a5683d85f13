#include "core/extension.h"

int CSitewrightExtension::CopyFiles(const char16_t*, const char16_t*) { return 1; }

CString CSitewrightExtension::PrepareImagesFolder(const char16_t*, const char16_t*) { return CString(); }

void CSitewrightExtension::IncludeFonts(CStringArray&) {}
