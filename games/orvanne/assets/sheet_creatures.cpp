// The creatures: three kinds of imp that chase the star (red, a sleepy blue
// one and a fiery orange one), the firefly walkers with their afterimages,
// and the owl that wanders and can be stunned.
#include <algorithm>
#include <cmath>

#include "sheet.h"

namespace sheet {

namespace {

// Paints every creature picture straight onto the shared canvas, each in its own square of the
// sheet. DrawCreatures runs Imps three times with different settings, then Walkers and Owls. These
// build a few base poses out of shapes and make further ones by copying finished pixels, turned or
// mirrored, so a base pose must be painted before its copies and a change to it shows in them too.
// DrawImp, Firefly and Owl each set the clip, paint from back to front, outline the result and
// release the clip.
constexpr double kPi = 3.14159265358979323846;

enum class Eyes { Open, Sleepy, Angry, Dazed };
enum class Head { Horns, Ears, Flames };

struct Imp {
    Colour dark, base, light;
    // Applies to the four walking pictures only; Imps passes Eyes::Dazed itself for the caught
    // pose.
    Eyes eyes;
    Head head;
    // Eight pictures follow from here, so a value of 5 uses cells 5 to 20 of the row and its
    // neighbour below.
    int firstCell;  // x of the first walking cell; all on one row, two cells apart
    int row;
};

// Must run before the body is painted: `top` lies just inside the body's upper edge, and the roots
// of horns, ears and flames reach below it so that the body ball covers them and no gap shows.
void ImpHead(Paint& p, double cx, double top, const Imp& imp) {
    switch (imp.head) {
        case Head::Horns:
            for (int side : {-1, 1})
                p.Shape(
                    static_cast<int>(cx) - 12, static_cast<int>(top) - 6, 24, 12,
                    [&](double x, double y) {
                        // A small curved horn leaning outward.
                        const double u = (x - cx) * side - 5.0, v = top + 3.0 - y;
                        // v counts upward from the root and u outward from the middle, so one
                        // formula serves both sides. At v = 0 the horn spans u from -2.6 to 1.6;
                        // at v = 6.5 it spans about 1.0 to 2.9, so it narrows while leaning out.
                        return v >= 0 && v <= 6.5 && u >= -2.6 + v * 0.55 && u <= 1.6 + v * 0.2;
                    },
                    [&](double, double y) { return Mix(Hex(0xFFF0D0), Hex(0xB89870), (y - top + 3.0) / 8.0); });
            break;
        case Head::Ears:
            for (int side : {-1, 1}) p.Ball(cx + side * 6.5, top + 2.5, 3.2, 3.2, imp.dark, imp.base, imp.light);
            break;
        case Head::Flames:
            for (int k = -1; k <= 1; ++k)
                p.Shape(
                    static_cast<int>(cx) - 10, static_cast<int>(top) - 8, 20, 12,
                    [&](double x, double y) {
                        const double u = x - cx - k * 4.0, v = top + 2.0 - y;
                        const double height = k == 0 ? 8.0 : 6.0;
                        // Each tongue narrows from a half width of 2.7 at its root to 0.3 at its
                        // tip, and the k term bends the outer two inward. For k = 1 the centre
                        // starts 4 pixels right of cx and ends 2.5 right of it at v = 6.
                        return v >= 0 && v <= height && std::fabs(u + v * 0.25 * k) <= 2.4 * (1.0 - v / height) + 0.3;
                    },
                    [&](double, double y) { return Mix(Hex(0xFFF4A0), Hex(0xFF5010), (top + 2.0 - y) / 8.0); });
            break;
    }
}

// An imp facing left (-1) or right (+1), in walking frame 0 or 1.
void DrawImp(Paint& p, int x0, int y0, const Imp& imp, int look, int frame, Eyes eyes) {
    // Frame 1 lifts the body, head and face by one pixel, while the feet below are placed from y0
    // and stay on the ground.
    const double cx = x0 + 16.0, cy = y0 + 18.0 - frame;
    p.Clip(x0, y0, 2 * C, 2 * C);
    // Feet first, so the body sits on them.
    const double step = frame == 0 ? 0.0 : 1.5;
    p.Ellipse(cx - 4.5 - step, y0 + 27.0, 3.0, 2.0, imp.dark);
    p.Ellipse(cx + 4.5 + step, y0 + 27.0, 3.0, 2.0, imp.dark);
    ImpHead(p, cx, cy - 8.5, imp);
    p.Ball(cx, cy, 9.5, 8.8, imp.dark, imp.base, imp.light);
    // A pale belly.
    p.Shape(
        x0, y0, 32, 32, [&](double x, double y) { return std::hypot((x - cx) / 4.6, (y - cy - 6.0) / 2.6) <= 1.0; },
        [&](double, double) { return Mix(imp.light, kWhite, 0.35); });
    // Eyes look the way it goes.
    const int ex = static_cast<int>(cx) + look, ey = static_cast<int>(cy) - 3;
    for (int side : {-1, 1}) {
        // The extra -1 makes the pair symmetric. The whites are three pixels wide around x, so
        // they cover columns -5 to -3 and 2 to 4 from ex, mirror images about the left edge of
        // column 0.
        const int x = ex + side * 4 - (side > 0 ? 1 : 0);
        // Dazed eyes are small crosses and nothing else; the continue keeps the whites, pupils and
        // lids from being painted over them.
        if (eyes == Eyes::Dazed) {
            for (int k = -1; k <= 1; ++k) {
                p.Set(x + k, ey + 1 + k, kInk);
                p.Set(x + k, ey + 1 - k, kInk);
            }
            continue;
        }
        p.Rect(x - 1, ey - 1, 3, 4, kWhite);
        p.Set(x - 1, ey - 1, Mix(kWhite, imp.base, 0.5));
        // The pupil is two pixels wide in a white of three, so it sits against the left or the
        // right edge according to the direction of travel.
        const int px = look < 0 ? x - 1 : x;
        p.Rect(px, ey + 1, 2, 2, kInk);
        // The lid covers rows ey - 1 and ey. The pupil begins at ey + 1, so it still shows beneath
        // the lid.
        if (eyes == Eyes::Sleepy) p.Rect(x - 1, ey - 1, 3, 2, imp.dark);
        if (eyes == Eyes::Angry) {
            p.Set(x - side, ey - 2, kInk);
            p.Set(x, ey - 2 + (side > 0 ? 0 : 1), kInk);
            p.Set(x + side, ey - 1, kInk);
        }
    }
    // A grin with one fang.
    const int mx = static_cast<int>(cx) + 2 * look, my = static_cast<int>(cy) + 2;
    if (eyes == Eyes::Dazed) {
        p.Ellipse(mx, my + 1, 1.6, 1.4, kInk);
    } else {
        p.Rect(mx - 2, my, 5, 1, kInk);
        p.Set(mx - 3, my - 1, kInk);
        p.Set(mx + 3, my - 1, kInk);
        p.Set(mx + look, my + 1, kWhite);
    }
    // Comes after all the parts, so the ink follows the joined silhouette instead of separating
    // feet, head and body.
    p.Outline(x0, y0, 2 * C, 2 * C, kInk);
    p.NoClip();
}

void Imps(Paint& p, const Imp& imp) {
    const int y0 = imp.row * C;
    for (int k = 0; k < 4; ++k) {
        // k = 0 and 1 are the two steps to the left, 2 and 3 the two to the right; k % 2 picks the
        // step.
        const int look = k < 2 ? -1 : 1;
        DrawImp(p, (imp.firstCell + 2 * k) * C, y0, imp, look, k % 2, imp.eyes);
    }
    // Caught: dazed, tumbling a quarter turn each frame.
    const int caught = (imp.firstCell + 8) * C;
    DrawImp(p, caught, y0, imp, 1, 0, Eyes::Dazed);
    // Each turn starts from the upright picture and not from the previous turn, so rotation errors
    // cannot build up.
    for (int k = 1; k < 4; ++k) p.CopyRotated(caught, y0, 2 * C, 2 * C, caught + 2 * k * C, y0, k * kPi / 2);
}

// ---------------------------------------------------------------- walkers
// A firefly seen from above, head up; `frame` swaps its legs, `onBack` shows
// it turned over with its legs in the air.
void Firefly(Paint& p, int x0, int y0, int frame, bool onBack) {
    const double cx = x0 + 16.0, cy = y0 + 16.0;
    p.Clip(x0, y0, 2 * C, 2 * C);
    const Colour leg = Hex(0x1C3A1C);
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k) {
            const double y = cy - 2.0 + 4.0 * k;
            // The side test adds 1 for the right legs, so opposite legs swing opposite ways. In
            // frame 0 the left legs swing -2, 2, -2 and the right ones 2, -2, 2; frame 1 flips
            // every sign. On its back the reach grows to 3.2.
            const double swing = ((k + frame + (side > 0)) % 2 == 0 ? -2.0 : 2.0) * (onBack ? 1.6 : 1.0);
            p.Stroke(cx + side * 3.0, y, cx + side * 8.5, y + swing, 1.2, leg);
        }
    // Abdomen: the lantern, brightest at the tail.
    p.Shape(
        x0, y0, 32, 32, [&](double x, double y) { return std::hypot((x - cx) / 5.2, (y - cy - 4.0) / 7.2) <= 1.0; },
        [&](double x, double y) {
            const double t = std::clamp((y - cy + 1.0) / 10.0, 0.0, 1.0);
            const double side = std::fabs(x - cx) / 5.2;
            // t rises from 0 at one pixel above cy to 1 at nine below it. The side factor cuts it
            // to 65 percent at the flanks, so only the middle of the tail reaches white.
            return Gradient({Hex(0x2C7A2C), Hex(0x8CE040), Hex(0xE8FF90), kWhite}, t * (1.0 - 0.35 * side));
        });
    // Turned over, the wing cases are left out and the whole lantern stays in view.
    if (!onBack)
        for (int side : {-1, 1})  // wing cases over the upper half
            p.Ball(cx + side * 2.6, cy + 0.5, 2.9, 5.2, Hex(0x103818), Hex(0x2A6A30), Hex(0x70B060));
    p.Ball(cx, cy - 6.5, 3.6, 3.2, Hex(0x0E2A12), Hex(0x24502A), Hex(0x5C9858));
    if (onBack) {
        p.Set(static_cast<int>(cx) - 2, static_cast<int>(cy) - 7, kInk);
        p.Set(static_cast<int>(cx) + 1, static_cast<int>(cy) - 7, kInk);
    } else {
        p.Set(static_cast<int>(cx) - 2, static_cast<int>(cy) - 8, kWhite);
        p.Set(static_cast<int>(cx) + 1, static_cast<int>(cy) - 8, kWhite);
        for (int side : {-1, 1})  // feelers
            p.Stroke(cx + side * 1.5, cy - 9.0, cx + side * (4.5 + frame), cy - 13.5, 1.0, leg);
    }
    // Precedes the halo, so that the ink is drawn round the insect and not round its light.
    p.Outline(x0, y0, 2 * C, 2 * C, kInk);
    // The lantern's halo.
    for (int y = y0; y < y0 + 32; ++y)
        for (int x = x0; x < x0 + 32; ++x) {
            const double d = std::hypot((x + 0.5 - cx) / 8.0, (y + 0.5 - cy - 5.0) / 9.0);
            // A ring, not a disc: strength is 0.54 at d = 0.7, 0.27 at d = 1 and fades to nothing
            // at 1.3. Leaving out the middle keeps the body's own shading.
            if (d < 1.3 && d > 0.7) p.Glow(x, y, Hex(0xB8FF60), (1.3 - d) * 0.9);
        }
    p.NoClip();
}

void Walkers(Paint& p) {
    const int row = 8 * C;
    // Only the upward pose is drawn from shapes. Both frames must be finished before the loop
    // below turns them into the other three directions, halo included.
    Firefly(p, 17 * C, row, 0, false);  // 136, 137: up
    Firefly(p, 19 * C, row, 1, false);
    for (int f = 0; f < 2; ++f) {
        const int src = (17 + 2 * f) * C;
        p.CopyRotated(src, row, 2 * C, 2 * C, (5 + 2 * f) * C, row, kPi);       // 130, 131: down
        p.CopyRotated(src, row, 2 * C, 2 * C, (9 + 2 * f) * C, row, -kPi / 2);  // 132, 133: left
        p.CopyRotated(src, row, 2 * C, 2 * C, (13 + 2 * f) * C, row, kPi / 2);  // 134, 135: right
    }
    Firefly(p, 5 * C, 16 * C, 0, true);  // 138..141: caught, turning over and over
    for (int k = 1; k < 4; ++k) p.CopyRotated(5 * C, 16 * C, 2 * C, 2 * C, (5 + 2 * k) * C, 16 * C, k * kPi / 2);

    // Afterimages: lives 1 (faint) to 4, dithered green copies of the walker.
    struct Trail {
        int sourceCell;   // walker cell facing that way (row 8)
        // Column and row of the target for each life, indexed by life - 1. The columns rise for
        // the left trail and fall for the others, so they are listed instead of computed.
        int cells[4][2];  // life 1..4
    };
    const Trail trails[4] = {
        {17, {{26, 24}, {24, 24}, {22, 24}, {20, 24}}},  // up: 400..403
        {5, {{18, 22}, {16, 22}, {14, 22}, {12, 22}}},   // down: 404..407
        {9, {{20, 22}, {22, 22}, {24, 22}, {26, 22}}},   // left: 408..411
        {13, {{18, 24}, {16, 24}, {14, 24}, {12, 24}}},  // right: 412..415
    };
    for (const Trail& t : trails)
        for (int life = 1; life <= 4; ++life) {
            const int dx = t.cells[life - 1][0] * C, dy = t.cells[life - 1][1] * C, sx = t.sourceCell * C;
            // Gives 36, 80, 124 and 168. A pixel is kept where the Bayer8 value is lower, so each
            // life keeps the dots of the fainter one and adds more; a fading trail loses dots
            // without any of them moving.
            const int density = 36 + 44 * (life - 1);
            p.Clip(dx, dy, 2 * C, 2 * C);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    if (!p.Opaque(sx + x, row + y) || Bayer8(x, y) >= density) continue;
                    const Colour c = p.Get(sx + x, row + y);
                    // 765 is three full channels of 255. With the factor 1.5 below, a source pixel
                    // of two thirds brightness, such as 170 in each channel, already gets the
                    // palest green.
                    const double bright = (c.r + c.g + c.b) / 765.0;
                    p.Set(dx + x, dy + y, Mix(Hex(0x3C9C30), Hex(0xD8FF90), bright * 1.5));
                }
            p.NoClip();
        }
}

