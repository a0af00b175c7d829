// The play screen: floor, blocks and wall bars, the player with his cursor,
// colour ring and grab sign, the enemies, the effects, the shots and the
// lines of figures above and below. Board pixel (x, y) is drawn at screen
// (x + 16, y + 32).
#include "gribbet.h"
#include "shell2d.h"
#include "sprite_table.h"

namespace {

// DrawPlayScreen paints one frame from the game's global state, back to front: each step goes over
// what the earlier ones left, so the order of its calls is the depth order. DrawBoard has to come
// first because it clears the back buffer. Nothing here changes the maps, the player or the pools.
// DrawFigures comes last and leaves a narrowed clip rectangle in force for whatever is drawn next.
constexpr int SCREEN_X = 16, SCREEN_Y = 32;

// A value without a picture, such as the 0 of an empty tile, gives -1, which DrawBoard takes as
// nothing to draw.
int BlockSprite(int value) {
    if (value >= 1 && value <= 5) return SPR_BLOCK + value;
    if (value == BLOCK_HOLE) return SPR_HOLE;
    if (value == BLOCK_BONUS) return SPR_BONUS;
    return -1;
}

void DrawFigures() {
    SetClipRect(0, 0, 640, 480);
    DrawSpriteText("SCORE", 10, 2);
    DrawNumber(70, 2, 6, g_Score);
    // Kept on purpose: KEPT-AND-MENDED.md [gribbet-high-score-text]
    DrawSpriteText("HIGH-SCORE", 460, 2);
    DrawNumber(560, 2, 6, g_HighScore);
    DrawSpriteText("LEFT", 10, 466);
    DrawNumber(70, 466, 6, g_Lives);
    DrawSpriteText("TIME", 500, 466);
    DrawNumber(560, 466, 6, g_TimeLeft);
    // Keeps later drawing off the figures at y 2 and 466, which needed the full-screen clip set
    // above.
    SetClipRect(0, 16, 640, 464);
}

}  // namespace

void DrawPlayScreen() {
    DrawBoard();
    DrawPlayer();
    DrawEnemies();
    DrawEffects();
    DrawShots();
    DrawFigures();
}

void DrawBoard() {
    ClearBackBuffer();
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLUMNS; ++c) {
            const int x = SCREEN_X + TILE * c, y = SCREEN_Y + TILE * r;
            if (g_FloorMap[c][r] != FLOOR) {
                DrawSprite(SPR_WALL_INTERIOR, x, y);
                continue;
            }
            DrawSprite(g_FloorSprite, x, y);
            const int block = BlockSprite(g_BlockMap[c][r]);
            if (block >= 0) DrawSprite(block, x, y);
        }
    // The second pass starts at -1 to frame the board, and lays the wall bars over the finished
    // first pass.
    for (int r = -1; r <= MAP_ROWS - 1; ++r)
        for (int c = -1; c <= MAP_COLUMNS - 1; ++c) {
            const int x = TILE * c + SCREEN_X, y = TILE * r + SCREEN_Y;
            // Must be settled before the map is read: column or row -1 lies outside the arrays.
            const bool inside = c >= 0 && c < g_BoardWidth && r >= 0 && r < g_BoardHeight;
            if (!inside) {
                DrawSprite(SPR_WALL_SINGLE, x, y);
                continue;
            }
            const int floor = g_FloorMap[c][r];
            if (floor >= WALL_SINGLE && floor <= WALL_RIGHT) DrawSprite(SPR_WALL_BASE + floor, x, y);
        }
}

void DrawPlayer() {
    // TILE * (row + 1) equals TILE * row + SCREEN_Y because both constants are 32; row 3 gives
    // 128.
    DrawSprite(g_CursorSprite, TILE * g_PlayerTileX + SCREEN_X, TILE * (g_PlayerTileY + 1));
    DrawSprite(g_ShadowSprite, g_PlayerX + 16, g_PlayerY + 28);
    if (g_PlayerColour != 0) DrawSprite(g_ColourSprite, g_PlayerX + 16, g_PlayerY + 32);
    DrawSprite(g_PlayerSprite, g_PlayerX + 16, g_PlayerY + 28);
    if (g_GrabCount > 3) DrawSprite(g_GrabSprite, TILE * g_GrabTileX + SCREEN_X, TILE * (g_GrabTileY + 1));
}

void DrawEnemies() {
    for (int i = 1; i < ENEMY_ROWS; ++i) {
        const Enemy& e = g_Enemies[i];
        if (e.kind == 0 || e.state == ENEMY_WAITING) continue;
        // In these two states the sprite number is complete; in the states below it still needs
        // the kind's offset.
        if (e.state == ENEMY_APPEARING || e.state == ENEMY_POPPED) {
            DrawSprite(e.sprite, e.x + 16, e.y + 32);
            continue;
        }
        DrawSprite(SPR_SHADOW, e.x + 16, e.y + 28);
        DrawSprite(e.sprite + EnemySpriteBase(e.kind), e.x + 16, e.y + 32);
    }
}

void DrawEffects() {
    for (const Effect& e : g_Effects) {
        if (e.kind == FX_FREE) continue;
        if (e.kind == FX_DEBRIS) {
            DrawSprite(e.sprite, e.x + 16, e.y - e.height + 32);
        } else if (e.kind == FX_ITEM) {
            // The shadow ignores the height: with height 20 the item is drawn at y + 12 and its
            // shadow stays at y + 40.
            DrawSprite(SPR_ITEM_SHADOW, e.x + 16, e.y + 40);
            DrawSprite(e.sprite, e.x + 16, e.y - e.height + 32);
        } else {
            DrawSprite(e.sprite, e.x + 16, e.y + 32);
        }
    }
}

void DrawShots() {
    for (int i = 1; i < SHOT_ROWS; ++i) {
        const Shot& s = g_Shots[i];
        if (s.kind == 0) continue;
        const int x = s.x + 16, y = s.y + 32;
        switch (s.state) {
            // Each of the two pictures lasts four frames: counts 0 to 3 show the first, 4 to 7 the
            // second.
            case SHOT_FLYING: DrawSprite(s.sprite + (g_FrameCount / 4) % 2, x, y); break;
            case SHOT_ENDING: DrawSprite(s.sprite + s.counter / 2 + 1, x, y); break;
            case SHOT_CHARGING: DrawSprite(s.sprite, x, y); break;
            default: break;
        }
    }
}
