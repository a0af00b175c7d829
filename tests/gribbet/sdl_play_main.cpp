// The real program on the SDL backend, with a hand on the keyboard: the shell
// runs gribbet's Game2D with its frame entry wrapped, so that after each frame
// this file can press keys the way a player would, through SDL's event queue.
//
//   gribbet_sdl_play --frames N         runs N frames, then presses Escape
//   gribbet_sdl_play --bot --frames N   the bot plays N frames, then Escape
//
// The exit code is WinMain's.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bot.h"
#include "gribbet.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "shell2d.h"

namespace {

int g_Limit = 300;
bool g_Bot = false;
int g_Frames = 0;
bool g_EscapeSent = false;
Bot g_Player;
BotKeys g_Held;

// Every frame of the shell comes through here.
void WatchedFrame(plat::Window* window) {
    GribbetGame().GameFrame(window);
    ++g_Frames;
    if (g_EscapeSent) return;
    if (g_Frames >= g_Limit) {
        plat::sdl::PushKeyEvent(plat::VK_ESCAPE, true);
        g_EscapeSent = true;
        return;
    }
    if (!g_Bot) return;
    const BotKeys keys = g_Player.Decide();
    PressChanges(keys, g_Held, [](std::uint8_t vk, bool down) { plat::sdl::PushKeyEvent(vk, down); });
    g_Held = keys;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            g_Limit = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--bot"))
            g_Bot = true;
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--bot]\n", argv[0]);
            return 2;
        }
    }
    Game2D game = GribbetGame();
    game.GameFrame = WatchedFrame;
    const int code = Shell2DMain(game, 1, argv);
    std::printf("frames %d, round %d, score %d\n", g_Frames, g_Round, g_Score);
    return code;
}
