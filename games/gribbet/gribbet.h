// gribbet: a maze of 19 x 13 tiles made up anew every round. The player
// grabs a tile's content and throws it onto another tile; a numbered block
// clears when the numbers on its four sides add up to its own, which knocks
// its neighbours down by one and opens bonus blocks into items. Coloured
// creatures wander the maze and shoot; the colour the player holds keeps
// shots of that colour off him.
//
// Game state lives in plain globals and fixed pools, as the rest of the game
// expects. Every random draw comes from plat::rand() in a fixed order, so a
// game depends only on its seed and its input.
#pragma once

#include <cstdint>

#include "shell2d.h"

// ================================================================ the program (program.cpp)
// What gribbet hands the 2D shell: InitGameData, GameFrame and its resources.
const Game2D& GribbetGame();

// ================================================================ scenes (scenes.cpp)
enum : int { SCENE_BOOT = 0, SCENE_TITLE = 1, SCENE_PLAY = 2, SCENE_MISS = 4, SCENE_CLEAR = 5 };

extern int g_FrameNo;     // current scene
extern int g_SubState;    // step inside the scene, 0..3
extern int g_FrameCount;  // frames since the scene was entered
extern int g_SceneFrame;  // the scenes' own wait counter; the wipe's step counter
extern int g_KeyRepeat;   // title: round-select delay; play: frames since play began

extern int g_Score;
extern int g_HighScore;
extern int g_Lives;
extern int g_TimeLeft;       // frames left in the round
extern int g_TimeItemCount;  // TIME items that still give the large bonus
extern int g_Round;          // 1..99
extern int g_ShotTolerance;  // how far apart the arrivals of two shots must be
extern int g_MaxEnemies;     // highest enemy row that may be used this round
extern int g_FloorSprite;

constexpr int LAST_ROUND = 99;
constexpr int ROUND_TIME = 20000;

void GameFrame(plat::Window* window);
void SetFrame(int scene);
void InitGameData();
void BootFrame();
void TitleFrame();
void MissFrame();
void ClearFrame();
// One frame of the tile wipe over the screen; true once it has finished.
bool DrawWipe(bool opening);
void StartNewGame();
void StartRound();

// Puts every global the game owns back to its state before start-up, so that
// several runs of the program can share one process.
void ResetGameGlobals();

// The short line under the title.
extern const char* const kCreditLine;

// Input flags as the key-flag module sets them for this program.
enum : int {
    FLAG_LEFT = 1,
    FLAG_UP = 2,
    FLAG_RIGHT = 3,
    FLAG_DOWN = 4,
    FLAG_COLOUR1 = 5,  // Z or Space
    FLAG_COLOUR2 = 6,  // X
    FLAG_COLOUR3 = 7,  // C
    FLAG_ENTER = 13,
};

// Directions, numbered like the key flags.
enum : int { DIR_NONE = 0, DIR_LEFT = 1, DIR_UP = 2, DIR_RIGHT = 3, DIR_DOWN = 4 };

// Sound slots.
enum : int {
    SOUND_SHOT = 1,        // an enemy shot leaves its charge
    SOUND_COLOUR = 2,      // the player changes colour
    SOUND_THROW = 3,       // a block is thrown
    SOUND_SHOT_HIT = 4,    // a shot touches the player
    SOUND_POP = 5,         // an enemy is popped
    SOUND_DYING = 6,       // the player starts dying
    SOUND_CLEAR = 7,       // a block clears
    SOUND_APPEAR = 8,      // an enemy appears
    SOUND_MUSIC = 9,       // play music, looping
    SOUND_NEW_BLOCK = 10,  // a thrown hole starts to become a block
    SOUND_SPARE = 11,      // loaded, never played
    SOUND_GAME_OVER = 12,  // game-over music
    SOUND_GRAB = 13,       // a block is grabbed
    SOUND_OPEN = 14,       // a bonus block opens into an item
    SOUND_POINTS = 15,     // a points item is collected
    SOUND_EXTRA = 16,      // a 1UP or TIME item is collected
};

