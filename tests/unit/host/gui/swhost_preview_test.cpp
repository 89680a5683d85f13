// swhost outline and preview, run as a user runs them, without a display.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// Runs the swhost binary through a shell without display variables and checks its exit status, its
// two output streams and, for preview, the pixels of the picture it wrote. Each test has its own
// temporary folder, which also holds the captured streams; the next run overwrites those files, so
// the result carries their contents. Tests on a project create it with new and may change it with
// set before outline, publish or preview reads it.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The arguments are pasted into the shell line as they are, so callers put single quotes round
// each path that needs them, and the quotes are part of their strings.
Outcome RunWithoutDisplay(const TempFolder& folder, const std::string& args) {
    std::string out = folder.str() + "/out", err = folder.str() + "/err";
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" DAYLOOM_SWHOST "' " + args + " >'" +
                          out + "' 2>'" + err + "'";
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, which WEXITSTATUS turns back into 2. Anything but a normal exit becomes -1, which no
    // test expects.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileBytes(out), ReadFileBytes(err)};
}

// The PNG's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
std::vector<int> ReadPng(const std::string& path, unsigned& width, unsigned& height) {
    // libpng needs the structure zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // The format is set between the two calls: libpng then converts whatever the file holds to
    // three bytes a pixel, and PNG_IMAGE_SIZE counts by it. A 160x60 picture takes 160 * 3 * 60 =
    // 28800 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
    // No background colour is given, so libpng lays transparent pixels over what the buffer holds,
    // here zeros: a picture left transparent would read as black, not white.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    // Set only after a full read, so a failed one leaves the caller's zeros in place.
    width = image.width;
    height = image.height;
    std::vector<int> pixels;
    // The bytes FF 00 00 become 0xFF0000, so tests can compare with colours as they are written in
    // a setting.
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        pixels.push_back(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
    return pixels;
}

TEST(SwhostOutline, PrintsTheFoldersAndPagesTheCalendarRead) {
    TempFolder folder;
    Outcome run = RunWithoutDisplay(folder, "outline");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ(
        "site\n"
        "  page \"Home\"   ./index.html\n"
        "  folder \"Blog\"\n"
        "    page \"First post\"   ./blog/first-post.html\n"
        "    page \"Second post\"   ./blog/second-post.html\n"
        "  page \"Contact\"   ./contact.html\n",
        run.out);
}

TEST(SwhostOutline, ShowsTheProjectsPagesInTheirFolders) {
    TempFolder folder;
    std::string project = "'" + folder.str() + "/site.swhp'";
    ASSERT_EQ(0, RunWithoutDisplay(folder, "new " + project).status);
    Outcome run = RunWithoutDisplay(folder, "outline " + project);
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ(
        "site\n"
        "  page \"Home\"   ./index.html\n"
        "  page \"Events\"   ./events.html\n"
        "  folder \"About us\"\n"
        "    page \"Team\"   ./about/team.html\n"
        "    page \"Contact\"   ./about/contact.html\n",
        run.out);
}

// A page whose calendar reads its events on the server is published as .php; a link the page
// picker offers must lead there.
TEST(SwhostOutline, AddressesAPagePublishedAsPhpByItsPhpName) {
    TempFolder folder;
    std::string project = "'" + folder.str() + "/site.swhp'";
    ASSERT_EQ(0, RunWithoutDisplay(folder, "new " + project).status);
    ASSERT_EQ(0, RunWithoutDisplay(folder, "set " + project + " dataSource=4").status);
    Outcome run = RunWithoutDisplay(folder, "outline " + project);
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("  page \"Home\"   ./index.php\n")) << run.out;
    // The suffix is decided page by page: Events keeps .html in the same project.
    EXPECT_NE(std::string::npos, run.out.find("  page \"Events\"   ./events.html\n")) << run.out;

    ASSERT_EQ(
        0, RunWithoutDisplay(folder, "publish " + project + " '" + folder.str() + "/site'").status);
    // The published files must agree with the addresses that outline printed, and no second copy
    // may remain under the old name.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "site" / "index.php"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "site" / "index.html"));
}

