// The real program on the SDL backend, with a hand on the keyboard
// (sdl_play.h): after each frame the bot's keys reach kappelo through SDL's
// event queue.
//
//   kappelo_sdl_play --frames N      runs N frames, then presses Escape
//   kappelo_sdl_play --bot [--crash-after F]
//                                    the bot plays one game; Escape after game over
//
// The exit code is WinMain's.
#include <cstdio>

#include "bot.h"
#include "kappelo.h"
#include "sdl_play.h"

int main(int argc, char** argv) {
    SdlPlay play;
    bool bot = false;
    int crashAfter = 6000;
    if (!ReadSdlPlayArguments(argc, argv, "[--frames N] [--bot [--crash-after F]]", play, bot,
                              {{"--crash-after", &crashAfter}}))
        return 2;
    if (play.frameLimit <= 0 && !bot) play.frameLimit = 300;
    if (bot) {
        play.finished = BotGameFinished;
        play.decide = [crashAfter](int frames) { return DecideBotKeys(frames >= crashAfter); };
    }
    const int code = RunSdlPlay(KappeloGame(), play, argv);
    std::printf("frames %d, score %d\n", play.frames, g_Score);
    return code;
}
