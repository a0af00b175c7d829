// The game's set-up (sound files and slots, start values, first scene) and
// the start of each round.
#include "game_setup.h"

#include <algorithm>
#include <cstring>

#include "actor_pool.h"
#include "actors.h"
#include "balls.h"
#include "decorations.h"
#include "effect_pool.h"
#include "effects.h"
#include "game_state.h"
#include "platforms.h"
#include "play.h"
#include "play_data.h"
#include "player.h"
#include "round_select.h"
#include "scenes.h"
#include "sound_slots.h"
#include "stage.h"
#include "transitions.h"
#include "world_view.h"

// Prepares the game at start-up and builds each round. InitGameState clears the state, sets the
// physics and tables, puts the dial on round 1, enters the splash and reads the records; SetScene
// calls RoundStart whenever the play scene begins. RoundStart needs g_Round in 1..24, since it
// indexes g_PlayData with it. g_CurrentMusic outlives a round, so a retry under the same theme
// keeps its music running.
int g_CurrentMusic = 0;

namespace {

struct SoundFile {
    const char* file;
    int slot;
    bool midi;
    bool loop;
};

// The looping themes must keep slots 0 to 3, because StartThemeMusic uses g_ThemeMusic directly as
// a slot number and plays no other.
constexpr SoundFile kSounds[] = {
    {"data/brumbly_bgm00.mid", 0, true, true},  // no theme plays it
    {"data/brumbly_bgm01.mid", 1, true, true},
    {"data/brumbly_bgm02.mid", 2, true, true},
    {"data/brumbly_bgm03.mid", 3, true, true},
    {"data/brumbly_gameover.mid", SOUND_GAME_OVER, true, false},
    {"data/bound.WAV", SOUND_BOUND, false, false},
    {"data/open_parasol.WAV", SOUND_OPEN_PARASOL, false, false},
    {"data/attack.WAV", SOUND_ATTACK, false, false},
    {"data/get_target.WAV", SOUND_GET_TARGET, false, false},
    {"data/player_out.WAV", SOUND_PLAYER_OUT, false, false},
    {"data/bomb.WAV", SOUND_BOMB, false, false},
    {"data/select.WAV", SOUND_SELECT, false, false},
    {"data/click.WAV", SOUND_CLICK, false, false},
};

void FreePools() {
    // Balls are reset whole; the other pools only have their state cleared, so their remaining
    // fields keep old values until something overwrites them.
    for (Ball& b : g_Balls) b = Ball{};
    for (Actor& a : g_Actors) a.state = ACTOR_FREE;
    for (Effect& e : g_Effects) e.state = 0;
    for (WindStreak& s : g_WindStreaks) s.state = 0;
    for (Platform& p : g_Platforms) p.state = 0;
}

void StartThemeMusic() {
    const int slot = g_ThemeMusic;
    if (slot == g_CurrentMusic) return;  // the same theme plays on without a restart
    StopAllSounds();
    if (slot >= 0 && slot <= 3) {
        g_CurrentMusic = slot;
        PlaySoundSlot(slot);
    }
}

}  // namespace

void LoadGameSounds() {
    for (const SoundFile& s : kSounds) LoadSoundSlot(s.file, s.slot, s.midi, s.loop);
}

void ZeroGameState() {
    g_Scene = g_SceneFrame = g_FrameCount = 0;
    g_Round = g_Lives = g_Score = g_TargetsLeft = g_bFinePlay = 0;
    g_MouseAngle = 0;
    g_MouseOffset = Vec3();
    g_bMouseLeft = 0;
    g_bTransitionActive = 0;
    g_TransitionState = g_TransitionCounter = g_TransitionScene = g_TransitionMessage = 0;
    ZeroResult();
    g_CameraPos = CameraPosition{};
    g_CameraPixel = CameraPixel{};
    g_TimeSeconds = g_TimeTenths = 0;
    g_RecordSeconds = g_RecordTenths = g_RecordTotal = 0;
    g_BannerKind = g_BannerTimer = 0;
    g_DialAngle = 0;
    g_DialKeyWait = g_DialShownRound = 0;
    g_CurrentMusic = 0;
    g_DebugText[0] = '\0';
    // Kept on purpose: KEPT-AND-MENDED.md [brumbly-angle-kept]
    // The hero's controls: the maze's angle and its offset are zeroed only
    // here, never between rounds.
    g_WorldAngle = g_AngleOffset = g_PrevMouseAngle = 0;
    g_bButtonHeld = 0;
    g_ParasolAngle = g_ParasolWorldAngle = 0;
    g_bNoParasol = 0;
    g_ShaftBase = g_ShaftTip = g_ShaftMiddle = g_CanopyLeft = g_CanopyRight = Vec3();
    std::fill(g_SweepBases, g_SweepBases + SWEEP_STEPS, Vec3());
    std::fill(g_SweepTips, g_SweepTips + SWEEP_STEPS, Vec3());
    g_BallSparkleTimer = g_ParasolSparkleTimer = 0;
    g_BlinkState = g_BlinkTimer = 0;
    g_Gravity = Vec3();
}

void InitGameState() {
    ZeroGameState();
    // ZeroGameState leaves 0 here, which is itself a theme slot and would pass for music already
    // playing. 99 matches no theme, so the first round starts its own.
    g_CurrentMusic = 99;  // no music
    // Widening 0.1f keeps the float's value, about 0.1000000015; a plain 0.1 would give slightly
    // different motion.
    g_Gravity = Vec3(0, static_cast<double>(0.1f), 0);
    SetWind(-80, 16);
    BuildBorder();
    BuildWipeTable();
    ZeroCursor();
    g_FrameCount = 0;
    g_Round = 1;
    // Also turns the dial. Left at angle 0, number 19 would stand in the window (18 steps make
    // 4.712388, which wraps to about -1.5708) and drawing the dial would choose it.
    SetRound(1);
    SetScene(SCENE_SPLASH);
    ReadPlayData();
}

void RoundStart() {
    g_TimeSeconds = 120;
    g_TimeTenths = 0;
    // Tenths of a second in one integer: 734 splits into 73 seconds and 4 tenths.
    const int best = g_PlayData[PLAY_DATA_TIME + g_Round];
    if (best != 0) {
        g_RecordSeconds = best / 10;
        g_RecordTenths = best % 10;
    } else {  // never cleared
        g_RecordSeconds = 999;
        g_RecordTenths = 9;
    }
    g_RecordTotal = g_PlayData[g_Round];
    g_TargetsLeft = 0;  // the builder counts the targets it places
    g_Score = 0;
    g_bFinePlay = 1;
    // Must come before PlayerSpawn, as it also resets the hero's ball, from which the camera is
    // placed below.
    FreePools();
    LoadStage();
    PlayerSpawn();
    const Vec3& hero = g_Balls[PLAYER_BALL].position;
    // Put on the hero at once, since MoveCamera closes only a quarter of the gap per frame and
    // would slide in from the old position.
    g_CameraPos.x = hero.x - 400;
    g_CameraPos.y = hero.y - 300;
    g_CameraPixel.x = static_cast<int>(g_CameraPos.x);
    g_CameraPixel.y = static_cast<int>(g_CameraPos.y);
    for (Decoration& d : g_Decorations) d.state = 0;
    BuildDecorations();
    StartThemeMusic();
    g_BannerKind = BANNER_ROUND_START;
    // DrawBanner subtracts 2 before using this as the alpha byte, so the banner opens at 198; a
    // start above 257 would not fit in the byte.
    g_BannerTimer = 200;
}
