#pragma once

#include "shell2d.h"
#include "test_sheet.h"

extern int g_DemoFrameLimit;  // 0: runs until closed
extern int g_DemoFrames;
// The demo as the shell gets it.
const Game2D& DemoGame();
