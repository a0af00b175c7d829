// The play picture: the night's background with its shade, the edges and
// nodes, the clues, the darkness, the figures, the sparks, the pop-ups and
// the HUD; the star is drawn on top by DrawPlayer.
#include "orvanne.h"
#include "shell2d.h"

// Paints the picture from back to front, so the order of calls in DrawPlayScene decides what
// covers what. The darkness comes after edges and clues but before the figures, which stay visible
// in it. CaptureFrame calls several of these steps itself, with its own board in place of
// DrawEdges. Drawing also changes state in one place: DrawTrails ages the afterimages.
const NightHeader& CurrentNight() { return g_NightHeaders[g_Night]; }

void DrawPlayScene() {
    DrawBackground();
    DrawEdges();
    DrawClues();
    DrawLight();
    DrawObjects();
    DrawSparks();
    DrawPopups();
    DrawHud();
}

// Two sprites on the same spot: a cycle of four, changing each 8 scene frames, and over it the one
// RunPlayer chose by direction.
void DrawPlayer() {
    DrawAtGrid(150 + (g_SceneFrame / 8) % 4, g_PlayerX, g_PlayerY, g_PlayerProgress);
    DrawAtGrid(g_PlayerSprite, g_PlayerX, g_PlayerY, g_PlayerProgress);
}

void DrawBackground() {
    ClearBackBuffer();
    const NightHeader& night = CurrentNight();
    const int tile = night.background == 0 ? 262 : (night.background == 2 ? 261 : 263);
    for (int x = 0; x <= 576; x += 64)
        for (int y = 0; y <= 448; y += 64) DrawSprite(tile, x, y);
    // Nights with darkness go without the border shade.
    if (night.darkness != 0) return;
    for (int c = 0; c < SCREEN_TILES_X; ++c)
        for (int r = 0; r < SCREEN_TILES_Y; ++r)
            if (const int v = g_BorderShade[c][r]; v != 0) DrawSprite(335 - 2 * v, 16 * c, 16 * r);
}

void DrawEdges() {
    for (int y = 48; y <= 432; y += 64)
        for (int x = 64; x <= 576; x += 64) DrawSprite(53, x, y);
    // Vertical edges have an even column and an odd row, horizontal ones the reverse. Each sprite
    // is placed at the edge's upper or left node.
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 5; ++j) {
            const int state = g_Board[2 * i][2 * j + 1];
            const int sprite = state == EDGE_LIT ? 43 : (state == EDGE_CHAIN ? 45 : (state == EDGE_FIXED ? 48 : -1));
            if (sprite >= 0) DrawSprite(sprite, (i + 1) * 64, 48 + 64 * j);
        }
    for (int i = 0; i <= 7; ++i)
        for (int j = 0; j <= 6; ++j) {
            const int state = g_Board[2 * i + 1][2 * j];
            const int sprite = state == EDGE_LIT ? 44 : (state == EDGE_CHAIN ? 49 : (state == EDGE_FIXED ? 52 : -1));
            if (sprite >= 0) DrawSprite(sprite, (i + 1) * 64, 48 + 64 * j);
        }
}

void DrawClues() {
    for (int c = 0; c < CELL_COLUMNS; ++c)
        for (int r = 0; r < CELL_ROWS; ++r) {
            // Solved clues are above 9, and the remainder keeps their digit on show. 5 uses sprite
            // 160, below the others; 0 and 6 to 9 draw nothing.
            const int d = g_Clues[CellIndex(c, r)] % 10;
            if (d >= 1 && d <= 4)
                DrawSprite(160 + d, 96 + 64 * c, 80 + 64 * r);
            else if (d == 5)
                DrawSprite(160, 96 + 64 * c, 80 + 64 * r);
        }
}

void DrawLight() {
    if (CurrentNight().darkness != 1) return;
    int px = 0, py = 0;
    GridToScreen(g_PlayerX, g_PlayerY, g_PlayerProgress, &px, &py);
    for (int x = 0; x < 640; x += 16)
        for (int y = 0; y < 480; y += 16) {
            // Darkness grows with the squared distance from the star. 96 pixels to the side give
            // 18 - 20 = -2, still clear; 112 give 24 - 20 = 4, sprite 331; from 25 on it stays at
            // 310.
            const int v = (((px - x) * (px - x)) >> 9) + (((py - y) * (py - y)) >> 9) - 20;
            if (v < 0) continue;
            DrawSprite(v <= 25 ? 335 - v : 310, x, y);
        }
}

