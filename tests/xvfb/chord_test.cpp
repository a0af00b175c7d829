// A chord on a real X server, pressed and let go faster than the program reads
// its messages (a quick Ctrl+S, Alt+/ from a tool that types them): the events
// all arrive before one pump, and each chord still gives its command exactly
// once, as pressed. A chord held while its message is read does too.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core.h"
#include "platform/input.h"
#include "test_window.h"
#include "x_server.h"

namespace {

constexpr int kFullScreen = 32770, kAbout = 104;
const plat::AcceleratorTable kTable{{{plat::ACCEL_VIRTKEY | plat::ACCEL_CONTROL, 'S', kFullScreen},
                                     {plat::ACCEL_ALT, '/', kAbout},
                                     {plat::ACCEL_ALT, '?', kAbout}}};

std::vector<int> g_Commands;

plat::LResult Proc(plat::Window* w, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
    if (m == plat::MSG_COMMAND) g_Commands.push_back(plat::LowWord(wp));
    return plat::DefWindowProc(w, m, wp, lp);
}

class XChord : public ::testing::Test {
protected:
    void SetUp() override {
        x_ = xvfb::XServer::ForTest();
        if (x_ == nullptr) return;
        if (window_ == nullptr) {
            window_ = xvfb::OpenTestWindow("chord", &Proc, nullptr, plat::STYLE_POPUP, 50, 50, 320, 240);
            ASSERT_NE(window_, nullptr);
            ASSERT_TRUE(xvfb::FocusTestWindow(window_, &Pump));
        }
        ASSERT_NE(window_, nullptr);
        g_Commands.clear();
    }
    // The program's loop: accelerators first, the rest to the window.
    static void Pump() {
        plat::Message msg;
        while (plat::PeekMessage(&msg, true)) {
            if (plat::TranslateAccelerator(msg.window, &kTable, msg)) continue;
            plat::TranslateMessage(msg);
            plat::DispatchMessage(msg);
        }
    }
    // Presses the keys in order and lets them go in the reverse order.
    void Chord(const std::vector<const char*>& keys) {
        for (const char* key : keys) x_->Key(key, true);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) x_->Key(*key, false);
        x_->Sync();
    }

    xvfb::XServer* x_ = nullptr;
    static inline plat::Window* window_ = nullptr;
};

TEST_F(XChord, AChordLetGoBeforeItsMessageIsReadGivesItsCommandOnce) {
    const struct {
        const char* what;
        std::vector<const char*> keys;
        int command;
    } chords[] = {
        {"Ctrl+S", {"Control_L", "s"}, kFullScreen},
        {"Alt+/", {"Alt_L", "slash"}, kAbout},
        {"Alt+Shift+/", {"Alt_L", "Shift_L", "slash"}, kAbout},
        {"S alone", {"s"}, 0},
        {"Ctrl+Shift+S", {"Control_L", "Shift_L", "s"}, 0},
    };
    for (const auto& c : chords) {
        SCOPED_TRACE(c.what);
        g_Commands.clear();
        // Every edge of the chord arrives before the one pump that reads them.
        Chord(c.keys);
        xvfb::WaitFor([] { return false; }, 100);
        Pump();
        xvfb::WaitFor([] { return false; }, 50, &Pump);
        EXPECT_EQ(g_Commands, c.command != 0 ? std::vector<int>{c.command} : std::vector<int>{});
    }
}

TEST_F(XChord, AChordHeldWhileItsMessageIsReadGivesItsCommandOnce) {
    x_->Key("Control_L", true);
    x_->Key("s", true);
    x_->Sync();
    ASSERT_TRUE(xvfb::WaitFor([] { return !g_Commands.empty(); }, 1000, &Pump));
    x_->Key("s", false);
    x_->Key("Control_L", false);
    x_->Sync();
    xvfb::WaitFor([] { return false; }, 100, &Pump);
    EXPECT_EQ(g_Commands, std::vector<int>{kFullScreen});
}

}  // namespace
