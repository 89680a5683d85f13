// The Access driver registered in a private odbcinst.ini (ODBCSYSINI), set up once
// before any test runs so no test reads the machine's /etc files.
#pragma once

#include <string>

#include "tests/support/required_tool.h"

// Empty when the driver is registered for this process; else why it is not.
const std::string& PrivateOdbcDriverProblem();

// The folder of the Access files among the test fixtures (tests/fixtures/access).
std::string AccessFixturesDir();

// Tests that read Access files need the driver: without it they fail under CI=true and are
// skipped elsewhere.
#define REQUIRE_ACCESS_DRIVER()                                                         \
    do {                                                                                \
        if (!PrivateOdbcDriverProblem().empty()) {                                      \
            if (RunningInCi()) FAIL() << PrivateOdbcDriverProblem() << ", and CI=true"; \
            GTEST_SKIP() << PrivateOdbcDriverProblem();                                 \
        }                                                                               \
    } while (false)
