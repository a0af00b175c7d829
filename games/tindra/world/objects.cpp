// The object pool: slots, the per-frame dispatch, bullets fired at the
// heroine and the wall reflections of flyers and bouncers.
#include "objects.h"

#include <cmath>
#include <cstring>

#include "player.h"
#include "stage.h"

StageObject g_Objects[OBJECT_SLOTS];

void ClearObjects() { std::memset(g_Objects, 0, sizeof g_Objects); }

int FindFreeObject() {
    for (int i = 1; i < OBJECT_SLOTS; ++i)
        if (g_Objects[i].type == OBJECT_FREE) return i;
    return 0;
}

void UpdateObjects() {
    for (int i = 1; i < OBJECT_SLOTS; ++i) {
        switch (g_Objects[i].type) {
            case OBJECT_FLYER: UpdateFlyer(i); break;
            case OBJECT_SHOOTER: UpdateShooter(i); break;
            case OBJECT_WALL_SAW: UpdateWallSaw(i); break;
            case OBJECT_BULLET: UpdateBullet(i); break;
            case OBJECT_BOUNCER:
            case OBJECT_CUTTING_BOUNCER: UpdateBouncer(i); break;
            default: break;
        }
    }
}

int FireBullet(float x, float y) {
    const float dx = g_Player.x - x;
    const float dy = g_Player.y - y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    float ux = 1.0f, uy = 0.0f;
    if (dist != 0.0f) {
        ux = dx / dist;
        uy = dy / dist;
    }
    float angle = std::acos(ux);
    if (uy > 0.0f) angle = -angle;
    const int slot = FindFreeObject();
    if (slot == 0) return 0;
    StageObject& o = g_Objects[slot];
    o.type = OBJECT_BULLET;
    o.x = x;
    o.y = y;
    o.vx = 4.0f * ux;
    o.vy = 4.0f * uy;
    o.angle = angle;
    return slot;
}

namespace {

enum class Reflection { None, FlipY, FlipX, FlipBoth };

// How a box at (x, y) that came from (oldX, oldY) reflects off the walls its
// corners touch: a floor or ceiling flips the vertical direction, a wall the
// horizontal one, a corner pocket both; a single corner acts as a wall when
// its side edge just moved into a new column, else as a floor or ceiling.
Reflection ReflectionAt(const StageObject& o) {
    const bool tl = IsSolidAt(o.x - 16, o.y - 16);
    const bool tr = IsSolidAt(o.x + 16, o.y - 16);
    const bool bl = IsSolidAt(o.x - 16, o.y + 16);
    const bool br = IsSolidAt(o.x + 16, o.y + 16);
    const int count = tl + tr + bl + br;
    if (count == 0) return Reflection::None;
    if (count == 4 || (count == 2 && tl == tr)) return Reflection::FlipY;
    if (count == 2 && tl == bl) return Reflection::FlipX;
    if (count >= 2) return Reflection::FlipBoth;
    const auto column = [](float x) { return static_cast<int>(x / CELL_SIZE); };
    const bool crossed = (tl || bl) ? column(o.x - 16) < column(o.oldX - 16) : column(o.x + 16) > column(o.oldX + 16);
    return crossed ? Reflection::FlipX : Reflection::FlipY;
}

}  // namespace

bool BounceFlyer(int slot) {
    StageObject& o = g_Objects[slot];
    switch (ReflectionAt(o)) {
        case Reflection::None: return false;
        case Reflection::FlipY: o.angle = -o.angle; break;
        case Reflection::FlipX: o.angle = PI_APPROX - o.angle; break;
        case Reflection::FlipBoth: o.angle = o.angle + PI_APPROX; break;
    }
    o.x = o.oldX;
    o.y = o.oldY;
    return true;
}

bool BounceBouncer(int slot) {
    StageObject& o = g_Objects[slot];
    switch (ReflectionAt(o)) {
        case Reflection::None: return false;
        case Reflection::FlipY: o.vy = -o.vy; break;
        case Reflection::FlipX: o.vx = -o.vx; break;
        case Reflection::FlipBoth:
            o.vx = -o.vx;
            o.vy = -o.vy;
            break;
    }
    return true;
}
