// Tests that need a program (php, node, ...) or a display: under CI=true a missing one
// fails the test, elsewhere the test is skipped with the reason.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

inline bool RunningInCi() {
    const char* ci = getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// Use at the start of a test body or SetUp: returns from it when `available` is false.
#define REQUIRE_TOOL(available, what)                                        \
    do {                                                                     \
        if (!(available)) {                                                  \
            if (RunningInCi()) FAIL() << what << " is missing, and CI=true"; \
            GTEST_SKIP() << what << " is missing";                           \
        }                                                                    \
    } while (false)
