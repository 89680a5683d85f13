// The Access driver registered in a private odbcinst.ini (ODBCSYSINI), set up once
// before any test runs so no test reads the machine's /etc files.
#pragma once

#include <string>

// Empty when the driver is registered for this process; else why it is not.
const std::string& PrivateOdbcDriverProblem();

// The folder of the shared test fixtures' Access files; empty when absent.
std::string AccessFixturesDir();

// Skips the current test when the driver or the fixtures are missing.
#define SKIP_WITHOUT_ACCESS_FIXTURES()                                                       \
    do {                                                                                     \
        if (!PrivateOdbcDriverProblem().empty()) GTEST_SKIP() << PrivateOdbcDriverProblem(); \
        if (AccessFixturesDir().empty())                                                     \
            GTEST_SKIP() << "no Access fixtures at " DAYLOOM_FIXTURES_DIR "/access";         \
    } while (0)
