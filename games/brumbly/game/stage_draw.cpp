// Drawing the stage: the floor sprites and walls of the cells around the
// camera, and the walls of every platform, through the view.
#include "stage_draw.h"

#include <algorithm>

#include "platforms.h"
#include "renderer.h"
#include "stage.h"
#include "world_view.h"

namespace {

// The largest whole number of triangles the batch holds.
constexpr int BATCH_TRIANGLE_VERTICES = BATCH_VERTICES - BATCH_VERTICES % 3;

// The cells drawn around the camera cell (cx, cy), inside the stage bounds.
// Rows run from cy - 7 to cy + 26: with the screen's corners 500 px from its
// centre, a maze turned by about 53 degrees shows cells 6.25 rows above the
// camera and 25 below it, and spike teeth reach a few pixels out of their cells.
struct CellWindow {
    int firstColumn, lastColumn, firstRow, lastRow;
};

// Mended: KEPT-AND-MENDED.md [brumbly-visible-rows]
CellWindow VisibleCells() {
    const int cx = static_cast<int>(g_CameraPos.x / 32), cy = static_cast<int>(g_CameraPos.y / 32);
    return {std::max(cx - 6, g_StageMinCol), std::min(cx + 31, g_StageMaxCol), std::max(cy - 7, g_StageMinRow),
            std::min(cy + 26, g_StageMaxRow)};
}

// The cells' vertex lists (edges or fill), each vertex turned to the screen;
// the colour is the stored one unless one is given.
template <typename ToWorld>
void DrawCellLists(const CellWindow& w, ScreenVertex (StageCell::*list)[CELL_VERTICES], int StageCell::*count,
                   ToWorld toWorld, const std::uint32_t* colour) {
    g_pRenderer->ClearVertices();
    for (int c = w.firstColumn; c <= w.lastColumn; ++c) {
        for (int r = w.firstRow; r <= w.lastRow; ++r) {
            const StageCell& cell = g_StageGrid[c][r];
            const ScreenVertex* v = cell.*list;
            for (int i = 0; i < cell.*count; ++i) {
                const Vec3 p = toWorld(Vec3(v[i].x, v[i].y, 0));
                AddWallVertex(p.x, p.y, colour ? *colour : v[i].diffuse);
            }
        }
    }
    g_pRenderer->FlushTriangles();
}

Vec3 InPlace(const Vec3& p) { return p; }

}  // namespace

// Mended: KEPT-AND-MENDED.md [brumbly-full-wall-batch]
void AddWallVertex(double x, double y, std::uint32_t colour) {
    if (g_pRenderer->m_VertexCount >= BATCH_TRIANGLE_VERTICES) {
        g_pRenderer->FlushTriangles();
        g_pRenderer->ClearVertices();
    }
    double angle = 0.0;
    WorldToScreen(x, y, angle);
    g_pRenderer->AddVertex(static_cast<float>(x), static_cast<float>(y), 0.0f, colour);
}

void DrawCellSprites() {
    const CellWindow w = VisibleCells();
    for (int c = w.firstColumn; c <= w.lastColumn; ++c) {
        for (int r = w.firstRow; r <= w.lastRow; ++r) {
            const StageCell& cell = g_StageGrid[c][r];
            if (cell.hasSprite != 1) continue;
            DrawWorldSpriteEx(cell.sprite, 32.0 * (c - g_StageMinCol), 32.0 * (r - g_StageMinRow), 0.0, 1.0, 1.0, 255,
                              255, 255, 192);
        }
    }
}

void DrawWalls() {
    const CellWindow w = VisibleCells();
    DrawCellLists(w, &StageCell::edges, &StageCell::edgeCount, InPlace, nullptr);
    DrawCellLists(w, &StageCell::fill, &StageCell::fillCount, InPlace, nullptr);
}

void DrawPlatforms() {
    for (int i = 1; i < PLATFORM_COUNT; ++i) {
        const Platform& p = g_Platforms[i];
        if (p.state == 0) continue;
        const RotatingRegion& region = g_Regions[p.region];
        const CellWindow w{region.firstColumn, region.lastColumn, region.firstRow, region.lastRow};
        const auto toWorld = [&p](const Vec3& q) { return RegionToWorld(p, q); };
        DrawCellLists(w, &StageCell::edges, &StageCell::edgeCount, toWorld, nullptr);
        DrawCellLists(w, &StageCell::fill, &StageCell::fillCount, toWorld, &g_WallColour);
    }
}
