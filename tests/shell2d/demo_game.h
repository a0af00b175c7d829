// The small demo program on the 2D shell, as the smoke test and the snapshot
// tool start it.
#pragma once

#include "shell2d.h"
#include "test_sheet.h"

extern int g_DemoFrameLimit;  // 0: runs until closed
extern int g_DemoFrames;
// The demo as the shell gets it.
const Game2D& DemoGame();
