// The real program on the SDL backend, with a hand on the keyboard
// (sdl_play.h): after each frame the bot's keys reach gribbet through SDL's
// event queue.
//
//   gribbet_sdl_play --frames N         runs N frames (300 by default), then presses Escape
//   gribbet_sdl_play --bot --frames N   the bot plays N frames, then Escape
//
// The exit code is WinMain's.
#include <cstdio>

#include "bot.h"
#include "gribbet.h"
#include "sdl_play.h"

int main(int argc, char** argv) {
    SdlPlay play;
    bool bot = false;
    if (!ReadSdlPlayArguments(argc, argv, "[--frames N] [--bot]", play, bot)) return 2;
    if (play.frameLimit <= 0) play.frameLimit = 300;
    Bot player;
    if (bot) play.decide = [&player](int) { return player.Decide(); };
    const int code = RunSdlPlay(GribbetGame(), play, argv);
    std::printf("frames %d, round %d, score %d\n", play.frames, g_Round, g_Score);
    return code;
}
