// Runs a JavaScript program with node, for tests that check generated script text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// True when a `node` program can be run.
bool NodeAvailable();

// Runs program (UTF-8) and returns what it printed on standard output; nullopt when node
// could not be started or the program failed (its error text then goes to `error`).
std::optional<std::string> RunNode(const std::string& program, std::string* error = nullptr);

// JavaScript expression that prints the UTF-16 units of the string expression `expr` as
// comma-separated decimal numbers followed by a line break.
std::string PrintUnits(const std::string& expr);

// The units of text in the PrintUnits form, for comparing with node's output line.
std::string UnitList(std::u16string_view text);
