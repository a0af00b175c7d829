// The grid itself: clearing, bounds, map rows, masks, and the per-cell lists
// of segments and triangles that the builder fills.
#include <algorithm>
#include <cstring>

#include "platforms.h"
#include "stage.h"

// 40 MB: zero from the start without a constructor writing it (constinit),
// so that the memory of cells no map uses is never touched.
constinit StageCell g_StageGrid[STAGE_SIZE][STAGE_SIZE]{};
int g_StageWidth = 0, g_StageHeight = 0;
int g_StageMinCol = 0, g_StageMinRow = 0, g_StageMaxCol = 0, g_StageMaxRow = 0;

// Only a cell that holds something is written: a map fills a few of the
// grid's 40 MB, and a page that is only ever read takes no memory. Every
// field of every cell is zero afterwards all the same.
void ClearStage() {
    for (Platform& p : g_Platforms) p.state = 0;
    static constexpr StageCell kEmpty{};
    for (auto& column : g_StageGrid)
        for (StageCell& cell : column)
            if (std::memcmp(&cell, &kEmpty, sizeof cell) != 0) cell = StageCell{};
}

void SetStageBounds() {
    g_StageMinCol = 0;
    g_StageMinRow = 0;
    g_StageMaxCol = g_StageWidth;
    g_StageMaxRow = g_StageHeight;
}

// The row is used as given; only our own map data reaches here.
void SetStageRow(int column, int row, const char* text) {
    for (int i = 0; text[i] != 0; ++i) g_StageGrid[std::min(column + i, STAGE_SIZE - 1)][row].mapChar = text[i];
}

char GetCellChar(int column, int row) { return g_StageGrid[column][row].mapChar; }

bool IsSolidChar(char c) { return c == '0' || c == '1' || c == '2' || c == '3' || c == '*'; }
bool IsWallChar(char c) { return c == '0' || c == '2' || c == '*'; }
bool IsHardChar(char c) { return c == '1' || c == '3'; }

bool TestCellMask(int column, int row, int bit) {
    if (column < 0 || column >= STAGE_SIZE || row < 0 || row >= STAGE_SIZE) return false;
    if (bit == 257 || bit == 258 || bit == 260 || bit == 264) bit -= 256;
    switch (bit) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 32:
        case 64:
        case 128: return (g_StageGrid[column][row].neighbourMask & 0xFF & bit) != 0;
        default: return false;
    }
}

int AddCellSegment(StageCell* cell, Vec3 a, Vec3 b, int column, int row, int type) {
    for (int slot = 0; slot < CELL_SEGMENTS; ++slot) {
        if (cell->segmentUsed[slot] != 0) continue;
        cell->segmentUsed[slot] = 1;
        const Vec3 origin(32.0 * column, 32.0 * row, 0);
        cell->segments[slot].a = Vec3(origin.x + a.x, origin.y + a.y, a.z);
        cell->segments[slot].b = Vec3(origin.x + b.x, origin.y + b.y, b.z);
        cell->segmentTypes[slot] = type;
        return slot;
    }
    return CELL_SEGMENTS;
}

static bool InGrid(int column, int row) { return column >= 0 && column < STAGE_SIZE && row >= 0 && row < STAGE_SIZE; }

static void PutVertex(ScreenVertex& v, int column, int row, const Vec3& p, std::uint32_t colour) {
    v.x = static_cast<float>(32.0 * column + p.x);
    v.y = static_cast<float>(32.0 * row + p.y);
    v.z = 0;
    v.rhw = 0;
    v.diffuse = colour;
}

// Stored as p1, p3, p2: clockwise on the y-down screen, so culling keeps them.
static void AddTriangle(ScreenVertex* list, int& count, int column, int row, const Vec3& p1, const Vec3& p2,
                        const Vec3& p3, std::uint32_t colour) {
    if (count > CELL_VERTICES - 3) return;
    PutVertex(list[count], column, row, p1, colour);
    PutVertex(list[count + 1], column, row, p3, colour);
    PutVertex(list[count + 2], column, row, p2, colour);
    count += 3;
}

void AddFillTriangle(int column, int row, Vec3 p1, Vec3 p2, Vec3 p3) {
    if (!InGrid(column, row)) return;
    StageCell& cell = g_StageGrid[column][row];
    AddTriangle(cell.fill, cell.fillCount, column, row, p1, p2, p3, g_WallColour);
}

void AddEdgeTriangle(int column, int row, Vec3 p1, Vec3 p2, Vec3 p3, std::uint32_t colour) {
    if (!InGrid(column, row)) return;
    StageCell& cell = g_StageGrid[column][row];
    AddTriangle(cell.edges, cell.edgeCount, column, row, p1, p2, p3, colour);
}
