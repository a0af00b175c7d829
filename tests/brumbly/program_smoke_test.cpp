// The whole program on the window backend (offscreen video, dummy audio): it
// starts full screen, runs 300 frames and ends by Escape with exit code 0.
// The shell runs brumbly's game with its frame wrapped: the wrapper keeps the
// presented frames and presses Escape like a player.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "program.h"

namespace {

int g_Frames = 0;
int g_FramesAfterEscape = 0;
bool g_EscapePushed = false;
int g_Width = 0, g_Height = 0;
std::vector<std::uint8_t> g_Picture;

void WatchedFrame() {
    if (g_EscapePushed) ++g_FramesAfterEscape;
    ++g_Frames;
    if (g_Frames == 1) plat::sdl::CaptureFrames3D(true);
    BrumblyProgram().GameFrame();
    if (g_Frames == 5) plat::sdl::LastFrame3D(&g_Width, &g_Height, &g_Picture);  // the splash
    if (g_Frames == 300) {
        g_EscapePushed = plat::sdl::PushKeyEvent(plat::VK_ESCAPE, true);
    }
}

TEST(BrumblyProgram, RunsAndEndsByEscape) {
    BrumblyGame watched = BrumblyProgram();
    watched.GameFrame = WatchedFrame;
    plat::sdl::SetPresentPacing3D(false);
    char name[] = "brumbly";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(BrumblyMain(watched, 1, argv), 0);
    plat::sdl::CaptureFrames3D(false);
    ASSERT_TRUE(g_EscapePushed);
    EXPECT_EQ(g_Frames, 300);  // Escape ends before another frame runs
    EXPECT_EQ(g_FramesAfterEscape, 0);
    EXPECT_EQ(g_pRenderer, nullptr);
    // An 800 x 600 picture: the clear colour in a corner, the splash in the middle.
    ASSERT_EQ(g_Width, 800);
    ASSERT_EQ(g_Height, 600);
    const std::size_t corner = (599 * 800 + 799) * 4;  // the pointer may stand at the top left
    EXPECT_EQ(g_Picture[corner], 0x73);
    EXPECT_EQ(g_Picture[corner + 1], 0x96);
    EXPECT_EQ(g_Picture[corner + 2], 0x34);
    int splash = 0;
    for (int y = 292; y < 308; ++y)
        for (int x = 352; x < 448; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)) * 4;
            splash += g_Picture[i] != 0x73 || g_Picture[i + 1] != 0x96 ? 1 : 0;
        }
    EXPECT_GT(splash, 300);
}

}  // namespace
