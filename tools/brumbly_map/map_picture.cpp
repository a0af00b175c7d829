// Drawing a built round as a PNG: its collision segments, floors, spawns and
// a path.
#include "map_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "actor_pool.h"
#include "balls.h"
#include "platforms.h"
#include "stage.h"

namespace {

// Draws the round held in the stage, platform, actor and ball globals into a pixel buffer and
// saves that as a PNG. Plot alone scales world coordinates and clips them, so Line, Disc and Ring
// work in world units and may run over the edge. Later layers cover earlier ones: floors, corner
// dots, path, wall segments, platforms, actors, loose balls and last the 's' cells. The round must
// be loaded before SaveMapPicture is called.
constexpr int kScale = 2;  // world pixels per picture pixel

// Pixels are stored row by row, and the vector must hold width * height of them before the first
// Plot, which checks only against width and height.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;  // RGBA as bytes in memory order

    void Plot(double wx, double wy, std::uint32_t rgb) {
        // The 8 is the margin in picture pixels. Rounding down keeps the left side even: world x
        // -1 lands on pixel 7 and x 1 on pixel 8, where plain truncation would put both on 8.
        const int x = static_cast<int>(std::floor(wx / kScale)) + 8, y = static_cast<int>(std::floor(wy / kScale)) + 8;
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        // Writing single bytes gives red, green, blue, alpha in memory on any byte order, as
        // SDL_PIXELFORMAT_RGBA32 expects.
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                       static_cast<std::uint8_t>(rgb), 255};
        std::memcpy(&pixels[static_cast<std::size_t>(y) * width + x], bytes, 4);
    }
    void Line(const Vec3& a, const Vec3& b, std::uint32_t rgb) {
        const double len = Length(b - a);
        // Two steps per world unit leave no gaps at this scale. The added 1 avoids a division by
        // zero for a segment of no length; a length of 10 gives 21 steps.
        const int steps = static_cast<int>(len * 2) + 1;
        for (int i = 0; i <= steps; ++i) {
            const Vec3 p = a + (b - a) * (static_cast<double>(i) / steps);
            Plot(p.x, p.y, rgb);
        }
    }
    void Disc(const Vec3& c, double r, std::uint32_t rgb) {
        for (double y = -r; y <= r; y += 1)
            for (double x = -r; x <= r; x += 1)
                if (x * x + y * y <= r * r) Plot(c.x + x, c.y + y, rgb);
    }
    void Ring(const Vec3& c, double r, std::uint32_t rgb) {
        // The 64 points are fixed, so a large ring looks dotted: at radius 100 they lie almost 10
        // world units apart.
        for (int i = 0; i < 64; ++i) {
            const double a = i * 3.141592653589793 / 32;
            Plot(c.x + r * std::cos(a), c.y + r * std::sin(a), rgb);
        }
    }
};

std::uint32_t SegmentColour(int type) {
    switch (type) {
        case SEG_SPIKE: return 0xE03030;
        case SEG_BREAKABLE: return 0xE0A040;
        default: return 0x202020;
    }
}

// Zero means that the cell has no floor to draw, so black cannot serve as a floor colour.
std::uint32_t FloorColour(int kind) {
    switch (kind) {
        case CELL_FLOOR_LEFT: return 0xB0D0FF;
        case CELL_FLOOR_RIGHT: return 0xB0FFD0;
        case CELL_FLOOR_UP: return 0xFFD0B0;
        case CELL_FLOOR_DOWN: return 0xFFB0E0;
        case CELL_NO_PARASOL: return 0xD0D0D0;
        default: return 0;
    }
}

std::uint32_t ActorColour(int kind) {
    switch (kind) {
        case ACTOR_TARGET: return 0xF0C000;
        case ACTOR_STATIC: return 0x9030C0;
        case ACTOR_FLIER: return 0x20A020;
        case ACTOR_BOMBER: return 0x902020;
        case ACTOR_SHOOTER: return 0x2090A0;
        default: return 0x808080;
    }
}

}  // namespace

