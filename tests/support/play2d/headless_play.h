// A 2D program played on the headless backend, with a step before every
// frame that watches the game and holds keys: either its frames one after
// another with no window (drawing does nothing, so a long game runs fast),
// or the whole program, WinMain with its window, video and sound, ended by
// Escape. Also the bot's keys on the keyboard flags, the suite's scratch run
// folder and the hash of the last presented picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "bot_keys.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "platform/headless_video2d.h"
#include "platform/input.h"
#include "scratch_folder.h"
#include "shell2d.h"
#include "state_hash.h"

// Called before frame k (0, 1, 2, ...) runs; false ends the run.
using FrameStep = std::function<bool(int k)>;

inline void PlayFrames(const Game2D& game, unsigned seed, const FrameStep& step) {
    plat::headless::Reset();
    game.InitGameData();
    plat::srand(seed);
    for (int k = 0; step(k); ++k) game.GameFrame(nullptr);
}

// The exit code of the program's WinMain.
inline int PlayProgram(const Game2D& game, unsigned seed, const FrameStep& step) {
    std::string name;  // argv[0]: the program's name, its window title
    for (const plat::StringEntry& string : game.resources->strings)
        if (string.id == IDS_TITLE) name = string.text;
    char* argv[] = {name.data(), nullptr};
    plat::headless::Reset();
    bool first = true, escaped = false;
    int k = 0;
    plat::headless::SetIdleHook([&] {
        if (first) plat::srand(seed);  // in place of the start-up's calendar seed
        first = false;
        if (!escaped && !step(k++)) {
            plat::headless::SetKey(plat::VK_ESCAPE, true);
            escaped = true;
        }
    });
    const int code = Shell2DMain(game, 1, argv);
    plat::headless::SetIdleHook(nullptr);
    return code;
}

// The keys a bot holds, reaching the headless keyboard flags: each frame
// only the keys that changed are pressed or let go.
class HeldKeys {
public:
    void Hold(const BotKeys& keys) {
        PressChanges(keys, held_, [](std::uint8_t vk, bool down) { plat::headless::SetKey(vk, down, false); });
        held_ = keys;
    }

private:
    BotKeys held_;
};

inline std::uint64_t HashLastFrame() {
    const auto& frame = plat::headless::LastFrame2D();
    Fnv f;
    f.Bytes(frame.rgba.data(), frame.rgba.size());
    return f.h;
}

// A suite's working folder: a fresh temporary folder whose data/ links to the
// program's generated data, current while the object lives.
class RunFolder {
public:
    RunFolder(const std::string& name, const std::filesystem::path& data) : folder_(name) {
        std::filesystem::create_directory_symlink(data, "data");
    }

private:
    ScratchFolder folder_;
};
