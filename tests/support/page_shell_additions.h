// What every published page gained after the pages in the fixtures were written: the shell's
// language and viewport and the stylesheet's narrow-screen rule. Taking them out again lets a
// test hold today's page to an old page's bytes.
#pragma once

#include <string>

// The page without those three additions; a page that lacks one of them comes back as it was
// for that one.
std::string WithoutShellAdditions(std::string page);
