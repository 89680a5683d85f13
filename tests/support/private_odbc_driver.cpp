/*
 * Registers a googletest environment during static initialization; its SetUp finds the driver and
 * points ODBCSYSINI at a folder with a private odbcinst.ini before the first test. The outcome is
 * kept in problem, which tests read through PrivateOdbcDriverProblem.
 */
#include "tests/support/private_odbc_driver.h"

#include <glob.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/support/temp_folder.h"

namespace {

// Starts non-empty, so a query made before SetUp reports a reason instead of a registered driver.
std::string problem = "the private ODBC driver set-up has not run";

std::string FindDriver() {
    glob_t found{};
    std::string path;
    // The wildcard stands for the architecture's folder, such as x86_64-linux-gnu; glob sorts its
    // matches and the first is taken.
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
        folder_ = std::make_unique<TempFolder>();
        folder_->Write("odbcinst.ini",
                       "[Microsoft Access Driver (*.mdb)]\nDriver=" + driver + "\n");
        setenv("ODBCSYSINI", folder_->str().c_str(), 1);
        // An inherited ODBCINSTINI could make the driver manager look for another file name than
        // odbcinst.ini.
        unsetenv("ODBCINSTINI");
        problem.clear();
    }
    void TearDown() override { folder_.reset(); }

private:
    // Kept until TearDown, because ODBCSYSINI names this folder while the tests run.
    std::unique_ptr<TempFolder> folder_;
};

// The variable exists only so that the call runs before main; googletest owns and deletes the
// environment.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new PrivateOdbcDriver);

}  // namespace

const std::string& PrivateOdbcDriverProblem() { return problem; }

std::string AccessFixturesDir() { return DAYLOOM_FIXTURES_DIR "/access"; }
