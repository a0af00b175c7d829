// A player for orvanne that reads the game's globals and answers with the
// keys it would hold in the next frame: it starts a game, pops eggs before
// they hatch, keeps away from creatures, and closes loops around the clues
// one after another. Used by the headless play tests, the benchmark and the
// SDL play-through program.
#pragma once

#include "bot_keys.h"

// The keys to hold for the next frame. On the result screen Enter is held
// only when `nextNight` is set (otherwise the bot rests there).
BotKeys DecideBotKeys(bool nextNight = true);
// Forgets the bot's current aim (a new game in the same process).
void ResetBot();
