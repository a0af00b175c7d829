// The real program on the SDL backend, with a hand on the keyboard: the shell
// runs orvanne's Game2D with its frame entry wrapped, so that after each frame
// this file can press keys the way a player would, through SDL's event queue.
//
//   orvanne_sdl_play --frames N      runs N frames, then presses Escape
//   orvanne_sdl_play --bot [--nights K]
//                                    the bot plays until the result of its
//                                    K-th cleared night (2 by default), then Escape
//
// The exit code is WinMain's.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bot.h"
#include "orvanne.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "shell2d.h"

namespace {

int g_Limit = 0;
bool g_Bot = false;
int g_Nights = 2;
int g_Frames = 0;
int g_Results = 0;
bool g_OnResult = false;
bool g_EscapeSent = false;
BotKeys g_Held;

void Apply(std::uint8_t vk, bool now, bool before) {
    if (now != before) plat::sdl::PushKeyEvent(vk, now);
}

bool BotDone() {
    const bool onResult = g_FrameNo == SCENE_CLEAR && g_SceneFrame > 120;
    if (onResult && !g_OnResult) ++g_Results;
    g_OnResult = onResult;
    return g_Results >= g_Nights;
}

// Every frame of the shell comes through here.
void WatchedFrame(plat::Window* window) {
    OrvanneGame().GameFrame(window);
    ++g_Frames;
    if (g_EscapeSent) return;
    if ((g_Limit > 0 && g_Frames >= g_Limit) || (g_Bot && BotDone())) {
        plat::sdl::PushKeyEvent(plat::VK_ESCAPE, true);
        g_EscapeSent = true;
        return;
    }
    if (!g_Bot) return;
    const BotKeys keys = DecideBotKeys(true);
    Apply(plat::VK_LEFT, keys.left, g_Held.left);
    Apply(plat::VK_UP, keys.up, g_Held.up);
    Apply(plat::VK_RIGHT, keys.right, g_Held.right);
    Apply(plat::VK_DOWN, keys.down, g_Held.down);
    Apply(plat::VK_RETURN, keys.enter, g_Held.enter);
    g_Held = keys;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            g_Limit = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--bot"))
            g_Bot = true;
        else if (!std::strcmp(argv[i], "--nights") && i + 1 < argc)
            g_Nights = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--bot [--nights K]]\n", argv[0]);
            return 2;
        }
    }
    if (g_Limit <= 0 && !g_Bot) g_Limit = 300;
    Game2D game = OrvanneGame();
    game.GameFrame = WatchedFrame;
    const int code = Shell2DMain(game, 1, argv);
    std::printf("frames %d, nights cleared %d, score %d\n", g_Frames, g_Results, g_Score);
    return code;
}
