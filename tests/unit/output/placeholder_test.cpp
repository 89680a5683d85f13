/*
 * Checks the placeholder that the extension draws for itself: a one-pixel frame with a centred
 * label. Most tests render onto an image filled with a known background and then read pixels back,
 * either locating the label by its exact colour or counting changes outside the rectangle. The
 * fixture starts wxWidgets before anything is drawn and sets colours that can be told apart.
 * Further tests cover the state of the device context after drawing and the fixed minimum size.
 */
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <climits>

#include "core/extension.h"
#include "platform/device_context.h"

namespace {

// A COLORREF holds red in its lowest byte, so this is red A0, green C0, blue 80.
constexpr COLORREF kBackground = 0x0080C0A0;

// wxWidgets once for the whole run; its assertions become test failures instead of a dialog.
void EnsureWx() {
    // Function statics are initialised once, on the first call, and the initializer then lives
    // until the program ends. The handler is set after it.
    static wxInitializer initializer;
    static bool handlerSet = [] {
        wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                              const wxString& msg) {
            ADD_FAILURE_AT(file.utf8_str(), line) << cond.utf8_str() << " " << msg.utf8_str();
        });
        return true;
    }();
    // A fatal failure here leaves only this function, but googletest then skips the test body, so
    // nothing is drawn without wxWidgets.
    ASSERT_TRUE(initializer.IsOk());
    (void)handlerSet;
}

// Builds the COLORREF byte order, so the result compares directly with the extension's colour
// fields.
COLORREF PixelAt(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) | image.GetGreen(x, y) << 8 | image.GetBlue(x, y) << 16;
}

wxImage Canvas(int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), kBackground & 0xFF, (kBackground >> 8) & 0xFF,
                 kBackground >> 16);
    return image;
}

wxImage Render(CSitewrightExtension& calendar, const CRect& rect, int width = 200,
               int height = 120) {
    wxImage image = Canvas(width, height);
    {
        // The inner block ends the context before the image is returned, so no test reads pixels
        // while a context is still open on them.
        CDC dc(image);
        calendar.Draw(&dc, rect);
    }
    return image;
}

// The edges start reversed so that the first pixel found sets all four. With a count of zero they
// mean nothing, so check the count before using them.
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    int count = 0;
};

// Where pixels of color lie inside rect, frame excluded.
Box FindColor(const wxImage& image, const CRect& rect, COLORREF color) {
    Box box;
    // Right and bottom of a rectangle are exclusive, so the frame's last column is right - 1. For
    // 20 to 180 the search covers x from 21 to 178.
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y)
        for (int x = rect.left + 1; x < rect.right - 1; ++x)
            if (PixelAt(image, x, y) == color) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}

// Counts pixels outside rect that are not the background.
int ChangedOutside(const wxImage& image, const CRect& rect) {
    int changed = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            if (!inside && PixelAt(image, x, y) != kBackground) ++changed;
        }
    return changed;
}

class Placeholder : public testing::Test {
protected:
    void SetUp() override {
        EnsureWx();
        // Red, green and blue differ in each, so swapped channels show.
        calendar.borderColor = 0x00336699;
        calendar.textColor = 0x00AA2211;
    }
    CSitewrightExtension calendar;
};

TEST_F(Placeholder, FramesTheOutermostPixelsAndCentresTheLabel) {
    const CRect rect{20, 10, 180, 110};
    wxImage image = Render(calendar, rect);

    for (int x = rect.left; x < rect.right; ++x) {
        EXPECT_EQ(calendar.borderColor, PixelAt(image, x, rect.top)) << "top, x=" << x;
        EXPECT_EQ(calendar.borderColor, PixelAt(image, x, rect.bottom - 1)) << "bottom, x=" << x;
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        EXPECT_EQ(calendar.borderColor, PixelAt(image, rect.left, y)) << "left, y=" << y;
        EXPECT_EQ(calendar.borderColor, PixelAt(image, rect.right - 1, y)) << "right, y=" << y;
    }
    EXPECT_EQ(0, ChangedOutside(image, rect));

    // Transparent text: inside the frame only the background and the text colour.
    int foreign = 0;
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y)
        for (int x = rect.left + 1; x < rect.right - 1; ++x) {
            COLORREF pixel = PixelAt(image, x, y);
            // Smoothed glyph edges or a filled box behind the text would give other colours and be
            // counted. This also lets FindColor, which matches exactly, see the whole label.
            if (pixel != kBackground && pixel != calendar.textColor) ++foreign;
        }
    EXPECT_EQ(0, foreign);

    Box text = FindColor(image, rect, calendar.textColor);
    ASSERT_GT(text.count, 20);
    // The middle is 99.5 across and 59.5 down. The tolerance is there because the inked pixels of
    // a text need not be centred within its line box.
    EXPECT_NEAR((rect.left + rect.right - 1) / 2.0, (text.left + text.right) / 2.0, 2.5);
    EXPECT_NEAR((rect.top + rect.bottom - 1) / 2.0, (text.top + text.bottom) / 2.0, 3.5);
    EXPECT_LT(text.bottom - text.top, 16) << "one line of a small font";
}

