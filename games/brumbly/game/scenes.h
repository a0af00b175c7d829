// The scene machine: which scene runs, how a frame advances it, and the two
// small scenes, the splash at start-up and the ending after round 24.
#pragma once

#include "vector_math.h"

constexpr int SPLASH_FRAMES = 10;   // before the wipe toward the dial begins
constexpr int ENDING_FRAMES = 500;  // the ending cannot be skipped

extern Vec3 g_MouseOffset;    // cursor - screen centre: (x - 400, y - 300, z)
extern char g_DebugText[64];  // the debug line at the top-left; nothing writes into it

// Sets the scene and its frame counter to 0; the play scene starts its round.
void SetScene(int scene);
// Both frame counters one further; they wrap as 32-bit two's complement.
void CountFrame();
// The pointer's offset and angle about the screen centre from the cursor.
void TakePointer(const Vec3& cursor);
// The transition's step when one runs, then the scene's update unless a
// message is shown (the round behind it is frozen then).
void StepScene();

void SplashUpdate();
void EndingUpdate();

void SplashDraw();
void EndingDraw();
// The draw of the scene that runs now.
void DrawScene();
