// The benchmarks' busy stage: the stage started for playback, its crowd of
// objects and effects, and the run that swings the heroine through it.
#include "busy_stage.h"

#include <cstring>

#include "world.h"

namespace {

// Builds the crowd on shared globals. MakeBusyStage zeroes the replay block, calls `start`, writes
// stage 21's inputs and only then steps `frame`, so those inputs are in place before the first
// step. Place then fills free slots, resetting each object and making its spawn point its
// position.
void Place(int type, float x, float y, float vx, float vy, int kind) {
    const int slot = FindFreeObject();
    StageObject& o = g_Objects[slot];
    o = StageObject{};
    o.type = type;
    o.kind = kind;
    o.x = o.spawnX = x;
    o.y = o.spawnY = y;
    o.vx = vx;
    o.vy = vy;
}

}  // namespace

void StartBusyPlayback() {
    g_Player.stage = 21;
    SetScene(SCENE_PLAY);
    ResetGame();
    StartStage();
    g_ReplayFlag = 1;
    g_SceneFrames += 1;
}

void MakeBusyStage(void (*start)(), void (*frame)()) {
    std::memset(&g_ReplayBlock, 0, sizeof g_ReplayBlock);
    start();
    ReplaySlot& slot = g_ReplayBlock.slots[21];
    // Entry 0 keeps the zero from the memset. Entries 1 to 3 are overwritten below with the jump
    // and the throw.
    for (int n = 1; n < RECORD_BUFFER_SIZE; ++n) slot.run[n] = INPUT_BIT_ROPE | INPUT_BIT_RIGHT;
    slot.run[1] = slot.run[2] = INPUT_BIT_JUMP;
    slot.run[3] = INPUT_BIT_UP | INPUT_BIT_ROPE;
    g_Player.x = g_Player.oldX = 600;
    g_Player.y = g_Player.oldY = 944;
    for (int i = 0; i < 40; ++i) frame();  // on the rope, swinging
    // Twelve rows, y 120 to 780, with x running from 200 to 1019. Cases 4 and 5 both give bullets,
    // so 30 of the 92 are bullets.
    for (int i = 0; i < 92; ++i) {
        const float x = 200 + 9.0f * i;
        const float y = 120 + 60.0f * (i % 12);
        switch (i % 6) {
            case 0: Place(OBJECT_FLYER, x, y, 0, 0, 0); break;
            case 1: Place(OBJECT_SHOOTER, x, y, 0, 0, 4 + i % 3); break;
            case 2: Place(OBJECT_BOUNCER, x, y, 3, -2, 0); break;
            case 3: Place(OBJECT_CUTTING_BOUNCER, x, y, -2, 3, 0); break;
            default: Place(OBJECT_BULLET, x, y, 1, 1, 0); break;
        }
    }
    for (int i = 0; i < 60; ++i) g_Effects[FindFreeEffect()] = Effect{EFFECT_SPARK, 600, 800, 1, -1, 0, 0, 0};
}
