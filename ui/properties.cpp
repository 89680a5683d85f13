#include "ui/properties.h"

#include "core/extension.h"

// The property sheet comes with the dialog work.
void RunPropertySheet(CSitewrightExtension&, CWnd*) {}
