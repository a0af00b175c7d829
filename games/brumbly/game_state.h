// Game state that more than one part of brumbly reads: the shell and the
// drawing layer as well as the scenes and the world. The scenes' own globals
// (scene, round, score, transitions) join these as they are written.
#pragma once

#include <cstdint>

// Frames since start-up (0 after the game's set-up), counted every frame;
// drives animations, blinking and the wavy text.
extern int g_FrameCount;

// Scenes.
enum : int { SCENE_PLAY = 1, SCENE_ROUND_SELECT = 4, SCENE_SPLASH = 5, SCENE_ENDING = 6 };

// Transition states and message kinds.
enum : int { TRANS_CLOSING = 0, TRANS_OPENING = 1, TRANS_MESSAGE = 2 };
enum : int { MSG_NONE = 0, MSG_RESULT = 1, MSG_MISSED = 2, MSG_TIME_OVER = 3, MSG_GAME_OVER = 4, MSG_QUIT = 5 };

// Sound slots.
enum : int {
    SOUND_GAME_OVER = 4,     // the GAME OVER tune (slots 0-3 are the themes' music)
    SOUND_BOUND = 5,         // a ball bounces off a wall
    SOUND_OPEN_PARASOL = 6,  // the parasol opens or closes
    SOUND_ATTACK = 7,        // an enemy or a loose ball is destroyed
    SOUND_GET_TARGET = 8,
    SOUND_PLAYER_OUT = 9,
    SOUND_BOMB = 10,
    SOUND_SELECT = 11,  // the dial shows a new number
    SOUND_CLICK = 12,   // a round is started, a message is dismissed
};

extern int g_Scene;
extern int g_SceneFrame;  // frames since the scene was set; the scene's first update sees 1

extern int g_Round;  // 1..24
extern int g_Lives;  // spare lives; -1 means none left
extern int g_Score;
extern int g_TargetsLeft;
extern int g_bFinePlay;  // 1 while the parasol has not been opened in this attempt

extern double g_MouseAngle;         // the pointer's angle about the screen centre
// The maze's rotation, radians (clockwise on the screen for positive values):
// set by the controls, turning gravity in the world and the view on screen.
extern double g_WorldAngle;
extern std::uint8_t g_bMouseLeft;   // the left button in this frame
extern std::uint8_t g_bMouseRight;  // the right one (read, never used)

extern std::uint8_t g_bTransitionActive;
extern int g_TransitionState;
extern int g_TransitionCounter;
extern int g_TransitionScene;
extern int g_TransitionMessage;

// Starts the covering wipe toward a scene with a message; a second call
// while one runs restarts it with the new scene and message.
void StartTransition(int scene, int message);
