// The pointer over a picture of the program's own size shown scaled in the
// window backend (a 3D back buffer, the 2D picture), under SDL's offscreen
// driver: a window pixel reads as the picture pixel drawn there, bars lie
// outside the picture, and the pointer put on a picture pixel reads back as
// that pixel at any scale, also where the picture is scaled down and has more
// pixels than the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "sdl/sdl_internal.h"
#include "sdl/sdl_window.h"

namespace {

struct Scale {
    int windowWidth, windowHeight;    // the client area, here the whole pop-up (smaller than the desktop)
    int pictureWidth, pictureHeight;  // the picture shown in it
    int left, top, width, height;     // where it is shown (window pixels)
};
const Scale kScales[] = {
    {640, 480, 800, 600, 0, 0, 640, 480},    // scaled down (0.8): a screen smaller than the back buffer
    {720, 540, 800, 600, 0, 0, 720, 540},    // 0.9
    {799, 599, 800, 600, 0, 0, 798, 599},    // just under 1, a bar of one pixel on the right
    {640, 480, 640, 480, 0, 0, 640, 480},    // 1
    {800, 600, 640, 480, 0, 0, 800, 600},    // 1.25
    {1024, 768, 800, 600, 0, 0, 1024, 768},  // 1.28
    {900, 540, 800, 600, 90, 0, 720, 540},   // 0.9, bars left and right
    {1000, 700, 640, 480, 33, 0, 933, 700},  // 1.46, bars left and right
    {800, 701, 640, 480, 0, 51, 800, 600},   // 1.25, bars above (the odd row) and below
};

class SdlPointer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        plat::Instance* instance = plat::StartProgram(plat::ProgramResources{}, 0, nullptr);
        ASSERT_TRUE(plat::RegisterClass(instance, plat::WindowClass{"pointer", &plat::DefWindowProc, nullptr, true}));
        window_ =
            plat::CreateWindow("pointer", "pointer", plat::STYLE_POPUP | plat::STYLE_VISIBLE, 0, 0, 640, 480, instance);
    }
    void SetUp() override {
        ASSERT_NE(window_, nullptr);
        if (!plat::sdl::MakeCurrent(window_)) GTEST_SKIP() << "no OpenGL 3.3 core context here";
        plat::sdl::FinishFrame(window_);
    }
    static void Show(const Scale& s) {
        plat::SetWindowPos(window_, plat::ZOrder::Unchanged, 0, 0, s.windowWidth, s.windowHeight,
                           plat::SWP_NOMOVE | plat::SWP_NOZORDER);
        plat::sdl::SetLogicalSize(window_, s.pictureWidth, s.pictureHeight);
    }
    static inline plat::Window* window_ = nullptr;
};

TEST_F(SdlPointer, PointerPutOnAPicturePixelReadsBackAsThatPixel) {
    for (const Scale& s : kScales) {
        SCOPED_TRACE(testing::Message() << s.pictureWidth << "x" << s.pictureHeight << " in " << s.windowWidth << "x"
                                        << s.windowHeight);
        Show(s);
        int wrong = 0;
        auto check = [&](int px, int py) {
            ASSERT_TRUE(plat::sdl::PushPointer(px, py));
            std::int32_t x = -1, y = -1;
            ASSERT_TRUE(plat::GetCursorPos(window_, &x, &y));
            if (x != px || y != py) {
                if (++wrong <= 3) ADD_FAILURE() << "put on " << px << "," << py << " reads " << x << "," << y;
            }
        };
        for (int px = 0; px < s.pictureWidth; ++px) check(px, s.pictureHeight / 2);
        for (int py = 0; py < s.pictureHeight; ++py) check(s.pictureWidth / 2, py);
        EXPECT_EQ(wrong, 0);
    }
}

// The pointer moved by anything else reads as the pixel under it: the
// picture's first and last pixels at its edges, the bars beyond them (mouse
// messages carry that; GetCursorPos keeps the pointer within the picture).
TEST_F(SdlPointer, WindowPixelsAtThePicturesEdgesAndOnTheBars) {
    for (const Scale& s : kScales) {
        SCOPED_TRACE(testing::Message() << s.pictureWidth << "x" << s.pictureHeight << " in " << s.windowWidth << "x"
                                        << s.windowHeight);
        Show(s);
        window_->native->placedPointer = {};  // no pointer put anywhere by the program
        const int left = s.left, right = s.left + s.width - 1;
        const int top = s.top, bottom = s.top + s.height - 1;
        const struct {
            int wx, wy, x, y;
        } cases[] = {
            {left, top, 0, 0},
            {right, bottom, s.pictureWidth - 1, s.pictureHeight - 1},
            {left - 1, top - 1, -1, -1},
            {right + 1, bottom + 1, s.pictureWidth, s.pictureHeight},
        };
        for (const auto& c : cases) {
            std::int32_t x = 0, y = 0;
            plat::sdl::detail::WindowToClient(window_, c.wx, c.wy, &x, &y);
            EXPECT_EQ(x, c.x) << "window pixel " << c.wx << "," << c.wy;
            EXPECT_EQ(y, c.y) << "window pixel " << c.wx << "," << c.wy;
        }
    }
}

// Where a picture row begins on the window (the full-screen menu bar ends
// there, over the rows a present leaves out): the first window pixel that
// shows that row, the one before it an earlier row or the bar above.
TEST(SdlPictureRows, APictureRowBeginsAtTheFirstWindowPixelShowingIt) {
    for (const Scale& s : kScales) {
        SCOPED_TRACE(testing::Message() << s.pictureWidth << "x" << s.pictureHeight << " in " << s.windowWidth << "x"
                                        << s.windowHeight);
        for (int row = 0; row <= s.pictureHeight; ++row) {
            const int p = plat::sdl::detail::FirstWindowPixelFrom(row, s.top, s.height, s.pictureHeight);
            using plat::sdl::detail::PicturePixelAt;
            EXPECT_GE(PicturePixelAt(p, s.top, s.height, s.pictureHeight), row) << "row " << row;
            EXPECT_LT(PicturePixelAt(p - 1, s.top, s.height, s.pictureHeight), row) << "row " << row;
        }
    }
}

}  // namespace
