// The loaded stage as text.
#include <cstdio>

#include "tindra_sim.h"
#include "world.h"

namespace tindra_sim {
namespace {

// Draws the loaded stage as a character grid with a column ruler and row numbers. StageMapText
// first fills each cell from the grid layers, then Mark overlays items, objects and the start by
// pixel position. Later marks overwrite earlier ones, so the start hides an object in its cell,
// and an object hides an item.
char TileChar(int code) {
    switch (code) {
        case TILE_BLOCK: return '0';
        case TILE_SPIKE: return '*';
        case TILE_WIND_UP: return 'u';
        case TILE_WIND_LEFT: return 'l';
        case TILE_WIND_RIGHT: return 'r';
        case TILE_WIND_DOWN: return 'd';
        case TILE_LADDER: return 'm';
        case TILE_BOUNCY: return 'b';
        case TILE_GRATE: return 'g';
        case TILE_PAD_UP: return 'U';
        case TILE_PAD_LEFT: return 'L';
        case TILE_PAD_RIGHT: return 'R';
        case TILE_PAD_DOWN: return 'D';
        case TILE_PAD_UP_LEFT: return 'q';
        case TILE_PAD_UP_RIGHT: return 'w';
        case TILE_PAD_DOWN_LEFT: return 'a';
        case TILE_PAD_DOWN_RIGHT: return 's';
        default: return ' ';
    }
}

char ObjectChar(int type) {
    switch (type) {
        case OBJECT_FLYER: return 'F';
        case OBJECT_SHOOTER: return 'S';
        case OBJECT_WALL_SAW: return 'W';
        case OBJECT_BOUNCER: return 'B';
        case OBJECT_CUTTING_BOUNCER: return 'C';
        default: return '?';
    }
}

// Writes c into the cell holding pixel (x, y) when that cell is on the map.
void Mark(std::vector<std::string>& rows, float x, float y, char c) {
    // Tested before the casts, which truncate towards zero: a slightly negative position would
    // otherwise land in row or column 0.
    if (x < 0 || y < 0) return;
    const int cx = static_cast<int>(x / CELL_SIZE);
    const int cy = static_cast<int>(y / CELL_SIZE);
    if (cy < static_cast<int>(rows.size()) && cx < static_cast<int>(rows[cy].size())) rows[cy][cx] = c;
}

}  // namespace

std::string StageMapText() {
    const int w = g_StageInfo.width;
    const int h = g_StageInfo.height;
    std::vector<std::string> rows(h, std::string(w, ' '));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The grid is indexed column first, the text row first. The no-hook and tuft layers
            // show only where the tile gives a blank, and no-hook wins over a tuft.
            char c = TileChar(g_StageGrid[LAYER_TILES][x][y]);
            if (c == ' ' && g_StageGrid[LAYER_NOHOOK][x][y] == NOHOOK_FLAG) c = 'n';
            if (c == ' ' && g_StageGrid[LAYER_DECOR][x][y] == DECOR_TUFT) c = 't';
            rows[y][x] = c;
        }
    }
    for (int i = 1; i < ITEM_SLOTS; ++i)
        if (g_Items[i].present) Mark(rows, g_Items[i].x, g_Items[i].y, '$');
    for (int i = 1; i < OBJECT_SLOTS; ++i)
        if (g_Objects[i].type != OBJECT_FREE && g_Objects[i].type != OBJECT_BULLET)
            Mark(rows, g_Objects[i].x, g_Objects[i].y, ObjectChar(g_Objects[i].type));
    Mark(rows, static_cast<float>(g_StageInfo.startX), static_cast<float>(g_StageInfo.startY), '@');

    // Four blanks match the width of the "%3d " row label, keeping digits above their columns.
    // Only the last digit is shown, so column 23 reads 3.
    std::string ruler = "    ";
    for (int x = 0; x < w; ++x) ruler += static_cast<char>('0' + x % 10);
    std::string text = ruler + "\n";
    for (int y = 0; y < h; ++y) {
        char label[16];
        std::snprintf(label, sizeof label, "%3d ", y);
        text += label + rows[y] + "|\n";
    }
    return text;
}

}  // namespace tindra_sim
