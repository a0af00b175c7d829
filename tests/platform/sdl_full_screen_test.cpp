// Full screen in the window backend under SDL's offscreen driver: a 3D device
// reset with Windowed = false shows its back buffer over the whole desktop,
// scaled with its aspect kept, whatever rectangle the window asks for; the
// pointer maps into back-buffer pixels; back in a window, the window returns
// to the rectangle it had. The 2D exclusive mode takes the same path.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core.h"
#include "platform/video2d.h"
#include "platform/video3d.h"
#include "sdl/sdl_internal.h"
#include "sdl/sdl_ui.h"
#include "sdl/sdl_window.h"

namespace {

const plat::Menu kMenu{{{"ﾌｧｲﾙ(&F)", {{105, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}}}};
std::vector<plat::Message> g_Mouse;

plat::LResult Proc(plat::Window* w, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
    if (m == plat::MSG_MOUSEMOVE) g_Mouse.push_back({w, m, wp, lp});
    return plat::DefWindowProc(w, m, wp, lp);
}

SDL_Rect Desktop() {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    return bounds;
}

SDL_Rect SdlRect(plat::Window* window) {
    SDL_Rect r{};
    SDL_GetWindowPosition(plat::sdl::SdlWindowOf(window), &r.x, &r.y);
    SDL_GetWindowSize(plat::sdl::SdlWindowOf(window), &r.w, &r.h);
    return r;
}

// The pixel at window position (x, y) as the last present left the drawable,
// read back without drawing anything again (the offscreen driver's drawable
// keeps its pixels after the swap).
std::uint32_t PresentedPixel(plat::Window* window, int x, int y) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(plat::sdl::SdlWindowOf(window), &dw, &dh);
    std::uint32_t pixel = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, dh - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel & 0x00FFFFFFu;
}

// The pixel at window position (x, y) of the picture just presented (top-left
// origin), as a menu or a box would show it behind itself.
std::uint32_t ShownPixel(plat::Window* window, int x, int y) {
    plat::sdl::detail::DrawLastFrame(window);
    return PresentedPixel(window, x, y);
}

// Fills the whole drawable with white, as an earlier picture of another size
// or an overlay would have left it.
void Scribble(plat::Window* window) {
    ASSERT_TRUE(plat::sdl::MakeCurrent(window));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void MoveMouse(plat::Window* window, int x, int y) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(plat::sdl::SdlWindowOf(window));
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
    plat::Message msg;
    while (plat::PeekMessage(&msg, true)) plat::DispatchMessage(msg);
}

class SdlFullScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        plat::ProgramResources resources;
        resources.menu = &kMenu;
        instance_ = plat::StartProgram(resources, 0, nullptr);
        ASSERT_TRUE(plat::RegisterClass(instance_, plat::WindowClass{"fullscreen", &Proc, &kMenu, true}));
    }
    void Open(int x, int y, int width, int height) {
        window_ = plat::CreateWindow("fullscreen", "full screen", plat::STYLE_OVERLAPPEDWINDOW | plat::STYLE_VISIBLE, x,
                                     y, width, height, instance_);
        ASSERT_NE(window_, nullptr);
        if (!plat::sdl::MakeCurrent(window_)) GTEST_SKIP() << "no OpenGL 3.3 core context here";
        d3d_ = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
        ASSERT_NE(d3d_, nullptr);
        params_.Windowed = true;
        params_.EnableAutoDepthStencil = true;
        params_.AutoDepthStencilFormat = plat::D3DFMT_D24S8;
        ASSERT_EQ(d3d_->CreateDevice(0, plat::D3DDEVTYPE_HAL, window_, 0, &params_, &device_), plat::S_OK);
    }
    void TearDown() override {
        if (device_ != nullptr) device_->Release();
        if (d3d_ != nullptr) d3d_->Release();
        if (window_ != nullptr) plat::DestroyWindow(window_);
    }
    void Frame() {
        device_->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, 0x00FF0000, 1.0f, 0);
        ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), plat::S_OK);
    }
    // The switch as velmora makes it: reset, then the pop-up at (0, 0) the size of the old window.
    void GoFullScreen(std::uint32_t width, std::uint32_t height) {
        plat::GetWindowRect(window_, &saved_);
        params_.Windowed = false;
        params_.BackBufferWidth = width;
        params_.BackBufferHeight = height;
        ASSERT_EQ(device_->Reset(&params_), plat::S_OK);
        plat::SetWindowStyle(window_, plat::STYLE_POPUP | plat::STYLE_VISIBLE);
        plat::SetWindowPos(window_, plat::ZOrder::Topmost, 0, 0, saved_.right - saved_.left, saved_.bottom - saved_.top,
                           plat::SWP_SHOWWINDOW);
        plat::SetMenu(window_, nullptr);
    }
    void GoBack() {
        params_.Windowed = true;
        params_.BackBufferWidth = 0;
        params_.BackBufferHeight = 0;
        ASSERT_EQ(device_->Reset(&params_), plat::S_OK);
        plat::SetWindowStyle(window_, plat::STYLE_OVERLAPPEDWINDOW | plat::STYLE_VISIBLE);
        plat::SetWindowPos(window_, plat::ZOrder::NoTopmost, saved_.left, saved_.top, saved_.right - saved_.left,
                           saved_.bottom - saved_.top, plat::SWP_SHOWWINDOW);
        plat::SetMenu(window_, &kMenu);
    }

    static inline plat::Instance* instance_ = nullptr;
    plat::Window* window_ = nullptr;
    plat::Direct3D* d3d_ = nullptr;
    plat::Device* device_ = nullptr;
    plat::D3DPRESENT_PARAMETERS params_;
    plat::Rect saved_;
};