// ---------------------------------------------------------------- the owl
enum class OwlView { Front, Left, Back };

// `stunned` adds the circling stars and shuts the eyes; `dazed` crosses the eyes and takes
// precedence if both are set. There is no right-facing view: Owls mirrors the left one.
void Owl(Paint& p, int x0, int y0, OwlView view, int frame, bool stunned, bool dazed) {
    const double cx = x0 + 16.0 + (frame == 1 ? 0.5 : 0.0), cy = y0 + 18.0 - frame * 0.5;
    const Colour dark = Hex(0x2C1C48), base = Hex(0x6C5090), light = Hex(0xB49CD8);
    const Colour face = Hex(0xE8DCF4), eye = Hex(0xFFC828), claw = Hex(0xF0A040);
    p.Clip(x0, y0, 2 * C, 2 * C);
    p.Ellipse(cx - 4 - frame, y0 + 29, 2.5, 1.5, claw);
    p.Ellipse(cx + 4 - frame, y0 + 29, 2.5, 1.5, claw);
    // Ear tufts.
    for (int side : {-1, 1})
        p.Shape(
            x0, y0, 32, 32,
            [&](double x, double y) {
                const double u = (x - cx) * side - 6.0, v = cy - 8.0 - y;
                // The tufts lean inward by 0.3 pixel for each pixel of height. Dividing by 5.5
                // while v stops at 5 leaves a blunt tip about half a pixel wide, and the part
                // below v = 0 is hidden by the body.
                return v >= -1.0 && v <= 5.0 && std::fabs(u + v * 0.3) <= 2.6 * (1.0 - v / 5.5);
            },
            [&](double, double) { return base; });
    p.Ball(cx, cy, 10.5, 11.0, dark, base, light);
    // The parts shift by different shares of this: breast 1.5 pixels, face 3, beak 3.6. The uneven
    // shift is what makes the head look turned.
    const double turn = view == OwlView::Left ? -3.0 : 0.0;
    if (view != OwlView::Back) {
        // Breast with chevrons.
        p.Shape(
            x0, y0, 32, 32,
            [&](double x, double y) { return std::hypot((x - cx - turn * 0.5) / 6.0, (y - cy - 4.5) / 5.5) <= 1.0; },
            [&](double x, double y) {
                // y - cy starts near -1 here, and truncation would merge the rows on either side
                // of zero; adding 20 keeps the value positive so that every third row is evenly
                // spaced.
                const bool mark = static_cast<int>(y - cy + 20) % 3 == 0 && static_cast<int>(x + y) % 4 < 2;
                return mark ? light : Mix(face, light, 0.4);
            });
        // Facial discs, eyes and beak.
        for (int side : {-1, 1}) {
            if (view == OwlView::Left && side > 0) continue;
            p.Disc(cx + turn + side * 4.2, cy - 3.5, 4.4, face);
        }
        // The far disc is smaller and closer in than the near one, which the loop above leaves to
        // this line. The far eye moves in to 3.4 to match.
        if (view == OwlView::Left) p.Disc(cx + turn + 3.6, cy - 3.5, 3.2, face);
        for (int side : {-1, 1}) {
            const double ex = cx + turn + side * (view == OwlView::Left && side > 0 ? 3.4 : 4.2), ey = cy - 3.5;
            if (stunned || dazed) {
                // Eyes screwed shut, or swirling.
                if (dazed) {
                    for (int k = -1; k <= 1; ++k) {
                        p.Set(static_cast<int>(ex) + k, static_cast<int>(ey) + k, kInk);
                        p.Set(static_cast<int>(ex) + k, static_cast<int>(ey) - k, kInk);
                    }
                } else {
                    p.Rect(static_cast<int>(ex) - 2, static_cast<int>(ey), 4, 1, kInk);
                    p.Set(static_cast<int>(ex) - 2, static_cast<int>(ey) - 1, kInk);
                    p.Set(static_cast<int>(ex) + 1, static_cast<int>(ey) - 1, kInk);
                }
                continue;
            }
            p.Disc(ex, ey, 2.7, eye);
            p.Disc(ex + (view == OwlView::Left ? -0.8 : 0.0), ey + 0.2, 1.4, kInk);
            p.Set(static_cast<int>(ex) - 1, static_cast<int>(ey) - 1, kWhite);
        }
        const double bx = cx + turn * 1.2;
        p.Shape(
            x0, y0, 32, 32,
            [&](double x, double y) {
                // The half width falls from 1.6 at the top to 0.2 at the bottom, 3.5 pixels lower,
                // giving a downward point.
                return y >= cy - 1.5 && y <= cy + 2.0 && std::fabs(x - bx) <= 1.6 - (y - cy + 1.5) * 0.4;
            },
            [&](double, double) { return claw; });
    } else {
        // The back: rows of little feather chevrons.
        for (int k = 0; k < 4; ++k)
            for (int x = -6 + 2 * (k % 2); x <= 5; x += 4) {
                // Even rows start at -6, -2 and 2, odd rows at -4, 0 and 4, so the feathers
                // overlap like tiles.
                const int fx = static_cast<int>(cx) + x, fy = static_cast<int>(cy) - 5 + 3 * k;
                p.Set(fx, fy, dark);
                p.Set(fx + 1, fy + 1, dark);
                p.Set(fx + 2, fy, dark);
                p.Set(fx + 1, fy, light);
            }
    }
    // Wings at the sides.
    for (int side : {-1, 1}) {
        // In the left view the wing on the face's side is dropped and only the one at the back
        // shows.
        if (view == OwlView::Left && side < 0) continue;
        p.Shape(
            x0, y0, 32, 32,
            [&](double x, double y) { return std::hypot((x - cx - side * 8.0) / 2.6, (y - cy - 2.0) / 7.0) <= 1.0; },
            [&](double, double y) { return Mix(base, dark, (y - cy + 5.0) / 12.0); });
    }
    p.Outline(x0, y0, 2 * C, 2 * C, kInk);
    if (stunned)  // little stars turning over its head
        for (int k = 0; k < 3; ++k) {
            // The three stars stand a third of a turn apart, and frame 1 moves them on by one
            // radian. The path is 8 wide but only 2 high, so it reads as a ring seen from the
            // side.
            const double a = k * 2.0 * kPi / 3.0 + frame;
            const int sx = static_cast<int>(cx + 8.0 * std::cos(a)),
                      sy = static_cast<int>(y0 + 4.0 + 2.0 * std::sin(a));
            p.Set(sx, sy, Hex(0xFFF080));
            p.Set(sx - 1, sy, Hex(0xFFC030));
            p.Set(sx + 1, sy, Hex(0xFFC030));
            p.Set(sx, sy - 1, Hex(0xFFC030));
            p.Set(sx, sy + 1, Hex(0xFFC030));
        }
    p.NoClip();
}

