// orvanne: a star runs along the grid lines of an 8 x 6 board through
// fourteen nights, turns edges into chains, and closes loops that catch
// eggs, creatures and sparks and solve the numbered cells.
//
// Game state lives in plain fixed-size globals. Every random draw comes from
// plat::rand() in a fixed order, so a game depends only on its seed and its
// input.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell2d.h"

// ================================================================ the program (program.cpp)
// What orvanne hands the 2D shell: InitGameData, GameFrame and its resources.
const Game2D& OrvanneGame();

// ================================================================ scenes (scenes.cpp, star_field.cpp)
enum : std::uint8_t {
    SCENE_TITLE = 1,
    SCENE_PLAY = 2,
    SCENE_READY = 3,
    SCENE_BOOT = 4,
    SCENE_CAPTURE = 5,
    SCENE_MISS = 6,
    SCENE_FAILED = 7,
    SCENE_BONUS = 8,
    SCENE_GAMEOVER = 10,
    SCENE_CLEAR = 11,
    SCENE_ALLCLEAR = 12,
};

constexpr int LAST_NIGHT = 14;
constexpr int NIGHT_FRAMES = 20000;
constexpr int SCREEN_TILES_X = 40, SCREEN_TILES_Y = 30;  // 16-pixel tiles of the screen

extern std::uint8_t g_FrameNo;  // the current scene
extern int g_SceneFrame;        // frames in the current scene (see SetFrame for who resets it)
extern int g_SubFrame;          // title: frame of the last night change; bonus: its own frame count
extern int g_SelectedNight;     // 1..9, kept from game to game
extern int g_Night;             // 1..14, 15 once the last night is cleared
extern int g_Lives;
extern int g_Score;
extern int g_HighScore;
extern int g_TimeLeft;  // play frames left in the night
extern int g_WipeFrame;
extern int g_WipeTiles[SCREEN_TILES_X][SCREEN_TILES_Y];
extern double g_StarAngle;

void GameFrame(plat::Window* window);
void SetFrame(std::uint8_t scene);
void BootFrame();
void TitleFrame();
void ReadyFrame();
void FailedFrame();
void GameOverFrame();
void AllClearFrame();
// One frame of the tile wipe; closing covers the board. False on its last frame.
bool RunWipe(bool closing);

// The short line at the bottom of the title screen.
extern const char* const kCreditLine;

// The star field behind the result and all-clear screens.
constexpr int STAR_COUNT = 200;
struct Star {
    std::int32_t x, y;              // fixed offset from the centre, -500..499
    std::int32_t screenX, screenY;  // last drawn offset
    std::int32_t look;              // 0..5
};
extern Star g_Stars[STAR_COUNT];
void InitStarField();
void DrawStarField();

// Puts every global the game owns back to its state before start-up, so that
// several runs of the program can share one process.
void ResetGameGlobals();

// Input flags as the key-flag module sets them for this program.
enum : int { FLAG_LEFT = 1, FLAG_UP = 2, FLAG_RIGHT = 3, FLAG_DOWN = 4, FLAG_ENTER = 11 };

// Sound slots.
enum : int {
    SOUND_UNCHAIN = 1,   // a chain turns back to unlit
    SOUND_CHAIN = 2,     // an edge becomes a chain
    SOUND_EGG = 3,       // an egg appears
    SOUND_SPARE = 4,     // loaded, never played
    SOUND_HATCH = 5,     // an egg hatches, a walker sets off
    SOUND_CAPTURE = 6,   // a loop closes
    SOUND_BURST = 7,     // an egg bursts
    SOUND_CAUGHT = 8,    // the ring catches a creature
    SOUND_MISS = 9,      // the star is caught or the time is up
    SOUND_SPARK = 10,    // a spark is born
    SOUND_BONUS = 11,    // clues solved
    SOUND_ENTER = 12,    // Enter on the last screens
    SOUND_STUN = 13,     // a wanderer is stunned
    SOUND_MUSIC = 14,    // the night music, looping
    SOUND_GAMEOVER = 15  // the game-over tune, once
};

// ================================================================ night data and board build (game_data.cpp,
// nights.cpp)
constexpr int CELL_COLUMNS = 8, CELL_ROWS = 6, CELL_COUNT = CELL_COLUMNS * CELL_ROWS;
constexpr int FIXED_ROWS = 13, FIXED_SLOTS = 9;
constexpr int NIGHT_DATA_VALUES = 5 + CELL_COUNT;  // header, then the clues row by row
constexpr int FIXED_EDGE_FLAGS = 7 * 8 + 6 * 9;    // even rows 8 flags, odd rows 9

