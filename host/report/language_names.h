// Languages by their names, from ICU's display names: what a designer types who does not know
// the codes ("German", "Deutsch").
#pragma once

#include <string>
#include <vector>

// Empty when languages can be named; else why not ("ICU cannot be used (...)"): then every
// language goes by its code, and no name finds a code.
std::string LanguageNamesMissing();

// The language's name in English ("German" for "de", "Chinese (Taiwan)" for "zh-tw"); the
// code itself when ICU has no name for it.
std::string LanguageName(const std::string& code);

// The codes whose name, in English or in the language itself, is name (ignoring case); where
// none is, those whose name without its region is ("Chinese": zh-cn, zh-tw).
std::vector<std::string> CodesNamed(const std::string& name, const std::vector<std::string>& codes);
