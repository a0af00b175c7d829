// The brumbly program as the shell runs it: the game's set-up and frame, and
// its resources.
#pragma once

#include "shell.h"

// The game's set-up, once after the sound slots are ready.
void InitGameData();
// One frame: input, the scene's step, its drawing, present.
void GameFrame();

const BrumblyGame& BrumblyProgram();
