// The library's own resources: the toolbar bitmap and the two script bundles.
#pragma once

#include <span>

#include "platform/resources.h"

inline constexpr const char16_t* RT_JS = u"JS";

std::span<const ResourceEntry> DayloomResources();
