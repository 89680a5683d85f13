#include "platform/system_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A library or function that is not there gives null and a reason naming it, so the caller's
// message can say what is missing; one that is there gives the function.
TEST(SystemLibrary, GivesTheFunctionOrSaysWhatIsMissing) {
    struct Case {
        const char* soname;
        const char* function;
        bool found;
        const char* reasonNames;
    };
    const Case cases[] = {
        {"libz.so.1", "zlibVersion", true, ""},
        {"libz.so.1", "noSuchFunction", false, "noSuchFunction"},
        {"libdayloom-not-installed.so.9", "zlibVersion", false, "libdayloom-not-installed.so.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.soname) + " " + c.function);
        SystemLibrary library(c.soname);
        void* address = library.Function(c.function);
        EXPECT_EQ(c.found, address != nullptr);
        if (!c.found) {
            EXPECT_NE(std::string::npos, library.Error().find(c.reasonNames)) << library.Error();
        }
    }
}

// A failed lookup does not spoil the library for the next one.
TEST(SystemLibrary, FindsAFunctionAfterAMissingOne) {
    SystemLibrary library("libz.so.1");
    EXPECT_EQ(nullptr, library.Function("noSuchFunction"));
    EXPECT_NE(nullptr, library.Function("zlibVersion"));
}

}  // namespace
