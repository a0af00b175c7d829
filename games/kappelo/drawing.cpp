// The play screen: background with petals, open area, balls, effects and HUD.
#include "kappelo.h"
#include "platform/core.h"
#include "shell2d.h"

// Draws one whole play frame from the board, queue and effect globals, back to front. Apart from
// the petals that DrawBackground may add, it changes no game state. Board items are placed at
// g_BoardX and g_BoardY plus 24 pixels per cell, queue balls at their own pixel offsets from that
// corner, and particles and pop-ups at screen positions. DrawPlayScreen sets the order, and later
// calls cover earlier ones.
static int BallSprite(int colour) {
    switch (colour) {
        case 1: return SPR_BALL1;
        case 2: return SPR_BALL2;
        case 3: return SPR_BALL3;
        case COLOUR_BOMB: return SPR_BOMB;
        default: return -1;
    }
}

// Cells off the board count as closed, so the open area gets a border along the board edge as
// well.
int OpenAt(int x, int y) {
    if (x < 0 || x >= g_BoardWidth || y < 0 || y >= g_BoardHeight) return 0;
    return g_OpenMap[x][y];
}

// Code 12, open to the right and below only, is the top-left corner, and 15 is the inside. Cells
// with fewer than two open neighbours, or just two opposite ones, have no piece and give -1.
int BorderSprite(int code) {
    switch (code) {
        case 3: return 158;
        case 6: return 152;
        case 7: return 155;
        case 9: return 156;
        case 11: return 157;
        case 12: return 150;
        case 13: return 153;
        case 14: return 151;
        case 15: return 154;
        default: return -1;
    }
}

// The end values are included as tile origins: x from 0 to 16 draws three columns, 24 pixels wide.
void DrawWipe(int sprite, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; y += 8)
        for (int x = x0; x <= x1; x += 8) DrawSprite(sprite, x, y);
}

void DrawBackground() {
    for (int x = 0; x <= 624; x += 48) DrawSprite(SPR_BACK_STRIP, x, 0);
    // This draw happens on every background frame, so an extra or missing call shifts all later
    // random numbers, ball colours included.
    if (plat::rand() % 200 == 0) AddPetal(0);
    // Petals use z as their screen height, and they come before the board panel so that they pass
    // behind it.
    for (const Particle& p : g_Particles)
        if (p.kind == PK_PETAL) DrawSprite(SPR_PETAL, static_cast<int>(p.x), static_cast<int>(p.z));
    DrawSprite(SPR_QUEUE_COLUMN, 104, 0);
    DrawSprite(SPR_BOARD_BACK, 180, 104);
    DrawSprite(SPR_FLOWER, 0, 360);
}

void DrawOpenBorder() {
    for (int y = 0; y < g_BoardHeight; ++y) {
        for (int x = 0; x < g_BoardWidth; ++x) {
            if (!g_OpenMap[x][y]) continue;
            // The sum works as a bit code because OpenAt gives only 0 or 1.
            const int code = OpenAt(x - 1, y) + 2 * OpenAt(x, y - 1) + 4 * OpenAt(x + 1, y) + 8 * OpenAt(x, y + 1);
            const int sprite = BorderSprite(code);
            if (sprite >= 0) DrawSprite(sprite, g_BoardX + 24 * x, g_BoardY + 24 * y);
        }
    }
}

void DrawMoveArea() {
    // The same 3 x 3 reach that CursorAllowed tests, cut off at the board edge.
    for (int y = g_LastY - 1; y <= g_LastY + 1; ++y) {
        for (int x = g_LastX - 1; x <= g_LastX + 1; ++x) {
            if (x < 0 || x >= g_BoardWidth || y < 0 || y >= g_BoardHeight) continue;
            DrawSprite(SPR_MOVE_SIGN, g_BoardX + 24 * x, g_BoardY + 24 * y);
        }
    }
}

void DrawBalls() {
    for (int y = 0; y < g_BoardHeight; ++y) {
        for (int x = 0; x < g_BoardWidth; ++x) {
            const int colour = g_BallMap[x][y];
            if (colour >= 1 && colour <= 3) DrawSprite(BallSprite(colour), g_BoardX + 24 * x, g_BoardY + 24 * y);
        }
    }
    for (const QueueBall& b : g_Queue)
        if (b.state == QB_QUEUED) DrawSprite(BallSprite(b.colour), g_BoardX + b.x, g_BoardY + b.y);
}

void DrawParticles() {
    for (const Particle& p : g_Particles) {
        // A spark's z is its height above the ground, so it is taken off y.
        if (p.kind == PK_SPARK)
            DrawSprite(SPR_SPARK, static_cast<int>(p.x), static_cast<int>(p.y - p.z));
        else if (p.kind == PK_BURST)
            DrawSprite(SPR_BURST + p.frame, static_cast<int>(p.x), static_cast<int>(p.y));
    }
}

void DrawCursor() { DrawSprite(SPR_CURSOR, g_BoardX + 24 * g_CursorX, g_BoardY + 24 * g_CursorY); }

void DrawFlyingBalls() {
    for (const QueueBall& b : g_Queue) {
        if (b.state != QB_FLYING) continue;
        // The ring stays at ground level under the ball and shows where the flight is heading,
        // while the ball is lifted by its height.
        DrawSprite(SPR_RING, g_BoardX + b.x, g_BoardY + b.y);
        DrawSprite(BallSprite(b.colour), g_BoardX + b.x, g_BoardY + b.y - b.height);
    }
}

void DrawHud() {
    static const int kPowers[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    for (const ScorePopup& p : g_Popups) {
        if (p.state == 0) continue;
        for (int i = 0; i < p.digits && i < 10; ++i) {
            // Picks digits from the left: for 600 with 3 digits, i = 0 divides by 100 and gives 6.
            const int digit = p.value / kPowers[p.digits - 1 - i] % 10;
            DrawSprite(SPR_SMALL_DIGIT + digit, p.x + 8 * i, p.y);
        }
    }
    DrawSpriteText("LEVEL", 96, 363);
    DrawNumber(146, 363, 2, g_Level);
    DrawSpriteText("SCORE", 96, 380);
    DrawNumber(146, 380, 8, g_Score);
    DrawSpriteText("HIGHSCORE", 368, 380);
    DrawNumber(458, 380, 8, g_HighScore);
}

void DrawPlayScreen() {
    // Flying balls come after the cursor so that they pass over it, and the HUD stays on top of
    // everything.
    ClearBackBuffer();
    DrawBackground();
    DrawOpenBorder();
    DrawMoveArea();
    DrawBalls();
    DrawParticles();
    DrawCursor();
    DrawFlyingBalls();
    DrawHud();
}