bool SaveMapPicture(const std::string& path, const std::vector<Vec3>& visited) {
    Picture pic;
    // A cell is 32 world units, or 16 pixels, and the last 16 is the margin of both sides: a last
    // column of 19 gives 336 pixels.
    pic.width = (g_StageMaxCol + 1) * 32 / kScale + 16;
    pic.height = (g_StageMaxRow + 1) * 32 / kScale + 16;
    pic.pixels.assign(static_cast<std::size_t>(pic.width) * pic.height, 0xFFF4F0E8u);
    for (int c = g_StageMinCol; c <= g_StageMaxCol; ++c) {
        for (int r = g_StageMinRow; r <= g_StageMaxRow; ++r) {
            const std::uint32_t floor = FloorColour(g_StageGrid[c][r].kind);
            if (floor == 0 || (g_StageGrid[c][r].kind == CELL_BREAKABLE)) continue;
            // Stepping by kScale plots each picture pixel of the cell once.
            for (int y = 0; y < 32; y += kScale)
                for (int x = 0; x < 32; x += kScale) pic.Plot(32.0 * c + x, 32.0 * r + y, floor);
        }
    }
    for (int c = g_StageMinCol; c <= g_StageMaxCol; ++c)
        for (int r = g_StageMinRow; r <= g_StageMaxRow; ++r) pic.Plot(32.0 * c, 32.0 * r, 0xD8D0C0);
    // Each line joins a place to the one before it, so a path of one place draws nothing.
    for (std::size_t i = 1; i < visited.size(); ++i) pic.Line(visited[i - 1], visited[i], 0x60A0FF);
    for (int c = g_StageMinCol; c <= g_StageMaxCol; ++c) {
        for (int r = g_StageMinRow; r <= g_StageMaxRow; ++r) {
            const StageCell& cell = g_StageGrid[c][r];
            for (int s = 0; s < CELL_SEGMENTS; ++s)
                if (cell.segmentUsed[s])
                    pic.Line(cell.segments[s].a, cell.segments[s].b, SegmentColour(cell.segmentTypes[s]));
        }
    }
    for (int i = 1; i < PLATFORM_COUNT; ++i) {
        const Platform& p = g_Platforms[i];
        if (p.state == 0) continue;
        const RotatingRegion& region = g_Regions[p.region];
        // The ring is drawn around the platform's position, while its segments are taken from the
        // region's cells and passed through RegionToWorld to show the current angle.
        pic.Ring(p.position, region.radius, 0xC0C0C0);
        for (int c = region.firstColumn; c <= region.lastColumn; ++c)
            for (int r = region.firstRow; r <= region.lastRow; ++r) {
                const StageCell& cell = g_StageGrid[c][r];
                for (int s = 0; s < CELL_SEGMENTS; ++s)
                    if (cell.segmentUsed[s])
                        pic.Line(RegionToWorld(p, cell.segments[s].a), RegionToWorld(p, cell.segments[s].b), 0x4040C0);
            }
    }
    for (int i = 1; i < ACTOR_COUNT; ++i) {
        const Actor& a = g_Actors[i];
        if (a.state != ACTOR_ACTIVE) continue;
        pic.Disc(a.position, a.kind == ACTOR_TARGET ? 10 : 12, ActorColour(a.kind));
        // The radius equals kTouch of the reach search: a hero whose centre is inside this ring
        // touches the target.
        if (a.kind == ACTOR_TARGET) pic.Ring(a.position, 28, ActorColour(a.kind));
    }
    // The ring marks the ball's home, so a ball that has rolled away during a replay is still
    // shown where it began.
    for (int i = 2; i < BALL_COUNT; ++i)
        if (g_Balls[i].state != BALL_FREE) pic.Ring(g_Balls[i].home, 16, 0x707070);
    for (int c = g_StageMinCol; c <= g_StageMaxCol; ++c)
        for (int r = g_StageMinRow; r <= g_StageMaxRow; ++r)
            if (g_StageGrid[c][r].mapChar == 's') pic.Disc(Vec3(32.0 * c + 16, 32.0 * r + 16, 0), 16, 0x3060E0);

    // The surface borrows pic.pixels without copying, so the buffer must stay alive and unresized
    // until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pic.pixels.data(), pic.width, pic.height, 32, pic.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}