// ================================================================ board (board.cpp)
constexpr int MAP_COLUMNS = 20;
constexpr int MAP_ROWS = 14;
constexpr int TILE = 32;

// Floor map values.
enum : int {
    FLOOR = 1,
    WALL_SINGLE = 2,
    WALL_TOP = 3,
    WALL_VMIDDLE = 4,
    WALL_BOTTOM = 5,
    WALL_LEFT = 6,
    WALL_HMIDDLE = 7,
    WALL_RIGHT = 8,
    WALL_INTERIOR = 9,
};
// Block map values besides the numbers 1..9.
enum : int { BLOCK_HOLE = 10, BLOCK_BONUS = 11, BLOCK_CLEAR_MARK = 99 };
// Busy map values.
enum : int { BUSY_FREE = 0, BUSY_CLEARING = 1, BUSY_HIT = 2, BUSY_OPENING = 3 };

extern int g_BoardWidth, g_BoardHeight;
extern int g_FloorMap[MAP_COLUMNS][MAP_ROWS];  // [column][row]
extern int g_BlockMap[MAP_COLUMNS][MAP_ROWS];
extern int g_BusyMap[MAP_COLUMNS][MAP_ROWS];
extern const int g_ChainScores[16];

enum : int {
    FX_FREE = 0,
    FX_SCORE_DIGIT = 2,
    FX_TRAIL = 3,
    FX_CLEARING = 4,
    FX_KNOCKED = 5,
    FX_DEBRIS = 6,
    FX_NEW_BLOCK = 7,
    FX_CLEAR_DELAY = 8,
    FX_ITEM = 9,
    FX_BONUS_OPENING = 10,
    FX_TEXT = 11,
};
enum : int { ITEM_POINTS20 = 0, ITEM_POINTS200 = 1, ITEM_1UP = 2, ITEM_TIME = 3 };

struct Effect {
    std::int32_t kind;
    std::int32_t x, y;         // board pixels; the trail leader: the tile the player stood on
    std::int32_t height;       // debris and items
    std::int32_t column, row;  // the effect's tile; debris: x and y speed
    std::int32_t vz;           // debris: upward speed
    std::int32_t counter;
    std::int32_t life;  // score digits
    std::int32_t sub;   // trail: 1 leader, 0 piece; item: its kind
    std::int32_t chain;
    std::int32_t sprite;
};
constexpr int EFFECT_ROWS = 100;
extern Effect g_Effects[EFFECT_ROWS];

struct Tile {
    int column, row;
    bool operator==(const Tile&) const = default;
};
Tile PixelToTile(int x, int y);
bool IsWallTile(int column, int row);
int NumberAt(int column, int row);
int NumberOrBonusAt(int column, int row);
bool IsBonusAt(int column, int row);
bool IsBoardCleared();
int FindFreeEffect();
// Takes row `row` (from FindFreeEffect, not 0) for a new effect of `kind`:
// every field 0, then the kind.
Effect& StartEffect(int row, int kind);
void SwapBlocks(int columnA, int rowA, int columnB, int rowB);
void CheckSums(int chain);
void ScoreClearedBlock(int column, int row, int chain);
void HitNeighbours(int column, int row, int chain);
void OpenNeighbourBonus(int column, int row);
void AddScorePopup(int value, int x, int y);

// ================================================================ effects (effects.cpp)
void UpdateEffects();

// ================================================================ round generator (round_generator.cpp)
constexpr int BOARD_WIDTH = 19;
constexpr int BOARD_HEIGHT = 13;
constexpr int CORRIDOR_PAIRS = 15;
enum : int { SHAPE_HORIZONTAL = 0, SHAPE_VERTICAL = 1 };
enum : bool { SHAPE_JOIN = false, SHAPE_CUT = true };

