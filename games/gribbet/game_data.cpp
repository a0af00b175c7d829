// Start-up: the sound slots, the sprite table and a clean set of globals.
#include <cstring>

#include "gribbet.h"
#include "shell2d.h"
#include "sound_slots.h"
#include "sprite_table.h"

// Puts the game's globals into their start-up state, then loads the sounds and defines the
// sprites. InitGameData calls the reset first, and the reset can also be called alone since it
// loads nothing. Zeroing a pool row frees it, because kind 0 means free in all three pools.
void ResetGameGlobals() {
    g_FrameNo = SCENE_BOOT;
    g_SubState = 0;
    g_FrameCount = 0;
    g_SceneFrame = 0;
    g_KeyRepeat = 0;
    g_Score = 0;
    g_HighScore = 0;
    g_Lives = 0;
    g_TimeLeft = 0;
    g_TimeItemCount = 0;
    // Rounds count from 1, so this one does not start at 0.
    g_Round = 1;
    g_ShotTolerance = 0;
    g_MaxEnemies = 0;
    g_FloorSprite = 0;
    g_BoardWidth = g_BoardHeight = 0;
    std::memset(g_FloorMap, 0, sizeof g_FloorMap);
    std::memset(g_BlockMap, 0, sizeof g_BlockMap);
    std::memset(g_BusyMap, 0, sizeof g_BusyMap);
    for (Effect& e : g_Effects) e = Effect{};
    for (Enemy& e : g_Enemies) e = Enemy{};
    for (Shot& s : g_Shots) s = Shot{};
    ResetPlayer();
    // Has to follow ResetPlayer, which sets the body sprite to 130.
    g_PlayerSprite = 0;
}

void InitGameData() {
    ResetGameGlobals();
    LoadSoundSlot("data/mecha09_r.wav", SOUND_SHOT, false, false);
    LoadSoundSlot("data/puu78.wav", SOUND_COLOUR, false, false);
    LoadSoundSlot("data/power22.wav", SOUND_THROW, false, false);
    LoadSoundSlot("data/puu58.wav", SOUND_SHOT_HIT, false, false);
    LoadSoundSlot("data/voice030.wav", SOUND_POP, false, false);
    LoadSoundSlot("data/noise15.wav", SOUND_DYING, false, false);
    LoadSoundSlot("data/open13.wav", SOUND_CLEAR, false, false);
    LoadSoundSlot("data/voice005.wav", SOUND_APPEAR, false, false);
    // Of all the slots, this one alone has the last flag set: the play music loops, while the
    // game-over music plays once.
    LoadSoundSlot("data/gribbet.mid", SOUND_MUSIC, true, true);
    LoadSoundSlot("data/puu25.wav", SOUND_NEW_BLOCK, false, false);
    LoadSoundSlot("data/puu03.wav", SOUND_SPARE, false, false);
    LoadSoundSlot("data/gameover.mid", SOUND_GAME_OVER, true, false);
    LoadSoundSlot("data/push01.wav", SOUND_GRAB, false, false);
    LoadSoundSlot("data/pi24.wav", SOUND_OPEN, false, false);
    LoadSoundSlot("data/chari08.wav", SOUND_POINTS, false, false);
    LoadSoundSlot("data/cursor08.wav", SOUND_EXTRA, false, false);
    // Hands each row of the sprite table to DefineSprite unchanged.
    ForEachSprite(
        [](int id, int x, int y, int w, int h, int hotX, int hotY) { DefineSprite(id, x, y, w, h, hotX, hotY); });
}
