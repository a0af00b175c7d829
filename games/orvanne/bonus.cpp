// The bonus scene after a loop solved clues: the solved cells shine and pay,
// sparkles rise, a link bonus for several at once, then play again or, with
// no clue left, the night is clear.
#include "orvanne.h"
#include "platform/core.h"
#include "shell2d.h"

Sparkle g_Sparkles[SPARKLE_COUNT] = {};

namespace {

void StartSparkle(int c, int r) {
    for (Sparkle& s : g_Sparkles) {
        if (s.active) continue;
        s.x = 80 + 64 * c + plat::rand() % 16;
        s.y = 64 + 64 * r + plat::rand() % 16;
        s.speed = 0;
        s.timer = 0;
        s.active = 1;
        return;
    }
}

// The solved cells, column by column.
void ShineSolvedCells() {
    for (int c = 0; c < CELL_COLUMNS; ++c)
        for (int r = 0; r < CELL_ROWS; ++r) {
            if (g_Enclosed[CellIndex(c, r)] != 2) continue;
            const int cx = 96 + 64 * c, cy = 80 + 64 * r;
            DrawSprite(250 + g_SubFrame / 7, cx, cy);
            if (g_SubFrame == 48) {
                g_Score += 100;
                AddPopup(cx - 8, cy - 8, 100, POPUP_NUMBER);
            }
            // Kept on purpose: KEPT-AND-MENDED.md [orvanne-bonus-sparkles]
            if (plat::rand() % 2 == 0) StartSparkle(c, r);
        }
}

void PayLinkBonus() {
    const int n = g_LinkCount;
    if (n < 2) return;
    const int bonus = (n * n / 2) * 50;
    AddPopup(280, 240, n, POPUP_LINK);
    g_Score += bonus;
    g_LinkBonusTotal += bonus;
    AddPopup(352, 240, bonus, POPUP_RISING);
}

bool RunSparkles() {
    bool busy = false;
    for (Sparkle& s : g_Sparkles) {
        if (!s.active) continue;
        busy = true;
        ++s.speed;
        s.y -= s.speed;
        if (s.timer++ >= 10)
            s.active = 0;
        else
            DrawSprite(200 + s.timer % 5, s.x, s.y);
    }
    return busy;
}

bool AllCluesSolved() {
    int sum = 0;
    for (int v : g_Clues) sum += v;
    return sum == 0;
}

}  // namespace

void BonusFrame() {
    DrawPlayScene();
    DrawPlayer();
    ++g_SubFrame;
    bool busy = false;
    if (g_SubFrame <= 48) {
        busy = true;
        ShineSolvedCells();
    }
    if (g_SubFrame == 49) PayLinkBonus();
    busy |= RunSparkles();
    if (busy) return;
    SetFrame(SCENE_PLAY);
    ClearEnclosed();
    if (AllCluesSolved()) SetFrame(SCENE_CLEAR);
}
