// The play scene's frame: the quit key, the world in order, the round's
// timer and time-out, the camera, and the cursor record.
#include "play.h"

#include "actors.h"
#include "balls.h"
#include "effects.h"
#include "game_setup.h"
#include "game_state.h"
#include "key_flags.h"
#include "platforms.h"
#include "player.h"
#include "sound_slots.h"
#include "world_view.h"

// Runs one frame of play and keeps the clock, the camera and the cursor trail. PlayUpdate takes
// the controls first and moves the camera last, so the view follows where the hero ended up in
// this frame. A running transition stops the clock and blocks the quit key, but the rest of the
// world still steps.
int g_TimeSeconds = 0, g_TimeTenths = 0;
int g_RecordSeconds = 0, g_RecordTenths = 0, g_RecordTotal = 0;
int g_BannerKind = 0, g_BannerTimer = 0;
Vec3 g_CursorPos;
Vec3 g_CursorTrail[CURSOR_TRAIL];
int g_CursorTrailLife[CURSOR_TRAIL];
int g_CursorTrailIndex = 0;

namespace {

void TimeOut() {
    g_TimeSeconds = 0;
    g_TimeTenths = 0;
    --g_Lives;
    // From 2 lives, the third loss gives -1 and ends the game; 0 still allows a last try.
    if (g_Lives >= 0) {
        StartTransition(SCENE_PLAY, MSG_TIME_OVER);  // the same round again
    } else {
        StopAllSounds();
        StartTransition(SCENE_ROUND_SELECT, MSG_GAME_OVER);
    }
}

}  // namespace

void PlayUpdate() {
    if (GetInputFlag(INPUT_KEY_Q) && !g_bTransitionActive) {
        StopAllSounds();
        // The theme has just been silenced. Without this, the next round with the same theme would
        // count it as playing and stay silent.
        g_CurrentMusic = 99;
        StartTransition(SCENE_ROUND_SELECT, MSG_QUIT);
    }
    UpdateControls();
    ParasolStep();
    UpdatePlatforms();
    StepWorld();
    UpdateActors();
    UpdateEffects();
    PlayerRules();
    UpdateTimer();
    SpawnWindStreak();
    UpdateWindStreaks();
    MoveCamera();
}

// Runs from 120.0 down to 1.0; the tick after 1.0 is the time-out.
void UpdateTimer() {
    if (g_bTransitionActive || g_SceneFrame % TIMER_FRAMES != 0) return;
    // A clock already at 0.0 stays there, so a time-out cannot cost a second life.
    if (g_TimeSeconds == 0 && g_TimeTenths == 0) return;
    if (--g_TimeTenths >= 0) return;
    // The borrow: 120.0 becomes 119.9.
    g_TimeTenths = 9;
    if (--g_TimeSeconds > 0) return;
    TimeOut();
}

void MoveCamera() {
    const Vec3& hero = g_Balls[PLAYER_BALL].position;
    g_CameraPos.x += (hero.x - 400 - g_CameraPos.x) * 0.25;
    g_CameraPos.y += (hero.y - 300 - g_CameraPos.y) * 0.25;
    g_CameraPixel.x = static_cast<int>(g_CameraPos.x);
    g_CameraPixel.y = static_cast<int>(g_CameraPos.y);
}

void RecordCursorTrail() {
    if (++g_CursorTrailIndex >= CURSOR_TRAIL) g_CursorTrailIndex = 0;
    g_CursorTrail[g_CursorTrailIndex] = g_CursorPos;
    // The loop below takes one off at once, so a new entry stands at 29 and reaches 0 one call
    // before its slot is reused.
    g_CursorTrailLife[g_CursorTrailIndex] = CURSOR_TRAIL;
    for (int& life : g_CursorTrailLife) --life;
}

void ZeroCursor() {
    g_CursorPos = Vec3();
    for (Vec3& p : g_CursorTrail) p = Vec3();
    for (int& life : g_CursorTrailLife) life = 0;
    g_CursorTrailIndex = 0;
}