void Owls(Paint& p) {
    const int row = 20 * C;
    for (int f = 0; f < 2; ++f) {
        Owl(p, (0 + 2 * f) * C, row, OwlView::Front, f, false, false);           // 341, 342: down
        Owl(p, (4 + 2 * f) * C, row, OwlView::Left, f, false, false);            // 343, 344: left
        // Needs the left view of the same frame, painted on the line before.
        p.Copy((4 + 2 * f) * C, row, 2 * C, 2 * C, (8 + 2 * f) * C, row, true);  // 345, 346: right
        Owl(p, (12 + 2 * f) * C, row, OwlView::Back, f, false, false);           // 347, 348: up
    }
    Owl(p, 16 * C, row, OwlView::Front, 0, false, true);  // 349..352: caught
    for (int k = 1; k < 4; ++k) p.CopyRotated(16 * C, row, 2 * C, 2 * C, (16 + 2 * k) * C, row, k * kPi / 2);
    Owl(p, 24 * C, row, OwlView::Front, 0, true, false);  // 353..356: stunned
    Owl(p, 26 * C, row, OwlView::Left, 1, true, false);
    p.Clip(28 * C, row, 2 * C, 2 * C);
    // Mirrors the finished stunned picture, stars included, so it has to follow the left view.
    p.Copy(26 * C, row, 2 * C, 2 * C, 28 * C, row, true);
    p.NoClip();
    Owl(p, 30 * C, row, OwlView::Back, 0, true, false);
}

}  // namespace

// The three groups fill separate squares and read back only pixels they painted themselves, so
// their order is free; inside each group it is not.
void DrawCreatures(Paint& p) {
    Imps(p, Imp{Hex(0x5A0818), Hex(0xD82840), Hex(0xFF9CA0), Eyes::Open, Head::Horns, 5, 6});      // 120..127
    Imps(p, Imp{Hex(0x101C5C), Hex(0x3C64E0), Hex(0xA8C8FF), Eyes::Sleepy, Head::Ears, 24, 28});   // 437..444
    Imps(p, Imp{Hex(0x802000), Hex(0xFF8A18), Hex(0xFFE480), Eyes::Angry, Head::Flames, 18, 18});  // 457..464
    Walkers(p);
    Owls(p);
}

}  // namespace sheet
