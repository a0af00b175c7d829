// Building the decorations: the round's blobs around the maze and the rough
// frame line at the screen's edges.
#include "decorations.h"

#include <algorithm>
#include <cmath>

#include "platform/core.h"
#include "stage.h"

Decoration g_Decorations[DECORATION_COUNT];
Vec3 g_BorderHorizontal[2][BORDER_ACROSS][2];
Vec3 g_BorderVertical[2][BORDER_DOWN][2];

namespace {

constexpr double kRimStep = 0.1963495;  // 33 rim points, the last closing the outline

ScreenVertex WorldVertex(double x, double y, std::uint32_t colour) {
    return ScreenVertex{static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, colour};
}

void BuildBlob(Decoration& d, int w, int h) {
    d.state = 1;
    const int cx = plat::rand() % (96 * w) - 48 * w;
    const int cy = plat::rand() % (96 * h) - 48 * h;
    d.centre = Vec3(cx, cy, 0);
    d.phase = (plat::rand() % 128) * 0.049087375;
    const int k = plat::rand();
    const std::uint32_t colour = plat::rand() % 2 == 0 ? g_DecorColourA : g_DecorColourB;
    d.vertices[0] = WorldVertex(d.centre.x, d.centre.y, colour);
    for (int i = 0; i <= 32; ++i) {
        const double angle = i * kRimStep;
        const double radius = (plat::rand() % 50) + (k % 50) + 50;
        d.vertices[i + 1] =
            WorldVertex(d.centre.x + radius * std::cos(angle), d.centre.y + radius * std::sin(angle), colour);
    }
    d.vertices[33] = d.vertices[1];
    d.vertexCount = DECORATION_VERTICES;
    d.triangleCount = DECORATION_TRIANGLES;
}

// A pair across the band: its two points, each jittered by up to 4 px.
void Pair(Vec3 (&pair)[2], int x0, int y0, int x1, int y1, bool jitterX) {
    const int a = plat::rand() % 5;
    pair[0] = jitterX ? Vec3(x0 + a, y0, 0) : Vec3(x0, y0 + a, 0);
    const int b = plat::rand() % 5;
    pair[1] = jitterX ? Vec3(x1 + b, y1, 0) : Vec3(x1, y1 + b, 0);
}

}  // namespace

int FindFreeDecoration() {
    for (int i = 1; i < DECORATION_COUNT; ++i)
        if (g_Decorations[i].state == 0) return i;
    return 0;
}

// The blobs spread over three times the stage's size about the world origin
// (a stage counts as at least 32 cells each way).
void BuildDecorations() {
    const int w = std::max(g_StageWidth, 32), h = std::max(g_StageHeight, 32);
    for (int n = 1; n < DECORATION_COUNT; ++n) {
        const int slot = FindFreeDecoration();
        if (slot == 0) return;
        BuildBlob(g_Decorations[slot], w, h);
    }
}

void BuildBorder() {
    for (int k = 0; k < BORDER_ACROSS; ++k) {
        const int x = 16 + 96 * k;
        Pair(g_BorderHorizontal[0][k], x, 18, x, 26, false);    // top
        Pair(g_BorderHorizontal[1][k], x, 570, x, 578, false);  // bottom
    }
    for (int k = 0; k < BORDER_DOWN; ++k) {
        const int y = 16 + 96 * k;
        Pair(g_BorderVertical[0][k], 26, y, 18, y, true);    // left
        Pair(g_BorderVertical[1][k], 778, y, 770, y, true);  // right
    }
}
