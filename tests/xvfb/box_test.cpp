// A box shown before the program has a window (brumbly's missing sound file),
// on a real X server without and with a window manager: the box's own window
// is sized to its text and its button, the box's frame runs along all four
// edges of that window, and a click on the button (the pointer warped there,
// as xdotool moves it) ends the box with the button.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core.h"
#include "x_server.h"

namespace {

// The button (64 pixels wide) stands at the box's top right, inside the
// overlay's window padding of 8 pixels; its middle, a few pixels down.
constexpr int kButtonFromRight = 8 + 32, kButtonFromTop = 8 + 8;

std::vector<std::uintptr_t> g_Commands;

bool RecordCommand(plat::Dialog* dialog, std::uint32_t msg, plat::WParam wParam, plat::LParam) {
    if (msg != plat::MSG_COMMAND) return msg == plat::MSG_INITDIALOG;
    g_Commands.push_back(plat::LowWord(wParam));
    plat::EndDialog(dialog, plat::LowWord(wParam));
    return true;
}

// What the player saw of the box: its window, and the colours of that
// window's outermost pixels in the middle of each side.
struct Seen {
    xvfb::Geometry window;
    xvfb::Colour left, right, top, bottom;
};

// The player beside the program: waits until the box's window shows at a
// steady size, notes it and clicks the button. Should the box not end, it
// closes the box's window, so that the test ends either way.
void PlayBox(xvfb::XServer* x, const std::string& caption, const std::atomic<bool>* ended, Seen* seen) {
    xvfb::Geometry look, before;
    int same = 0;
    const bool steady = xvfb::WaitFor(
        [&] {
            const bool found = x->FindWindow(caption, &look);
            same = found && look == before ? same + 1 : 0;
            before = look;
            return same >= 10;
        },
        20000);  // a box's first frame can take seconds on a busy machine
    if (steady) {
        seen->window = look;
        const int midX = look.x + look.width / 2, midY = look.y + look.height / 2;
        seen->left = x->Pixel(look.x, midY);
        seen->right = x->Pixel(look.x + look.width - 1, midY);
        seen->top = x->Pixel(midX, look.y);
        seen->bottom = x->Pixel(midX, look.y + look.height - 1);
        x->WarpPointer(look.x + look.width - kButtonFromRight, look.y + kButtonFromTop);
        x->Sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        x->Button(1, true);
        x->Sync();
        x->Button(1, false);
        x->Sync();
    }
    if (!xvfb::WaitFor([ended] { return ended->load(); }, 3000)) x->CloseWindow(caption);
}

class XBox : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        x_ = xvfb::XServer::ForTest();
        if (x_ == nullptr) return;
        plat::StartProgram(plat::ProgramResources{}, 0, nullptr);
        std::string why;
        if (GetParam() && !x_->StartWindowManager(&why)) xvfb::Unavailable(why);
    }
    void TearDown() override {
        if (x_ != nullptr) x_->StopWindowManager();
    }
    // Shows a box with one line of text; what the player saw of it.
    Seen Show(const std::string& caption, const std::string& line) {
        g_Commands.clear();
        std::atomic<bool> ended{false};
        Seen seen;
        std::thread player(PlayBox, x_, caption, &ended, &seen);
        const plat::DialogTemplate box{caption, {line}};
        const std::intptr_t result = plat::DialogBox(nullptr, box, nullptr, &RecordCommand);
        ended = true;
        player.join();
        EXPECT_EQ(result, plat::ID_OK) << "the click on the button did not end the box";
        EXPECT_EQ(g_Commands, (std::vector<std::uintptr_t>{plat::ID_OK}));
        return seen;
    }
    xvfb::XServer* x_ = nullptr;
};

TEST_P(XBox, BeforeAnyWindowTheBoxIsSizedToItsTextAndButton) {
    const int letters = 70;
    const Seen seen = Show("box before a window", std::string(letters, 'o'));
    const xvfb::Geometry& box = seen.window;
    // The line at 5 to 10 pixels a letter, the gap and the button beside it,
    // the padding around; one line of text and the button high.
    constexpr int kAround = 8 + 24 + 64 + 8;
    EXPECT_GE(box.width, letters * 5 + kAround);
    EXPECT_LE(box.width, letters * 10 + kAround);
    EXPECT_GE(box.height, 30);
    EXPECT_LE(box.height, 60);
    // The frame's colour on every edge: it reaches the window's right and bottom too.
    EXPECT_EQ(seen.right, seen.left);
    EXPECT_EQ(seen.bottom, seen.top);
    EXPECT_EQ(seen.top, seen.left);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, XBox, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

}  // namespace
