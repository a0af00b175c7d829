// The stage: a grid of 64-pixel cells (at most 255 x 255) in four layers,
// filled from text rows by the stage builders, with the point queries that
// the heroine, the rope and the enemies ask every frame.
//
// World coordinates are pixels, x to the right, y downwards; cell (x, y)
// covers [64x, 64x + 64) x [64y, 64y + 64).
#pragma once

#include <cstdint>

constexpr int STAGE_MAX_CELLS = 255;
constexpr int CELL_SIZE = 64;
constexpr int STAGE_COUNT = 30;

enum StageLayer : int { LAYER_TILES = 0, LAYER_DECOR = 1, LAYER_NOHOOK = 2, LAYER_BUMP = 3, LAYER_COUNT = 4 };

// Layer 0 codes and the row character of each.
enum TileCode : int {
    TILE_EMPTY = 0,
    TILE_BLOCK = 1,            // '0'
    TILE_SPIKE = 3,            // '*'
    TILE_WIND_UP = 4,          // 'u'
    TILE_WIND_LEFT = 5,        // 'l'
    TILE_WIND_RIGHT = 6,       // 'r'
    TILE_WIND_DOWN = 7,        // 'd'
    TILE_LADDER = 15,          // 'm'
    TILE_BOUNCY = 17,          // 'b'
    TILE_GRATE = 18,           // 'g': solid to the heroine only
    TILE_PAD_UP = 20,          // 'U'
    TILE_PAD_LEFT = 21,        // 'L'
    TILE_PAD_RIGHT = 22,       // 'R'
    TILE_PAD_DOWN = 23,        // 'D'
    TILE_PAD_UP_LEFT = 24,     // 'q'
    TILE_PAD_UP_RIGHT = 25,    // 'w'
    TILE_PAD_DOWN_LEFT = 26,   // 'a'
    TILE_PAD_DOWN_RIGHT = 27,  // 's'
};
constexpr int DECOR_TUFT = 2;    // layer 1, 't'
constexpr int NOHOOK_FLAG = 8;   // layer 2, 'n'
constexpr int BUMP_FRAMES = 30;  // layer 3, written by BumpCellAt

// Spawner codes (SpawnStageObject).
enum SpawnCode : int {
    SPAWN_DECOR = 2,
    SPAWN_SPIKE = 3,
    SPAWN_NOHOOK = 8,
    SPAWN_FLYER = 9,
    SPAWN_WALL_SAW = 11,
    SPAWN_SHOOTER_4 = 12,
    SPAWN_SHOOTER_5 = 13,
    SPAWN_SHOOTER_6 = 14,
    SPAWN_BOUNCER = 19,
    SPAWN_CUTTING_BOUNCER = 28,
};

struct StageInfo {
    std::int32_t width, height;                           // cells
    std::int32_t startX, startY;                          // the heroine's centre at the start, pixels
    std::int32_t itemsAdded;                              // AddItem calls since the last load
    std::int32_t viewMinX, viewMaxX, viewMinY, viewMaxY;  // visible cells, kept by the stage drawing
    float gravity;                                        // 0.98: the heroine falls g/3 px per frame per frame
    std::int32_t decorSprite;                             // background decoration of the theme
    std::int32_t musicSlot;                               // music of the theme
};

// [layer][x][y]: a column of 255 codes is contiguous.
extern std::int32_t g_StageGrid[LAYER_COUNT][STAGE_MAX_CELLS][STAGE_MAX_CELLS];
extern StageInfo g_StageInfo;

// ---------------------------------------------------------------- queries (stage_grid.cpp)
// Each answers for a point in pixels; a point outside the map counts as solid,
// rope-solid, block kind 1, ladder, spike and no-hook all at once.
bool IsSolidAt(float x, float y);      // codes 1, 17, 18
bool IsRopeSolidAt(float x, float y);  // codes 1, 17
int GetBlockKindAt(float x, float y);  // 1 block, 2 bouncy, 3 grate, else 0
bool IsLadderAt(float x, float y);
bool IsSpikeAt(float x, float y);
bool IsNoHookAt(float x, float y);
// The layer-0 code of the cell holding the point, or -1 outside the map
// (floor division; negative coordinates are outside).
int TileCodeAt(float x, float y);
// Starts the bump countdown of the cell holding the point; nothing outside the map.
void BumpCellAt(float x, float y);

// ---------------------------------------------------------------- building (stage_grid.cpp)
// Decodes every byte of text into row `row`, one cell per byte.
void DecodeStageRow(int row, const char* text);
// Places an object or sets one cell by spawner code.
void SpawnStageObject(int code, float cellX, float cellY, float a, float b);

// ---------------------------------------------------------------- loading (stage_load.cpp)
// Empties the grid, header and items and builds the stage g_Player.stage
// (30 and above build stage 30; below 1 an empty 0 x 0 map).
void LoadStage();
// The theme of the stage: its look (through g_pThemeLook when one is set),
// then gravity, decoration sprite and music slot.
void SetStageTheme(int theme);
// The look of a theme (the sky and the fog), set by the program while it can
// draw; null in the world's tests and tools, where a theme sets its data only.
extern void (*g_pThemeLook)(int theme);
int StageTheme(int stage);  // 0..4 for stages 1..30

// A stage as its builder places it: header, rows top to bottom, then the
// items that are not in the rows, then the spawner calls, in call order.
struct StageItemCell {
    int cellX, cellY;
};
struct StageSpawn {
    int code;
    float cellX, cellY, a, b;
};
struct StageData {
    int width, height;
    int startX, startY;
    const char* const* rows;  // height texts of width bytes
    const StageItemCell* items;
    int itemCount;
    const StageSpawn* spawns;
    int spawnCount;
};
// The data of stage n (1..30), or nullptr outside that range.
const StageData* GetStageData(int stage);
void BuildStage(const StageData& stage);

// ---------------------------------------------------------------- the stages (stages*.cpp)
extern const StageData kStage01;
extern const StageData kStage02;
extern const StageData kStage03;
extern const StageData kStage04;
extern const StageData kStage05;
extern const StageData kStage06;
extern const StageData kStage07;
extern const StageData kStage08;
extern const StageData kStage09;
extern const StageData kStage10;
extern const StageData kStage11;
extern const StageData kStage12;
extern const StageData kStage13;
extern const StageData kStage14;
extern const StageData kStage15;
extern const StageData kStage16;
extern const StageData kStage17;
extern const StageData kStage18;
extern const StageData kStage19;
extern const StageData kStage20;
extern const StageData kStage21;
extern const StageData kStage22;
extern const StageData kStage23;
extern const StageData kStage24;
extern const StageData kStage25;
extern const StageData kStage26;
extern const StageData kStage27;
extern const StageData kStage28;
extern const StageData kStage29;
extern const StageData kStage30;
