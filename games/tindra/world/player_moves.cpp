// The heroine's state steps: on the ground, in the air, on a ladder, and
// climbing a ledge.
#include <cmath>

#include "game_state.h"
#include "player.h"
#include "replay.h"
#include "rope.h"
#include "sound_slots.h"
#include "stage.h"

namespace {

float FallPerFrame() { return g_StageInfo.gravity / 3; }

// The jump from the ground or a ladder: 8 px up at once, so the next frame
// starts with a vertical speed of -8.
void Jump(int airMode) {
    PlayerState& p = g_Player;
    p.jumpLatch = 1;
    p.mode = airMode;
    p.y = p.oldY - JUMP_SPEED;
    p.aimX = 0;
    p.aimY = 0;
    PlaySoundSlot(SOUND_JUMP);
}

bool JumpPressed() { return GetPlayInput(PLAY_JUMP) && g_Player.jumpLatch == 0; }

}  // namespace

void UpdateGroundMove() {
    PlayerState& p = g_Player;
    if (IsLadderAt(p.x, p.y) && GetPlayInput(PLAY_UP)) {
        p.mode = PLAYER_LADDER;
        return;
    }
    if (p.ropeMode == ROPE_SNAPPED) p.ropeMode = ROPE_NONE;

    const int row = static_cast<int>(std::floor(p.y / CELL_SIZE)) + 1;
    p.y = static_cast<float>(row * CELL_SIZE - 16);
    p.oldY = p.y;
    p.vy = 0.0f;

    p.x += WALK_SPEED * static_cast<float>(p.inX);
    if (p.inX == 0) {
        p.walkIdle += 1;
    } else {
        p.walkIdle = 0;
        p.facing = p.inX;
    }
    if (JumpPressed()) Jump(p.mode == PLAYER_GROUND ? PLAYER_AIR : PLAYER_AIR_ROPE);
}

namespace {

// Pumping a swing while the rope is taut, otherwise steering in the air.
void SteerInAir() {
    PlayerState& p = g_Player;
    if (p.mode == PLAYER_AIR_ROPE && p.taut) {
        if (p.inX == -1 && -30.0f < p.vx && p.vx <= 0.0f) p.vx = p.vx * 1.016f - 0.05f;
        if (p.inX == 1 && 0.0f <= p.vx && p.vx < 30.0f) p.vx = p.vx * 1.016f + 0.05f;
        if (p.inY == -1 && -30.0f < p.vy && p.vy < 0.0f) p.vy = p.vy * 1.016f;
        if (p.inY == 1 && 0.0f < p.vy && p.vy < 30.0f) p.vy = p.vy * 1.016f;
        return;
    }
    if (p.inX == -1 && p.vx > -AIR_SPEED_LIMIT) p.vx -= AIR_ACCEL;
    if (p.inX == 1 && p.vx < AIR_SPEED_LIMIT) p.vx += AIR_ACCEL;
}

// A pad sounds once while she stays on it.
void PadLaunched() {
    PlayerState& p = g_Player;
    if (p.padLatch == 0) PlaySoundSlot(SOUND_PAD);
    p.padLatch = 1;
}

// Winds push up to 12 px per frame; pads set the speed at once.
void ApplyCellEffects() {
    PlayerState& p = g_Player;
    const int code = TileCodeAt(p.x, p.y);
    if (code < 0) return;
    bool padSet = false;
    switch (code) {
        case TILE_WIND_UP:
            if (p.vy > -WIND_SPEED_LIMIT) p.vy -= WIND_ACCEL;
            break;
        case TILE_WIND_LEFT:
            if (p.vx > -WIND_SPEED_LIMIT) p.vx -= WIND_ACCEL;
            break;
        case TILE_WIND_RIGHT:
            if (p.vx < WIND_SPEED_LIMIT) p.vx += WIND_ACCEL;
            break;
        case TILE_WIND_DOWN:
            if (p.vy < WIND_SPEED_LIMIT) p.vy += WIND_ACCEL;
            break;
        case TILE_PAD_UP:
            if ((padSet = p.vy > -PAD_SPEED)) p.vy = -PAD_SPEED;
            break;
        case TILE_PAD_LEFT:
            if ((padSet = p.vx > -PAD_SPEED)) p.vx = -PAD_SPEED;
            break;
        case TILE_PAD_RIGHT:
            if ((padSet = p.vx < PAD_SPEED)) p.vx = PAD_SPEED;
            break;
        case TILE_PAD_DOWN:
            if ((padSet = p.vy < PAD_SPEED)) p.vy = PAD_SPEED;
            break;
        case TILE_PAD_UP_LEFT:
        case TILE_PAD_UP_RIGHT:
        case TILE_PAD_DOWN_LEFT:
        case TILE_PAD_DOWN_RIGHT:
            p.vx = (code == TILE_PAD_UP_LEFT || code == TILE_PAD_DOWN_LEFT) ? -PAD_DIAGONAL_SPEED : PAD_DIAGONAL_SPEED;
            p.vy = (code == TILE_PAD_UP_LEFT || code == TILE_PAD_UP_RIGHT) ? -PAD_DIAGONAL_SPEED : PAD_DIAGONAL_SPEED;
            padSet = true;
            break;
        default: break;
    }
    // Kept on purpose: KEPT-AND-MENDED.md [tindra-pad-latch]
    if (padSet)
        PadLaunched();
    else if (code < TILE_WIND_UP || code > TILE_WIND_DOWN)
        p.padLatch = 0;
}

}  // namespace

