// A 2D program switched to full screen through its Screen menu, as a player
// does: the menu bar stays attached but is not seen, since the picture
// covers its rows, until the pointer comes to the top of the screen; it goes
// again when the pointer goes down. What the screen shows at the bar's place
// is read off the X server at each step.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "x_program.h"
#include "x_server.h"

namespace {

const xvfb::Program kPrograms[] = {
    {"kappelo", KAPPELO_PROGRAM, KAPPELO_RUN_DIR, "kappelo"},
    {"gribbet", GRIBBET_PROGRAM, GRIBBET_RUN_DIR, "gribbet"},
    {"orvanne", ORVANNE_PROGRAM, ORVANNE_RUN_DIR, "orvanne"},
};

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
        x->MovePointer(512, y);
        x->Sync();
        xvfb::WaitFor([] { return false; }, 500);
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

}  // namespace
