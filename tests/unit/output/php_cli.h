// Running generated PHP with the command-line interpreter, in a private temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/required_tool.h"
#include "tests/support/temp_folder.h"

inline bool PhpAvailable() { return std::system("php -v >/dev/null 2>&1") == 0; }

struct PhpResult {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Every notice, warning and deprecation is printed, so generated code that is not clean
// shows up in the output a test compares.
inline PhpResult RunPhp(const std::string& arguments) {
    PhpResult result;
    std::string command = "php -n -d display_errors=1 -d error_reporting=-1 " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A fixture with a fresh folder, removed afterwards; needs php (REQUIRE_TOOL).
class PhpFolder : public testing::Test {
protected:
    void SetUp() override { REQUIRE_TOOL(PhpAvailable(), "php"); }
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        temp_.Write(name, content);
        return folder_ / name;
    }
    TempFolder temp_;
    const std::filesystem::path& folder_ = temp_.path();
};
