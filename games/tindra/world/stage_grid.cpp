// The stage grid: point queries, the row decoder and the spawner.
#include "effects.h"
#include "objects.h"
#include "stage.h"

std::int32_t g_StageGrid[LAYER_COUNT][STAGE_MAX_CELLS][STAGE_MAX_CELLS];
StageInfo g_StageInfo;

namespace {

// The cell holding a pixel point; false for a point outside the map.
bool CellOf(float x, float y, int& cellX, int& cellY) {
    if (!(x >= 0.0f) || !(y >= 0.0f)) return false;
    const float fx = x / CELL_SIZE;
    const float fy = y / CELL_SIZE;
    if (!(fx < STAGE_MAX_CELLS) || !(fy < STAGE_MAX_CELLS)) return false;
    cellX = static_cast<int>(fx);
    cellY = static_cast<int>(fy);
    return cellX < g_StageInfo.width && cellY < g_StageInfo.height;
}

// The code on a layer at a point, or `outside` for a point outside the map.
int CodeAt(int layer, float x, float y, int outside) {
    int cx, cy;
    if (!CellOf(x, y, cx, cy)) return outside;
    return g_StageGrid[layer][cx][cy];
}

constexpr int OUTSIDE = -1;

}  // namespace

bool IsSolidAt(float x, float y) {
    const int code = CodeAt(LAYER_TILES, x, y, OUTSIDE);
    return code == OUTSIDE || code == TILE_BLOCK || code == TILE_BOUNCY || code == TILE_GRATE;
}

bool IsRopeSolidAt(float x, float y) {
    const int code = CodeAt(LAYER_TILES, x, y, OUTSIDE);
    return code == OUTSIDE || code == TILE_BLOCK || code == TILE_BOUNCY;
}

int GetBlockKindAt(float x, float y) {
    switch (CodeAt(LAYER_TILES, x, y, OUTSIDE)) {
        case OUTSIDE:
        case TILE_BLOCK: return 1;
        case TILE_BOUNCY: return 2;
        case TILE_GRATE: return 3;
        default: return 0;
    }
}

bool IsLadderAt(float x, float y) {
    const int code = CodeAt(LAYER_TILES, x, y, OUTSIDE);
    return code == OUTSIDE || code == TILE_LADDER;
}

bool IsSpikeAt(float x, float y) {
    const int code = CodeAt(LAYER_TILES, x, y, OUTSIDE);
    return code == OUTSIDE || code == TILE_SPIKE;
}

bool IsNoHookAt(float x, float y) {
    const int code = CodeAt(LAYER_NOHOOK, x, y, OUTSIDE);
    return code == OUTSIDE || code == NOHOOK_FLAG;
}

int TileCodeAt(float x, float y) { return CodeAt(LAYER_TILES, x, y, OUTSIDE); }

void BumpCellAt(float x, float y) {
    int cx, cy;
    if (CellOf(x, y, cx, cy)) g_StageGrid[LAYER_BUMP][cx][cy] = BUMP_FRAMES;
}

namespace {

// The layer-0 code of a row character; 0 for every byte that is no tile.
int TileOfChar(char c) {
    switch (c) {
        case '0': return TILE_BLOCK;
        case '*': return TILE_SPIKE;
        case 'u': return TILE_WIND_UP;
        case 'l': return TILE_WIND_LEFT;
        case 'r': return TILE_WIND_RIGHT;
        case 'd': return TILE_WIND_DOWN;
        case 'm': return TILE_LADDER;
        case 'b': return TILE_BOUNCY;
        case 'g': return TILE_GRATE;
        case 'U': return TILE_PAD_UP;
        case 'L': return TILE_PAD_LEFT;
        case 'R': return TILE_PAD_RIGHT;
        case 'D': return TILE_PAD_DOWN;
        case 'q': return TILE_PAD_UP_LEFT;
        case 'w': return TILE_PAD_UP_RIGHT;
        case 'a': return TILE_PAD_DOWN_LEFT;
        case 's': return TILE_PAD_DOWN_RIGHT;
        default: return TILE_EMPTY;
    }
}

}  // namespace

