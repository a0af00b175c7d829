// The actor pool's storage, its free-slot search and the spawners the stage
// builder calls.
#include "actor_pool.h"

#include "game_state.h"
#include "platform/core.h"

// Keeps the actors in one fixed array, where a slot's state tells whether it is taken. The
// spawners write to the slot they are given without testing it, so a result of 0 from
// FindFreeActor has to be caught before the call. They share PlaceActor, then add what their kind
// needs.
Actor g_Actors[ACTOR_COUNT];

int FindFreeActor() {
    for (int i = 1; i < ACTOR_COUNT; ++i)
        if (g_Actors[i].state == ACTOR_FREE) return i;
    return 0;
}

// Velocity and heading are not touched here, so a reused slot keeps its old ones unless the
// spawner sets them.
static Actor& PlaceActor(int slot, int kind, int column, int row) {
    Actor& a = g_Actors[slot];
    a.state = ACTOR_ACTIVE;
    a.kind = kind;
    a.counter = 0;
    // Column 3 gives 3 * 32 + 16 = 112, the middle of the cell.
    a.position = Vec3(column * 32 + 16, row * 32 + 16, 0);
    a.home = a.position;
    return a;
}

void SpawnFlier(int slot, int column, int row) {
    Actor& a = PlaceActor(slot, ACTOR_FLIER, column, row);
    a.heading = (plat::rand() % 64) / 32 * 3.141592;  // 0 or half a turn
    for (int i = 0; i < ACTOR_BODY; ++i) {
        a.bodyPositions[i] = a.position;
        a.bodyHeadings[i] = a.heading;
    }
}

void SpawnStatic(int slot, int column, int row) { PlaceActor(slot, ACTOR_STATIC, column, row).heading = 0.0; }

void SpawnTarget(int slot, int column, int row) {
    PlaceActor(slot, ACTOR_TARGET, column, row);
    ++g_TargetsLeft;
}

void SpawnBomber(int slot, int column, int row) { PlaceActor(slot, ACTOR_BOMBER, column, row); }

void SpawnShooter(int slot, int column, int row) { PlaceActor(slot, ACTOR_SHOOTER, column, row); }
