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

// A table is whole or missing; what is missing is named by the first function not found, not
// by a later one, and nothing ends the process.
struct ZlibFunctions {
    const char* (*zlibVersion)() = nullptr;
    void (*noSuchFunction)() = nullptr;
    void (*alsoMissing)() = nullptr;
};

bool ResolveZlib(SystemLibrary& library, ZlibFunctions& table) {
    bool complete = true;
    DAYLOOM_LIBRARY_RESOLVE(zlibVersion)
    DAYLOOM_LIBRARY_RESOLVE(noSuchFunction)
    DAYLOOM_LIBRARY_RESOLVE(alsoMissing)
    return complete;
}

bool ResolveVersionOnly(SystemLibrary& library, ZlibFunctions& table) {
    bool complete = true;
    DAYLOOM_LIBRARY_RESOLVE(zlibVersion)
    return complete;
}

TEST(LibraryFunctions, IsWholeOrNamesTheFirstMissingName) {
    LibraryFunctions<ZlibFunctions> whole("libz.so.1", ResolveVersionOnly);
    ASSERT_NE(nullptr, whole.Table());
    EXPECT_NE(nullptr, whole.Table()->zlibVersion());
    EXPECT_EQ("", whole.Missing());

    LibraryFunctions<ZlibFunctions> lacking("libz.so.1", ResolveZlib);
    EXPECT_EQ(nullptr, lacking.Table());
    EXPECT_NE(std::string::npos, lacking.Missing().find("noSuchFunction")) << lacking.Missing();
    EXPECT_EQ(std::string::npos, lacking.Missing().find("alsoMissing")) << lacking.Missing();

    LibraryFunctions<ZlibFunctions> absent("libdayloom-not-installed.so.9", ResolveZlib);
    EXPECT_EQ(nullptr, absent.Table());
    EXPECT_NE(std::string::npos, absent.Missing().find("libdayloom-not-installed.so.9"))
        << absent.Missing();
}

// A failed lookup does not spoil the library for the next one.
TEST(SystemLibrary, FindsAFunctionAfterAMissingOne) {
    SystemLibrary library("libz.so.1");
    EXPECT_EQ(nullptr, library.Function("noSuchFunction"));
    EXPECT_NE(nullptr, library.Function("zlibVersion"));
}

}  // namespace
