// Symbols the host finds in the library; everything else stays hidden.
#pragma once

#define DAYLOOM_EXPORT __attribute__((visibility("default")))