namespace {

void DrawTrails() {
    // Afterimages lose a life on each third scene frame, the same frames on which UpdateWalker
    // adds an entry.
    const bool fade = g_SceneFrame % 3 == 0;
    for (WalkerTrail& t : g_WalkerTrails) {
        if (!t.active) continue;
        bool alive = false;
        // Kept on purpose: KEPT-AND-MENDED.md [orvanne-afterimage-order]
        // From the newest entry (the one before the next index) on
        // cyclically: newest, oldest, ..., second newest.
        for (int k = 0; k < TRAIL_LENGTH; ++k) {
            TrailEntry& e = t.entries[(t.next + TRAIL_LENGTH - 1 + k) % TRAIL_LENGTH];
            if (e.life <= 0) continue;
            int sprite = -1;
            switch (e.direction) {
                // Each direction has four sprites, one per remaining life: left uses 411 down to
                // 408.
                case DIR_LEFT: sprite = 407 + e.life; break;
                case DIR_UP: sprite = 399 + e.life; break;
                case DIR_RIGHT: sprite = 411 + e.life; break;
                case DIR_DOWN: sprite = 403 + e.life; break;
                default: break;
            }
            if (sprite >= 0) DrawAtGrid(sprite, e.x, e.y, e.progress);
            if (fade) --e.life;
            alive = alive || e.life > 0;
        }
        // Once no entry is alive the trail is skipped until StartTrail turns it on again.
        if (!alive) t.active = 0;
    }
}

// -1 marks an object that is not jumping, which DrawObjects then draws with its own sprite.
int CaughtSprite(const GameObject& o) {
    const int frame = o.timer % 4;
    switch (o.kind) {
        case OBJ_CAUGHT_CHASER: return 124 + frame;
        case OBJ_CAUGHT_WALKER: return 138 + frame;
        case OBJ_CAUGHT_WANDERER: return 349 + frame;
        case OBJ_CAUGHT_SLOW_CHASER: return 441 + frame;
        case OBJ_CAUGHT_FAST_CHASER: return 461 + frame;
        default: return -1;
    }
}

}  // namespace

void DrawObjects() {
    // Trails go first so that the figures cover them.
    DrawTrails();
    for (const GameObject& o : g_Objects) {
        switch (o.kind) {
            case OBJ_NONE: break;
            case OBJ_WANDERER: {
                // In the last part of its stun, above 600, a wanderer shakes by one pixel,
                // switching every 10 updates: 610 to 619 is up, 620 to 629 down.
                const int lift = o.timer > 600 ? (o.timer / 10) % 2 : 0;
                DrawAtGridOffset(o.sprite, o.x, o.y, o.progress, 0, -lift);
                break;
            }
            default:
                if (const int caught = CaughtSprite(o); caught >= 0)
                    DrawAtGridOffset(caught, o.x, o.y, o.progress, 0, g_JumpOffsets[o.timer]);
                else
                    DrawAtGrid(o.sprite, o.x, o.y, o.progress);
                break;
        }
    }
}

// Shows the values as they stand when it is called. In CaptureFrame, points from cells and pops
// therefore appear at once, while those from EndCapture, which runs later, have to wait for the
// next frame.
void DrawHud() {
    DrawSpriteText("SCORE", 40, 16);
    DrawSpriteText("HIGH_SCORE", 420, 16);
    DrawSpriteText("LEFT", 40, 448);
    DrawSpriteText("TIME", 470, 448);
    DrawNumber(10, 1, 6, g_Score, 0);
    DrawNumber(53, 1, 6, g_HighScore, 0);
    DrawNumber(10, 28, 3, g_Lives, 0);
    // Kept on purpose: KEPT-AND-MENDED.md [orvanne-last-frame-time]
    DrawNumber(53, 28, 6, g_TimeLeft, 0);
}
