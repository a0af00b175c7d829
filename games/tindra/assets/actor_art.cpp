// Enemies, their bullets and shadow, the item and the small effects.
#include <cmath>
#include <vector>

#include "art.h"
#include "sketch.h"

namespace art {

namespace {

// Paints the small pictures of the game's actors and effects, each in code rather than from an
// image. Every painter builds a Sketch of fixed size, adds shapes from back to front in the
// sketch's own coordinates, and finally calls Resolve to put the result on the canvas at x, y.
// Eyes and Star supply the parts several pictures share. The shadow and the small effects pass
// false as the last argument of Resolve, while the enemies, saw, bullet and item keep its default.
// Angles are in radians, with kTau as a full turn.
constexpr float kTau = 6.2831853f;

// Two eyes looking at the viewer: open, half shut or shut.
void Eyes(Sketch& s, float cx, float cy, float apart, float size, int blink) {
    for (float ex : {cx - apart, cx + apart}) {
        // Shut eyes are a single line as wide as the open eye, set slightly below its centre.
        if (blink == 2) {
            s.Stroke(ex - size, cy + size * 0.3f, ex + size, cy + size * 0.3f, size * 0.6f, colour::kInk);
            continue;
        }
        // A half-shut eye has half the height and its centre moves down, so the upper edge drops
        // more than the lower one rises, like a falling lid.
        const float open = blink == 1 ? 0.5f : 1.0f;
        s.Spot(ex, cy + (1.0f - open) * size * 0.5f, size, size * 1.2f * open, WHITE);
        s.Spot(ex + size * 0.2f, cy + (1.0f - open) * size * 0.5f + size * 0.15f, size * 0.55f, size * 0.75f * open,
               colour::kInk);
        // The glint belongs to fully open eyes only.
        if (blink == 0) s.Spot(ex, cy - size * 0.4f, size * 0.25f, size * 0.25f, WHITE);
    }
}

// Alternates outer and inner corners, giving two per point: 5 points make 10 corners, 36 degrees
// apart. The start at minus a quarter turn puts the first tip straight up, since y grows
// downwards, and turn rotates the whole star from there.
std::vector<Point> Star(float cx, float cy, float outer, float inner, int points, float turn = 0.0f) {
    std::vector<Point> star;
    for (int k = 0; k < points * 2; ++k) {
        const float a = -kTau / 4.0f + turn + k * kTau / static_cast<float>(points * 2);
        const float r = k % 2 == 0 ? outer : inner;
        star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return star;
}

}  // namespace

void PaintFlyer(Canvas24& c, int x, int y, int blink) {
    // A round violet imp with bat wings.
    Sketch s(31, 31);
    const Paint wing = MakePaint(Hex(0x5A3AA8), 0.35, 0.3);
    // Wings and ears are mirrored about x = 15.5, so the x values of matching corners add up to 31
    // (10 and 21, 1.5 and 29.5). Change both sides together to keep the symmetry.
    s.Shape({{10.0, 14.0}, {1.5, 6.0}, {3.0, 13.0}, {1.0, 19.0}, {9.0, 19.0}}, wing, 0.8f);
    s.Shape({{21.0, 14.0}, {29.5, 6.0}, {28.0, 13.0}, {30.0, 19.0}, {22.0, 19.0}}, wing, 0.8f);
    s.Oval(15.5f, 16.0f, 9.5f, 9.0f, MakePaint(Hex(0x9A6AF0), 0.35, 0.4), 1.0f);
    s.Shape({{10.0, 9.0}, {11.5, 3.5}, {14.0, 8.0}}, MakePaint(Hex(0x9A6AF0)), 0.7f);
    s.Shape({{21.0, 9.0}, {19.5, 3.5}, {17.0, 8.0}}, MakePaint(Hex(0x9A6AF0)), 0.7f);
    Eyes(s, 15.5f, 15.0f, 3.8f, 2.6f, blink);
    s.Stroke(13.5f, 21.5f, 17.5f, 21.5f, 0.9f, colour::kInk);
    s.Resolve(c, x, y);
}

void PaintShooter(Canvas24& c, int x, int y, int kind, int blink) {
    // A round gun-flower: petals around a face with a muzzle; the colour and
    // the petals tell the kind (one shot, bursts, three at once).
    Sketch s(31, 31);
    // Kind 4 is green with 5 petals and kind 5 orange with 8; any other kind becomes the pink one
    // with 6.
    const Rgb body = kind == 4 ? Hex(0x5ED66A) : kind == 5 ? Hex(0xFF9A3A) : Hex(0xF0568E);
    const int petals = kind == 4 ? 5 : kind == 5 ? 8 : 6;
    const Paint petal = MakePaint(Mix(body, Hex(0x281838), 0.25), 0.35, 0.3);
    for (int k = 0; k < petals; ++k) {
        const float a = k * kTau / petals - kTau / 4.0f;
        // Petal centres lie 9.5 from the middle, just outside the face of radius 9 painted
        // afterwards, which hides their inner ends. The tips reach 13.7, inside the 15.5
        // available.
        s.Oval(15.5f + 9.5f * std::cos(a), 15.5f + 9.5f * std::sin(a), 4.2f, 3.2f, petal, 0.8f, a);
    }
    s.Oval(15.5f, 15.5f, 9.0f, 9.0f, MakePaint(body, 0.35, 0.4), 1.0f);
    Eyes(s, 15.5f, 13.0f, 3.4f, 2.2f, blink);
    s.Oval(15.5f, 20.0f, 2.6f, 2.0f, MakePaint(Hex(0x3A1A2A)), 0.8f);
    s.Resolve(c, x, y);
}

void PaintBouncer(Canvas24& c, int x, int y, int blink) {
    // A bouncy blue ball with a grin.
    Sketch s(31, 31);
    s.Oval(15.5f, 15.5f, 12.5f, 12.0f, MakePaint(Hex(0x4AA8FF), 0.35, 0.5), 1.0f);
    // The highlight comes before the eyes so that they stay on top of it.
    s.Oval(11.0f, 10.0f, 3.0f, 2.0f, MakePaint(WHITE, 0.1, 0.0), 0.0f, -0.6f);
    Eyes(s, 15.5f, 14.0f, 4.0f, 2.4f, blink);
    s.Stroke(11.5f, 20.5f, 15.5f, 22.5f, 1.1f, colour::kInk);
    s.Stroke(15.5f, 22.5f, 19.5f, 20.5f, 1.1f, colour::kInk);
    s.Resolve(c, x, y);
}

void PaintCutter(Canvas24& c, int x, int y, int blink) {
    // A steel ball ringed with blades: it cuts the rope.
    Sketch s(31, 31);
    // The inner corners at 9 lie under the ball of radius 9.5, so only the blade tips show around
    // it.
    s.Shape(Star(15.5f, 15.5f, 14.5f, 9.0f, 8, 0.2f), MakePaint(Hex(0xD8E0F0), 0.35, 0.5), 0.9f);
    s.Oval(15.5f, 15.5f, 9.5f, 9.5f, MakePaint(Hex(0xE84A4A), 0.35, 0.45), 1.0f);
    Eyes(s, 15.5f, 14.5f, 3.4f, 2.2f, blink);
    s.Stroke(12.5f, 20.0f, 18.5f, 20.0f, 1.0f, colour::kInk);
    s.Resolve(c, x, y);
}

void PaintShadow(Canvas24& c, int x, int y) {
    Sketch s(31, 31);
    s.Spot(15.5f, 15.5f, 12.5f, 12.5f, Hex(0x2A2040));
    s.Resolve(c, x, y, false);
}

void PaintSaw(Canvas24& c, int x, int y) {
    // A spinning blade: teeth around a steel disc, a red hub.
    Sketch s(62, 62);
    std::vector<Point> teeth;
    for (int k = 0; k < 16; ++k) {
        // Each tooth has its root at a0 and its tip half a step later, which spaces the 32 corners
        // evenly and makes the teeth symmetrical.
        const float a0 = k * kTau / 16.0f, a1 = a0 + kTau / 32.0f;
        teeth.push_back({31.0 + 22.0 * std::cos(a0), 31.0 + 22.0 * std::sin(a0)});
        teeth.push_back({31.0 + 29.5 * std::cos(a1), 31.0 + 29.5 * std::sin(a1)});
    }
    s.Shape(teeth, MakePaint(Hex(0xC8D0E0), 0.4, 0.5), 1.0f);
    // The disc has the same radius as the tooth roots, 22, so it meets them without a gap.
    s.Oval(31.0f, 31.0f, 22.0f, 22.0f, MakePaint(Hex(0xA8B4CC), 0.4, 0.45), 1.0f);
    for (int k = 0; k < 3; ++k) {
        const float a = k * kTau / 3.0f;
        // The three discs span 8.5 to 16.5 from the centre, clear of both the hub at 7.5 and the
        // rim at 22.
        s.Oval(31.0f + 12.5f * std::cos(a), 31.0f + 12.5f * std::sin(a), 4.0f, 4.0f, MakePaint(Hex(0x6A7490)), 0.8f);
    }
    s.Oval(31.0f, 31.0f, 7.5f, 7.5f, MakePaint(Hex(0xFF4A5A), 0.35, 0.45), 1.0f);
    s.Oval(31.0f, 31.0f, 2.5f, 2.5f, MakePaint(Hex(0x6A1020)), 0.0f);
    s.Resolve(c, x, y);
}

void PaintBullet(Canvas24& c, int x, int y, int frame) {
    // A glowing bolt heading right, its tail flickering.
    Sketch s(31, 15);
    // Only the start of the tail differs between frames: frame 0 has the longer one and any other
    // value the shorter. The head stays put, so switching frames does not make the bolt jump.
    const float tail = frame == 0 ? 2.5f : 5.0f;
    s.Limb(tail, 7.5f, 22.0f, 7.5f, 1.2f, 5.0f, MakePaint(Hex(0xFF8A3A), 0.3, 0.3), 0.8f);
    s.Oval(22.0f, 7.5f, 6.0f, 5.5f, MakePaint(Hex(0xFFD24A), 0.25, 0.5), 1.0f);
    s.Oval(23.0f, 6.5f, 3.0f, 2.5f, MakePaint(Hex(0xFFFBE0), 0.1, 0.0), 0.0f);
    s.Resolve(c, x, y);
}

void PaintItem(Canvas24& c, int x, int y) {
    // A plump golden star with a glint.
    Sketch s(31, 31);
    // The centre sits 1 pixel below the middle because a five-pointed star reaches 14 up but only
    // about 11.3 down; this way it spans roughly 2.5 to 27.8.
    s.Shape(Star(15.5f, 16.5f, 14.0f, 7.0f, 5),
            MakeGradient(Hex(0xFFF7B0), Hex(0xFF9A26), 3.0f, 29.0f, Hex(0x8A3A10), 6), 1.0f);
    s.Oval(15.5f, 17.0f, 5.0f, 4.5f, MakePaint(Hex(0xFFD84A), 0.3, 0.5), 0.0f);
    s.Spot(12.5f, 14.0f, 1.6f, 2.2f, WHITE, -0.4f);
    s.Resolve(c, x, y);
}

void PaintSparkle(Canvas24& c, int x, int y) {
    Sketch s(31, 31);
    // An inner radius of 3 against 14.5 gives four thin rays, and the white centre of the same
    // radius covers where they meet.
    s.Shape(Star(15.5f, 15.5f, 14.5f, 3.0f, 4), MakePaint(Hex(0xFFF4A0), 0.1, 0.6), 0.8f);
    s.Oval(15.5f, 15.5f, 3.0f, 3.0f, MakePaint(WHITE, 0.0, 0.0), 0.0f);
    s.Resolve(c, x, y, false);
}

void PaintRingPiece(Canvas24& c, int x, int y) {
    Sketch s(16, 16);
    s.Oval(8.0f, 8.0f, 6.5f, 6.5f, MakePaint(Hex(0x9AF0FF), 0.2, 0.5), 0.8f);
    s.Spot(8.0f, 8.0f, 3.2f, 3.2f, Hex(0x4A7AE0));
    // Smaller than the blue spot beneath it, which leaves a blue rim 1.2 wide around the white.
    s.Spot(8.0f, 8.0f, 2.0f, 2.0f, WHITE);
    s.Resolve(c, x, y, false);
}

void PaintDebris(Canvas24& c, int x, int y) {
    Sketch s(16, 16);
    // Takes its colour from the shared rope constant, so a change to that constant shows here as
    // well.
    s.Shape({{3.0, 6.0}, {9.0, 2.5}, {13.5, 7.0}, {10.0, 13.0}, {4.0, 12.0}}, MakePaint(colour::kRope, 0.4, 0.3), 0.8f);
    s.Stroke(5.0f, 9.0f, 10.0f, 6.0f, 0.9f, Hex(0x8A5A2A));
    s.Resolve(c, x, y, false);
}

void PaintSpark(Canvas24& c, int x, int y) {
    Sketch s(14, 14);
    // The turn of 0.4 tilts this star, unlike the upright one in PaintSparkle.
    s.Shape(Star(7.0f, 7.0f, 6.5f, 2.2f, 4, 0.4f), MakePaint(Hex(0xFFD040), 0.1, 0.5), 0.6f);
    s.Spot(7.0f, 7.0f, 1.6f, 1.6f, WHITE);
    s.Resolve(c, x, y, false);
}

}  // namespace art