struct BackBuffer {
    std::uint32_t width, height;
};
// 4:3 like the desktop, wider (bars above and below), narrower (bars left and right).
constexpr BackBuffer kBackBuffers[] = {{640, 480}, {800, 400}, {300, 600}};

TEST_F(SdlFullScreen, PopUpOfAnySizeCoversTheDesktopAndTheWindowReturnsToItsRectangle) {
    ASSERT_NO_FATAL_FAILURE(Open(60, 40, 500, 400));
    if (device_ == nullptr) return;
    Frame();
    const SDL_Rect windowed = SdlRect(window_);
    const SDL_Rect desktop = Desktop();
    for (BackBuffer c : kBackBuffers) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        GoFullScreen(c.width, c.height);
        Frame();
        const SDL_Rect shown = SdlRect(window_);
        EXPECT_EQ(shown.x, desktop.x);
        EXPECT_EQ(shown.y, desktop.y);
        EXPECT_EQ(shown.w, desktop.w);
        EXPECT_EQ(shown.h, desktop.h);
        GoBack();
        Frame();
        const SDL_Rect back = SdlRect(window_);
        EXPECT_EQ(back.x, windowed.x);
        EXPECT_EQ(back.y, windowed.y);
        EXPECT_EQ(back.w, windowed.w);
        EXPECT_EQ(back.h, windowed.h);
        plat::Rect now;
        plat::GetWindowRect(window_, &now);
        EXPECT_EQ(now, saved_);
    }
}

// The offscreen driver keeps the drawing surface of the size the window was
// made with, so the picture is checked in a window as large as the desktop.
TEST_F(SdlFullScreen, BackBufferIsShownLetterboxedAndThePointerMapsIntoIt) {
    const SDL_Rect desktop = Desktop();
    ASSERT_NO_FATAL_FAILURE(Open(desktop.x, desktop.y, desktop.w, desktop.h));
    if (device_ == nullptr) return;
    Frame();
    for (BackBuffer c : kBackBuffers) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        GoFullScreen(c.width, c.height);
        ASSERT_NO_FATAL_FAILURE(Scribble(window_));
        Frame();
        const SDL_Rect shown = SdlRect(window_);
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(plat::sdl::SdlWindowOf(window_), &dw, &dh);
        const double scale = std::min(static_cast<double>(dw) / c.width, static_cast<double>(dh) / c.height);
        const int pw = static_cast<int>(c.width * scale), ph = static_cast<int>(c.height * scale);
        const int left = (dw - pw) / 2, top = (dh - ph) / 2;
        const plat::sdl::Viewport picture =
            plat::sdl::PictureViewport(window_, static_cast<int>(c.width), static_cast<int>(c.height));
        EXPECT_EQ(picture.width, pw);
        EXPECT_EQ(picture.height, ph);
        EXPECT_EQ(picture.x, left);
        EXPECT_EQ(picture.y, top);
        // As presented over what the window held: the picture's red, and
        // the middle of each bar black.
        EXPECT_EQ(PresentedPixel(window_, left + pw / 2, top + ph / 2), 0x0000FFu);
        const int right = dw - left - pw, bottom = dh - top - ph;
        if (left > 0) {
            EXPECT_EQ(PresentedPixel(window_, left / 2, dh / 2), 0u) << "left bar";
        }
        if (right > 0) {
            EXPECT_EQ(PresentedPixel(window_, dw - 1 - right / 2, dh / 2), 0u) << "right bar";
        }
        if (top > 0) {
            EXPECT_EQ(PresentedPixel(window_, dw / 2, top / 2), 0u) << "top bar";
        }
        if (bottom > 0) {
            EXPECT_EQ(PresentedPixel(window_, dw / 2, dh - 1 - bottom / 2), 0u) << "bottom bar";
        }
        // Drawn again behind a menu or a box: the same.
        EXPECT_EQ(ShownPixel(window_, left + 1, top + 1), 0x0000FFu);
        EXPECT_EQ(ShownPixel(window_, left + pw - 2, top + ph - 2), 0x0000FFu);
        if (left > 1) {
            EXPECT_EQ(ShownPixel(window_, left - 2, dh / 2), 0u);
        }
        if (top > 1) {
            EXPECT_EQ(ShownPixel(window_, dw / 2, top - 2), 0u);
        }
        // The pointer maps into back-buffer pixels through the bars.
        g_Mouse.clear();
        MoveMouse(window_, shown.w / 2, shown.h / 2);
        MoveMouse(window_, left * shown.w / dw, top * shown.h / dh);
        ASSERT_EQ(g_Mouse.size(), 2u);
        EXPECT_NEAR(plat::LowWord(static_cast<std::uintptr_t>(g_Mouse[0].lParam)), c.width / 2, 1);
        EXPECT_NEAR(plat::HighWord(static_cast<std::uintptr_t>(g_Mouse[0].lParam)), c.height / 2, 1);
        EXPECT_NEAR(plat::LowWord(static_cast<std::uintptr_t>(g_Mouse[1].lParam)), 0, 1);
        EXPECT_NEAR(plat::HighWord(static_cast<std::uintptr_t>(g_Mouse[1].lParam)), 0, 1);
        GoBack();
        Frame();
    }
}

}  // namespace
