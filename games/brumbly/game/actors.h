// What the actors do each frame: the targets that must all be touched, the
// four kinds of enemy the maps place, and the bombs and shots two of them
// fire. An enemy knocked out by the parasol scores 10 and comes back at its
// home once the hero is far enough away.
#pragma once

#include "vector_math.h"

constexpr double BOMB_TOP_SPEED = 5.8;
constexpr double SHOT_SPEED = 5;

void UpdateActors();
// A bomb fired from (x, y) toward the hero.
void SpawnBomb(int slot, int x, int y);
// A shot fired from (x, y) toward (tx, ty, tz).
void SpawnShot(int slot, int x, int y, double tx, double ty, double tz);
// 10 points with their pop-up; the enemy waits to come back.
void KillActor(int index);
// Back at home when the hero is more than 700 px from it.
void ReviveActor(int index);
void TargetTouched(int index);
// Bounces a moving actor of radius R off the nearest wall or platform:
// 0 no contact or moving away, 1 bounced (velocity mirrored, heading along
// it), 99 squeezed closer than 4 px.
int WallBounce(Vec3& position, Vec3& velocity, double& heading, double radius);
// The body entry k frames behind the head of a flier.
int BodyIndex(int counter, int framesBack);

void DrawActors();
