// A 2D program switched to full screen through its Screen menu, as a player
// does: the menu bar stays attached but is not seen, since the picture
// covers its rows, until the pointer comes to the top of the screen; it goes
// again when the pointer goes down. What the screen shows at the bar's place
// is read off the X server at each step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "program_run.h"
#include "x_server.h"

namespace {

struct Program {
    const char* name;
    const char* executable;
    const char* runFolder;
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

const Program kPrograms[] = {
    {"kappelo", KAPPELO_PROGRAM, KAPPELO_RUN_DIR},
    {"gribbet", GRIBBET_PROGRAM, GRIBBET_RUN_DIR},
    {"orvanne", ORVANNE_PROGRAM, ORVANNE_RUN_DIR},
};

// A point inside the bar's rows, right of its titles.
constexpr int kBarX = 700, kBarY = 8;

class FullScreenMenu : public testing::TestWithParam<std::tuple<Program, bool>> {};

TEST_P(FullScreenMenu, TheBarIsSeenOnlyWhileThePointerHasShownIt) {
    const auto& [program, withManager] = GetParam();
    const std::unique_ptr<xvfb::XServer> x = xvfb::OwnServer(withManager);
    if (x == nullptr) return;
    xvfb::ProgramRun run(program.executable, program.runFolder);
    ASSERT_TRUE(run.Start(x.get(), program.name)) << "no window";
    ASSERT_TRUE(xvfb::SwitchToFullScreen(x.get(), program.name)) << "the switch to full screen did not happen";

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
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_WithWindowManager" : "_WithoutWindowManager");
                         });

}  // namespace