void UpdateAirMove() {
    PlayerState& p = g_Player;
    if (p.mode == PLAYER_AIR && IsLadderAt(p.x, p.y) && GetPlayInput(PLAY_UP) && p.upHeld == 0) {
        p.mode = PLAYER_LADDER;
        return;
    }
    SteerInAir();
    ApplyCellEffects();
    p.x += p.vx;
    p.y += p.vy + FallPerFrame();
}

namespace {

bool RowFree(float x, float y) { return !IsSolidAt(x - 16, y) && !IsSolidAt(x, y) && !IsSolidAt(x + 16, y); }
bool ColumnFree(float x, float y) { return !IsSolidAt(x, y - 16) && !IsSolidAt(x, y) && !IsSolidAt(x, y + 16); }

// Key of the direction -1 (left) or 1 (right), and -1 (up) or 1 (down).
int SideKey(int s) { return s < 0 ? PLAY_LEFT : PLAY_RIGHT; }

// One sideways sub-step of 0.75 px. A step blocked by one corner only slides
// her 0.75 px vertically away from it, unless she holds up or down towards it.
void LadderStepSideways(int s) {
    PlayerState& p = g_Player;
    const float nx = p.x + LADDER_STEP * static_cast<float>(s);
    const float edge = nx + 16.0f * static_cast<float>(s);
    const bool top = IsSolidAt(edge, p.y - 16);
    const bool middle = IsSolidAt(edge, p.y);
    const bool bottom = IsSolidAt(edge, p.y + 16);
    if (!top && !middle && !bottom) {
        p.x = nx;
    } else if (top && !middle && !bottom) {
        if (!GetPlayInput(PLAY_UP) && RowFree(p.x, p.y + LADDER_STEP + 16)) p.y += LADDER_STEP;
    } else if (bottom && !middle && !top) {
        if (!GetPlayInput(PLAY_DOWN) && RowFree(p.x, p.y - LADDER_STEP - 16)) p.y -= LADDER_STEP;
    }
}

// Slides her 0.75 px sideways away from the one solid corner of a refused
// vertical step, unless she holds the direction towards it.
void SlideFromCorner(bool leftCorner, bool middle, bool rightCorner) {
    PlayerState& p = g_Player;
    if (middle || leftCorner == rightCorner) return;
    const int away = leftCorner ? 1 : -1;
    if (GetPlayInput(SideKey(-away))) return;
    if (ColumnFree(p.x + (LADDER_STEP + 16) * static_cast<float>(away), p.y))
        p.x += LADDER_STEP * static_cast<float>(away);
}

// One vertical sub-step; false once she has reached the ground.
bool LadderStepVertical(int s) {
    PlayerState& p = g_Player;
    if (s < 0) {
        const float ny = p.y - LADDER_STEP;
        const bool left = IsSolidAt(p.x - 16, ny - 16);
        const bool middle = IsSolidAt(p.x, ny - 16);
        const bool right = IsSolidAt(p.x + 16, ny - 16);
        if (!left && !middle && !right && IsLadderAt(p.x, ny))
            p.y = ny;
        else
            SlideFromCorner(left, middle, right);
        return true;
    }
    const float ny = p.y + LADDER_STEP;
    if (IsSolidAt(p.x, ny + 16)) {
        p.mode = PLAYER_GROUND;
        return false;
    }
    const bool left = IsSolidAt(p.x - 16, ny + 16);
    const bool right = IsSolidAt(p.x + 16, ny + 16);
    if (!left && !right)
        p.y = ny;
    else
        SlideFromCorner(left, false, right);
    return true;
}

}  // namespace

