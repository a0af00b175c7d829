// Drawing the layers behind the maze (the theme's tiles and the blobs) and
// the frame line over the play field and the round select.
#include <cmath>

#include "balls.h"
#include "decorations.h"
#include "game_state.h"
#include "renderer.h"
#include "stage.h"
#include "world_view.h"

namespace {

constexpr double kBlobReach = 600;  // blobs farther from the hero are not drawn
constexpr std::uint32_t kBorderColour = 0xFF000000;

void AddBorderQuad(const Vec3 (&a)[2], const Vec3 (&b)[2], int offset) {
    const Vec3* corners[6] = {&a[0], &b[0], &a[1], &a[1], &b[0], &b[1]};
    for (const Vec3* p : corners)
        g_pRenderer->AddVertex(static_cast<float>(p->x), static_cast<float>(p->y + offset), 0.0f, kBorderColour);
}

}  // namespace

// 128-px tiles at a quarter of the camera's speed; they do not turn.
void DrawBackground() {
    const int cx = g_CameraPixel.x, cy = g_CameraPixel.y;
    for (int i = cx / 512 - 1; i <= cx / 512 + 7; ++i)
        for (int j = 0; j <= 6; ++j)
            g_pRenderer->DrawSprite(g_BackgroundSprite, 128 * i - cx / 4, 128 * (cy / 512 - 1 + j) - cy / 4, 0.0f);
}

// Each blob near the hero, pulsing about its centre, as a fan through the view.
void DrawDecorations() {
    const Vec3& hero = g_Balls[PLAYER_BALL].position;
    for (int n = 1; n < DECORATION_COUNT; ++n) {
        const Decoration& d = g_Decorations[n];
        if (d.state == 0 || Length(d.centre - hero) >= kBlobReach) continue;
        g_pRenderer->ClearVertices();
        // The frame count is whole: the pulse moves on once every 64 frames.
        // Kept on purpose: KEPT-AND-MENDED.md [brumbly-whole-number-frames]
        const double pulse = 1 + 0.2 * std::sin(g_FrameCount / 64 + d.phase);
        for (int i = 0; i < DECORATION_VERTICES; ++i) {
            const ScreenVertex& v = d.vertices[i];
            double x = d.centre.x + pulse * (v.x - d.centre.x);
            double y = d.centre.y + pulse * (v.y - d.centre.y);
            double angle = 0;
            WorldToScreen(x, y, angle);
            g_pRenderer->AddVertex(static_cast<float>(x), static_cast<float>(y), 0.0f, v.diffuse);
        }
        g_pRenderer->FlushPrimitives(plat::D3DPT_TRIANGLEFAN, d.triangleCount);
    }
}

void DrawBorder(int offset) {
    g_pRenderer->ClearVertices();
    for (const auto& list : g_BorderHorizontal)
        for (int k = 0; k + 1 < BORDER_ACROSS; ++k) AddBorderQuad(list[k], list[k + 1], offset);
    for (const auto& list : g_BorderVertical)
        for (int k = 0; k + 1 < BORDER_DOWN; ++k) AddBorderQuad(list[k], list[k + 1], offset);
    g_pRenderer->FlushPrimitives(plat::D3DPT_TRIANGLELIST, 2 * (2 * (BORDER_ACROSS - 1) + 2 * (BORDER_DOWN - 1)));
}
