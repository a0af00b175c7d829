// The key that ends a modal loop, on a real X server: the Enter that chooses
// a menu item (Alt+S, then Enter, as on the 2D programs' title) or closes a
// message box (velmora's load-failure box) counts as up for the program until
// it is released; its repeats while held and its release reach the program as
// nothing, and the next press is the program's again. The Enter is pressed
// while the loop runs, from the loop's own redraw of the picture behind it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core.h"
#include "platform/input.h"
#include "sdl/sdl_window.h"
#include "test_window.h"
#include "x_server.h"

namespace {

constexpr std::uintptr_t kFullScreen = 40001;
const plat::Menu kMenu{{{"Screen(&S)", {{kFullScreen, "Full screen(&F)"}}}}};

std::vector<plat::Message> g_Seen;
xvfb::XServer* g_X = nullptr;
bool g_PressEnterInLoop = false;

plat::LResult Proc(plat::Window* w, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
    g_Seen.push_back({w, m, wp, lp});
    return plat::DefWindowProc(w, m, wp, lp);
}

// The picture behind a menu or a box, drawn again by the loop each frame.
void RedrawInLoop(plat::Window*) {
    if (!g_PressEnterInLoop) return;
    g_PressEnterInLoop = false;
    g_X->Key("Return", true);
    g_X->Sync();
}

void Pump() {
    plat::Message msg;
    while (plat::PeekMessage(&msg, true)) {
        plat::TranslateMessage(msg);
        plat::DispatchMessage(msg);
    }
}

void PumpFor(int ms) {
    xvfb::WaitFor([] { return false; }, ms, &Pump);
}

bool EnterDown() {
    std::uint8_t keys[256] = {};
    return plat::GetKeyboardState(keys) && (keys[plat::VK_RETURN] & 0x80) != 0;
}

int MessagesFor(std::uint32_t message, std::uintptr_t wParam) {
    int n = 0;
    for (const plat::Message& m : g_Seen) n += m.message == message && m.wParam == wParam ? 1 : 0;
    return n;
}

class XModalKeys : public ::testing::Test {
protected:
    void SetUp() override {
        g_X = xvfb::XServer::ForTest();
        if (g_X == nullptr) return;
        if (window_ == nullptr) {
            window_ = xvfb::OpenTestWindow("keys", &Proc, &kMenu, plat::STYLE_OVERLAPPEDWINDOW, 50, 50, 320, 260);
            ASSERT_NE(window_, nullptr);
            if (!plat::sdl::MakeCurrent(window_)) GTEST_SKIP() << "no OpenGL 3.3 core context here";
            plat::sdl::SetFrameRedraw(window_, &RedrawInLoop);
            plat::sdl::FinishFrame(window_);
            // A held key repeats soon, so that the test sees repeats.
            g_X->SetKeyRepeat(50, 20);
            ASSERT_TRUE(xvfb::FocusTestWindow(window_, &Pump));
        }
        ASSERT_NE(window_, nullptr);
        g_Seen.clear();
    }
    static inline plat::Window* window_ = nullptr;
};

TEST_F(XModalKeys, TheKeyThatEndsAMenuOrABoxIsUpForTheProgramUntilReleased) {
    const struct {
        const char* loop;
        std::function<void()> run;  // returns once the loop has ended
    } loops[] = {
        {"menu: Alt+S, then Enter",
         [] {
             for (const char* key : {"Alt_L", "s"}) g_X->Key(key, true);
             for (const char* key : {"s", "Alt_L"}) g_X->Key(key, false);
             g_X->Sync();
             EXPECT_TRUE(xvfb::WaitFor([] { return MessagesFor(plat::MSG_COMMAND, kFullScreen) == 1; }, 3000, &Pump));
         }},
        {"message box over the window, Enter",
         [] { EXPECT_EQ(plat::MessageBox(window_, "Load failed.", "Error", plat::MB_OK), plat::ID_OK); }},
    };
    for (const auto& c : loops) {
        SCOPED_TRACE(c.loop);
        g_Seen.clear();
        g_PressEnterInLoop = true;
        c.run();
        EXPECT_FALSE(g_PressEnterInLoop) << "the loop did not run";
        // Enter is still held, and repeats.
        PumpFor(200);
        EXPECT_FALSE(EnterDown());
        g_X->Key("Return", false);
        g_X->Sync();
        PumpFor(50);
        EXPECT_FALSE(EnterDown());
        EXPECT_EQ(MessagesFor(plat::MSG_KEYDOWN, plat::VK_RETURN), 0);
        EXPECT_EQ(MessagesFor(plat::MSG_KEYUP, plat::VK_RETURN), 0);
        // The next press is the program's.
        g_X->Key("Return", true);
        g_X->Sync();
        EXPECT_TRUE(xvfb::WaitFor(&EnterDown, 1000, &Pump));
        EXPECT_GE(MessagesFor(plat::MSG_KEYDOWN, plat::VK_RETURN), 1);
        g_X->Key("Return", false);
        g_X->Sync();
        EXPECT_TRUE(xvfb::WaitFor([] { return !EnterDown(); }, 1000, &Pump));
    }
}

}  // namespace
