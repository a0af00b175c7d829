// A player for gribbet that reads the game's globals and answers with the
// keys it would hold this frame: it starts a game from the title, looks for
// a throw that solves a sum, walks there, grabs, carries and lets go, makes
// new blocks out of holes when no throw solves anything, and presses the
// right colour key when a shot catches the frog. Used by the headless play
// tests and by the SDL play-through program.
#pragma once

#include "bot_keys.h"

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