struct NightHeader {
    std::int32_t eggKind[3];  // what each new egg may become (EGG_KIND_*)
    std::int32_t background;  // 0: tile 262, 2: tile 261, else tile 263
    std::int32_t darkness;    // 0: border shade, 1: light circle around the star, else neither
};
enum : int { EGG_KIND_CHASER = 0, EGG_KIND_WALKERS = 1, EGG_KIND_WANDERER = 2, EGG_KIND_SLOW = 3, EGG_KIND_FAST = 4 };

extern NightHeader g_NightHeaders[LAST_NIGHT + 1];
extern std::int32_t g_NightClues[LAST_NIGHT + 1][CELL_COUNT];  // row-major: r * 8 + c
extern std::int32_t g_NightFixedEdges[LAST_NIGHT + 1][FIXED_ROWS][FIXED_SLOTS];
extern std::int32_t g_BorderShade[SCREEN_TILES_X][SCREEN_TILES_Y];

void InitGameData();
void SetNightData(int night, const std::int32_t (&values)[NIGHT_DATA_VALUES]);
void SetNightFixedEdges(int night, const std::int32_t (&flags)[FIXED_EDGE_FLAGS]);
void BuildNightBoard();
void LoadNightClues();
void DefineSprites();
// The fourteen nights as InitGameData passes them (index 0 unused).
extern const std::int32_t kNightData[LAST_NIGHT + 1][NIGHT_DATA_VALUES];
extern const std::int32_t kNightFixedEdges[LAST_NIGHT + 1][FIXED_EDGE_FLAGS];

// ================================================================ board and the player's run (board.cpp)
constexpr int BOARD_W = 17, BOARD_H = 13;  // doubled grid coordinates
enum : int { EDGE_UNLIT = 1, EDGE_LIT = 2, EDGE_FIXED = 3, EDGE_CHAIN = 4 };
enum : int { DIR_NONE = 0, DIR_LEFT = 1, DIR_UP = 2, DIR_RIGHT = 3, DIR_DOWN = 4 };

extern std::int32_t g_Board[BOARD_W][BOARD_H];  // [x][y]
extern int g_PlayerX, g_PlayerY;                // doubled coordinates
extern int g_PlayerProgress;                    // 0 at the left or top node of the edge, 256 at the other
extern int g_PlayerDir;
extern int g_PlayerTurn;  // a turn asked for on an edge, used at the next node
extern int g_PlayerSprite;

void RunPlayer();
void FinishEdge(int x, int y);
// The screen point of a grid position; false for a cell, which has none.
bool GridToScreen(int gx, int gy, int progress, int* sx, int* sy);
void DrawAtGrid(int sprite, int gx, int gy, int progress);
void DrawAtGridOffset(int sprite, int gx, int gy, int progress, int dx, int dy);
// True when a figure on node (x, y) may set off in direction d: the border
// allows it and it does not reverse `current`.
bool MoveAllowed(int x, int y, int d, int current);
// Steps a figure on node (x, y) onto the edge in direction d.
void EnterEdge(int* x, int* y, int* progress, int d);

// ================================================================ loops, capture and bonus (loop.cpp, capture.cpp,
// bonus.cpp)
constexpr int RING_W = 33, RING_H = 25;
constexpr int SPARKLE_COUNT = 200;

struct Sparkle {
    std::int32_t x, y;
    std::int32_t speed;
    std::int32_t timer;
    std::int32_t active;
};

extern std::int32_t g_FillFlags[CELL_COUNT];  // all per-cell tables at c * 6 + r
extern std::int32_t g_Enclosed[CELL_COUNT];
extern std::int32_t g_Clues[CELL_COUNT];
extern std::int32_t g_Ring[RING_W][RING_H];
extern int g_ComboStep, g_ComboSum, g_ComboCount, g_ComboSumX, g_ComboSumY;
extern int g_LoopScore, g_EggsCaught, g_ChasersCaught, g_FastChasersCaught, g_WalkersCaught, g_WanderersCaught;
extern int g_ComboTotal;
extern int g_SparksCaught[6];  // spark levels 2..7
extern int g_CluesSolved, g_LinkBonusTotal, g_LinkCount;
extern Sparkle g_Sparkles[SPARKLE_COUNT];

inline int CellIndex(int c, int r) { return c * CELL_ROWS + r; }

void TestLoop(int x, int y);
int FillRegion(int cx, int cy, int fromX, int fromY);
void SetEnclosedCells();
void ClearFillFlags();
void ClearEnclosed();
void ClearRing();
void BuildRing();
void StartCapture();
void CheckClues();
void CaptureFrame();
void BonusFrame();
void CaptureObject(int index);

// ================================================================ eggs, creatures and sparks (objects.cpp,
// creatures.cpp, sparks.cpp)
constexpr int OBJECT_COUNT = 30;
constexpr int SPARK_COUNT = 100;
constexpr int TRAIL_LENGTH = 5;

