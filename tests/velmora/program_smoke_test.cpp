// The whole program on the window backend (offscreen video, dummy audio):
// it starts, shows its title, plays, and ends by Escape with exit code 0. The
// shell runs velmora's Game3D with its frame entry wrapped: the wrapper
// presses keys like a player and keeps two presented frames, which are
// checked for the board and the text and written as PNG for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

int g_Frames = 0;
Picture g_Title, g_Play;
int g_StateAtPlayPicture = -1;

void Grab(Picture* p) { plat::sdl::LastFrame3D(&p->width, &p->height, &p->rgba); }

// Written opaque: the clear colour's alpha is 0, which a viewer would show as a hole.
void SavePng(const Picture& p, const char* name) {
    if (p.rgba.empty()) return;
    std::vector<std::uint8_t> opaque = p.rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 0xff;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), p.width, p.height, 32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return;
    IMG_SavePNG(s, name);
    SDL_FreeSurface(s);
}

// Pixels of the picture within a tolerance of an RGB colour.
int CountNear(const Picture& p, int r, int g, int b, int tolerance) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        if (std::abs(p.rgba[i] - r) <= tolerance && std::abs(p.rgba[i + 1] - g) <= tolerance &&
            std::abs(p.rgba[i + 2] - b) <= tolerance)
            ++n;
    return n;
}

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
