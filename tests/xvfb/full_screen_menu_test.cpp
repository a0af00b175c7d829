// A 2D program switched to full screen through its Screen menu, as a player
// does: the menu bar stays attached but is not seen, since the picture
// covers its rows, until the pointer comes to the top of the screen; it goes
// again when the pointer goes down. Where the screen is larger than the
// picture, the bar covers the picture's rows that a present leaves out under
// it, and no more. The pointer stays where it was through the switch, and a
// pointer well below the bar's line leaves the bar hidden. What the screen
// shows is read off the X server at each step.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "x_program.h"
#include "x_server.h"

namespace {

const xvfb::Program kKappelo{"kappelo", KAPPELO_PROGRAM, KAPPELO_RUN_DIR, "kappelo"};
const xvfb::Program kGribbet{"gribbet", GRIBBET_PROGRAM, GRIBBET_RUN_DIR, "gribbet"};
const xvfb::Program kOrvanne{"orvanne", ORVANNE_PROGRAM, ORVANNE_RUN_DIR, "orvanne"};
const xvfb::Program kPrograms[] = {kKappelo, kGribbet, kOrvanne};

void Settle(int ms) {
    xvfb::WaitFor([] { return false; }, ms);
}

void MovePointer(xvfb::XServer* x, int px, int py) {
    x->MovePointer(px, py);
    x->Sync();
}

void PressEnter(xvfb::XServer* x) {
    x->Key("Return", true);
    x->Key("Return", false);
    x->Sync();
}

// A point inside the bar's rows, right of its titles.
constexpr int kBarX = 700, kBarY = 8;

class FullScreenMenu : public testing::TestWithParam<std::tuple<xvfb::Program, bool>> {};

TEST_P(FullScreenMenu, TheBarIsSeenOnlyWhileThePointerHasShownIt) {
    const auto& [program, withManager] = GetParam();
    const std::unique_ptr<xvfb::XServer> x = xvfb::OwnServer(withManager);
    if (x == nullptr) return;
    ProgramRun run(program.executable, program.runFolder);
    ASSERT_TRUE(xvfb::StartOn(&run, x.get(), program.title)) << "no window";
    ASSERT_TRUE(xvfb::SwitchToFullScreen(x.get(), program.title)) << "the switch to full screen did not happen";

    // The pointer goes to the middle, then to the top, then down again; each
    // time the screen settles before the bar's place is read.
    const auto seenAfterMove = [&](int y) {
        MovePointer(x.get(), 512, y);
        Settle(500);
        return x->Pixel(kBarX, kBarY);
    };
    const xvfb::Colour afterSwitch = seenAfterMove(400);
    const xvfb::Colour pointerAtTop = seenAfterMove(10);
    const xvfb::Colour pointerDown = seenAfterMove(500);
    EXPECT_NE(afterSwitch, pointerAtTop) << "the bar is seen before the pointer came to the top";
    EXPECT_EQ(afterSwitch, pointerDown) << "the picture does not come back where the bar was";
}

INSTANTIATE_TEST_SUITE_P(Programs, FullScreenMenu, testing::Combine(testing::ValuesIn(kPrograms), testing::Bool()),
                         xvfb::CaseName);

// A screen of another size than the picture's, and the row where the bar
// should end on it: the picture is scaled to fit (x1.6 on 1024x768, x2.25 on
// 1920x1080, x2 with black bars above and below on 1280x1024), and its row
// 20, the first that a present writes under the bar, begins there.
struct Screen {
    int width, height;
    int barBottom;
};

struct ScaledCase {
    xvfb::Program program;
    Screen screen;
};

void PrintTo(const ScaledCase& c, std::ostream* out) {
    *out << c.program.name << " on " << c.screen.width << "x" << c.screen.height;
}

const ScaledCase kScaledCases[] = {
    {kKappelo, {1920, 1080, 45}},
    {kKappelo, {1280, 1024, 72}},
    {kGribbet, {1024, 768, 32}},
    {kGribbet, {1920, 1080, 45}},
};

int Differing(const std::vector<xvfb::Colour>& a, const std::vector<xvfb::Colour>& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] == b[i] ? 0 : 1;
    return count;
}

// Waits until the screen has shown the same for a few frames' time: the
// program's frames have stopped, and what it presents has settled.
bool ScreenStill(xvfb::XServer* x) {
    const xvfb::Geometry screen{0, 0, x->Width(), x->Height()};
    std::vector<xvfb::Colour> last = x->Pixels(screen);
    return xvfb::WaitFor(
        [&] {
            Settle(200);
            std::vector<xvfb::Colour> now = x->Pixels(screen);
            const bool same = now == last;
            last = std::move(now);
            return same;
        },
        10000);
}

class ScaledFullScreenMenu : public testing::TestWithParam<ScaledCase> {};

