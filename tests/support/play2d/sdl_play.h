// A 2D program on the window backend with a hand on the keyboard: the shell
// runs the program's Game2D with its frame entry wrapped, so that after each
// frame the keys a bot would hold reach the program through SDL's event
// queue, as a player's keys do. Escape ends the program after the frame
// limit or once the run is finished.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "bot_keys.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "shell2d.h"

struct SdlPlay {
    int frameLimit = 0;                         // Escape after this many frames; 0: no limit
    std::function<bool()> finished;             // Escape once this holds; asked after every frame
    std::function<BotKeys(int frames)> decide;  // the keys for the next frame; empty: nobody plays
    int frames = 0;                             // frames run so far
};

namespace sdl_play_detail {

inline const Game2D* g_pGame = nullptr;
inline SdlPlay* g_pPlay = nullptr;
inline bool g_EscapeSent = false;
inline BotKeys g_Held;

inline void WatchedFrame(plat::Window* window) {
    g_pGame->GameFrame(window);
    SdlPlay& play = *g_pPlay;
    ++play.frames;
    if (g_EscapeSent) return;
    if ((play.frameLimit > 0 && play.frames >= play.frameLimit) || (play.finished && play.finished())) {
        plat::sdl::PushKeyEvent(plat::VK_ESCAPE, true);
        g_EscapeSent = true;
        return;
    }
    if (!play.decide) return;
    const BotKeys keys = play.decide(play.frames);
    PressChanges(keys, g_Held, [](std::uint8_t vk, bool down) { plat::sdl::PushKeyEvent(vk, down); });
    g_Held = keys;
}

}  // namespace sdl_play_detail

// A number option of a play-through's command line: "NAME N" stores N.
struct SdlPlayOption {
    const char* name;
    int* value;
};

// Reads a play-through's command line: "--frames N" into play.frameLimit,
// "--bot" into bot, and the program's own number options. Anything else
// prints "usage: PROGRAM USAGE" and answers false.
inline bool ReadSdlPlayArguments(int argc, char** argv, const char* usage, SdlPlay& play, bool& bot,
                                 std::initializer_list<SdlPlayOption> options = {}) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--bot")) {
            bot = true;
            continue;
        }
        int* value = nullptr;
        if (!std::strcmp(argv[i], "--frames")) value = &play.frameLimit;
        for (const SdlPlayOption& o : options)
            if (!std::strcmp(argv[i], o.name)) value = o.value;
        if (value == nullptr || i + 1 >= argc) {
            std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
            return false;
        }
        *value = std::atoi(argv[++i]);
    }
    return true;
}

// Runs the program once; the exit code of its WinMain.
inline int RunSdlPlay(const Game2D& game, SdlPlay& play, char** argv) {
    sdl_play_detail::g_pGame = &game;
    sdl_play_detail::g_pPlay = &play;
    Game2D watched = game;
    watched.GameFrame = sdl_play_detail::WatchedFrame;
    return Shell2DMain(watched, 1, argv);
}
