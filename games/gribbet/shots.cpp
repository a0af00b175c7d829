// Enemy shots: each waits until its expected arrival at the player differs
// enough from every shot already under way, charges for 20 frames, flies,
// and ends at a wall or on the player, who is caught unless he holds its colour.
#include <cstdlib>

#include "gribbet.h"
#include "sound_slots.h"
#include "sprite_table.h"

// UpdateShots takes each shot through waiting, charging, flying and ending, and a kind of 0 marks
// a free row. Row 0 is skipped because FindFreeShot returns 0 for "none free". Waiting and
// charging shots depend on their owner still aiming; flying ones no longer do. Kinds 5 to 7 match
// player colours 1 to 3, and a hit is written straight into the player's globals.
Shot g_Shots[SHOT_ROWS];

namespace {

constexpr int kStep[5][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};

bool OwnerAiming(const Shot& s) {
    const Enemy& owner = g_Enemies[s.owner];
    return owner.kind >= 2 && owner.kind <= 4 && owner.state == ENEMY_AIMING;
}

int ChargeBase(int kind) { return kind == 5 ? SPR_CHARGE5 + 1 : kind == 6 ? SPR_CHARGE6 + 1 : SPR_CHARGE7 + 1; }

int FlyingSprite(const Shot& s) {
    const bool alongX = s.direction == DIR_LEFT || s.direction == DIR_RIGHT;
    switch (s.kind) {
        case 5: return alongX ? SPR_SHOT5_H + 1 : SPR_SHOT5_V + 1;
        case 6: return alongX ? SPR_SHOT6_H + 1 : SPR_SHOT6_V + 1;
        default: return alongX ? SPR_SHOT7_H + 1 : SPR_SHOT7_V + 1;
    }
}

void UpdateWaiting(int index) {
    Shot& s = g_Shots[index];
    if (!OwnerAiming(s)) {
        s.kind = 0;
        return;
    }
    const int t = ShotArrivalTime(index) + 1;
    for (int i = 1; i < SHOT_ROWS; ++i) {
        const Shot& other = g_Shots[i];
        if (i == index || other.kind == 0 || (other.state != SHOT_CHARGING && other.state != SHOT_FLYING)) continue;
        // With a tolerance of 24, an estimate of 60 against another shot's 40 keeps this one
        // waiting. Rows run in order, so a shot that starts charging now already counts for later
        // rows in this pass.
        if (std::abs(ShotArrivalTime(i) - t) <= g_ShotTolerance) return;
    }
    s.state = SHOT_CHARGING;
    s.counter = 20;
}

void UpdateCharging(Shot& s) {
    if (!OwnerAiming(s)) {
        s.kind = 0;
        return;
    }
    --s.counter;
    // The counter runs from 19 to 0, giving pictures 0 to 4 in steps of four frames; at 0 the
    // flying sprite replaces the last one.
    s.sprite = ChargeBase(s.kind) + 4 - s.counter / 4;
    if (s.counter > 0) return;
    s.sprite = FlyingSprite(s);
    s.state = SHOT_FLYING;
    PlaySoundSlot(SOUND_SHOT);
}

// Kept on purpose: KEPT-AND-MENDED.md [gribbet-shot-moves-on-hit]
void UpdateFlying(int index) {
    Shot& s = g_Shots[index];
    // This call changes the player's state as well as testing, so it must run once per update. The
    // 10 points come whether he is caught or holds the right colour.
    if (ShotHitsPlayer(index)) {
        s.state = SHOT_ENDING;
        s.counter = 0;
        g_Score += 10;
        PlaySoundSlot(SOUND_SHOT_HIT);
    }
    s.x += kStep[s.direction][0] * s.speed;
    s.y += kStep[s.direction][1] * s.speed;
    const Tile t = PixelToTile(s.x, s.y);
    if (IsWallTile(t.column, t.row)) {
        s.state = SHOT_ENDING;
        s.counter = 0;
    }
}

}  // namespace

int FindFreeShot() {
    for (int i = 1; i < SHOT_ROWS; ++i)
        if (g_Shots[i].kind == 0) return i;
    return 0;
}

void UpdateShots() {
    for (int i = 1; i < SHOT_ROWS; ++i) {
        Shot& s = g_Shots[i];
        if (s.kind < 5 || s.kind > 7) continue;
        switch (s.state) {
            case SHOT_WAITING: UpdateWaiting(i); break;
            case SHOT_CHARGING: UpdateCharging(s); break;
            case SHOT_FLYING: UpdateFlying(i); break;
            case SHOT_ENDING:
                // The ending lasts four updates before the row is free again.
                if (++s.counter >= 4) s.kind = 0;
                break;
            default: break;
        }
    }
}

int ShotArrivalTime(int index) {
    const Shot& s = g_Shots[index];
    // An ending or motionless shot gets a far-off time, which also avoids dividing by zero.
    if (s.speed == 0 || s.state == SHOT_ENDING) return 1000;
    switch (s.direction) {
        // The time is the charge left plus the travel to the near side of the player's box: from x
        // = 200 to a player at 100 with speed 4, 84 / 4 = 21 frames. Distance across the flight
        // path is ignored.
        case DIR_LEFT: return s.counter + std::abs(s.x - g_PlayerX - 16) / s.speed;
        case DIR_UP: return s.counter + std::abs(s.y - g_PlayerY - 16) / s.speed;
        case DIR_RIGHT: return s.counter + std::abs(s.x - g_PlayerX + 16) / s.speed;
        case DIR_DOWN: return s.counter + std::abs(s.y - g_PlayerY + 16) / s.speed;
        default: return s.counter;
    }
}

bool ShotHitsPlayer(int index) {
    const Shot& s = g_Shots[index];
    if (g_PlayerState == PLAYER_DYING) return false;
    if (std::abs(s.x - g_PlayerX) > 16 || std::abs(s.y - g_PlayerY) > 16) return false;
    // The matching colour is tested before the caught state, so it absorbs a shot even while he is
    // caught.
    const bool sameColour = s.kind - 4 == g_PlayerColour;
    if (sameColour) return true;
    if (g_PlayerState == PLAYER_CAUGHT) {
        g_PlayerState = PLAYER_DYING;  // a second hit while caught: no sound
        g_PlayerTimer = 0;
    } else {
        g_PlayerState = PLAYER_CAUGHT;
        g_CaughtBy = s.kind;
        // UpdateCaught starts this countdown on the next frame, since the player is updated before
        // the shots.
        g_PlayerTimer = 16;
    }
    return true;
}