// The rows come only from the compiled stage data, whose widths and cells a
// data test checks; the decoder writes every byte it is given.
// Kept on purpose: KEPT-AND-MENDED.md [tindra-decoder-unchecked]
void DecodeStageRow(int row, const char* text) {
    for (int i = 0; text[i] != '\0'; ++i) {
        for (int layer = 0; layer < LAYER_COUNT; ++layer) g_StageGrid[layer][i][row] = 0;
        const char c = text[i];
        if (c == 't') {
            g_StageGrid[LAYER_DECOR][i][row] = DECOR_TUFT;
        } else if (c == 'n') {
            g_StageGrid[LAYER_NOHOOK][i][row] = NOHOOK_FLAG;
        } else if (c == '$') {
            AddItem(i, row, 0, 0);
        } else {
            g_StageGrid[LAYER_TILES][i][row] = TileOfChar(c);
        }
    }
}

namespace {

// Takes a pool slot for a new object at the centre of a cell; 0 when full.
int PlaceObject(int type, float cellX, float cellY) {
    const int slot = FindFreeObject();
    if (slot == 0) return 0;
    StageObject& o = g_Objects[slot];
    o.type = type;
    o.x = cellX * CELL_SIZE + 32;
    o.y = cellY * CELL_SIZE + 32;
    o.spawnX = o.x;
    o.spawnY = o.y;
    return slot;
}

// A wall saw on the square around cell (cellX, cellY) at edge position a
// (steps of 16 px); b = 0 runs clockwise on screen, anything else the other way.
void PlaceWallSaw(float cellX, float cellY, float a, float b) {
    const int slot = FindFreeObject();
    if (slot == 0) return;
    StageObject& o = g_Objects[slot];
    o.type = OBJECT_WALL_SAW;
    o.kind = static_cast<int>(b);
    o.angle = 0.0f;
    const float x0 = cellX * CELL_SIZE;
    const float x1 = (cellX + 1) * CELL_SIZE;
    const float sense = b == 0.0f ? 1.0f : -1.0f;
    constexpr float speed = 2.0f;
    if (0.0f <= a && a < 4.0f) {
        o.x = x0 + 16 * a;
        o.y = cellY * CELL_SIZE - 64;
        o.vx = speed * sense;
        o.vy = 0.0f;
    } else if (4.0f <= a && a < 8.0f) {
        o.x = x1;
        o.y = cellY * CELL_SIZE + 16 * (a - 4);
        o.vx = 0.0f;
        o.vy = speed * sense;
    } else if (8.0f <= a && a < 12.0f) {
        o.x = x1 - 16 * (a - 8);
        o.y = (cellY + 1) * CELL_SIZE;
        o.vx = -speed * sense;
        o.vy = 0.0f;
    } else if (a >= 12.0f) {
        o.x = x0;
        o.y = (cellY + 1) * CELL_SIZE - 16 * (a - 12);
        o.vx = 0.0f;
        o.vy = -speed * sense;
    }
    o.spawnX = o.x;
    o.spawnY = o.y;
}

}  // namespace

void SpawnStageObject(int code, float cellX, float cellY, float a, float b) {
    switch (code) {
        case SPAWN_FLYER: {
            const int slot = PlaceObject(OBJECT_FLYER, cellX, cellY);
            if (slot != 0) g_Objects[slot].angle = g_Objects[slot].spawnAngle = a;
            break;
        }
        case SPAWN_SHOOTER_4:
        case SPAWN_SHOOTER_5:
        case SPAWN_SHOOTER_6: {
            const int slot = PlaceObject(OBJECT_SHOOTER, cellX, cellY);
            if (slot != 0) g_Objects[slot].kind = code - SPAWN_SHOOTER_4 + 4;
            break;
        }
        case SPAWN_BOUNCER:
        case SPAWN_CUTTING_BOUNCER: {
            const int slot = PlaceObject(OBJECT_BOUNCER, cellX, cellY);
            if (slot == 0) break;
            g_Objects[slot].vx = a;
            g_Objects[slot].vy = b;
            if (code == SPAWN_CUTTING_BOUNCER) g_Objects[slot].type = OBJECT_CUTTING_BOUNCER;
            break;
        }
        case SPAWN_WALL_SAW: PlaceWallSaw(cellX, cellY, a, b); break;
        case SPAWN_NOHOOK:
            g_StageGrid[LAYER_NOHOOK][static_cast<int>(cellX)][static_cast<int>(cellY)] = NOHOOK_FLAG;
            break;
        case SPAWN_SPIKE:
            g_StageGrid[LAYER_TILES][static_cast<int>(cellX)][static_cast<int>(cellY)] = TILE_SPIKE;
            break;
        case SPAWN_DECOR:
            g_StageGrid[LAYER_DECOR][static_cast<int>(cellX)][static_cast<int>(cellY)] = DECOR_TUFT;
            break;
        default: break;
    }
}
