// Sparks: points of light born from every catch. They bounce off lit, fixed
// and chain edges and off the nodes, grow a level every 1001 of their own
// updates (play frames; a spark born in a capture also counts its 18 birth
// frames toward its first growth), and at the top level split in three.
#include <cstdlib>

#include "orvanne.h"
#include "platform/core.h"
#include "shell2d.h"
#include "sound_slots.h"

Spark g_Sparks[SPARK_COUNT] = {};

const int kSparkVelocity[8][2] = {{-2, -1}, {-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}};

namespace {

constexpr int GROWTH_FRAMES = 1000;

// Returns false when the spark split and its slot was given up.
bool Grow(Spark& s) {
    if (s.state < 2 || s.state > 7) return true;
    if (s.timer++ < GROWTH_FRAMES) return true;
    s.timer = 0;
    if (s.state < 7) {
        ++s.state;
        return true;
    }
    // Kept on purpose: KEPT-AND-MENDED.md [orvanne-split-slot]
    const int r = plat::rand() % 8;
    const int x = s.x, y = s.y;
    s.state = SPARK_FREE;
    for (int k = 0; k < 3; ++k) SpawnSpark(2, (r + 2 * k) % 8, x, y);
    return false;
}

void Bounce(Spark& s) {
    if (SparkWallTest(s.x, s.y, 0, 0) != 0) return;
    for (int k = 0; k < 2; ++k) {
        const int r = SparkWallTest(s.x, s.y, s.dx, s.dy);
        if (r == 1)
            s.dx = -s.dx;
        else if (r == 2)
            s.dy = -s.dy;
    }
}

void Trail(Spark& s) {
    s.trailCounter = (s.trailCounter + 1) % 20;
    if (s.trailCounter % 5 != 0) return;
    for (int k = 3; k > 0; --k) {
        s.trailX[k] = s.trailX[k - 1];
        s.trailY[k] = s.trailY[k - 1];
    }
    s.trailX[0] = s.x;
    s.trailY[0] = s.y;
}

}  // namespace

void UpdateSparks() {
    for (Spark& s : g_Sparks) {
        if (s.state < 2) continue;
        if (!Grow(s)) continue;
        Bounce(s);
        s.x += s.dx;
        s.y += s.dy;
        Trail(s);
        if (s.x < -40 || s.x > 1320 || s.y < -40 || s.y > 1000) s.state = SPARK_FREE;
    }
}

int SparkWallTest(int x, int y, int dx, int dy) {
    const int mx = (x + dx) / 2 - 56, my = (y + dy) / 2 - 40;
    if (mx < 0 || mx >= 528 || my < 0 || my >= 400) return 0;
    const int ux = mx % 64, uy = my % 64, c = mx / 64, r = my / 64;
    if (ux < 16 && uy < 16) return std::abs(ux - 8) < std::abs(uy - 8) ? 2 : 1;
    if (ux >= 4 && ux < 13) {
        const int edge = g_Board[2 * c][2 * r + 1];
        if (edge == EDGE_CHAIN || ((edge == EDGE_LIT || edge == EDGE_FIXED) && ux >= 6 && ux < 11)) return 1;
    }
    if (uy < 4 || uy > 12) return 0;
    const int edge = g_Board[2 * c + 1][2 * r];
    if (edge == EDGE_CHAIN || ((edge == EDGE_LIT || edge == EDGE_FIXED) && uy >= 6 && uy < 11)) return 2;
    return 0;
}

void SpawnSpark(int state, int direction, int x, int y) {
    for (Spark& s : g_Sparks) {
        if (s.state != SPARK_FREE) continue;
        s.state = state;
        s.timer = 0;
        s.trailCounter = 0;
        s.dx = kSparkVelocity[direction][0];
        s.dy = kSparkVelocity[direction][1];
        s.x = x;
        s.y = y;
        for (int k = 0; k < 4; ++k) {
            s.trailX[k] = x;
            s.trailY[k] = y;
        }
        PlaySoundSlot(SOUND_SPARK);
        return;
    }
}

void DrawSparks() {
    for (const Spark& s : g_Sparks) {
        if (s.state < 2) continue;
        DrawSprite(82, s.trailX[3] / 2, s.trailY[3] / 2);
        DrawSprite(82, s.trailX[2] / 2, s.trailY[2] / 2);
        DrawSprite(81, s.trailX[1] / 2, s.trailY[1] / 2);
        DrawSprite(81, s.trailX[0] / 2, s.trailY[0] / 2);
        int head = -1;
        if (s.state == 2)
            head = 80;
        else if (s.state <= 7)
            head = 81 + s.state;
        else if (s.state == SPARK_ONE_UP)
            head = 89;
        else if (s.state == SPARK_TIME)
            head = 90;
        if (head >= 0) DrawSprite(head, s.x / 2, s.y / 2);
    }
}
