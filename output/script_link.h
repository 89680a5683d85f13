// Event links that would run script in the page when clicked.
#pragma once

#include <string_view>

// True when url, read the way a browser reads an href, has the scheme javascript:,
// vbscript: or data:. The browser's reading: leading and trailing C0 controls and
// spaces are dropped, tabs, CRs and LFs anywhere are removed, and the scheme's letters
// match without regard to ASCII case. Relative links and other schemes give false.
//
// The PHP that loads events on the web server applies the same rule.
bool IsScriptLink(std::u16string_view url);
