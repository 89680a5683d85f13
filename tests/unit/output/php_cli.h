// Running generated PHP with the command-line interpreter, in a private temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/required_tool.h"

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
    void SetUp() override {
        REQUIRE_TOOL(PhpAvailable(), "php");
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dayloom-php-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        std::filesystem::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    std::filesystem::path folder_;
};
