// Runs a Python program with Debian's /usr/bin/python3, for tests that hold our output against
// Python's readers (python-dateutil, python icalendar): Debian installs them for that program,
// which need not be the first python3 on PATH.
#pragma once

#include <optional>
#include <string>
#include <vector>

// True when /usr/bin/python3 runs and imports every one of modules.
bool PythonAvailable(const std::vector<std::string>& modules);

// Runs program (UTF-8) and returns what it printed on standard output; nullopt when it could
// not be started or failed (its error text then goes to `error`).
std::optional<std::string> RunPython(const std::string& program, std::string* error = nullptr);
