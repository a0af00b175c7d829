// A press shorter than a frame, on a real X server: a touchpad's tap sends
// the button's press and release together, and a quick key stroke can fall
// between two frames too. Both events are read in one pump, yet the program's
// next read sees the button or key down, once; the read after sees it up. A
// press held over several reads stays down until released, as before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core.h"
#include "platform/input.h"
#include "sdl/sdl_window.h"
#include "x_server.h"

namespace {

constexpr int kLeft = 100, kTop = 80;  // the window's place on the screen

bool ButtonDown() {
    plat::MouseState state;
    return plat::GetMouseState(&state) && (state.buttons[0] & 0x80) != 0;
}

bool SpaceDown() {
    std::uint8_t keys[256] = {};
    return plat::GetKeyboardState(keys) && (keys[plat::VK_SPACE] & 0x80) != 0;
}

class XShortPress : public ::testing::Test {
protected:
    void SetUp() override {
        x_ = xvfb::XServer::ForTest();
        if (x_ == nullptr) return;
        if (window_ == nullptr) {
            plat::Instance* instance = plat::StartProgram(plat::ProgramResources{}, 0, nullptr);
            ASSERT_TRUE(plat::RegisterClass(instance, plat::WindowClass{"press", &plat::DefWindowProc}));
            window_ = plat::CreateWindow("press", "press", plat::STYLE_POPUP | plat::STYLE_VISIBLE, kLeft, kTop, 400,
                                         300, instance);
            ASSERT_NE(window_, nullptr);
            // SDL drops a click that comes within moments of the window's
            // taking the focus: the focus is given first, and time passes.
            SDL_SetWindowInputFocus(plat::sdl::SdlWindowOf(window_));
            ASSERT_TRUE(
                xvfb::WaitFor([] { return SDL_GetKeyboardFocus() == plat::sdl::SdlWindowOf(window_); }, 2000, &Pump));
            x_->MovePointer(kLeft + 200, kTop + 150);
            x_->Sync();
            xvfb::WaitFor([] { return false; }, 100, &Pump);
        }
        ASSERT_NE(window_, nullptr);
    }
    static void Pump() {
        plat::Message msg;
        while (plat::PeekMessage(&msg, true)) plat::DispatchMessage(msg);
    }
    // Sends both edges at once, then lets them arrive and reads them in one pump.
    void Tap(const std::function<void(bool)>& edge) {
        edge(true);
        edge(false);
        x_->Sync();
        xvfb::WaitFor([] { return false; }, 100);
        Pump();
    }

    xvfb::XServer* x_ = nullptr;
    static inline plat::Window* window_ = nullptr;
};

TEST_F(XShortPress, APressAndReleaseBetweenTwoReadsIsReadAsAPressOnce) {
    const struct {
        const char* what;
        std::function<void(xvfb::XServer*, bool)> edge;
        bool (*down)();
    } cases[] = {
        {"left button", [](xvfb::XServer* x, bool down) { x->Button(1, down); }, &ButtonDown},
        {"space key", [](xvfb::XServer* x, bool down) { x->Key("space", down); }, &SpaceDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.down();  // forget what came before
        Tap([&](bool down) { c.edge(x_, down); });
        EXPECT_TRUE(c.down()) << "the tap is lost";
        EXPECT_FALSE(c.down()) << "the tap is read twice";

        // Held over several reads: down until released.
        c.edge(x_, true);
        x_->Sync();
        ASSERT_TRUE(xvfb::WaitFor(c.down, 1000, &Pump));
        for (int read = 0; read < 3; ++read) EXPECT_TRUE(c.down()) << read;
        c.edge(x_, false);
        x_->Sync();
        EXPECT_TRUE(xvfb::WaitFor([&] { return !c.down(); }, 1000, &Pump));
    }
}

}  // namespace
