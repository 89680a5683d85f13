/*
 * Checks that a message box prints its text to standard error and answers OK when no GUI
 * application is there to show it, whether or not the GUI hook is installed.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <memory>

#include "platform/message_box_gui.h"

namespace {

enum class Context { kNoHook, kGuiBoxWithoutApplication, kGuiBoxInConsoleApplication };

// swhost's terminal commands: no application, or (preview) only wxWidgets' console one.
TEST(MessageBoxTest, WithoutGuiApplicationPrintsToStandardError) {
    const struct {
        const char* name;
        Context context;
    } cases[] = {
        {"no hook", Context::kNoHook},
        {"GUI box, no application", Context::kGuiBoxWithoutApplication},
        {"GUI box, console application", Context::kGuiBoxInConsoleApplication},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxHook previous =
            SetMessageBoxHook(nullptr);  // the library's start-up may have installed one
        if (c.context != Context::kNoHook) InstallGuiMessageBox();
        // Declared inside the loop so that the toolkit shuts down at the end of its own case.
        std::unique_ptr<wxInitializer> toolkit;
        if (c.context == Context::kGuiBoxInConsoleApplication) {
            toolkit = std::make_unique<wxInitializer>();
            ASSERT_TRUE(toolkit->IsOk());
        }

        // Capturing starts after the set-up, so only what the message box itself prints is
        // compared.
        testing::internal::CaptureStderr();
        int chosen =
            AfxMessageBox(CString::FromUtf8("Datei „Kalender.mdb“ fehlt"), MB_ICONEXCLAMATION);
        std::string printed = testing::internal::GetCapturedStderr();

        EXPECT_EQ(chosen, IDOK);
        EXPECT_EQ(printed, "Datei „Kalender.mdb“ fehlt\n");
        // The hook is global to the process, so the earlier one is put back for the tests that
        // follow.
        SetMessageBoxHook(previous);
    }
}

}  // namespace
