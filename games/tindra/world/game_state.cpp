// The game reset, the stage start and one unpaused step of the play world.
#include "game_state.h"

#include <cstring>

#include "effects.h"
#include "objects.h"
#include "platform/core.h"
#include "player.h"
#include "replay.h"
#include "sound_slots.h"
#include "stage.h"

int g_Scene;
int g_SceneFrames;
int g_Lives;
int g_MusicSlotPlaying;
int g_PauseMenu;
int g_PauseDelay;
int g_IdleFrames;
float g_CameraZ;
TrailPoint g_CameraTrail[CAMERA_TRAIL];
Decoration g_Decorations[DECORATION_COUNT];

void SetScene(int scene) {
    g_Scene = scene;
    if (scene == SCENE_SELECT) g_Player.mode = 0;  // the cursor starts on the stage row
    g_SceneFrames = 0;
}

void ResetGame() {
    const int stage = g_Player.stage;
    g_Player = PlayerState{};
    g_ReplayFlag = 0;
    g_RecordCounter = 0;
    std::memset(g_RecordBuffer, 0, sizeof g_RecordBuffer);
    g_MusicSlotPlaying = 0;
    g_PauseMenu = 0;
    g_PauseDelay = 0;
    g_IdleFrames = 0;
    std::memset(g_StageGrid, 0, sizeof g_StageGrid);
    g_StageInfo = StageInfo{};
    g_Player.stage = stage >= 1 && stage <= STAGE_COUNT ? stage : 1;
    g_CameraZ = -600.0f;
    g_Lives = 3;
}

namespace {

// Twenty decorations from depth 2000 to 290, each anywhere within one stage
// size around the stage's centre.
// Kept on purpose: KEPT-AND-MENDED.md [tindra-stage-range]
void PlaceDecorations() {
    const int w = g_StageInfo.width;
    const int h = g_StageInfo.height;
    for (int k = 0; k < DECORATION_COUNT; ++k) {
        Decoration& d = g_Decorations[k];
        d.x = static_cast<float>((plat::rand() % (2 * w) - w) * CELL_SIZE + 32 * w);
        d.y = static_cast<float>((plat::rand() % (2 * h) - h) * CELL_SIZE + 32 * h);
        d.depth = static_cast<float>(2000 - 90 * k);
    }
}

}  // namespace

// Every attempt starts from the same heroine: all her fields but the stage
// are cleared, so a retry or the next stage starts exactly as a playback of
// it does (latches, held up, aim and speed included).
// Mended: KEPT-AND-MENDED.md [tindra-start-clears-heroine]
void StartStage() {
    const int stage = g_Player.stage;
    g_Player = PlayerState{};
    g_Player.stage = stage;

    ClearEffects();
    ClearObjects();
    g_Player.mode = PLAYER_AIR;
    LoadStage();

    PlayerState& p = g_Player;
    p.x = p.oldX = static_cast<float>(g_StageInfo.startX);
    p.y = p.oldY = static_cast<float>(g_StageInfo.startY);
    p.facing = 1;
    p.timeSeconds = 180;
    p.timeTenths = 0;
    p.itemsLeft = g_StageInfo.itemsAdded;
    p.ropeMode = ROPE_NONE;
    g_RecordCounter = 0;
    g_IdleFrames = 0;

    PlaceDecorations();
    for (TrailPoint& t : g_CameraTrail) t = {p.x, p.y};

    if (g_Scene == SCENE_PLAY && g_MusicSlotPlaying != g_StageInfo.musicSlot) {
        StopAllSounds();
        if (g_ReplayFlag == 0) {
            PlaySoundSlot(g_StageInfo.musicSlot);
            g_MusicSlotPlaying = g_StageInfo.musicSlot;
        }
    }
}

void StepPlayWorld() {
    RecordFrameInput();
    for (int i = 0; i < CAMERA_TRAIL - 1; ++i) g_CameraTrail[i] = g_CameraTrail[i + 1];
    g_CameraTrail[CAMERA_TRAIL - 1] = {g_Player.x, g_Player.y};
    UpdatePlayer();
    UpdateObjects();
    UpdateEffects();
}

// Up held in this frame, for the ladder's catch in the next one. When the
// miss or clear sequence started a new attempt in this frame's drawing, that
// attempt has played no frame yet (its frame count is 0): up stays as the
// stage start left it, as it does when a playback of the attempt starts.
// Mended: KEPT-AND-MENDED.md [tindra-finish-frame-up]
void FinishPlayFrame() {
    if (g_RecordCounter == 0) return;
    g_Player.upHeld = GetPlayInput(PLAY_UP) != 0 ? 1 : 0;
}
