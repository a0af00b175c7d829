// The screen transition that every change of scene and every end of a round
// goes through: ten jagged rings close over the screen in 64 frames, a
// message card may be shown, the scene is switched while the screen is
// covered, and the rings open again in 64 frames. A cleared round's RESULT
// is reckoned here, recorded, and followed by the next round.
#pragma once

#include <cstdint>

#include "vector_math.h"

constexpr int WIPE_FRAMES = 64;
constexpr int WIPE_RINGS = 10;
constexpr int WIPE_RING_VERTICES = 24;  // 8 triangles
// Frames a card stays up unless dismissed.
constexpr int MESSAGE_FRAMES = 64;
constexpr int RESULT_FRAMES = 1000;
constexpr int GAME_OVER_FRAMES = 512;

extern Vec3 g_WipeRings[300];  // ring k's triangles at 24 k; 240 are used

// The RESULT card: the time left when the last target was touched, the
// three parts of the TOTAL (which is g_Score) and whether the round's
// records were beaten.
extern int g_ClearSeconds, g_ClearTenths;
extern int g_ResultScore, g_TimeBonus, g_FinePlayBonus;
extern int g_bNewTotalRecord, g_bNewTimeRecord;
void ZeroResult();

// Eleven jittered quadrilaterals from the screen's edge to its centre and
// the rings between them (random draws in a fixed order).
void BuildWipeTable();
// One frame of the machine (closing, message, opening).
void TransitionStep();
// The TOTAL of a cleared round and its records; writes the record file.
void ReckonResult();

// The wipe, or the message card while the screen is covered.
void TransitionDraw();