// The bar shows on the title and play starts under it, so the picture's top
// rows change while the bar is shown. Then the frames stop (the program
// pauses in the background, its last picture still presented), and the rows
// seen just below the bar are read before and after the bar goes.
TEST_P(ScaledFullScreenMenu, TheBarCoversTheRowsThePresentLeavesOutAndTheFrameShowsBelowIt) {
    const ScaledCase& c = GetParam();
    const int width = c.screen.width, height = c.screen.height;
    const std::unique_ptr<xvfb::XServer> x = xvfb::OwnServer(false, width, height);
    if (x == nullptr) return;
    ProgramRun run(c.program.executable, c.program.runFolder);
    ASSERT_TRUE(xvfb::StartOn(&run, x.get(), c.program.title)) << "no window";
    ASSERT_TRUE(xvfb::SwitchToFullScreen(x.get(), c.program.title)) << "the switch to full screen did not happen";
    Settle(1500);  // the title settles
    MovePointer(x.get(), width / 2, c.screen.barBottom / 2);
    Settle(500);
    PressEnter(x.get());
    Settle(3000);
    x->FocusNothing();
    ASSERT_TRUE(ScreenStill(x.get())) << "the frames did not stop in the background";

    // The bar spans the screen; right of its titles it is one colour.
    const int column = width - 10;
    const xvfb::Colour bar = x->Pixel(column, 1);
    int seenBottom = 0;
    while (seenBottom < height && x->Pixel(column, seenBottom) == bar) ++seenBottom;
    EXPECT_EQ(seenBottom, c.screen.barBottom) << "the bar does not end where the picture's row 20 begins";
    const xvfb::Geometry below{0, seenBottom, width, 30};
    const std::vector<xvfb::Colour> underBar = x->Pixels(below);
    MovePointer(x.get(), width / 2, height - 5);
    ASSERT_TRUE(xvfb::WaitFor([&] { return x->Pixel(column, 1) != bar; }, 5000))
        << "the bar did not go when the pointer went down";
    ASSERT_TRUE(ScreenStill(x.get()));
    EXPECT_EQ(Differing(x->Pixels(below), underBar), 0)
        << "the rows just below the bar showed what the frame does not (of " << below.width * below.height << ")";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledFullScreenMenu, testing::ValuesIn(kScaledCases), [](const auto& info) {
    const ScaledCase& c = info.param;
    return std::string(c.program.name) + "_" + std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
});

// The first switch to full screen under a window manager, which moves the
// window from where it stood to the screen's corner, with the pointer over
// the window, well below the bar's line (at pointerY on the screen).
struct LowPointerCase {
    xvfb::Program program;
    int width, height;
    int pointerY;
};

void PrintTo(const LowPointerCase& c, std::ostream* out) {
    *out << c.program.name << " on " << c.width << "x" << c.height << ", pointer at y " << c.pointerY;
}

const LowPointerCase kLowPointerCases[] = {
    {kGribbet, 1024, 768, 190},
    {kOrvanne, 1920, 1080, 260},
    {kKappelo, 640, 480, 130},
};

class FullScreenSwitch : public testing::TestWithParam<LowPointerCase> {};

TEST_P(FullScreenSwitch, APointerWellBelowTheBarsLineStaysThereAndLeavesTheBarHidden) {
    const LowPointerCase& c = GetParam();
    const std::unique_ptr<xvfb::XServer> x = xvfb::OwnServer(true, c.width, c.height);
    if (x == nullptr) return;
    ProgramRun run(c.program.executable, c.program.runFolder);
    ASSERT_TRUE(xvfb::StartOn(&run, x.get(), c.program.title)) << "no window";
    xvfb::Geometry window;
    ASSERT_TRUE(x->FindWindow(c.program.title, &window));
    ASSERT_GT(c.pointerY, window.y) << "the pointer is to be over the window";
    const int pointerX = window.x + window.width / 2;
    MovePointer(x.get(), pointerX, c.pointerY);
    Settle(300);
    ASSERT_TRUE(xvfb::SwitchToFullScreen(x.get(), c.program.title)) << "the switch to full screen did not happen";
    Settle(1000);

    int px = 0, py = 0;
    x->PointerAt(&px, &py);
    EXPECT_EQ(px, pointerX) << "the switch moved the pointer";
    EXPECT_EQ(py, c.pointerY) << "the switch moved the pointer";
    const int column = c.width - 10;
    const xvfb::Colour afterSwitch = x->Pixel(column, 2);
    MovePointer(x.get(), pointerX, 5);
    Settle(500);
    EXPECT_NE(afterSwitch, x->Pixel(column, 2)) << "the bar showed after the switch with the pointer below its line";
}

INSTANTIATE_TEST_SUITE_P(Screens, FullScreenSwitch, testing::ValuesIn(kLowPointerCases), [](const auto& info) {
    const LowPointerCase& c = info.param;
    return std::string(c.program.name) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height);
});

}  // namespace