void UpdateLadderMove() {
    PlayerState& p = g_Player;
    if (p.ropeMode == ROPE_SNAPPED) p.ropeMode = ROPE_NONE;
    if (JumpPressed()) {
        Jump(PLAYER_AIR);
        return;
    }
    if (p.inX == 0 && p.inY == 0) {
        p.walkIdle += 1;
        return;
    }
    p.walkIdle = 0;
    for (int step = 0; step < 4; ++step) {
        if (!IsLadderAt(p.x, p.y)) {
            p.mode = PLAYER_AIR;
            return;
        }
        if (p.inX != 0) LadderStepSideways(p.inX);
        if (p.inY != 0 && !LadderStepVertical(p.inY)) return;
    }
}

namespace {

struct LedgePose {
    int dy;  // above the block's top, px
    int dx;  // outwards from its edge, px
};
// Steps 0 (hanging) to 6 (crouching on top).
constexpr LedgePose kLedgePoses[7] = {{16, 12}, {12, 12}, {8, 8}, {4, 0}, {4, -1}, {1, -3}, {-7, -6}};

}  // namespace

void UpdateLedgeClimb() {
    PlayerState& p = g_Player;
    const int s = p.ledgeSide;
    const int top = p.ledgeCellY * CELL_SIZE;
    const int edge = s == 1 ? (p.ledgeCellX + 1) * CELL_SIZE : p.ledgeCellX * CELL_SIZE;
    if (p.ropeMode == ROPE_ATTACHED) {
        p.ropeMode = ROPE_RETRACTING;
        p.ropeTimer = 0;
    }
    if (p.ledgeStep >= 0 && p.ledgeStep <= 6) {
        p.y = static_cast<float>(top + kLedgePoses[p.ledgeStep].dy);
        p.x = static_cast<float>(edge + kLedgePoses[p.ledgeStep].dx * s);
    }
    p.vx = 0.0f;
    p.vy = 0.0f;
    p.oldX = p.x;
    p.oldY = p.y;

    const bool down = p.inY == 1 || p.inX == s;
    const bool up = !down && (p.inY == -1 || p.inX == -s);
    if (!down && !up) return;
    if (p.ledgeCount < LEDGE_HOLD_FRAMES) {
        p.ledgeCount += 1;
        return;
    }
    p.ledgeCount += 1;
    if (p.ledgeStep == 0 && down) {
        p.mode = PLAYER_AIR;
        p.x = static_cast<float>(edge + 17 * s);
        p.vx = 0.0f;
    } else if (p.ledgeStep == 6 && up) {
        p.mode = PLAYER_GROUND;
        p.y = static_cast<float>(top - 16);
        p.x = static_cast<float>(edge - 8 * s);
        p.facing = -s;
        p.vx = 0.0f;
        p.vy = 0.0f;
    } else {
        p.ledgeStep += down ? -1 : 1;
        p.ledgeCount = 0;
    }
}
