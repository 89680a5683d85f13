// The calendar's script compiled by a real JavaScript engine, never run: a syntax error in
// it leaves the visitor's browser without a calendar and says so only in its console.
#pragma once

#include <string>

struct ScriptVerdict {
    enum class Outcome { Compiles, SyntaxError, NotChecked };
    Outcome outcome = Outcome::NotChecked;
    std::string engine;   // "node" or "chromium"; empty when none was found
    int line = 0;         // of a syntax error, from 1; 0 when the engine named none
    std::string message;  // the engine's words ("SyntaxError: Unexpected token ';'"), or why
                          // the script was not checked
};

// Compiles script (UTF-8, a classic script) with node, or where node is not on PATH with
// headless chromium; NotChecked when neither is there or the engine failed.
ScriptVerdict CompileScript(const std::string& script);

// The inline script of a calendar's header fragment (what its <SCRIPT> element holds), with
// each PHP block replaced by `null` and as many line breaks, so the lines stay where they were.
std::string InlineScript(const std::string& headerHtml);

// The number of JavaScript line terminators in text (CR LF counts once; CR, LF, U+2028 and
// U+2029 once each).
int CountLineBreaks(std::string_view text);