TEST(SwhostPreview, DrawsThePlaceholderIntoAPng) {
    TempFolder folder;
    std::string png = folder.str() + "/preview.png";
    Outcome run = RunWithoutDisplay(folder, "preview --png '" + png + "' --size 160x60");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.err);

    unsigned width = 0, height = 0;
    std::vector<int> pixels = ReadPng(png, width, height);
    // These must stop the test on failure, because the lookup below checks no bounds and an
    // unreadable file gives no pixels.
    ASSERT_EQ(160u, width);
    ASSERT_EQ(60u, height);
    // Rows follow one another: (159, 59) is 59 * 160 + 159 = 9599, the last of 9600 pixels.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };
    EXPECT_EQ(0xDDDDDD, at(0, 0));
    EXPECT_EQ(0xDDDDDD, at(159, 59));
    EXPECT_EQ(0xFFFFFF, at(1, 1)) << "drawn over white";
    // The exact shape of the letters depends on the fonts, so the test only counts pure black
    // pixels in the middle 60 by 20.
    int black = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 50; x < 110; ++x) black += at(x, y) == 0;
    EXPECT_GT(black, 20) << "the label in the middle";
}

TEST(SwhostPreview, DrawsAProjectsCalendarInItsColours) {
    TempFolder folder;
    std::string project = "'" + folder.str() + "/site.swhp'";
    ASSERT_EQ(0, RunWithoutDisplay(folder, "new " + project).status);
    ASSERT_EQ(0,
              RunWithoutDisplay(folder, "set " + project + " borderColor=#FF0000 textColor=#0000FF")
                  .status);
    std::string png = folder.str() + "/p.png";
    Outcome run = RunWithoutDisplay(
        folder, "preview " + project + " --calendar dayloom1 --png '" + png + "' --size 100x40");
    ASSERT_EQ(0, run.status) << run.err;
    unsigned width = 0, height = 0;
    std::vector<int> pixels = ReadPng(png, width, height);
    // Guards the first and last pixel read below, which are opposite corners of the border.
    ASSERT_EQ(100u * 40u, pixels.size());
    EXPECT_EQ(0xFF0000, pixels[0]);
    EXPECT_EQ(0xFF0000, pixels.back());
    // Blue is used for the text alone here, so enough pure blue pixels show that the text colour
    // was applied.
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0x0000FF), 20);

    // The command line is well formed but names a calendar the project lacks, hence status 1 and
    // not 2.
    Outcome missing =
        RunWithoutDisplay(folder, "preview " + project + " --calendar nope --png '" + png + "'");
    EXPECT_EQ(1, missing.status);
    EXPECT_NE(std::string::npos, missing.err.find("has no calendar nope")) << missing.err;
}

TEST(SwhostPreview, RefusesBadArguments) {
    TempFolder folder;
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"preview", "missing --png FILE"},
        {"preview --png x.png --size 0x10", "bad size '0x10'"},
        {"preview --png x.png --size 20x", "bad size '20x'"},
        {"preview --png x.png --frobnicate", "unexpected '--frobnicate'"},
        {"preview --calendar dayloom1 --png x.png", "--calendar needs a PROJECT"},
    };
    for (const Case& c : cases) {
        Outcome run = RunWithoutDisplay(folder, c.args);
        EXPECT_EQ(2, run.status) << c.args;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << c.args << ": " << run.err;
    }
    // The arguments are valid and the failure comes from the missing folder, so the status is 1.
    // Only the prefix of the message is compared, not the reason after it.
    Outcome unwritable =
        RunWithoutDisplay(folder, "preview --png '" + folder.str() + "/no/such/folder/p.png'");
    EXPECT_EQ(1, unwritable.status);
    EXPECT_NE(std::string::npos, unwritable.err.find("swhost preview: ")) << unwritable.err;
}

}  // namespace
