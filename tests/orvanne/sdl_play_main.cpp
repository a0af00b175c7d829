// The real program on the SDL backend, with a hand on the keyboard
// (sdl_play.h): after each frame the bot's keys reach orvanne through SDL's
// event queue.
//
//   orvanne_sdl_play --frames N      runs N frames, then presses Escape
//   orvanne_sdl_play --bot [--nights K]
//                                    the bot plays until the result of its
//                                    K-th cleared night (2 by default), then Escape
//
// The exit code is WinMain's.
#include <cstdio>

#include "bot.h"
#include "orvanne.h"
#include "sdl_play.h"

namespace {

int g_Nights = 2;
int g_Results = 0;
bool g_OnResult = false;

bool BotDone() {
    const bool onResult = g_FrameNo == SCENE_CLEAR && g_SceneFrame > 120;
    if (onResult && !g_OnResult) ++g_Results;
    g_OnResult = onResult;
    return g_Results >= g_Nights;
}

}  // namespace

int main(int argc, char** argv) {
    SdlPlay play;
    bool bot = false;
    if (!ReadSdlPlayArguments(argc, argv, "[--frames N] [--bot [--nights K]]", play, bot,
                              {{"--nights", &g_Nights}}))
        return 2;
    if (play.frameLimit <= 0 && !bot) play.frameLimit = 300;
    if (bot) {
        play.finished = BotDone;
        play.decide = [](int) { return DecideBotKeys(true); };
    }
    const int code = RunSdlPlay(OrvanneGame(), play, argv);
    std::printf("frames %d, nights cleared %d, score %d\n", play.frames, g_Results, g_Score);
    return code;
}
