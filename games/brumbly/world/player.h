// The hero (ball slot 1), the controls that turn the maze and gravity with
// the pointer, and the parasol that brakes the hero and strikes along its shaft.
#pragma once

#include <cstdint>

#include "vector_math.h"

extern double g_AngleOffset;        // world angle minus pointer angle while the maze turns
extern double g_PrevMouseAngle;     // in play: the world angle when the parasol opened
extern int g_bButtonHeld;           // in play: 1 while the parasol is open
extern double g_ParasolAngle;       // screen direction of the parasol (0 points up)
extern double g_ParasolWorldAngle;  // its direction in the maze
extern std::uint8_t g_bNoParasol;   // 1 while the hero stands on a force or no-parasol floor

extern Vec3 g_ShaftBase, g_ShaftTip;  // 48 and 96 pixels from the hero along the parasol
extern Vec3 g_ShaftMiddle;
extern Vec3 g_CanopyLeft, g_CanopyRight;  // the open canopy's edges; base and tip while closed
constexpr int SWEEP_STEPS = 5;
extern Vec3 g_SweepBases[SWEEP_STEPS], g_SweepTips[SWEEP_STEPS];  // the shaft between last frame and this one

extern int g_BallSparkleTimer, g_ParasolSparkleTimer;
extern int g_BlinkState;  // 0 normal face, 1 eyes shut, anything else joy
extern int g_BlinkTimer;

void UpdateControls();
void ParasolStep();
bool ParasolHit(Vec3 point, double radius);
void PlayerTouch(double x, double y, double z, double radius);
void PlayerSpawn();
void PlayerRules();
void PlayerOut();
