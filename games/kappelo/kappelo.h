// kappelo: balls drop from a column onto an 11x11 board; lines of four or
// more of one colour clear, and every clear brings a bomb that opens room.
//
// Game state lives in plain globals, as the rest of the game expects. All
// random draws come from plat::rand() in a fixed order, so a game depends
// only on its seed and its input.
#pragma once

#include <cstdint>

#include "shell2d.h"

// ================================================================ the program (program.cpp)
// What kappelo hands the 2D shell: InitGameData, GameFrame and its resources.
const Game2D& KappeloGame();

// ================================================================ scenes (scenes.cpp)
enum : int { SCENE_BOOT = 0, SCENE_TITLE = 1, SCENE_GAME = 5 };
enum : std::uint8_t { SUB_TITLE = 2, SUB_READY = 6, SUB_PLAY = 7, SUB_CLEARING = 8, SUB_GAMEOVER = 9 };

extern int g_FrameNo;            // scene (its low byte is compared)
extern std::uint8_t g_SubState;  // step inside the scene
extern int g_FrameCount;         // frames since start-up; never reset
extern int g_SceneFrame;         // frames since the last SetFrame
extern int g_Curtain;            // title: logo roll position; game over: wipe step
extern int g_CurtainPhase;       // title: 0 rolling in, 1 starting; game over: 0 circle, 1 texts
extern int g_QueueTimer;         // play: frames since the queue last moved
extern int& g_Radius;            // game over: radius of the growing circle (the same counter)
// Kept on purpose: KEPT-AND-MENDED.md [kappelo-radius-timer] (g_Radius above)

extern int g_Score;
extern int g_HighScore;
extern int g_Level;  // 0..30

extern int g_BoardWidth, g_BoardHeight;  // 11 x 11 cells
extern int g_BoardX, g_BoardY;           // top-left corner of the board on screen

void GameFrame(plat::Window* window);
void SetFrame(int kind);
void InitGameData();
void BootFrame();
void TitleFrame();
void GameScene();
void ReadyStep();
void GameOverStep();
void NewGame();
// The sheet line that the title's logo roll shows on screen line i (0..271)
// at roll position c (1..64).
int LogoRollLine(int i, int c);

// Puts every global the game owns back to its state before start-up, so that
// several runs of the program can share one process.
void ResetGameGlobals();

// The short line at the bottom of the title screen.
extern const char* const kCreditLine;

// Input flags as the key-flag module sets them for this program.
enum : int { FLAG_LEFT = 1, FLAG_UP = 2, FLAG_RIGHT = 3, FLAG_DOWN = 4, FLAG_ENTER = 11 };

// Sound slots.
enum : int {
    SOUND_FALLING = 1,  // a ball leaves the queue
    SOUND_PAW = 2,      // the cursor moves
    SOUND_LAND = 3,     // a ball lands
    SOUND_POP = 4,      // a ring of a clearing vanishes
    SOUND_BOMB = 5,     // a bomb lands
    SOUND_CRASH = 6,    // game over
};

// Sprite ids.
enum : int {
    SPR_SMALL_DIGIT = 10,
    SPR_FRAME = 100,
    SPR_BACK_STRIP = 101,
    SPR_QUEUE_COLUMN = 102,
    SPR_BOARD_BACK = 103,
    SPR_LOGO = 104,
    SPR_FLOWER = 105,
    SPR_BORDER = 150,  // 150..158
    SPR_BALL1 = 160,
    SPR_BALL3 = 170,
    SPR_BALL2 = 180,
    SPR_RING = 190,
    SPR_BOMB = 191,
    SPR_CURSOR = 200,
    SPR_MOVE_SIGN = 201,
    SPR_SPARK = 205,
    SPR_PETAL = 206,
    SPR_BURST = 210,  // 210..218
    SPR_WIPE = 220,   // 220..241, solid to clear
};

// ================================================================ board (board.cpp)
constexpr int MAP_SIZE = 20;
constexpr int QUEUE_SLOTS = 30;
constexpr int QUEUE_PLACES = 9;
constexpr int FLIGHT_FRAMES = 30;  // the flight counter runs 0..30; it lands at 31

enum : int { QB_FREE = 0, QB_QUEUED = 1, QB_FLYING = 2 };
enum : int { COLOUR_BOMB = 4 };

struct QueueBall {
    std::int32_t state;
    std::int32_t x, y;  // pixels from the board's top-left corner
    std::int32_t height;
    std::int32_t step;
    std::int32_t index;  // waypoint 0..8 while queued
    std::int32_t colour;
};

extern int g_BallMap[MAP_SIZE][MAP_SIZE];  // [x][y]
extern int g_RunFlags[MAP_SIZE][MAP_SIZE];
extern int g_ClearCountdown[MAP_SIZE][MAP_SIZE];
extern int g_OpenMap[MAP_SIZE][MAP_SIZE];
extern int g_CursorX, g_CursorY;
extern int g_LastX, g_LastY;
extern int g_LevelCounter;
extern int g_PendingScore;
extern std::uint8_t g_NextIsBomb;
extern std::uint8_t g_QueueAdvance;
extern int g_CursorRepeat;
extern int g_LastMoveDir;
extern QueueBall g_Queue[QUEUE_SLOTS];

extern const int kWaypointX[QUEUE_PLACES];
extern const int kWaypointY[QUEUE_PLACES];
extern const int kFlightHeight[FLIGHT_FRAMES + 1];

void PlayStep();
void ClearingStep();
void MoveCursor();
bool CursorAllowed(int x, int y);
bool CheckLines(int x, int y, int colour);
int CountRun(int x, int y, int dx, int dy, int colour);
void SetClearCountdowns();
void ClearRunFlags();
void ClearCountdowns();
void OpenCell(int x, int y);

// ================================================================ effects (effects.cpp)
constexpr int PARTICLE_SLOTS = 500;
constexpr int POPUP_SLOTS = 100;
// Kept on purpose: KEPT-AND-MENDED.md [kappelo-degree]
constexpr double DEGREE = 0.017444444444444446;         // 3.14 / 180
constexpr double PETAL_DEGREE = 0.0017444444444444445;  // a tenth of it, for petal spins

enum : int { PK_FREE = 0, PK_SPARK = 1, PK_BURST = 2, PK_PETAL = 3 };

struct Particle {
    std::int32_t kind;
    double x, y, z, vx, vy, vz, spin;
    std::int32_t frame, life, value;
};

struct ScorePopup {
    std::int32_t state;
    std::int32_t x, y;
    std::int32_t digits;
    std::int32_t value;
    std::int32_t counter;
};

extern Particle g_Particles[PARTICLE_SLOTS];
extern ScorePopup g_Popups[POPUP_SLOTS];

void AddSpark(double x, double y, double z, int value);
void AddBurst(double x, double y);
void AddPetal(double z);
void UpdateParticles();
void AddScorePopup(int x, int y);
void UpdatePopups();

// ================================================================ drawing (drawing.cpp)
void DrawPlayScreen();
void DrawBackground();
void DrawOpenBorder();
void DrawMoveArea();
void DrawBalls();
void DrawParticles();
void DrawCursor();
void DrawFlyingBalls();
void DrawHud();
int OpenAt(int x, int y);
// The border piece for a neighbour code (left 1, above 2, right 4, below 8), or -1.
int BorderSprite(int code);
// Covers the rectangle with wipe tile `sprite` on every 8 x 8 tile.
void DrawWipe(int sprite, int x0, int y0, int x1, int y1);
