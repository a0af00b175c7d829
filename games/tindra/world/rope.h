// The rope: thrown in the last of eight directions held, anchored where the
// aim ray meets a wall or an enemy (or in mid-air at its end), then a chain
// of 10 to 21 nodes relaxed by a position-based solver that wraps around
// corners and holds the heroine on the circle of its length.
#pragma once

#include <cstdint>

constexpr int ROPE_NODES = 21;
constexpr int ROPE_MIN_NODES = 10;
constexpr int ROPE_RAY_STEPS = 20;
constexpr int ROPE_PASSES = 20;
constexpr int ROPE_RETRACT_FRAMES = 10;
constexpr float ROPE_STEP_FACTOR = 0.05f;  // node motion per pass, ray step scale
constexpr float ROPE_GRAVITY_FACTOR = 0.00625f;
constexpr float ROPE_STIFFNESS = 0.7f;
constexpr float ROPE_SNAP_SPEED = 13.5f;
constexpr float ROPE_RETRACT_FACTOR = 0.9f;
constexpr float ROPE_DIAGONAL_STEP = 5.656854f;

struct RopeNode {
    float x, y;
    float vx, vy;  // displacement in the last frame
    float oldX, oldY;
};

struct Rope {
    float anchorX, anchorY;
    std::int32_t noHook;  // 1 when the anchor may not hold (an 'n' cell or outside the map)
    RopeNode nodes[ROPE_NODES];
};

extern Rope g_Rope;

// ---------------------------------------------------------------- rope.cpp: steps of UpdatePlayer
void SaveRopeNodePositions();  // frame start: old := position for nodes 0..19
void AimRope();
void TestRopeHook();
void ReleaseRope();
void ThrowRope();
void UpdateRope();
void ThrowRopeSparks();
void UpdateRopeNodeVelocities();
// The rope steps of a frame in their order; the ledge climb leaves out the
// aim, the hook test, the release and the throw.
void RunRopeSteps(bool climbingLedge);

// ---------------------------------------------------------------- rope_solver.cpp
void UpdateRopeSwing();
void UpdateRopeRetract();
