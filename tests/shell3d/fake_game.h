// A stand-in for the game behind the shell: it counts the shell's calls into
// it, in order, and lets a test choose the hooks' results. Its resources have
// the shape of a 3D program's: title and class name "Shelltest", File and
// Help menus, Alt+'/', Alt+'?' and Ctrl+S accelerators and an about box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell3d.h"

struct FakeGame {
    std::vector<std::string> events;  // "startup", "frame", "lost", "reset"
    int lostResult = 0;
    int resetResult = 0;
    std::function<void()> onFrame;  // runs inside GameFrame
    std::vector<int> resetsAtHook;  // device resets recorded so far, at each hook call
    int Count(const std::string& event) const;
};
extern FakeGame g_FakeGame;

const Game3D& FakeGame3D();
const plat::ProgramResources& FakeResources();
