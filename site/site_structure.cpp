/*
 * Hands the site structure text to siteStructure's Load, unchanged.
 */
#include "core/extension.h"

void CSitewrightExtension::SetSiteStructure(const char16_t* text) { siteStructure.Load(text); }
