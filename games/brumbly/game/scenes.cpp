// The scene machine's frame and the splash and ending scenes.
#include "scenes.h"

#include <cmath>
#include <cstdint>

#include "game_setup.h"
#include "game_state.h"
#include "play.h"
#include "round_select.h"
#include "transitions.h"

// Advances the running scene by one frame and switches scenes. The splash and the ending time
// themselves by g_SceneFrame, which SetScene sets back to 0.
Vec3 g_MouseOffset;
char g_DebugText[64];

namespace {

// Added as unsigned because signed overflow is undefined: 2147483647 goes to -2147483648.
int Wrapped(int counter) { return static_cast<int>(static_cast<std::uint32_t>(counter) + 1u); }

void UpdateCurrentScene() {
    switch (g_Scene) {
        case SCENE_PLAY: PlayUpdate(); break;
        case SCENE_ROUND_SELECT: RoundSelectUpdate(); break;
        case SCENE_SPLASH: SplashUpdate(); break;
        case SCENE_ENDING: EndingUpdate(); break;
        default: break;
    }
}

}  // namespace

void SetScene(int scene) {
    g_Scene = scene;
    g_SceneFrame = 0;
    if (scene == SCENE_PLAY) RoundStart();
}

// Kept on purpose: KEPT-AND-MENDED.md [brumbly-frame-count-wrap]
void CountFrame() {
    g_SceneFrame = Wrapped(g_SceneFrame);
    g_FrameCount = Wrapped(g_FrameCount);
}

void TakePointer(const Vec3& cursor) {
    g_MouseOffset = Vec3(cursor.x - 400, cursor.y - 300, cursor.z);
    // With x first, the angle is 0 straight below the centre and grows counterclockwise on screen,
    // the way the dial's numbers run, so a drag carries them along.
    g_MouseAngle = std::atan2(cursor.x - 400, cursor.y - 300);
}

// Kept on purpose: KEPT-AND-MENDED.md [brumbly-first-update]
void StepScene() {
    if (g_bTransitionActive) TransitionStep();
    if (!(g_bTransitionActive && g_TransitionState == TRANS_MESSAGE)) UpdateCurrentScene();
}

void SplashUpdate() {
    // The frame count stays past the limit during the wipe; without the transition test it would
    // be started again every frame.
    if (!g_bTransitionActive && g_SceneFrame >= SPLASH_FRAMES) StartTransition(SCENE_ROUND_SELECT, MSG_NONE);
}

void EndingUpdate() {
    if (!g_bTransitionActive && g_SceneFrame >= ENDING_FRAMES) StartTransition(SCENE_ROUND_SELECT, MSG_NONE);
}
