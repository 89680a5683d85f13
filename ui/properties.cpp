#include "core/extension.h"

// The property sheet comes with the dialog work.
void CSitewrightExtension::Properties(CWnd*) {}
