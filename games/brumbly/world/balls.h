// Everything that rolls: the hero in slot 1 and the loose balls in slots
// 2..49, advanced once per frame in four sub-steps of a quarter frame.
#pragma once

#include "vector_math.h"

constexpr int BALL_COUNT = 50;  // slot 0 is never used
constexpr int BALL_HISTORY = 100;
constexpr int PLAYER_BALL = 1;

enum : int { BALL_FREE = 0, BALL_ACTIVE = 1, BALL_DORMANT = 2 };  // dormant: for the hero, out
enum : int { BALL_PLAYER = 1, BALL_LOOSE = 2 };

struct Ball {
    int state;
    int kind;
    int outCountdown;  // hero only: frames before the life is taken
    Vec3 velocity;
    Vec3 position;
    Vec3 home;  // where a loose ball was placed and comes back to
    double mass;
    double radius;
    double inertia;
    Vec3 spin;         // only z is ever non-zero
    Vec3 orientation;  // z is the drawn angle
    Vec3 positionHistory[BALL_HISTORY];
    Vec3 orientationHistory[BALL_HISTORY];
    int historyIndex;
};

extern Ball g_Balls[BALL_COUNT];
extern Vec3 g_Gravity;  // per frame, turned with the maze by the controls

// The first free slot 2..49; 0 when none is.
int FindFreeBall();
// A loose ball at the cell's top-left corner.
void SpawnLooseBall(int slot, int column, int row);
// One frame of physics.
void StepWorld();
void PushApart(int a, int b);
int CollideBalls(int a, int b, double dt);
// 0 no contact or moving away, 1 bounced, 99 squeezed into a wall (or the hero on spikes).
int CollideWithWalls(int slot, double dt);
void RecordHistory(int slot);
void GetHistory(int slot, int framesBack, Vec3& position, Vec3& orientation);
