// The play scene's frame: the quit key, the world in its order, the round's
// timer and the camera that follows the hero; and the cursor record that
// every scene keeps.
#pragma once

#include "vector_math.h"

constexpr int ROUND_SECONDS = 120;
constexpr int TIMER_FRAMES = 6;  // one tenth of a second

// Time left: whole seconds and the tenths digit.
extern int g_TimeSeconds, g_TimeTenths;
// The round's records as they stood at its start (999.9 s when never cleared).
extern int g_RecordSeconds, g_RecordTenths, g_RecordTotal;

// The banner over the play field; it fades out as its timer runs down.
enum : int { BANNER_NONE = 0, BANNER_ROUND_START = 1, BANNER_CLEAR = 2 };
extern int g_BannerKind, g_BannerTimer;

// The cursor in screen pixels (z stays 0) and the ring of its last 30
// positions with their lives.
constexpr int CURSOR_TRAIL = 30;
extern Vec3 g_CursorPos;
extern Vec3 g_CursorTrail[CURSOR_TRAIL];
extern int g_CursorTrailLife[CURSOR_TRAIL];
extern int g_CursorTrailIndex;

void PlayUpdate();
void UpdateTimer();
// A quarter of the way toward the hero minus (400, 300).
void MoveCamera();
// The previous position into the trail, every life one less.
void RecordCursorTrail();
void ZeroCursor();

// The layers, the world, the HUD and the banner (the banner fades here).
void PlayDraw();
// The trail's ghosts and the cursor, turning with the maze.
void DrawCursor();
