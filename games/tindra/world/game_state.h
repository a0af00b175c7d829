// The game flow's globals that the world reads and writes, the game reset,
// the stage start, and one unpaused step of the play scene's world.
#pragma once

#include <cstdint>

enum SceneId : int {
    SCENE_LOAD = 0,
    SCENE_PLAY = 1,
    SCENE_SELECT = 2,
    SCENE_SPLASH = 3,
    SCENE_GAMEOVER = 4,
    SCENE_ENDING = 5,
};

// Sound slots.
enum SoundSlot : int {
    SOUND_MUSIC_THEME0 = 1,
    SOUND_JUMP = 2,
    SOUND_HIT = 3,
    SOUND_DRAW = 4,  // the rope is drawn back
    SOUND_THROW = 5,
    SOUND_MISS = 6,
    SOUND_ITEM = 7,
    SOUND_MUSIC_THEME1 = 8,
    SOUND_MUSIC_THEME3 = 9,
    SOUND_ENEMY_DOWN = 10,
    SOUND_CURSOR = 11,
    SOUND_CLICK = 12,
    SOUND_MUSIC_THEME2 = 13,
    SOUND_BOUNCE = 14,
    SOUND_PAD = 15,
    SOUND_MUSIC_THEME4 = 16,
};

constexpr int DECORATION_COUNT = 20;
constexpr int CAMERA_TRAIL = 9;

struct Decoration {
    float x, y;   // stage pixels
    float depth;  // z at which it is drawn
};

struct TrailPoint {
    float x, y;
};

extern int g_Scene;
extern int g_SceneFrames;  // frames since the last SetScene
extern int g_Lives;
extern int g_MusicSlotPlaying;
extern int g_PauseMenu;
extern int g_PauseDelay;
extern int g_IdleFrames;  // frames without play input, kept by UpdatePlayer
extern float g_CameraZ;
extern TrailPoint g_CameraTrail[CAMERA_TRAIL];  // oldest first
extern Decoration g_Decorations[DECORATION_COUNT];

void SetScene(int scene);
// A fresh game that keeps the stage number (1 when it lies outside 1..30).
void ResetGame();
// (Re)starts the current stage.
void StartStage();
// One unpaused play frame of the world: the recorder, the camera trail, the
// heroine, the objects and the effects (the play scene draws after it).
void StepPlayWorld();
// The end of a play frame: remembers whether up was held (not in the frame
// whose drawing started a new attempt).
void FinishPlayFrame();
