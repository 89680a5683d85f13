#include "tests/support/node_script.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

bool NodeAvailable() {
    static const bool available = std::system("node --version >/dev/null 2>&1") == 0;
    return available;
}

std::optional<std::string> RunNode(const std::string& program, std::string* error) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("dayloom-node-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "program.js", out = dir / "out.txt", err = dir / "err.txt";
    std::ofstream(script, std::ios::binary) << program;
    std::string command =
        "node '" + script.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    std::string output = ReadAll(out);
    if (error) *error = ReadAll(err);
    fs::remove_all(dir);
    if (status != 0) return std::nullopt;
    return output;
}

std::string PrintUnits(const std::string& expr) {
    return "console.log(Array.from({length: (" + expr + ").length}, (_, i) => (" + expr +
           ").charCodeAt(i)).join(','));\n";
}

std::string UnitList(std::u16string_view text) {
    std::string out;
    for (char16_t unit : text) {
        if (!out.empty()) out += ',';
        out += std::to_string(static_cast<unsigned>(unit));
    }
    return out;
}
