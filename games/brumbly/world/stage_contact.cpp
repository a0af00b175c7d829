// The world's one question from the physics (which segment is nearest to
// this circle), and the breaking of a breakable block.
#include "effect_pool.h"
#include "platform/core.h"
#include "platforms.h"
#include "stage.h"

// Finds the wall segment closest to a circle and, separately, breaks a block in the grid. The
// search looks at the 3 x 3 cells round the circle's centre, then at the platforms in use, and
// both passes share one shrinking limit that starts at the circle's radius, so a segment exactly
// that far away is no contact. Position 100 falls in column 3, so columns 2 to 4 are searched,
// clipped to the stage bounds. Breaking a block frees its segment slots, which the search then
// skips.
Vec3 QueryWallContact(WallContact& query) {
    query.source = 0;
    double best = query.radius;
    const int cx = static_cast<int>(query.position.x / 32), cy = static_cast<int>(query.position.y / 32);
    for (int c = cx - 1; c <= cx + 1; ++c) {
        if (c < g_StageMinCol || c > g_StageMaxCol) continue;
        for (int r = cy - 1; r <= cy + 1; ++r) {
            if (r < g_StageMinRow || r > g_StageMaxRow) continue;
            const StageCell& cell = g_StageGrid[c][r];
            for (int slot = 0; slot < CELL_SEGMENTS; ++slot) {
                if (cell.segmentUsed[slot] == 0) continue;
                double d;
                Vec3 point;
                SegmentDistanceAndPoint(cell.segments[slot].a, cell.segments[slot].b, query.position, d, point);
                if (d < best) {
                    best = d;
                    query.contactPoint = point;
                    query.segment = cell.segments[slot];
                    query.segmentType = cell.segmentTypes[slot];
                    query.source = -1;
                    query.column = c;
                    query.row = r;
                    query.contactVelocity = Vec3();
                }
            }
        }
    }
    // Kept on purpose: KEPT-AND-MENDED.md [brumbly-platform-nearer]
    // A platform's candidate replaces the one found so far only when it is nearer.
    for (int i = 0; i < PLATFORM_COUNT; ++i) {
        const Platform& p = g_Platforms[i];
        if (p.state == 0) continue;
        const RotatingRegion& region = g_Regions[p.region];
        // Cheap circle test first: with a region radius of 160 and a query radius of 16, a
        // platform 176 or more away is skipped.
        if (Length(query.position - p.position) >= region.radius + query.radius) continue;
        // The platform test writes into a copy, so a farther candidate can't spoil the contact
        // already held in query.
        WallContact found = query;
        const double d = QueryPlatformContact(region, query, i, found);
        if (d < best) {
            query.contactPoint = found.contactPoint;
            query.segment = found.segment;
            query.segmentType = found.segmentType;
            query.contactVelocity = found.contactVelocity;
            query.source = i;
            best = d;
        }
    }
    return query.contactPoint;
}

void BreakBlock(int column, int row) {
    // The indices aren't checked here, so the caller must pass a cell inside the grid.
    StageCell& cell = g_StageGrid[column][row];
    for (int slot = 0; slot < CELL_SEGMENTS; ++slot)
        if (cell.segmentUsed[slot] != 0 && cell.segmentTypes[slot] == SEG_BREAKABLE) cell.segmentUsed[slot] = 0;
    cell.hasSprite = 0;
    const Vec3 corner(32.0 * column, 32.0 * row, 0);
    for (int i = 0; i < 4; ++i) {
        Effect* e = TakeEffect(EFFECT_DEBRIS);
        // Without a free effect only that piece is lost; the block is already broken.
        if (!e) continue;
        e->life = 100;
        e->sprite = 38;
        e->position = corner;
        const double vx = (plat::rand() % 32 - 16) * 0.25;
        // For a non-negative rand this gives -8 to -0.25, so on the y-down screen each piece
        // starts upward, while vx spans -4 to 3.75.
        const double vy = (plat::rand() % 32 - 32) * 0.25;
        e->velocity = Vec3(vx, vy, 0);
        // Kept on purpose: KEPT-AND-MENDED.md [brumbly-debris-tilt]
        e->rotation = (plat::rand() % 32 - 16) * 0.03125;
    }
    for (int i = 0; i < 4; ++i) {
        Effect* e = TakeEffect(EFFECT_DUST);
        if (!e) continue;
        // The same f and g set both offset and speed, so dust drifts straight away from the
        // corner: f = 8 starts 8 pixels right at speed 0.5.
        const int f = plat::rand() % 32 - 16;
        const int g = plat::rand() % 32 - 16;
        e->position = Vec3(32.0 * column + f, 32.0 * row + g, 0);
        e->velocity = Vec3(f * 0.0625, g * 0.0625, 0);
        e->life = plat::rand() % 16 + 32;
        e->sprite = 40;
    }
}
