// The rope: two braided links that alternate along it (drawn along +x and
// turned with the rope), the hook that holds it (its shank towards +x, where
// the heroine is), the aim mark and the sign over a point that holds no hook.
#include <cmath>

#include "art.h"
#include "sketch.h"

namespace art {

void PaintRopeLink(Canvas24& c, int x, int y, int phase) {
    Sketch s(16, 16);
    const Paint rope = MakePaint(colour::kRope, 0.4, 0.35);
    s.Limb(0.5f, 8.0f, 15.5f, 8.0f, 2.6f, 2.6f, rope, 0.7f);
    // The twist of the braid, offset by half a turn on the other links.
    const float shift = phase == 0 ? 0.0f : 4.0f;
    for (float k = -8.0f; k < 24.0f; k += 8.0f)
        s.Stroke(k + shift, 10.2f, k + shift + 4.0f, 5.8f, 1.1f, Mix(colour::kRope, Hex(0x5A2A10), 0.55));
    s.Resolve(c, x, y, false);
}

void PaintHookHolding(Canvas24& c, int x, int y) {
    // A grappling hook: a ring at the rope's end (+x), the shank, and three
    // claws biting towards -x.
    Sketch s(30, 30);
    const Paint steel = MakePaint(colour::kSteel, 0.42, 0.5);
    s.Oval(25.0f, 16.0f, 3.2f, 3.2f, steel, 0.8f);
    s.Oval(25.0f, 16.0f, 1.4f, 1.4f, MakePaint(Hex(0x2A2440)), 0.0f);
    s.Limb(22.0f, 16.0f, 9.0f, 16.0f, 1.8f, 1.8f, steel, 0.8f);
    s.Limb(9.0f, 16.0f, 4.0f, 7.0f, 1.7f, 1.2f, steel, 0.8f);
    s.Limb(9.0f, 16.0f, 4.0f, 25.0f, 1.7f, 1.2f, steel, 0.8f);
    s.Limb(9.0f, 16.0f, 2.5f, 16.0f, 1.7f, 1.2f, steel, 0.8f);
    s.Oval(9.5f, 16.0f, 2.6f, 2.6f, steel, 0.8f);
    s.Resolve(c, x, y);
}

void PaintHookAim(Canvas24& c, int x, int y) {
    // The hook ready to fly: small, so that it reads in her hands when she
    // aims nowhere and as a mark where she aims: a closed three-claw hook
    // with a ring, hanging down, and a glint.
    Sketch s(30, 30);
    const Paint steel = MakePaint(colour::kSteel, 0.42, 0.5);
    s.Oval(16.0f, 9.5f, 2.4f, 2.4f, steel, 0.8f);
    s.Oval(16.0f, 9.5f, 1.0f, 1.0f, MakePaint(Hex(0x2A2440)), 0.0f);
    s.Limb(16.0f, 12.0f, 16.0f, 20.0f, 1.4f, 1.4f, steel, 0.8f);
    s.Limb(16.0f, 20.0f, 11.5f, 17.0f, 1.3f, 0.9f, steel, 0.8f);
    s.Limb(16.0f, 20.0f, 20.5f, 17.0f, 1.3f, 0.9f, steel, 0.8f);
    s.Oval(16.0f, 20.0f, 1.9f, 1.9f, steel, 0.8f);
    s.Spot(14.8f, 14.5f, 0.5f, 1.3f, WHITE);
    s.Resolve(c, x, y);
}

void PaintNoHookMark(Canvas24& c, int x, int y) {
    Sketch s(32, 32);
    const Paint red = MakePaint(Hex(0xFF3A52), 0.3, 0.3);
    s.Arc(16.0f, 16.0f, 12.0f, 3.6f, 0.0f, 6.2831853f, red, 0.7f);
    s.Limb(8.0f, 8.0f, 24.0f, 24.0f, 1.8f, 1.8f, red, 0.7f);
    s.Resolve(c, x, y);
}

}  // namespace art