void GenerateRound();
void CarveCorridor(int x, int y, int direction);
void ShapeWall(int x, int y, int orientation, bool cut);
// The share of floor cells that may get a block: a cell gets one when
// rand() mod n <= 1.
int BlockChanceDivisor(int round);

// ================================================================ player (player.cpp)
enum : int { PLAYER_NORMAL = 0, PLAYER_CAUGHT = 4, PLAYER_DYING = 5 };
constexpr int PLAYER_SPEED = 2;

extern int g_PlayerX, g_PlayerY;  // centre of his 32 x 32 box, board pixels
extern int g_PlayerState;
extern int g_PlayerTimer;
extern int g_PlayerFacing;
extern int g_WalkCount;
extern int g_PlayerSprite;
extern int g_ShadowSprite;
extern int g_PlayerColour;  // 0 none, 1..3
extern int g_ColourFlash;
extern int g_ColourSprite;
extern int g_CaughtBy;  // kind of the shot that caught him
extern int g_KeyCombo;
extern int g_GrabCount;
extern int g_GrabTileX, g_GrabTileY;
extern int g_GrabSprite;
extern int g_PlayerTileX, g_PlayerTileY;
extern int g_CursorSprite;

void UpdatePlayer();
struct BoxMove {
    int mx, my;
    bool operator==(const BoxMove&) const = default;
};
BoxMove MovePlayerBox(int dx, int dy, int speed, int x, int y);
void StartDying();
// Every player field 0, the body sprite 130.
void ResetPlayer();

// ================================================================ enemies and shots (enemies.cpp, shots.cpp)
enum : int {
    ENEMY_FREE_STATE = 0,
    ENEMY_WAITING = 1,
    ENEMY_APPEARING = 2,
    ENEMY_STANDING = 3,
    ENEMY_WALKING = 4,
    ENEMY_AIMING = 5,
    ENEMY_AFTER_AIM = 6,
    ENEMY_POPPED = 7,
    ENEMY_RESTING = 8,
};
enum : int { SHOT_FLYING = 0, SHOT_ENDING = 1, SHOT_WAITING = 2, SHOT_CHARGING = 3 };

struct Enemy {
    std::int32_t kind;  // 0 free; 2, 3 or 4: the colour
    std::int32_t state;
    std::int32_t x, y;  // centre, board pixels
    std::int32_t speed;
    std::int32_t direction;
    std::int32_t timer;
    std::int32_t counter;
    std::int32_t shot;  // the shot it fired last
    std::int32_t points;
    std::int32_t sprite;  // before the kind's offset
};
struct Shot {
    std::int32_t kind;  // 0 free; 5, 6 or 7: the firing enemy's kind + 3
    std::int32_t state;
    std::int32_t x, y;
    std::int32_t speed;
    std::int32_t direction;
    std::int32_t counter;
    std::int32_t owner;  // enemy row
    std::int32_t sprite;
};
constexpr int ENEMY_ROWS = 200;
constexpr int SHOT_ROWS = 30;
extern Enemy g_Enemies[ENEMY_ROWS];
extern Shot g_Shots[SHOT_ROWS];

void UpdateEnemies();
void UpdateEnemy(int e);
bool EnemyTouchesPlayer(int e);
bool EnemyBlockedAt(int x, int y, int e);
int ChooseDirection(int speed, int e);
int DirectionWeight(int speed, int e, int direction);
void LookAndFire(int e);
int FindFreeEnemy();
int EnemySpriteBase(int kind);

void UpdateShots();
int ShotArrivalTime(int s);
bool ShotHitsPlayer(int s);
int FindFreeShot();

// ================================================================ play frame and drawing (play_frame.cpp, drawing.cpp)
void PlayFrame();
void DrawPlayScreen();
void DrawBoard();
void DrawPlayer();
void DrawEnemies();
void DrawEffects();
void DrawShots();
