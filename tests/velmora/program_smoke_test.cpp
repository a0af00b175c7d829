// The whole program on the window backend (offscreen video, dummy audio):
// it starts, shows its title, plays, and ends by Escape with exit code 0. The
// shell runs velmora's Game3D with its frame entry wrapped: the wrapper
// presses keys like a player and keeps two presented frames, which are
// checked for the board and the text and written as PNG for a look.
#include <gtest/gtest.h>


#include "captured_picture.h"
#include "game.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"

namespace {

int g_Frames = 0;
Picture g_Title, g_Play;
int g_StateAtPlayPicture = -1;

// Every frame of the shell comes through here first.
void WatchedFrame() {
    ++g_Frames;
    switch (g_Frames) {
        case 1: plat::sdl::CaptureFrames3D(true); break;
        case 60:
            Grab(&g_Title);
            plat::sdl::PushKeyEvent(plat::VK_RETURN, true);
            break;
        case 63: plat::sdl::PushKeyEvent(plat::VK_RETURN, false); break;
        case 150: plat::sdl::PushKeyEvent(plat::VK_RIGHT, true); break;
        case 153: plat::sdl::PushKeyEvent(plat::VK_RIGHT, false); break;
        case 200: plat::sdl::PushKeyEvent(plat::VK_UP, true); break;
        case 203: plat::sdl::PushKeyEvent(plat::VK_UP, false); break;
        case 240:
            Grab(&g_Play);
            g_StateAtPlayPicture = g_Game.state;
            break;
        case 300: plat::sdl::PushKeyEvent(plat::VK_ESCAPE, true); break;
        default: break;
    }
    VelmoraGame().GameFrame();
}

}  // namespace

TEST(VelmoraProgram, PlaysAndEndsByEscape) {
    Game3D game = VelmoraGame();
    game.GameFrame = WatchedFrame;
    const int exitCode = Shell3DMain(game, 0, nullptr);
    EXPECT_EQ(exitCode, 0);
    EXPECT_GE(g_Frames, 300);
    EXPECT_LT(g_Frames, 330) << "Escape should end the program within a few frames";
    EXPECT_EQ(g_StateAtPlayPicture, STATE_PLAY);

    ASSERT_FALSE(g_Title.rgba.empty());
    ASSERT_FALSE(g_Play.rgba.empty());
    SavePng(g_Title, "velmora_title.png");
    SavePng(g_Play, "velmora_play.png");
    const int pixels = g_Title.width * g_Title.height;

    // Amber letters with black shadows on the dark blue clear colour; no board.
    const int titleText = CountNear(g_Title, 0xff, 0xc0, 0x40, 24);
    const int titleFloor = CountNear(g_Title, 0x08, 0x22, 0x78, 6) + CountNear(g_Title, 0x08, 0x30, 0x68, 6);
    EXPECT_GT(titleText, pixels / 200);
    EXPECT_GT(CountNear(g_Title, 0x00, 0x00, 0x80, 2), pixels / 2);
    EXPECT_EQ(titleFloor, 0);

    // The checkerboard floor (half-transparent over the clear colour) fills
    // most of the view, with the HUD's amber text over it.
    const int playFloor = CountNear(g_Play, 0x08, 0x22, 0x78, 6) + CountNear(g_Play, 0x08, 0x30, 0x68, 6);
    EXPECT_GT(playFloor, pixels / 3);
    EXPECT_GT(CountNear(g_Play, 0xff, 0xc0, 0x40, 24), pixels / 400);
}