TEST_F(Placeholder, DefaultColoursAreLightGreyFrameAndBlackLabel) {
    // A new object, since SetUp has already changed the colours of the fixture's own.
    CSitewrightExtension fresh;
    const CRect rect{0, 0, 120, 40};
    wxImage image = Render(fresh, rect);
    EXPECT_EQ(0xDDDDDDu, PixelAt(image, 0, 0));
    EXPECT_EQ(0xDDDDDDu, PixelAt(image, 119, 39));
    EXPECT_GT(FindColor(image, rect, 0x000000).count, 20);
}

TEST_F(Placeholder, NarrowRectangleEndsTheLabelWithAnEllipsis) {
    const CRect wide{0, 0, 160, 40};
    Box full = FindColor(Render(calendar, wide), wide, calendar.textColor);

    const CRect narrow{50, 0, 85, 40};
    // Guards the premise: the narrow rectangle is 35 pixels wide, and the test proves nothing if
    // the label fits into that.
    ASSERT_LT(narrow.Width(), full.right - full.left + 1) << "the label must not fit";
    wxImage image = Render(calendar, narrow);
    Box cut = FindColor(image, narrow, calendar.textColor);
    ASSERT_GT(cut.count, 0);
    // A label merely clipped would run into the frame on both sides.
    EXPECT_GT(cut.left, narrow.left + 1);
    EXPECT_LT(cut.right, narrow.right - 2);
    EXPECT_LT(cut.right - cut.left, full.right - full.left);
    EXPECT_EQ(0, ChangedOutside(image, narrow));
}

TEST_F(Placeholder, LowRectangleStillDrawsTheClippedLine) {
    // Six pixels high, which leaves four rows inside the frame, fewer than the label needs.
    const CRect low{30, 50, 170, 56};
    wxImage image = Render(calendar, low);
    EXPECT_GT(FindColor(image, low, calendar.textColor).count, 0);
    EXPECT_EQ(0, ChangedOutside(image, low));
}

TEST_F(Placeholder, RestoresTheDeviceContext) {
    wxImage image = Canvas(100, 100);
    CDC dc(image);
    LOGFONT description;
    description.lfHeight = -20;
    description.lfFaceName = u"DejaVu Serif";
    CFont mine;
    mine.CreateFontIndirect(&description);
    dc.SelectObject(&mine);
    dc.SetTextColor(0x00123456);
    // Font, colour and mode are set to values that drawing has to change, so a missing restore
    // shows. The font is compared by address, so an equal copy would not do.
    dc.SetBkMode(OPAQUE);

    calendar.Draw(&dc, CRect{0, 0, 100, 100});
    EXPECT_EQ(&mine, dc.GetCurrentFont());
    EXPECT_EQ(0x00123456u, dc.GetTextColor());
    EXPECT_EQ(OPAQUE, dc.GetBkMode());
}

TEST_F(Placeholder, SizeIsFixedAndMoveChangesNothing) {
    int width = 0, height = 0;
    calendar.fontSize = 40;
    calendar.GetMinimumSize(width, height);
    EXPECT_EQ(100, width);
    EXPECT_EQ(100, height);

    const CRect rect{10, 10, 150, 90};
    wxImage before = Render(calendar, rect);
    calendar.Move(CRect{0, 0, 30, 30});
    wxImage after = Render(calendar, rect);
    // The size is that of Render's default canvas, 200 by 120 with three bytes a pixel, and must
    // follow if those defaults change.
    EXPECT_EQ(0, memcmp(before.GetData(), after.GetData(), 200 * 120 * 3));
}

}  // namespace
