// A 2D program switched to full screen through its Screen menu, as a player
// does: the menu bar stays attached but is not seen, since the picture
// covers its rows, until the pointer comes to the top of the screen; it goes
// again when the pointer goes down. Where the screen is larger than the
// picture, the bar covers the picture's rows that a present leaves out under
// it, and no more. The pointer stays where it was through the switch, and a
// pointer well below the bar's line leaves the bar hidden. Where black bands
// lie above the picture, the screen's top edge reaches the bar. What the
// screen shows is read off the X server at each step.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <memory>
#include <ostream>
#include <string>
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
    // On a busy machine the first full-screen frame can come late, and until
    // it does the bar's place is black. Where the picture is not black there
    // (orvanne's title), it is waited for; elsewhere the wait costs 3 s.
    xvfb::WaitFor([&] { return x->Pixel(kBarX, kBarY) != xvfb::Colour{}; }, 3000);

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

// Where the screen's shape is not the picture's, black bands lie above and
// below the picture (1280x1024: 32 rows each) or at its sides (1280x800,
// 1920x1080). The screen's top edge is the picture's top for the bar, as
// where the picture fills the height: a pointer in the band above shows the
// bar and keeps it shown, and a title there answers a click. A side band's row
// counts as the picture's row beside it, so a pointer there at mid height
// neither shows the bar nor, between the bar's two lines, hides it.
struct BandStep {
    int x, y;   // the pointer, on the screen
    bool seen;  // whether the bar is seen once it is there
};

struct BandCase {
    xvfb::Program program;
    int width, height;
    std::vector<BandStep> steps;  // taken in order
    bool clickTop;                // then a click on File at the top edge, and Enter, end the program
};

void PrintTo(const BandCase& c, std::ostream* out) { *out << c.program.name << " on " << c.width << "x" << c.height; }

// 1280x1024: band above 0..31, picture 32..991, band below 992..1023.
const std::vector<BandStep> kTopBandSteps = {
    {640, 512, false},   // after the switch the bar is unseen
    {640, 40, true},     // the picture's top rows
    {640, 512, false},   // down the screen
    {640, 0, true},      // the screen's top edge, in the band
    {640, 512, false},   // down again
    {640, 31, true},     // the band's last row
    {640, 1020, false},  // the band below counts as below the picture
    {640, 40, true},     // the picture's top rows
    {640, 0, true},      // moved up into the band, it stays
};
// 1920x1080: side bands 0..239 and 1680..1919; 1280x800: 0..106 and 1173..1279.
std::vector<BandStep> SideBandSteps(int width, int height, int band) {
    const int middle = height / 2, between = height * 150 / 480;  // picture rows 240 and 150
    return {
        {band / 2, middle, false},          // beside the picture at mid height: not shown
        {width - band / 2, middle, false},  // nor on the other side
        {band / 2, 0, true},                // the top edge, beside the picture
        {band / 2, between, true},          // between the bar's lines it stays
        {width / 2, middle, false},         // over the picture at mid height it goes
    };
}

const BandCase kBandCases[] = {
    {kKappelo, 1280, 1024, kTopBandSteps, true},
    {kGribbet, 1280, 1024, kTopBandSteps, true},
    {kOrvanne, 1280, 1024, kTopBandSteps, true},
    {kOrvanne, 1920, 1080, SideBandSteps(1920, 1080, 240), false},
    {kKappelo, 1280, 800, SideBandSteps(1280, 800, 107), false},
};

class BandedFullScreenMenu : public testing::TestWithParam<BandCase> {};

TEST_P(BandedFullScreenMenu, TheTopEdgeReachesTheBarAndTheBandsBesideThePictureDoNotMoveIt) {
    const BandCase& c = GetParam();
    const std::unique_ptr<xvfb::XServer> x = xvfb::OwnServer(false, c.width, c.height);
    if (x == nullptr) return;
    ProgramRun run(c.program.executable, c.program.runFolder);
    ASSERT_TRUE(xvfb::StartOn(&run, x.get(), c.program.title)) << "no window";
    ASSERT_TRUE(xvfb::SwitchToFullScreen(x.get(), c.program.title)) << "the switch to full screen did not happen";
    Settle(1000);

    // Right of the titles, row 2 lies in a black band while the bar is away.
    const int column = c.width - 10, row = 2;
    const auto barSeen = [&] { return x->Pixel(column, row) != xvfb::Colour{}; };
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const BandStep& s = c.steps[i];
        MovePointer(x.get(), s.x, s.y);
        Settle(500);
        EXPECT_TRUE(xvfb::WaitFor([&] { return barSeen() == s.seen; }, 3000))
            << "step " << i << ", pointer at (" << s.x << ", " << s.y << "): the bar is "
            << (s.seen ? "not seen" : "seen");
    }
    if (!c.clickTop) return;

    // File's title begins 4 pixels from the left; its one item ends the program.
    MovePointer(x.get(), 10, 0);
    Settle(300);
    x->Button(1, true);
    x->Button(1, false);
    x->Sync();
    Settle(500);
    PressEnter(x.get());
    int status = 0;
    ASSERT_TRUE(run.EndsWithin(10000, &status)) << "a click on File at the top edge opened no menu";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

INSTANTIATE_TEST_SUITE_P(Screens, BandedFullScreenMenu, testing::ValuesIn(kBandCases), [](const auto& info) {
    const BandCase& c = info.param;
    return std::string(c.program.name) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height);
});

}  // namespace
