// The stage's enemies and the shooters' bullets in one pool of 200 records
// (slot 0 is never handed out): flyers that home in on the heroine, shooters
// in three patterns, wall saws running around blocks, bouncers (one kind cuts
// the rope). Enemies act only near the heroine; a killed one comes back at
// its spawn point once she is far from it.
#pragma once

#include <cstdint>

constexpr int OBJECT_SLOTS = 200;

enum ObjectType : int {
    OBJECT_FREE = 0,
    OBJECT_FLYER = 1,
    OBJECT_SHOOTER = 2,
    OBJECT_WALL_SAW = 3,
    OBJECT_BULLET = 7,
    OBJECT_BOUNCER = 8,
    OBJECT_CUTTING_BOUNCER = 10,
};

struct StageObject {
    std::int32_t type;
    std::int32_t kind;    // shooter pattern 4, 5, 6; wall-saw turning sense 0 or 1
    std::int32_t sprite;  // chosen by the update, drawn by the stage drawing
    float x, y;
    float oldX, oldY;
    float vx, vy;
    float spawnX, spawnY;
    float spawnAngle;
    float angle;  // flyer heading; bullet and saw drawing angle
    float fireTimer;
    float blinkTimer;  // 0..8
    float dead;        // 0 alive, 1 dead
};

extern StageObject g_Objects[OBJECT_SLOTS];

constexpr float PI_APPROX = 3.141592f;
constexpr float SHOT_SPREAD = 0.5235987f;  // 30 degrees

// ---------------------------------------------------------------- objects.cpp
void ClearObjects();
int FindFreeObject();  // first free slot 1..199, or 0
void UpdateObjects();
int FireBullet(float x, float y);  // towards the heroine; its slot or 0
bool BounceFlyer(int slot);
bool BounceBouncer(int slot);

// ---------------------------------------------------------------- enemies.cpp
void UpdateFlyer(int slot);
void UpdateShooter(int slot);
void UpdateWallSaw(int slot);
void UpdateBullet(int slot);
void UpdateBouncer(int slot);
