#include "platform/shell_open.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

namespace {

TEST(DocumentOpenCommand, IsTheDesktopsOpenerUnlessOneIsNamed) {
    ScopedEnv unset("DAYLOOM_OPEN_COMMAND", nullptr);
    EXPECT_EQ(CString(u"xdg-open"), DocumentOpenCommand());
    ScopedEnv empty("DAYLOOM_OPEN_COMMAND", "");
    EXPECT_EQ(CString(u"xdg-open"), DocumentOpenCommand());
}

}  // namespace
