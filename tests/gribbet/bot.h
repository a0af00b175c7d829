// A player for gribbet that reads the game's globals and answers with the
// keys it would hold this frame: it starts a game from the title, looks for
// a throw that solves a sum, walks there, grabs, carries and lets go, makes
// new blocks out of holes when no throw solves anything, and presses the
// right colour key when a shot catches the frog. Used by the headless play
// tests and by the SDL play-through program.
#pragma once

#include <cstdint>

#include "platform/input.h"

struct BotKeys {
    bool left = false, up = false, right = false, down = false;
    bool z = false, x = false, c = false, enter = false;
    bool operator==(const BotKeys&) const = default;
};

// Calls press(virtual key, down) for every key that differs between two frames.
template <class Press>
void PressChanges(const BotKeys& now, const BotKeys& before, Press press) {
    const struct {
        std::uint8_t vk;
        bool BotKeys::*key;
    } keys[] = {{plat::VK_LEFT, &BotKeys::left},
                {plat::VK_UP, &BotKeys::up},
                {plat::VK_RIGHT, &BotKeys::right},
                {plat::VK_DOWN, &BotKeys::down},
                {'Z', &BotKeys::z},
                {'X', &BotKeys::x},
                {'C', &BotKeys::c},
                {plat::VK_RETURN, &BotKeys::enter}};
    for (const auto& k : keys)
        if (now.*k.key != before.*k.key) press(k.vk, now.*k.key);
}

class Bot {
public:
    // The keys to hold for the next frame.
    BotKeys Decide();
    int Throws() const { return throws_; }

private:
    enum class Phase { Idle, ToGrab, Grabbing, ToDrop, Letting };
    bool Plan();
    bool PlanClear();
    bool PlanTwoThrows();
    bool PlanNewBlock();
    bool PlanHoles();
    BotKeys Walk(int column, int row) const;
    bool AtCentreOf(int column, int row) const;

    Phase phase_ = Phase::Idle;
    struct Throw {
        int gc = 0, gr = 0;  // the tile to grab
        int pc = 0, pr = 0;  // the tile to let go on
    };
    Throw plan_;
    int throws_ = 0;
};
