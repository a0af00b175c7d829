// Regions, platforms, their motion and their part of the wall query.
#include "platforms.h"

#include <algorithm>
#include <cmath>

// Moves platforms and finds the window segment nearest to a circle without moving the window's
// cells. A region describes a block of grid cells and its pivot; a platform holds where that pivot
// stands in the world and how far it has turned. UpdatePlatforms changes only the platform, while
// a wall query is carried into the window by WorldToRegion, tested there, and its result carried
// back by RegionToWorld. SetRegionWindow must have filled a region before its platform is queried.
RotatingRegion g_Regions[REGION_COUNT];
Platform g_Platforms[PLATFORM_COUNT];

void SetRegionWindow(RotatingRegion& region, int firstColumn, int firstRow, int lastColumn, int lastRow,
                     Vec3 pivotOffset) {
    region.firstColumn = std::max(firstColumn, 0);
    region.firstRow = std::max(firstRow, 0);
    region.lastColumn = std::min(lastColumn, STAGE_SIZE - 1);
    region.lastRow = std::min(lastRow, STAGE_SIZE - 1);
    // Size, pivot and radius come from the unclamped arguments, while the stored column and row
    // limits are clamped so that QueryPlatformContact can index the grid with them. A 3 by 3
    // window with pivot offset (48, 48) gives rx = ry = 48 and a radius of about 67.9.
    region.width = lastColumn - firstColumn + 1;
    region.height = lastRow - firstRow + 1;
    region.pivot = Vec3(32.0 * firstColumn + pivotOffset.x, 32.0 * firstRow + pivotOffset.y, 0);
    const double rx = std::max(pivotOffset.x, 32.0 * region.width - pivotOffset.x);
    const double ry = std::max(pivotOffset.y, 32.0 * region.height - pivotOffset.y);
    region.radius = std::sqrt(rx * rx + ry * ry);
}

int FindFreePlatform() {
    for (int i = 1; i < PLATFORM_COUNT; ++i)
        if (g_Platforms[i].state == 0) return i;
    return 0;
}

void CreatePlatform(int region, int kind, double x, double y, double speed, int minimum, int maximum) {
    const int slot = FindFreePlatform();
    // With the pool full the platform is dropped and the caller is not told.
    if (slot == 0) return;
    Platform& p = g_Platforms[slot];
    p.state = 1;
    p.region = region;
    p.kind = kind;
    p.position = Vec3(32 * x, 32 * y, 0);
    p.startPosition = p.position;
    p.orientation = Vec3();
    p.spin = Vec3(0, 0, speed);
    p.startOrientation = p.orientation;
    p.startSpin = p.spin;
    p.speed = speed;
    p.minimum = 32 * minimum;
    p.maximum = 32 * maximum;
    p.velocity = Vec3();
    p.direction = 0;
}

// One axis of a slide: toward the limit in the current direction, turning
// back once the limit is reached.
static double Slide(Platform& p, double value) {
    if (p.direction == 1) {
        value += p.speed;
        // The value is held at the limit and the direction flips for the next frame: at 98 with
        // speed 4 and maximum 100 it becomes 100, then 96.
        if (value > p.maximum) {
            value = p.maximum;
            p.direction = 0;
        }
        return value;
    }
    value -= p.speed;
    if (value < p.minimum) {
        value = p.minimum;
        p.direction = 1;
    }
    return value;
}

void UpdatePlatforms() {
    for (Platform& p : g_Platforms) {
        if (p.state == 0) continue;
        switch (p.kind) {
            case PLATFORM_SLIDE_X: {
                // Read before Slide, which may flip the direction, so that the velocity describes
                // the move made in this frame.
                const double sign = p.direction == 1 ? 1 : -1;
                p.position.x = Slide(p, p.position.x);
                p.velocity = Vec3(sign * p.speed, 0, 0);
                break;
            }
            case PLATFORM_SLIDE_Y: {
                const double sign = p.direction == 1 ? 1 : -1;
                p.position.y = Slide(p, p.position.y);
                p.velocity = Vec3(0, sign * p.speed, 0);
                break;
            }
            // The velocity keeps the zero from CreatePlatform, so a contact with a turning
            // platform reports no wall velocity.
            case PLATFORM_TURN: p.orientation = p.orientation + p.spin; break;
            default: break;
        }
    }
}

Vec3 RegionToWorld(const Platform& platform, const Vec3& point) {
    const Vec3& pivot = g_Regions[platform.region].pivot;
    const Vec3 turned = RotateZ(point.x - pivot.x, point.y - pivot.y, 0, platform.orientation.z);
    return Vec3(platform.position.x + turned.x, platform.position.y + turned.y, 0);
}

Vec3 WorldToRegion(const Platform& platform, const Vec3& point) {
    const Vec3& pivot = g_Regions[platform.region].pivot;
    // RegionToWorld backwards: take off the position, turn by the negative angle, then add the
    // pivot.
    const Vec3 turned =
        RotateZ(point.x - platform.position.x, point.y - platform.position.y, 0, -platform.orientation.z);
    return Vec3(pivot.x + turned.x, pivot.y + turned.y, 0);
}

double QueryPlatformContact(const RotatingRegion& region, const WallContact& query, int platform, WallContact& found) {
    const Platform& p = g_Platforms[platform];
    const Vec3 q = WorldToRegion(p, query.position);
    const int cx = static_cast<int>(q.x / 32), cy = static_cast<int>(q.y / 32);
    // Starting at the radius with a strict comparison means that a segment exactly at the radius
    // is no contact, and that the first of several equally near segments wins.
    double best = query.radius;
    const StageCell* bestCell = nullptr;
    int bestSlot = 0;
    Vec3 bestPoint;
    for (int c = cx - 1; c <= cx + 1; ++c) {
        if (c < region.firstColumn || c > region.lastColumn) continue;
        for (int r = cy - 1; r <= cy + 1; ++r) {
            if (r < region.firstRow || r > region.lastRow) continue;
            const StageCell& cell = g_StageGrid[c][r];
            for (int slot = 0; slot < CELL_SEGMENTS; ++slot) {
                if (cell.segmentUsed[slot] == 0) continue;
                double d;
                Vec3 point;
                SegmentDistanceAndPoint(cell.segments[slot].a, cell.segments[slot].b, q, d, point);
                if (d < best) {
                    best = d;
                    bestCell = &cell;
                    bestSlot = slot;
                    bestPoint = point;
                }
            }
        }
    }
    if (bestCell == nullptr) return 65535;
    found.contactPoint = RegionToWorld(p, bestPoint);
    found.segment.a = RegionToWorld(p, bestCell->segments[bestSlot].a);
    found.segment.b = RegionToWorld(p, bestCell->segments[bestSlot].b);
    found.segmentType = bestCell->segmentTypes[bestSlot];
    found.contactVelocity = p.velocity;
    return Length(query.position - found.contactPoint);
}
