// The actor pool and the spawners that the stage builder calls for the map's
// targets and enemies. How each kind moves, fights and is drawn is the
// actors' own business; the world only places them.
#pragma once

#include "vector_math.h"

constexpr int ACTOR_COUNT = 200;  // slot 0 is never used
constexpr int ACTOR_BODY = 100;

enum ActorKind : int {
    ACTOR_FLIER = 1,
    ACTOR_STATIC = 2,
    ACTOR_TARGET = 4,
    ACTOR_BOMBER = 5,
    ACTOR_BOMB = 6,
    ACTOR_SHOOTER = 7,
    ACTOR_SHOT = 8,
};

enum : int { ACTOR_FREE = 0, ACTOR_ACTIVE = 1, ACTOR_DESTROYED = 2 };

struct Actor {
    int state;
    int kind;
    int counter;
    Vec3 position;
    double heading;
    Vec3 velocity;
    Vec3 home;
    Vec3 bodyPositions[ACTOR_BODY];
    double bodyHeadings[ACTOR_BODY];
};

extern Actor g_Actors[ACTOR_COUNT];

// The lowest free slot 1..199, or 0 when all are in use.
int FindFreeActor();
// Each spawns at the centre of map cell (column, row).
void SpawnFlier(int slot, int column, int row);
void SpawnStatic(int slot, int column, int row);
void SpawnTarget(int slot, int column, int row);  // also counts the round's targets
void SpawnBomber(int slot, int column, int row);
void SpawnShooter(int slot, int column, int row);
