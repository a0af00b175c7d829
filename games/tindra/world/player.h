// The heroine: a 32 x 32 box (centre x, y) that walks, jumps, climbs ladders
// and ledges, rides winds and pads and swings on the rope. Movement is
// position-based: the state step moves her, the velocity becomes the frame's
// displacement, and the collision step may cut the move back.
#pragma once

#include <cstdint>

enum PlayerMode : int {
    PLAYER_AIR = 0,
    PLAYER_AIR_ROPE = 1,
    PLAYER_GROUND = 2,
    PLAYER_GROUND_ROPE = 3,
    PLAYER_LEDGE = 4,
    PLAYER_MISS = 6,
    PLAYER_CLEAR = 7,
    PLAYER_LADDER = 8,
};

enum RopeMode : int { ROPE_NONE = 0, ROPE_ATTACHED = 1, ROPE_SNAPPED = 2, ROPE_RETRACTING = 3 };

// The inputs the play logic reads through GetPlayInput (key-flag numbers).
enum PlayInput : int { PLAY_LEFT = 1, PLAY_UP = 2, PLAY_RIGHT = 3, PLAY_DOWN = 4, PLAY_JUMP = 5, PLAY_ROPE = 6 };

struct PlayerState {
    float x, y;
    float vx, vy;
    float oldX, oldY;
    std::int32_t mode;  // PlayerMode
    std::int32_t ropeMode;
    std::int32_t ropeTimer;
    std::int32_t facing;    // 1 right, -1 left
    std::int32_t walkIdle;  // frames without a direction on the ground or ladder
    std::int32_t sprite;    // set by the drawing
    std::int32_t inX;       // right - left
    std::int32_t inY;       // down - up
    std::uint8_t jumpLatch;
    std::uint8_t ropeLatch;
    std::uint8_t upHeld;  // up was held in the previous frame
    std::int32_t aimX, aimY;
    float ropeLength;
    std::int32_t nodeCount;
    float ropeDirX, ropeDirY;
    std::uint8_t taut;
    float lastSegLength, segLength;
    std::int32_t ledgeCellX, ledgeCellY;
    std::int32_t stage;
    std::int32_t ledgeStep;   // 0 hanging .. 6 crouching on top
    std::int32_t ledgeCount;  // qualifying frames towards the next step
    std::int32_t ledgeSide;   // 1: right of the block, -1: left of it
    std::int32_t stateFrames;
    std::int32_t sparkleCount;
    std::int32_t padLatch;
    std::int32_t timeSeconds, timeTenths;
    std::int32_t itemsLeft;
};

extern PlayerState g_Player;

constexpr float WALK_SPEED = 3.0f;
constexpr float JUMP_SPEED = 8.0f;
constexpr float AIR_ACCEL = 0.2f;
constexpr float AIR_SPEED_LIMIT = 1.6f;
constexpr float WIND_ACCEL = 0.8f;
constexpr float WIND_SPEED_LIMIT = 12.0f;
constexpr float PAD_SPEED = 20.0f;
constexpr float PAD_DIAGONAL_SPEED = 14.1f;
constexpr float LADDER_STEP = 0.75f;
constexpr float AIR_SPEED_CLAMP = 20.0f;
constexpr int LEDGE_HOLD_FRAMES = 4;  // the fifth qualifying frame moves a step

// ---------------------------------------------------------------- player.cpp
// One frame of the heroine: state step, rope, collision, spikes and enemies,
// items, sparkles and the stage clock.
void UpdatePlayer();
// Reads the play inputs of this frame into inX, inY and the latches.
void ReadPlayerInput();
void CheckMissContacts();
void CollectItems();
void EmitSparkle();
void TickStageClock();
// Puts the heroine into the miss state (sound and counter).
void StartMiss();

// ---------------------------------------------------------------- player_moves.cpp
void UpdateGroundMove();
void UpdateAirMove();
void UpdateLadderMove();
void UpdateLedgeClimb();

// ---------------------------------------------------------------- player_collide.cpp
void CollideGround();
void CollideAir();
