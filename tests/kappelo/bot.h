// A player for kappelo that reads the game's globals and answers with the keys
// it would hold this frame. Used by the headless play tests and by the SDL
// play-through program.
#pragma once

#include "bot_keys.h"

// The keys to hold for the next frame. With `crash` set the player stops
// caring and steers onto an occupied cell, so that a long game ends.
BotKeys DecideBotKeys(bool crash);

// True once a game is over and its texts are up (Enter would start anew).
bool BotGameFinished();
