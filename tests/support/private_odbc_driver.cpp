#include "tests/support/private_odbc_driver.h"

#include <glob.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::string problem = "the private ODBC driver set-up has not run";

std::string FindDriver() {
    glob_t found{};
    std::string path;
    if (glob("/usr/lib/*/odbc/libmdbodbcW.so", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
        path = found.gl_pathv[0];
    globfree(&found);
    return path;
}

class PrivateOdbcDriver : public testing::Environment {
public:
    void SetUp() override {
        std::string driver = FindDriver();
        if (driver.empty()) {
            problem = "the mdbtools ODBC driver (libmdbodbcW.so) is not installed";
            return;
        }
        char pattern[] = "/tmp/dayloom-odbc-XXXXXX";
        if (!mkdtemp(pattern)) {
            problem = "cannot make a folder for the private odbcinst.ini";
            return;
        }
        dir_ = pattern;
        std::ofstream(dir_ / "odbcinst.ini") << "[Microsoft Access Driver (*.mdb)]\n"
                                             << "Driver=" << driver << "\n";
        setenv("ODBCSYSINI", dir_.c_str(), 1);
        unsetenv("ODBCINSTINI");
        problem.clear();
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::filesystem::path dir_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new PrivateOdbcDriver);

}  // namespace

const std::string& PrivateOdbcDriverProblem() { return problem; }

std::string AccessFixturesDir() {
    std::string dir = DAYLOOM_FIXTURES_DIR "/access";
    return std::filesystem::exists(dir + "/events.mdb") ? dir : std::string();
}
