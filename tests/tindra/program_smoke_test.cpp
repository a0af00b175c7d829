// The whole program on the window backend under SDL's offscreen video and
// dummy audio drivers, in its run folder (its generated data): it shows the
// stage select, plays stage 1, and after 300 frames ends through its
// window's close message (it has no quit key) with exit code 0. Two
// presented frames are checked for the sky, the blocks, the heroine and the
// head-up display, and written as PNG for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "captured_picture.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "program.h"
#include "scenes.h"

namespace {

std::uint64_t g_Seen = 0;
Picture g_Select, g_Play;
int g_SceneAtPlayPicture = -1;
plat::Rect g_Client{}, g_Outer{};

void Key(std::uint8_t vk, bool down) { plat::sdl::PushKeyEvent(vk, down); }

// Before each read of the event queue: on each new frame, the keys of a
// player, two pictures kept, and the close message after 300 frames.
void Watch() {
    const std::uint64_t frame = plat::sdl::PresentCount3D();
    if (frame == g_Seen) return;
    g_Seen = frame;
    switch (frame) {
        case 1:
            plat::sdl::CaptureFrames3D(true);
            plat::GetClientRect(g_hWnd, &g_Client);
            plat::GetWindowRect(g_hWnd, &g_Outer);
            break;
        case 200: Grab(&g_Select); break;
        case 210: Key(plat::VK_DOWN, true); break;
        case 214: Key(plat::VK_DOWN, false); break;
        case 220: Key(plat::VK_RETURN, true); break;
        case 224: Key(plat::VK_RETURN, false); break;
        case 290:
            Grab(&g_Play);
            g_SceneAtPlayPicture = g_Scene;
            break;
        case 300: {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            break;
        }
        default: break;
    }
}

}  // namespace

TEST(TindraProgram, PlaysAndEndsThroughItsWindowsCloseMessage) {
    plat::sdl::SetPresentPacing3D(false);
    plat::sdl::SetPumpHook(Watch);
    const int exitCode = TindraMain(TindraProgram(), 0, nullptr);
    plat::sdl::SetPumpHook(nullptr);
    EXPECT_EQ(exitCode, 0);
    EXPECT_GE(g_Seen, 300u);
    EXPECT_LT(g_Seen, 305u) << "the close message should end the program at once";
    EXPECT_EQ(g_SceneAtPlayPicture, SCENE_PLAY);
    // Frames and caption lie outside the window here, so the outer size asked
    // for is 640 x 480 and the menu bar takes its height from the client area.
    EXPECT_EQ(g_Outer.right - g_Outer.left, 640);
    EXPECT_EQ(g_Outer.bottom - g_Outer.top, 480);
    EXPECT_EQ(g_Client.right, 640);
    EXPECT_LT(g_Client.bottom, 480);
    RecordProperty("client_height", g_Client.bottom);
    std::printf("client area %d x %d\n", g_Client.right, g_Client.bottom);
    ASSERT_EQ(g_Select.width, 640);
    ASSERT_EQ(g_Select.height, 480);
    ASSERT_FALSE(g_Play.rgba.empty());
    SavePng(g_Select, "tindra_select.png");
    SavePng(g_Play, "tindra_play.png");

    // The select: the first theme's blue sky over the whole top, and the title's pink letters.
    EXPECT_GT(CountNear(g_Select, 0, 0, 640, 60, 0x90, 0xb0, 0xf0, 0x30), 640 * 60 / 2);
    EXPECT_GT(CountNear(g_Select, 200, 60, 440, 320, 0xf0, 0x60, 0xa0, 0x30), 400);

    // Play: the blocks' sandy faces, the HUD's dark strip along the top left,
    // the heroine's red cap at the middle, and the stage number's gold.
    EXPECT_GT(CountNear(g_Play, 0, 0, 640, 480, 0xd8, 0xa8, 0x88, 0x28), 640 * 480 / 20);
    EXPECT_GT(CountNear(g_Play, 16, 16, 272, 40, 0x28, 0x28, 0x50, 0x28), 1000);
    EXPECT_GT(CountNear(g_Play, 300, 200, 340, 250, 0xd0, 0x30, 0x40, 0x40), 10);
    EXPECT_GT(CountNear(g_Play, 540, 400, 640, 480, 0xf0, 0xc0, 0x40, 0x40), 100);
}
