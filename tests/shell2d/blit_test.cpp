// The clipped copy of a sheet rectangle into the back buffer.
#include "test_support.h"

namespace {

// Checks the clipped, colour-keyed copy from the sheet into the back buffer. SetUp starts the
// video and clears the back buffer, so that a test can draw with BlitClipped and compare the
// result with ExpectedBackBuffer or with the sheet itself. The clip comes from the global
// g_ClipRect, which has to be set before the copy. The last test releases the video objects first
// and checks that the drawing calls cope without them.
class BlitTest : public Shell2DTest {
protected:
    void SetUp() override {
        Shell2DTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the bodies may use the
        // surfaces without checking them.
        ASSERT_TRUE(StartVideo());
        ClearBackBuffer();
    }
};

// x and y place the copy in the back buffer; the other four bound the source on the sheet, right
// and bottom excluded, so 16, 16, 48, 40 is 32 by 24 pixels.
struct ClipCase {
    const char* what;
    plat::Rect clip;
    int x, y, left, top, right, bottom;
    bool drawn;  // false: nothing at all reaches the back buffer
};

TEST_F(BlitTest, ClipsToTheClipRectangle) {
    // The edges are exclusive: a copy 32 wide at x 68 ends at column 99 and misses a clip that
    // starts at 100, just as one 24 high at y 26 misses row 50.
    const plat::Rect clip{100, 50, 300, 250};
    const ClipCase cases[] = {
        {"inside", clip, 150, 100, 16, 16, 48, 40, true},
        {"right edge on the clip's left edge", clip, 68, 100, 16, 16, 48, 40, false},
        {"wholly left", clip, 10, 100, 16, 16, 48, 40, false},
        {"left edge on the clip's right edge", clip, 300, 100, 16, 16, 48, 40, false},
        {"bottom edge on the clip's top edge", clip, 150, 26, 16, 16, 48, 40, false},
        {"top edge on the clip's bottom edge", clip, 150, 250, 16, 16, 48, 40, false},
        {"partly left and partly below", clip, 90, 240, 16, 16, 48, 40, true},
        {"partly right and partly above", clip, 290, 40, 16, 16, 48, 40, true},
        {"larger than the clip on every side", clip, 80, 30, 0, 8, 300, 300, true},
        {"whole buffer clip, off the right of the buffer", {0, 0, 640, 480}, 630, 0, 16, 16, 48, 48, true},
        {"empty source", clip, 150, 100, 16, 16, 16, 40, false},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBackBuffer();
        g_ClipRect = c.clip;
        BlitClipped(c.x, c.y, c.left, c.top, c.right, c.bottom);
        const auto got = BackBufferPixels();
        const auto want = ExpectedBackBuffer({{c.x, c.y, c.left, c.top, c.right, c.bottom}}, c.clip);
        EXPECT_TRUE(got == want) << FirstDifference(got, want, 640);
        // Checked apart from the comparison, which would also pass if both pictures were wrongly
        // blank.
        bool any = false;
        for (std::uint8_t p : got) any = any || p != 0;
        EXPECT_EQ(any, c.drawn);
    }
}

TEST_F(BlitTest, PartlyLeftAndBelowIsDrawnAtTheClipsLeftEdge) {
    g_ClipRect = plat::Rect{100, 50, 300, 250};
    BlitClipped(90, 240, 16, 16, 48, 40);  // 32x24 at (90, 240)
    // Source moved right by 10 and cut to 10 rows: (26, 16)-(48, 26) at (100, 240).
    const auto want = ExpectedBackBuffer({{100, 240, 26, 16, 48, 26}});
    const auto got = BackBufferPixels();
    EXPECT_TRUE(got == want) << FirstDifference(got, want, 640);
}

TEST_F(BlitTest, KeyColourIsTransparent) {
    // Fill the back buffer with a colour, then copy a rectangle full of key holes.
    plat::FillEffects fx;
    // A fill other than 0 tells a skipped pixel from one overwritten with 0.
    fx.fillColor = 77;
    ASSERT_EQ(g_pDDSBack->Blt(nullptr, nullptr, nullptr, plat::BLT_COLORFILL, &fx), plat::V_OK);
    BlitClipped(0, 0, 0, 0, 64, 64);
    const auto sheet = TestSheetPixels();
    int holes = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t s = sheet[static_cast<std::size_t>(y * kSheetWidth + x)];
            const std::uint8_t d = g_pDDSBack->Pixels()[y * 640 + x];
            if (s == kSheetKey) {
                ++holes;
                ASSERT_EQ(d, 77) << x << "," << y;
            } else {
                ASSERT_EQ(d, s) << x << "," << y;
            }
        }
    }
    EXPECT_GT(holes, 100);  // the case really has transparent pixels
}

TEST_F(BlitTest, NothingIsDrawnOrPresentedWithoutVideoObjects) {
    ReleaseDirectDraw();
    BlitClipped(0, 0, 0, 0, 64, 64);
    EXPECT_EQ(ClearBackBuffer(), plat::V_FAIL);
    EXPECT_EQ(PresentBackBuffer(g_hWnd), plat::V_FAIL);
    EXPECT_EQ(RestoreSurfaces(g_hWnd), plat::V_FAIL);
}

}  // namespace
