/*
 * Runs node through the shell, with the program, its output and its error text as files in a
 * temporary folder, and builds both sides of a comparison by UTF-16 units: PrintUnits for the
 * script, UnitList for the C++ text.
 */
#include "tests/support/node_script.h"

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_folder.h"

bool NodeAvailable() {
    // The static keeps the first answer, so the shell is started once per process.
    static const bool available = std::system("node --version >/dev/null 2>&1") == 0;
    return available;
}

std::optional<std::string> RunNode(const std::string& program, std::string* error) {
    TempFolder folder;
    folder.Write("program.js", program);
    const std::filesystem::path dir = folder.path();
    std::string command = "node '" + (dir / "program.js").string() + "' >'" +
                          (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    int status = std::system(command.c_str());
    std::string output = ReadFileBytes(dir / "out.txt");
    // Read before the status check, so the caller has the error text when nullopt comes back.
    if (error) *error = ReadFileBytes(dir / "err.txt");
    if (status != 0) return std::nullopt;
    return output;
}

// expr is pasted in twice and evaluated again for each unit, so it must give the same string every
// time. The parentheses keep an expression such as 'a' + 'b' whole; that one prints 97,98.
std::string PrintUnits(const std::string& expr) {
    return "console.log(Array.from({length: (" + expr + ").length}, (_, i) => (" + expr +
           ").charCodeAt(i)).join(','));\n";
}

// A character beyond U+FFFF gives two numbers, one per surrogate, as charCodeAt does; empty text
// gives an empty string.
std::string UnitList(std::u16string_view text) {
    std::string out;
    for (char16_t unit : text) {
        if (!out.empty()) out += ',';
        out += std::to_string(static_cast<unsigned>(unit));
    }
    return out;
}
