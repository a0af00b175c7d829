// Drawing the round select: the scrolling tiles, the dial with its numbers
// (the number in the window becomes the chosen round as it is drawn), the
// captions, the frame line and the start button.
#include <cmath>
#include <cstdio>

#include "block_text.h"
#include "decorations.h"
#include "game_state.h"
#include "play_data.h"
#include "renderer.h"
#include "round_select.h"
#include "sound_slots.h"
#include "stage.h"

namespace {

constexpr std::uint32_t kRingColour = 0xFF583B30;
constexpr std::uint32_t kOpenColour = 0xFF9D6841, kLockedColour = 0xFF504821;
constexpr double kRingHalfStep = 0.09817475;  // half the width of one of the 32 ring pieces

bool Unlocked(int round) { return round <= g_PlayData[PLAY_DATA_UNLOCKED]; }

// 32 quads between radius 200 and 250, turning with the dial.
void DrawRing(int offset) {
    g_pRenderer->ClearVertices();
    const auto at = [offset](double angle, double radius, float& x, float& y) {
        x = static_cast<float>(400 + radius * std::cos(angle));
        y = static_cast<float>(300 + offset + radius * std::sin(angle));
    };
    for (int i = 0; i < 32; ++i) {
        const double mid = -(2 * i * kRingHalfStep + g_DialAngle);
        float x[4], y[4];
        at(mid - kRingHalfStep, 200, x[0], y[0]);
        at(mid - kRingHalfStep, 250, x[1], y[1]);
        at(mid + kRingHalfStep, 250, x[2], y[2]);
        at(mid + kRingHalfStep, 200, x[3], y[3]);
        for (int v : {0, 1, 2, 0, 2, 3}) g_pRenderer->AddVertex(x[v], y[v], 0.0f, kRingColour);
    }
    g_pRenderer->FlushPrimitives(plat::D3DPT_TRIANGLELIST, 64);
}

}  // namespace

void DrawDial(int offset) {
    DrawRing(offset);
    for (int k = 1; k <= ROUND_COUNT; ++k) {
        const double phi = DialNumberAngle(k);
        // Kept on purpose: KEPT-AND-MENDED.md [brumbly-drawing-changes-state]
        if (InDialWindow(phi)) {
            g_Round = k;
            continue;
        }
        const double s = std::sin(phi);
        const double scale = s < -0.9 ? (-0.9 - s) * 20 + 1 : 1;  // growing toward the window
        char text[8];
        std::snprintf(text, sizeof text, "%2i", k);
        DrawBlockText(text, static_cast<int>(400 + 220 * std::cos(phi)), static_cast<int>(300 - 220 * s) + offset,
                      scale, phi + 1.570796, Unlocked(k) ? kOpenColour : kLockedColour);
    }
    if (g_Round != g_DialShownRound) PlaySoundSlot(SOUND_SELECT);
    g_DialShownRound = g_Round;
    char chosen[8];
    std::snprintf(chosen, sizeof chosen, "%2i", g_Round);
    DrawBlockText(chosen, 400, 520 + offset, 4, 0, Unlocked(g_Round) ? 0xFFFFFFFF : kLockedColour);
}

void RoundSelectDraw() {
    const int t = g_FrameCount % 128;
    for (int i = 0; i <= 7; ++i)
        for (int j = 0; j <= 5; ++j) g_pRenderer->DrawSprite(6, t + 128 * i - 128, t + 128 * j - 128, 0.0f);
    DrawDial(0);
    DrawBlockText("ROUND SELECT", 192, 527, 2, 0, 0xFFFFFFFF);
    DrawBorder(0);
    g_pRenderer->DrawSprite(1, 224, 132, 0.0f);
    g_pRenderer->DrawSprite(16, 400, 390, 0.0f);
    int button = 55;
    if (CursorInStartBox()) button = Unlocked(g_Round) ? 56 : 57;
    g_pRenderer->DrawSprite(button, 408, 414, 0.0f);
}