enum : int {
    OBJ_NONE = 0,
    OBJ_EGG_NEW = 1,
    OBJ_EGG_CHASER = 2,
    OBJ_CHASER = 3,
    OBJ_WALKER = 4,
    OBJ_POP = 5,
    OBJ_CAUGHT_CHASER = 6,
    OBJ_CAUGHT_WALKER = 7,
    OBJ_EGG_WALKERS = 8,
    OBJ_WANDERER = 9,
    OBJ_EGG_WANDERER = 10,
    OBJ_CAUGHT_WANDERER = 11,
    OBJ_SLOW_CHASER = 12,
    OBJ_FAST_CHASER = 13,
    OBJ_EGG_SLOW_CHASER = 14,
    OBJ_EGG_FAST_CHASER = 15,
    OBJ_CAUGHT_SLOW_CHASER = 16,
    OBJ_CAUGHT_FAST_CHASER = 17,
};

struct GameObject {
    std::int32_t x, y;  // doubled grid coordinates
    std::int32_t progress;
    std::int32_t kind;
    std::int32_t points;
    std::int32_t sprite;
    std::int32_t direction;
    std::int32_t timer;  // the wanderer's stun timer
    std::int32_t captured;
    std::int32_t extra;  // an egg's hatch delay, a walker's speed
};

struct TrailEntry {
    std::int32_t x, y, direction, life, progress;
};
struct WalkerTrail {
    TrailEntry entries[TRAIL_LENGTH];
    std::int32_t next;
    std::int32_t active;
};

// Spark states besides the levels 2..7.
enum : int {
    SPARK_FREE = 0,
    SPARK_BORN = 1,
    SPARK_ONE_UP = 10,
    SPARK_TIME = 11,
    SPARK_ONE_UP_BORN = 20,
    SPARK_TIME_BORN = 21,
    SPARK_VANISHING = 99,
};

struct Spark {
    std::int32_t x, y;    // doubled pixels
    std::int32_t dx, dy;  // doubled pixels per frame
    std::int32_t timer;
    std::int32_t state;
    std::int32_t trailX[4], trailY[4];  // newest first
    std::int32_t trailCounter;
};

extern GameObject g_Objects[OBJECT_COUNT];
extern WalkerTrail g_WalkerTrails[OBJECT_COUNT];
extern Spark g_Sparks[SPARK_COUNT];
extern const int kSparkVelocity[8][2];

bool IsEggKind(int kind);
int FindFreeObject();
void SpawnEggs();
void UpdateObjects();
void UpdateNewEgg(int index);
void UpdateEgg(int index);
void UpdateChaser(int index);
void UpdateWalker(int index);
void UpdatePop(int index);
void UpdateWanderer(int index);
int WalkerStep(int index, int d);
void CheckCollisions();
void UpdateSparks();
int SparkWallTest(int x, int y, int dx, int dy);
void SpawnSpark(int state, int direction, int x, int y);
void DrawSparks();
// Frees every object, trail, pop-up and sparkle of the board (sparks stay).
void ClearNightPools();

// ================================================================ play, pop-ups, miss and drawing (play.cpp,
// popups.cpp, drawing.cpp)
constexpr int POPUP_COUNT = 50;
constexpr int POPUP_DIGITS = 16;
enum : int { POPUP_NUMBER = 0, POPUP_COMBO = 1, POPUP_LINK = 2, POPUP_RISING = 3, POPUP_ONE_UP = 10, POPUP_TIME = 11 };

struct Popup {
    std::int32_t x, y;
    std::int32_t timer;
    std::int32_t state;
    std::int32_t digits[POPUP_DIGITS];  // least significant first
    std::int32_t count;
};

extern Popup g_Popups[POPUP_COUNT];
extern const int g_JumpOffsets[24];
extern const int g_HopOffsets[19];

void PlayFrame();
void MissFrame();
void AddPopup(int x, int y, int value, int type);
void UpdatePopups();
void DrawPopups();
void DrawPlayScene();
void DrawPlayer();
void DrawBackground();
void DrawEdges();
void DrawClues();
void DrawLight();
void DrawObjects();
void DrawHud();
const NightHeader& CurrentNight();

// ================================================================ night result (result.cpp)
constexpr int RESULT_LINE_COUNT = 50;
enum : int {
    RESULT_NONE = 0,
    RESULT_TEXT = 100,
    RESULT_CLUE_ICON = 101,
    RESULT_SPARK_ICON = 102,  // 102..107: levels 2..7
};

struct ResultLine {
    std::int32_t column, row;
    std::int32_t y;
    std::int32_t kind;
    std::int32_t velocity;
    char text[64];
};
extern ResultLine g_ResultLines[RESULT_LINE_COUNT];

void ClearFrame();
void SetUpResult();
// Appends value in decimal, right-aligned in width characters, to the text
// held in a buffer of `capacity` bytes (a number that does not fit is cut).
void AppendPadded(char* text, std::size_t capacity, int value, int width);
