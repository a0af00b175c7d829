// Moving parts: a block of map cells outside the playable area (a region's
// window) shown and collided elsewhere as a platform that turns about a
// pivot or slides back and forth. Platforms transform the window's built
// geometry instead of copying it.
#pragma once

#include "stage.h"
#include "vector_math.h"

constexpr int REGION_COUNT = 30;
constexpr int PLATFORM_COUNT = 30;  // slot 0 is never used

enum : int { PLATFORM_SLIDE_X = 0, PLATFORM_SLIDE_Y = 1, PLATFORM_TURN = 2 };

struct RotatingRegion {
    Vec3 pivot;     // world pixels
    double radius;  // pivot to the farthest corner of the window
    int width, height;
    int firstColumn, firstRow, lastColumn, lastRow;
};

struct Platform {
    int state;  // 0 free, 1 in use
    int region;
    Vec3 position;  // where the region's pivot stands in the world
    Vec3 velocity;  // per frame; the contact velocity of its walls
    Vec3 orientation;
    Vec3 spin;
    Vec3 startPosition;
    Vec3 startOrientation, startSpin;
    int kind;
    double speed;
    int minimum, maximum;  // slide limits in pixels
    int direction;         // 1 toward the maximum, 0 toward the minimum
};

extern RotatingRegion g_Regions[REGION_COUNT];
extern Platform g_Platforms[PLATFORM_COUNT];

void SetRegionWindow(RotatingRegion& region, int firstColumn, int firstRow, int lastColumn, int lastRow,
                     Vec3 pivotOffset);
int FindFreePlatform();
// x and y in cells; minimum and maximum in cells.
void CreatePlatform(int region, int kind, double x, double y, double speed, int minimum, int maximum);
void UpdatePlatforms();
Vec3 RegionToWorld(const Platform& platform, const Vec3& point);
Vec3 WorldToRegion(const Platform& platform, const Vec3& point);
// Nearest segment of the platform's window within the query's radius. When
// one is found its data go into `found` and its distance is returned;
// otherwise 65535 and `found` is left alone.
double QueryPlatformContact(const RotatingRegion& region, const WallContact& query, int platform, WallContact& found);
