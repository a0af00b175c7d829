// The play scene's frame and the miss: the star caught or out of time jumps
// and falls before the board closes.
#include "orvanne.h"

// Height of a jumping figure by its frame count: the missed star, caught creatures.
const int g_JumpOffsets[24] = {0,   -10, -19, -27, -34, -40, -45, -49, -52, -54, -55, -55,
                               -54, -52, -49, -45, -40, -34, -27, -19, -10, 0,   0,   0};

// Height of a spark hopping out of a pop, by its birth frame 1..18 (index 0
// is never used). The last entry is 0: the next frame draws the spark
// without an offset, as a spark of its own.
// Kept on purpose: KEPT-AND-MENDED.md [orvanne-hop-offsets]
const int g_HopOffsets[19] = {0, -5, -9, -13, -17, -19, -21, -23, -24, -24, -24, -23, -21, -19, -17, -13, -9, -5, 0};

// Kept on purpose: KEPT-AND-MENDED.md [orvanne-last-switch-wins]
void PlayFrame() {
    ++g_SceneFrame;
    if (--g_TimeLeft < 0) SetFrame(SCENE_MISS);
    SpawnEggs();
    UpdateObjects();
    RunPlayer();
    CheckCollisions();
    UpdateSparks();
    UpdatePopups();
    DrawPlayScene();
    DrawPlayer();
}

// Kept on purpose: KEPT-AND-MENDED.md [orvanne-glow-jumps]
void MissFrame() {
    DrawPlayScene();
    const int t = g_SceneFrame;
    DrawAtGridOffset(150, g_PlayerX, g_PlayerY, g_PlayerProgress, 0, g_JumpOffsets[t]);
    DrawAtGridOffset(240 + t % 4, g_PlayerX, g_PlayerY, g_PlayerProgress, 0, g_JumpOffsets[t]);
    if (++g_SceneFrame >= 22) SetFrame(SCENE_FAILED);
}
