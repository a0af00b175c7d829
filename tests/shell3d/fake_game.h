// A stand-in for the game behind the shell: it counts the shell's calls into
// it, in order, and lets a test choose the hooks' results.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct FakeGame {
    std::vector<std::string> events;  // "startup", "frame", "lost", "reset"
    int lostResult = 0;
    int resetResult = 0;
    std::function<void()> onFrame;    // runs inside GameFrame
    std::vector<int> resetsAtHook;    // device resets recorded so far, at each hook call
    int Count(const std::string& event) const;
};
extern FakeGame g_FakeGame;
