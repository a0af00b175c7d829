// What the effects do each frame (debris, dust, fragments, sparkles, smoke
// and score pop-ups, spawned into the world's effect pool), the bursts and
// smoke of bombs, and the wind streaks that blow across the maze.
#pragma once

#include "vector_math.h"

constexpr int WIND_STREAK_COUNT = 100;  // slot 0 is never used
constexpr int STREAK_SEGMENTS = 50;
constexpr int STREAK_AGE = 500;  // frames a streak lasts

enum : int { STREAK_FREE = 0, STREAK_BLOWING = 1, STREAK_CURLING = 2 };

struct WindStreak {
    int state;
    Vec3 tipPosition;
    Vec3 tipVelocity;
    double curlTurn;  // radians per frame while curling
    int curlCountdown;
    int ringIndex;  // 0..49
    int age;        // frames
    Vec3 segmentStart[STREAK_SEGMENTS];
    Vec3 segmentEnd[STREAK_SEGMENTS];
    int segmentLife[STREAK_SEGMENTS];  // 0..255, fading while drawn
};

extern WindStreak g_WindStreaks[WIND_STREAK_COUNT];
extern Vec3 g_WindVector;     // strength x direction
extern Vec3 g_WindDirection;  // unit
extern double g_WindStrength;
extern double g_WindAngle;  // radians

void SetWind(int degrees, double strength);
void SpawnBombBurst(int x, int y);  // 4 dust
// A puff at (x, y) drifting along angle at whole pixels per frame.
void SpawnSmoke(double x, double y, double angle, double speed);
void UpdateEffects();

// Every 40 frames a streak starts upwind of the hero.
void SpawnWindStreak();
void UpdateWindStreaks();

void DrawEffectsBack();   // sparkles
void DrawEffectsFront();  // debris, dust, fragments, smoke, score pop-ups
void DrawWindStreaks();
