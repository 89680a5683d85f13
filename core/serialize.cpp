#include "core/extension.h"

// The settings record comes with project saving.
void CSitewrightExtension::Serialize(CArchive&) {}
