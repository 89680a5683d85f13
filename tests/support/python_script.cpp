/*
 * Runs Python through std::system, passing the program in and its output and error text back
 * through files in a temporary folder, and counts only exit status 0 as success.
 */
#include "tests/support/python_script.h"

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

bool PythonAvailable(const std::vector<std::string>& modules) {
    // With {"icalendar"} this becomes "import sys; import icalendar"; with no modules it only
    // tests that Python runs.
    std::string imports = "import sys";
    for (const std::string& module : modules) imports += "; import " + module;
    const std::string command =
        std::string(kPython) + " -c '" + imports + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::optional<std::string> RunPython(const std::string& program, std::string* error) {
    TempFolder folder;
    folder.Write("program.py", program);
    const std::filesystem::path dir = folder.path();
    const std::string command = std::string(kPython) + " '" + (dir / "program.py").string() +
                                "' >'" + (dir / "out.txt").string() + "' 2>'" +
                                (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    std::string output = ReadFileBytes(dir / "out.txt");
    // Filled before the status check, so warnings of a successful run arrive too.
    if (error) *error = ReadFileBytes(dir / "err.txt");
    if (status != 0) return std::nullopt;
    return output;
}
