// The pointer on a real X server: GetCursorPos follows it however it is moved
// (through XTest, as a device or a remote desktop moves it, or warped, as
// xdotool moves it), over the window and beside it; a button pressed right
// after a move is seen with the position it was pressed at. A press shorter
// than a frame (a touchpad's tap, a quick key stroke) is not lost. No window
// manager runs, so the window stands exactly where it was put.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core.h"
#include "platform/input.h"
#include "test_window.h"
#include "x_server.h"

namespace {

constexpr int kLeft = 100, kTop = 80;  // the window's place on the screen

enum class Move { XTest, Warp };
const Move kMoves[] = {Move::XTest, Move::Warp};
const char* NameOf(Move how) { return how == Move::XTest ? "XTest" : "warp"; }

class XPointer : public ::testing::Test {
protected:
    void SetUp() override {
        x_ = xvfb::XServer::ForTest();
        if (x_ == nullptr) return;
        if (window_ == nullptr) {
            window_ = xvfb::OpenTestWindow("pointer", &plat::DefWindowProc, nullptr, plat::STYLE_POPUP, kLeft, kTop,
                                           400, 300);
            ASSERT_NE(window_, nullptr);
            // SDL drops a click that comes within moments of the window's
            // taking the focus (as the click that focused it): the focus is
            // given first, and some time passes.
            ASSERT_TRUE(xvfb::FocusTestWindow(window_, &Pump));
            xvfb::WaitFor([] { return false; }, 50, &Pump);
        }
        ASSERT_NE(window_, nullptr);
    }
    static void Pump() {
        plat::Message msg;
        while (plat::PeekMessage(&msg, true)) plat::DispatchMessage(msg);
    }
    void MoveTo(Move how, int x, int y) {
        if (how == Move::XTest) {
            x_->MovePointer(x, y);
        } else {
            x_->WarpPointer(x, y);
        }
        x_->Sync();
    }
    // Whether the program reads the pointer at client (x, y) within a second.
    testing::AssertionResult ReadsAt(int x, int y) {
        std::int32_t cx = 0, cy = 0;
        const bool got =
            xvfb::WaitFor([&] { return plat::GetCursorPos(window_, &cx, &cy) && cx == x && cy == y; }, 1000, &Pump);
        if (got) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "reads " << cx << "," << cy << " instead of " << x << "," << y;
    }
    static bool LeftButtonDown() {
        std::uint8_t keys[256] = {};
        return plat::GetKeyboardState(keys) && (keys[plat::VK_LBUTTON] & 0x80) != 0;
    }
    static bool MouseButtonDown() {
        plat::MouseState state;
        return plat::GetMouseState(&state) && (state.buttons[0] & 0x80) != 0;
    }
    static bool SpaceDown() {
        std::uint8_t keys[256] = {};
        return plat::GetKeyboardState(keys) && (keys[plat::VK_SPACE] & 0x80) != 0;
    }

    xvfb::XServer* x_ = nullptr;
    static inline plat::Window* window_ = nullptr;
};

TEST_F(XPointer, FollowsThePointerHoweverItIsMoved) {
    const struct { int screenX, screenY; } places[] = {{250, 200}, {kLeft, kTop}, {20, 30}, {700, 500}, {499, 379}};
    for (Move how : kMoves) {
        for (const auto& p : places) {
            SCOPED_TRACE(testing::Message() << NameOf(how) << " to " << p.screenX << "," << p.screenY);
            MoveTo(how, p.screenX, p.screenY);
            EXPECT_TRUE(ReadsAt(p.screenX - kLeft, p.screenY - kTop));
        }
    }
}

TEST_F(XPointer, ButtonIsSeenWithThePositionItWasPressedAt) {
    for (Move how : kMoves) {
        SCOPED_TRACE(NameOf(how));
        MoveTo(how, kLeft + 50, kTop + 50);
        ASSERT_TRUE(ReadsAt(50, 50));
        MoveTo(how, kLeft + 200, kTop + 150);
        x_->Button(1, true);
        x_->Sync();
        ASSERT_TRUE(xvfb::WaitFor(&LeftButtonDown, 1000, &Pump));
        std::int32_t x = 0, y = 0;
        ASSERT_TRUE(plat::GetCursorPos(window_, &x, &y));
        EXPECT_EQ(x, 200);
        EXPECT_EQ(y, 150);
        x_->Button(1, false);
        x_->Sync();
        EXPECT_TRUE(xvfb::WaitFor([] { return !LeftButtonDown(); }, 1000, &Pump));
    }
}

TEST_F(XPointer, APressAndReleaseBetweenTwoReadsIsReadAsAPressOnce) {
    const struct {
        const char* what;
        std::function<void(xvfb::XServer*, bool)> edge;
        bool (*down)();
    } cases[] = {
        {"left button", [](xvfb::XServer* x, bool down) { x->Button(1, down); }, &MouseButtonDown},
        {"space key", [](xvfb::XServer* x, bool down) { x->Key("space", down); }, &SpaceDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(Move::XTest, kLeft + 200, kTop + 150);
        c.down();  // forget what came before
        // Both edges at once; they arrive, and one pump reads them both.
        c.edge(x_, true);
        c.edge(x_, false);
        x_->Sync();
        xvfb::WaitFor([] { return false; }, 100);
        Pump();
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
