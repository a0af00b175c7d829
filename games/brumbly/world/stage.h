// The stage: a grid of 32-pixel cells built from a round's map rows into
// collision segments (walls, breakable blocks, spike walls), wall and
// spike-tooth triangles, floor sprites and the spawns of the round's start,
// targets, enemies and loose balls. World coordinates are pixels before the
// maze's rotation: cell (c, r) covers x in [32c, 32c + 32), y in [32r, 32r + 32).
#pragma once

#include <cstdint>

#include "screen_vertex.h"
#include "vector_math.h"

constexpr int STAGE_SIZE = 120;  // columns and rows of the grid
constexpr int CELL_PIXELS = 32;
constexpr int CELL_SEGMENTS = 16;
constexpr int CELL_VERTICES = 48;

// Floor behaviour of a cell, read by the player's rules.
enum CellKind : int {
    CELL_EMPTY = 0,
    CELL_FLOOR_LEFT = 4,
    CELL_FLOOR_RIGHT = 5,
    CELL_FLOOR_UP = 6,
    CELL_FLOOR_DOWN = 7,
    CELL_BREAKABLE = 8,
    CELL_NO_PARASOL = 10,
};

enum SegmentType : int { SEG_WALL = 1, SEG_BREAKABLE = 2, SEG_SPIKE = 3 };

struct Segment {
    Vec3 a, b;
};

struct StageCell {
    int kind;
    std::uint8_t segmentUsed[CELL_SEGMENTS];
    Segment segments[CELL_SEGMENTS];
    int segmentTypes[CELL_SEGMENTS];
    std::uint8_t hasSprite;
    int sprite;
    int neighbourMask;  // corner bits of a corner cell, or the solid-neighbour bits of a wall cell
    char mapChar;       // the map's character; empty cells with corner bits become 'c'
    int fillCount;
    int edgeCount;
    ScreenVertex fill[CELL_VERTICES];   // wall triangles, world pixels, wall colour
    ScreenVertex edges[CELL_VERTICES];  // spike teeth, world pixels
};

// Neighbour-mask bits of a wall cell.
enum : int { MASK_NW = 1, MASK_N = 2, MASK_NE = 4, MASK_W = 8, MASK_E = 16, MASK_SW = 32, MASK_S = 64, MASK_SE = 128 };
// Corner bits of a corner cell.
enum : int { CORNER_TOP_LEFT = 1, CORNER_TOP_RIGHT = 2, CORNER_BOTTOM_LEFT = 4, CORNER_BOTTOM_RIGHT = 8 };

// The nearest wall or platform segment to a circle. Callers zero the whole
// record before the query, so a contact point of (0, 0) reads as no contact.
struct WallContact {
    Vec3 position;  // in
    double radius;  // in
    Vec3 contactPoint;
    Segment segment;
    int segmentType;
    int source;  // 0 nothing found, -1 a grid cell, otherwise the platform that owns the segment
    int column, row;
    Vec3 contactVelocity;  // zero for a grid cell, the platform's velocity for a platform
};

// [column][row]; the row index runs fastest in memory.
extern StageCell g_StageGrid[STAGE_SIZE][STAGE_SIZE];
extern int g_StageWidth, g_StageHeight;  // inclusive maximum column and row, set by the map builders
extern int g_StageMinCol, g_StageMinRow, g_StageMaxCol, g_StageMaxRow;

// Theme values (SetTheme).
extern std::uint32_t g_DecorColourA, g_DecorColourB;
extern std::uint32_t g_WallColour;  // wall fill and platforms
extern int g_BackgroundSprite;
extern int g_ThemeMusic;

// ---- grid (stage_grid.cpp)
void ClearStage();
void SetStageBounds();
void SetStageRow(int column, int row, const char* text);
char GetCellChar(int column, int row);
bool TestCellMask(int column, int row, int bit);
int AddCellSegment(StageCell* cell, Vec3 a, Vec3 b, int column, int row, int type);
void AddFillTriangle(int column, int row, Vec3 p1, Vec3 p2, Vec3 p3);
void AddEdgeTriangle(int column, int row, Vec3 p1, Vec3 p2, Vec3 p3, std::uint32_t colour);
bool IsSolidChar(char c);  // '0', '1', '2', '3', '*'
bool IsWallChar(char c);   // '0', '2', '*'
bool IsHardChar(char c);   // '1', '3'

// ---- builder (stage_builder.cpp)
void BuildStage();
void BuildCellSegments();
void BuildCellFill(int column, int row);

// ---- contact (stage_contact.cpp)
Vec3 QueryWallContact(WallContact& query);
void BreakBlock(int column, int row);

// ---- maps (stage_maps.cpp)
constexpr int ROUND_COUNT = 24;
void SelectStage(int round);
void LoadStage();  // builds the stage of g_Round
void SetTheme(int theme);
