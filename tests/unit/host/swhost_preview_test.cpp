// swhost outline and preview, run as a user runs them, without a display.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// A status of -1 means that the shell did not end by an exit code, so no expected 0, 1 or 2 can
// match it by accident.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// args goes to the shell unquoted, so it may hold several arguments, and a caller quotes its paths
// itself. The two output files are written anew on each run, so one folder serves several runs in
// a row.
Outcome RunWithoutDisplay(const TempFolder& folder, const std::string& args) {
    std::string out = folder.str() + "/out", err = folder.str() + "/err";
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" DAYLOOM_SWHOST "' " + args + " >'" +
                          out + "' 2>'" + err + "'";
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileBytes(out), ReadFileBytes(err)};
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

TEST(SwhostPreview, DrawsThePlaceholderIntoAPng) {
    TempFolder folder;
    std::string png = folder.str() + "/preview.png";
    Outcome run = RunWithoutDisplay(folder, "preview --png '" + png + "' --size 160x60");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.err);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, png.c_str())) << image.message;
    // The format has to be set between the two reads: PNG_IMAGE_SIZE works from it, here 160 * 60
    // * 3 = 28800 bytes, and the second read converts to it.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(160u, image.width);
    ASSERT_EQ(60u, image.height);
    // Packs a pixel as 0xRRGGBB; (1, 1) starts at byte (160 + 1) * 3 = 483. The width is written
    // out as 160, so the size has to be asserted first.
    auto at = [&](int x, int y) {
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * 160 + x) * 3];
        return p[0] << 16 | p[1] << 8 | p[2];
    };
    EXPECT_EQ(0xDDDDDD, at(0, 0));
    EXPECT_EQ(0xDDDDDD, at(159, 59));
    EXPECT_EQ(0xFFFFFF, at(1, 1)) << "drawn over white";
    // Counts pure black pixels in a block of 60 by 20 round the centre; greys at the edges of
    // letters do not count.
    int black = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 50; x < 110; ++x) black += at(x, y) == 0;
    EXPECT_GT(black, 20) << "the label in the middle";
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
    };
    for (const Case& c : cases) {
        Outcome run = RunWithoutDisplay(folder, c.args);
        EXPECT_EQ(2, run.status) << c.args;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << c.args << ": " << run.err;
    }
    // The arguments are good here and the failure comes from the missing folder, so the status is
    // 1, not the 2 of a bad command line.
    Outcome unwritable =
        RunWithoutDisplay(folder, "preview --png '" + folder.str() + "/no/such/folder/p.png'");
    EXPECT_EQ(1, unwritable.status);
    EXPECT_NE(std::string::npos, unwritable.err.find("swhost preview: ")) << unwritable.err;
}

}  // namespace
