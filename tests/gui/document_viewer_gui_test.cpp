// The desktop's viewer as the help button starts it: the path reaches it untouched, a viewer
// that fails or is missing is reported in a box with the document's path, and no opener is
// left behind as a defunct child.
#include "controls/document_viewer.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/gui_app.h"
#include "tests/support/message_capture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

// The children of this process that have ended and not been reaped.
int DefunctChildren() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid: the name may hold spaces and parentheses.
        const size_t close = line.rfind(')');
        if (close == std::string::npos || close + 4 >= line.size()) continue;
        const char state = line[close + 2];
        const int parent = std::atoi(line.c_str() + close + 4);
        if (state == 'Z' && parent == getpid()) ++count;
    }
    return count;
}

class DocumentViewerTest : public GuiTest {
protected:
    // An opener script with the given body, named by DAYLOOM_OPEN_COMMAND.
    void UseOpener(const std::string& body) {
        folder_.Write("opener.sh", "#!/bin/sh\n" + body);
        chmod((folder_.path() / "opener.sh").c_str(), 0755);
        opener_.emplace("DAYLOOM_OPEN_COMMAND", folder_.str() + "/opener.sh");
    }

    TempFolder folder_;
    std::optional<ScopedEnv> opener_;
    MessageCapture boxes_;
};

TEST_F(DocumentViewerTest, HandsThePathToTheViewerAsItsOneArgument) {
    const std::string record = folder_.str() + "/args.txt";
    UseOpener("printf '%s|' \"$#\" \"$@\" > '" + record + ".tmp'\nmv '" + record + ".tmp' '" +
              record + "'\n");
    // Nothing in the path is read by a shell.
    const std::string path = folder_.str() + "/My Guide; rm -rf $HOME `x` 'q'.pdf";
    OpenInViewer(CString::FromUtf8(path));
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(record); }, 10000));
    EXPECT_EQ("1|" + path + "|", ReadFileBytes(record));
    EXPECT_TRUE(PumpUntil([] { return DefunctChildren() == 0; }, 10000));
    EXPECT_TRUE(boxes_.shown().empty()) << "a viewer that opens says nothing";
}

TEST_F(DocumentViewerTest, AFailureIsShownWithTheDocumentsPathAndTheReason) {
    const struct {
        const char* what;
        std::string opener;  // empty: a program that is not there
        const char* reason;
    } cases[] = {
        {"xdg-open with no viewer", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n",
         "xdg-open: no method available for opening '/docs/Dayloom.pdf'."},
        {"a viewer that fails silently", "exit 4\n", "the viewer ended with status 4."},
        {"no opener at all", "", "cannot be run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.opener.empty())
            opener_.emplace("DAYLOOM_OPEN_COMMAND", folder_.str() + "/no-such-viewer");
        else
            UseOpener(c.opener);
        const size_t before = boxes_.shown().size();
        OpenInViewer(u"/docs/Dayloom.pdf");
        ASSERT_TRUE(PumpUntil([&] { return boxes_.shown().size() > before; }, 10000));
        const MessageCapture::Shown& box = boxes_.shown().back();
        EXPECT_EQ(0u, box.text.find("Cannot open the help document\n/docs/Dayloom.pdf\n\n"))
            << box.text;
        EXPECT_NE(std::string::npos, box.text.find(c.reason)) << box.text;
        EXPECT_EQ(MB_ICONEXCLAMATION, box.type & MB_ICONMASK);
        EXPECT_EQ(0, DefunctChildren());
    }
}

}  // namespace
