// The player: a small green frog, seen from the front, the back and the side,
// with his walking and hopping frames, his shadow, the three colour rings,
// and the frames of being caught and of dying.
#include <algorithm>
#include <cmath>

#include "sheet.h"
#include "sprite_table.h"

namespace sheet {

namespace {

constexpr double PI = 3.14159265358979;

// The defaults are the frog standing still. Distances are in pixels, and the front and back views
// read other fields than the side view, so a pose is made for one of them.
struct Pose {
    double bob = 0;    // body up (negative) or down
    double sway = 0;   // body left or right
    double stepL = 0;  // front feet forward (-) or back (+), front/back views
    double stepR = 0;
    double squash = 1;  // body height factor
    double leg = 0;     // side view: hind leg stretched out 0..1
    double reach = 0;   // side view: front leg reaching 0..1
};

// cx, cy is the middle of the eyeball, a green bump with a white disc and a pupil two pixels tall.
// lookX and lookY shift the pupil.
void Eye(Canvas8& c, double cx, double cy, double lookX, double lookY) {
    ShadedEllipse(c, cx, cy, 4.2, 4.0, g.frog, 0.12);
    c.FillEllipse(static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy - 0.5)), 2, 2, WHITE);
    // The look is added before rounding, so even a third of a pixel can count: the standing frog's
    // right eye is at 21.5, its white rounds to 22 and its pupil, at 21.2, to 21, one pixel
    // inward.
    const int px = static_cast<int>(std::lround(cx + lookX)), py = static_cast<int>(std::lround(cy + lookY));
    c.Put(px, py, INK);
    c.Put(px, py - 1, INK);
    c.Put(px - 1, py, g.shade[2]);
}

void FrontFoot(Canvas8& c, double cx, double cy) {
    ShadedEllipse(c, cx, cy, 3.2, 1.8, g.frog, 0.25);
    // Three pale toes along the lower edge, the middle one a row further down.
    c.Put(static_cast<int>(cx) - 2, static_cast<int>(cy) + 1, g.frog[8]);
    c.Put(static_cast<int>(cx), static_cast<int>(cy) + 2, g.frog[8]);
    c.Put(static_cast<int>(cx) + 2, static_cast<int>(cy) + 1, g.frog[8]);
}

// Painted back to front: thighs, body, belly, mouth, feet, and the eyes last so that their bumps
// overlap the head. No outline is added, so callers can still paint over the face first.
void FrogFront(Canvas8& c, int x0, int y0, const Pose& p) {
    const double cx = x0 + 16 + p.sway, cy = y0 + 19 + p.bob;
    ShadedEllipse(c, cx - 9.5, cy + 4, 3.6, 4.6, g.frog, -0.1);  // thighs
    ShadedEllipse(c, cx + 9.5, cy + 4, 3.6, 4.6, g.frog, -0.1);
    ShadedEllipse(c, cx, cy, 10.5, 8.0 * p.squash, g.frog);
    // The pale throat and belly.
    for (int y = -5; y <= 5; ++y)
        for (int x = -7; x <= 7; ++x) {
            // An ellipse about 6.5 by 4.5, which the loop bounds just enclose.
            const double d = (x * x) / 42.0 + (y * y) / 20.0;
            if (d <= 1.0)
                c.Put(static_cast<int>(cx) + x, static_cast<int>(cy + 3.5 * p.squash) + y,
                      RampAt(g.frog, 0.78 - 0.15 * d, x, y));
        }
    // Smile and cheeks.
    const int my = static_cast<int>(std::lround(cy - 0.5));
    // The two pixels at either end sit a row higher, which turns the line into a smile.
    for (int x = -5; x <= 5; ++x) c.Put(static_cast<int>(cx) + x, my + (std::abs(x) >= 4 ? -1 : 0), g.frog[0]);
    c.Put(static_cast<int>(cx) - 7, my - 1, g.pink[5]);
    c.Put(static_cast<int>(cx) + 7, my - 1, g.pink[5]);
    // The feet hang from y0, not cy, so bob and squash move the body while the feet stay on the
    // ground. Only sway and the steps shift them.
    FrontFoot(c, cx - 6, y0 + 27.5 + p.stepL);
    FrontFoot(c, cx + 6, y0 + 27.5 + p.stepR);
    Eye(c, cx - 5.5, cy - 7.5, 0.3, 0.8);
    Eye(c, cx + 5.5, cy - 7.5, -0.3, 0.8);
}

void FrogBack(Canvas8& c, int x0, int y0, const Pose& p) {
    const double cx = x0 + 16 + p.sway, cy = y0 + 19 + p.bob;
    // From behind the feet go first, so that thighs and body cover them; the front view paints
    // them over the body.
    FrontFoot(c, cx - 6, y0 + 27.5 + p.stepL);
    FrontFoot(c, cx + 6, y0 + 27.5 + p.stepR);
    ShadedEllipse(c, cx - 9.5, cy + 3, 3.6, 4.6, g.frog, -0.15);
    ShadedEllipse(c, cx + 9.5, cy + 3, 3.6, 4.6, g.frog, -0.15);
    ShadedEllipse(c, cx, cy, 10.5, 8.5 * p.squash, g.frog, -0.05);
    // Darker spots on his back.
    const int spots[4][2] = {{-4, 1}, {3, -1}, {0, 4}, {5, 4}};
    for (const auto& s : spots) {
        c.Put(static_cast<int>(cx) + s[0], static_cast<int>(cy) + s[1], g.frog[2]);
        c.Put(static_cast<int>(cx) + s[0] + 1, static_cast<int>(cy) + s[1], g.frog[3]);
    }
    ShadedEllipse(c, cx - 5.5, cy - 7.0, 4.2, 3.8, g.frog, 0.05);  // eye bumps from behind
    ShadedEllipse(c, cx + 5.5, cy - 7.0, 4.2, 3.8, g.frog, 0.05);
}

// A limb: a round-ended stroke `width` pixels thick.
void Limb(Canvas8& c, double x0, double y0, double x1, double y1, double width, std::uint8_t colour) {
    // The tiny minimum keeps the division below defined when both ends are the same point, which
    // then gives a dot.
    const double dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-6, dx * dx + dy * dy);
    for (int y = static_cast<int>(std::min(y0, y1) - width); y <= static_cast<int>(std::max(y0, y1) + width); ++y)
        for (int x = static_cast<int>(std::min(x0, x1) - width); x <= static_cast<int>(std::max(x0, x1) + width); ++x) {
            // t is the point of the stroke nearest to this pixel, 0 at one end and 1 at the other.
            // Clamping it is what rounds the ends.
            const double t = std::clamp(((x + 0.5 - x0) * dx + (y + 0.5 - y0) * dy) / len2, 0.0, 1.0);
            const double px = x0 + t * dx - (x + 0.5), py = y0 + t * dy - (y + 0.5);
            // width is the full thickness, so the squared distance is held against half the width
            // squared.
            if (px * px + py * py <= width * width / 4) c.Put(x, y, colour);
        }
}

// Reads bob, leg, reach and squash only. The right-facing cells are mirrored copies of what this
// paints.
void FrogSide(Canvas8& c, int x0, int y0, const Pose& p) {
    // Facing left.
    const double cx = x0 + 17, cy = y0 + 19 + p.bob;
    const double legX = cx + 7 + 5 * p.leg;
    // The feet follow only part of the body's rise, so the legs lengthen in the air: with bob at
    // -5 the body goes up 5 pixels, the hind foot 1.5 and the front foot 2.5, before leg and reach
    // add their share.
    const double footX = legX + 1.5 + 2 * p.leg, footY = y0 + 27.5 + p.bob * 0.3 + 1 * p.leg;
    const double frontX = cx - 7 - 3 * p.reach, frontY = y0 + 27.5 + p.bob * 0.5 - 2 * p.reach;
    // Both limbs go on before thigh and body, which then hide where they join.
    Limb(c, cx + 7, cy + 4, footX - 1, footY - 0.5, 3.0, g.frog[3]);            // shin down to the hind foot
    Limb(c, cx - 5, cy + 4, frontX + 1, frontY - 0.5, 2.5, g.frog[4]);          // front leg
    ShadedEllipse(c, footX, footY, 3.6 + p.leg, 1.6, g.frog, 0.1);              // hind foot
    ShadedEllipse(c, cx + 6, cy + 2, 5.5 + p.leg, 5.0 - p.leg, g.frog, -0.12);  // thigh
    ShadedEllipse(c, cx, cy, 10.5, 7.5 * p.squash, g.frog);
    for (int y = -3; y <= 3; ++y)
        for (int x = -7; x <= 3; ++x) {
            // Centred at x = -2 and moved 2 further left when painted, so the pale patch lies
            // toward his chest.
            const double d = ((x + 2) * (x + 2)) / 30.0 + (y * y) / 9.0;
            if (d <= 1.0) c.Put(static_cast<int>(cx) + x - 2, static_cast<int>(cy) + 4 + y, RampAt(g.frog, 0.75, x, y));
        }
    ShadedEllipse(c, frontX, frontY, 2.8, 1.7, g.frog, 0.2);  // front foot
    const int my = static_cast<int>(std::lround(cy + 0.5));
    // A straight mouth toward the front, turned up by one pixel at its rear end.
    c.HLine(static_cast<int>(cx) - 10, static_cast<int>(cx) - 4, my, g.frog[0]);
    c.Put(static_cast<int>(cx) - 4, my - 1, g.frog[0]);
    c.Put(static_cast<int>(cx) - 5, my - 2, g.pink[5]);
    Eye(c, cx - 4.5, cy - 6.5, -1.0, 0.5);
}

// Steps of the front and back views: neutral, half and full step to one
// side, half and full to the other (the table plays them back and forth).
Pose WalkPose(int image) {
    // The sign gives the side and the size gives half or full step.
    static const double step[5] = {0, 1, 2, -1, -2};
    Pose p;
    const double s = step[image];
    // The feet always move opposite ways. Image 2 has s = 2: left foot 2 forward, right foot 2
    // back, body 1 pixel to the side and 1 up, as only a full step lifts him.
    p.stepL = -s;
    p.stepR = s;
    p.sway = s * 0.5;
    p.bob = std::abs(s) >= 2 ? -1 : 0;
    return p;
}

// The eight frames of a hop, seen from the side.
Pose HopPose(int frame) {
    // Read the tables by column, one per frame: 1 is the crouch, 2 to 5 the flight with its top at
    // 4 (5 pixels up), 6 the landing squash and 7 the recovery. The hind leg is straightest at 3,
    // the front leg reaches furthest at 5, just before landing.
    static const double bob[8] = {0, 1, -2, -4, -5, -3, 0.5, 0};
    static const double leg[8] = {0, 0, 0.6, 1, 0.8, 0.3, 0, 0};
    static const double reach[8] = {0, 0, 0.2, 0.5, 0.8, 1, 0.3, 0};
    static const double squash[8] = {1, 0.88, 1.05, 1.1, 1.05, 1, 0.86, 0.95};
    Pose p;
    p.bob = bob[frame];
    p.leg = leg[frame];
    p.reach = reach[frame];
    p.squash = squash[frame];
    return p;
}

// Comes after everything else in the cell, so that stars and painted-over eyes are in place when
// the outline is drawn.
void Finish(Canvas8& c, const Box& b) { Outline(c, b.x, b.y, b.w, b.h); }

// Paints the normal face and then covers its eyes and mouth. The outline is left to the caller, so
// stars can still be added.
void StunnedFace(Canvas8& c, const Box& b, bool spiral) {
    FrogFront(c, b.x, b.y, Pose{});
    // Spiral or X eyes over the white.
    for (int side : {-1, 1}) {
        // The white patch runs from ex - 1 to ex + 2, so the left one needs an extra pixel of
        // shift to match: columns 9..12 and 20..23 are then even about column 16.
        const int ex = b.x + 16 + side * 5 - (side < 0 ? 1 : 0), ey = b.y + 11;
        c.FillRect(ex - 1, ey - 2, 4, 4, WHITE);
        if (spiral) {
            c.Put(ex, ey - 1, INK);
            c.Put(ex + 1, ey - 1, INK);
            c.Put(ex + 1, ey, INK);
            c.Put(ex, ey + 1, INK);
            c.Put(ex - 1, ey, INK);
        } else {
            c.Put(ex - 1, ey - 2, INK);
            c.Put(ex, ey - 1, INK);
            c.Put(ex + 1, ey, INK);
            c.Put(ex + 2, ey + 1, INK);
            c.Put(ex + 2, ey - 2, INK);
            c.Put(ex + 1, ey - 1, INK);
            c.Put(ex - 1, ey + 1, INK);
        }
    }
    // An open mouth.
    c.FillEllipse(b.x + 16, b.y + 19, 2, 1, g.pink[1]);
}

void Stars(Canvas8& c, const Box& b, int turn) {
    for (int i = 0; i < 3; ++i) {
        // Three stars a third of a circle apart on a flat oval above his head. Each turn moves
        // them 0.7 radians, about 40 degrees, so turns 0, 1 and 2 read as circling.
        const double a = turn * 0.7 + i * 2 * PI / 3;
        const int sx = b.x + 16 + static_cast<int>(std::lround(10 * std::cos(a)));
        const int sy = b.y + 4 + static_cast<int>(std::lround(2.5 * std::sin(a)));
        c.Put(sx, sy, g.yellow[7]);
        c.Put(sx - 1, sy, g.yellow[5]);
        c.Put(sx + 1, sy, g.yellow[5]);
        c.Put(sx, sy - 1, g.yellow[5]);
        c.Put(sx, sy + 1, g.yellow[5]);
    }
}

// Six balls around one middle: spread pushes them apart, size sets their radius, and thin is how
// many of 64 dither levels are rubbed out again. The central ball comes last and so lies on top.
void Puff(Canvas8& c, const Box& b, double spread, double size, int thin) {
    const double balls[6][2] = {{0, -1}, {-1, 0.2}, {1, 0.2}, {-0.5, 0.9}, {0.6, 0.9}, {0, 0.2}};
    for (const auto& ball : balls) {
        const double cx = b.x + 16 + ball[0] * spread, cy = b.y + 20 + ball[1] * spread * 0.8;
        ShadedEllipse(c, cx, cy, size, size * 0.9, g.stone, 0.35);
    }
    if (thin > 0)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (c.Get(b.x + x, b.y + y) != KEY && Bayer8(x, y) < thin) c.Put(b.x + x, b.y + y, KEY);
}

void Halo(Canvas8& c, const Box& b) {
    // What is left: a little halo drifting up with a wisp below it.
    c.Ellipse(b.x + 16, b.y + 9, 5, 2, g.yellow[6]);
    c.Put(b.x + 14, b.y + 8, WHITE);
    for (int y = 14; y <= 24; ++y)
        if (y % 3 != 0) c.Put(b.x + 16 + static_cast<int>(std::lround(1.5 * std::sin(y * 0.8))), b.y + y, g.stone[9]);
}

void Ring(Canvas8& c, const Box& b, const Ramp& r, int phase) {
    const double cx = b.x + 20, cy = b.y + 30, rx = 17, ry = 7;
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            const double dx = (b.x + x + 0.5 - cx) / rx, dy = (b.y + y + 0.5 - cy) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The band is 2.4 pixels thick at top and bottom. Being a share of the radius, about
            // 0.34, it is nearly 6 pixels thick at the sides, as a tilted ring would look.
            const double inner = 1.0 - 2.4 / ry;
            if (d > 1.0 || d < inner) continue;
            // The lower half is the near side and keeps full brightness; the upper half is dimmed
            // so that it recedes.
            const double front = dy > 0 ? 1.0 : 0.55;
            c.Put(b.x + x, b.y + y, RampAt(r, front * (d > (1.0 + inner) / 2 ? 0.6 : 0.9), x, y));
        }
    // Four sparkles running round the ring.
    for (int i = 0; i < 4; ++i) {
        // The sparkles are 90 degrees apart and a phase turns them by 45, so the two phases
        // alternate evenly and seem to run on round the ring.
        const double a = (i * 90 + phase * 45) * PI / 180.0;
        const int sx = static_cast<int>(std::lround(cx + (rx - 1) * std::cos(a)));
        const int sy = static_cast<int>(std::lround(cy + (ry - 1) * std::sin(a)));
        c.Put(sx, sy, WHITE);
        c.Put(sx - 1, sy, r[7]);
        c.Put(sx + 1, sy, r[7]);
        c.Put(sx, sy - 1, r[7]);
        c.Put(sx, sy + 1, r[7]);
    }
    Outline(c, b.x, b.y, b.w, b.h, r[1]);
}

void RingFlash(Canvas8& c, const Box& b, const Ramp& r) {
    const double cx = b.x + 20, cy = b.y + 26;
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            const double dx = (b.x + x + 0.5 - cx) / 19.0, dy = (b.y + y + 0.5 - cy) / 13.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.0 || d < 0.72) continue;
            // A hollow oval, white on the inner part of the band and coloured on the outer. It is
            // left without an outline.
            c.Put(b.x + x, b.y + y, d > 0.86 ? r[6] : WHITE);
        }
    for (int i = 0; i < 8; ++i) {
        const double a = i * PI / 4;
        for (int t = 0; t < 3; ++t) {
            // Each of the eight rays is three separate pixels stepping inward, at 15.5, 13 and
            // 10.5 across.
            const int sx = static_cast<int>(std::lround(cx + (15.5 - t * 2.5) * std::cos(a)));
            const int sy = static_cast<int>(std::lround(cy + (10.5 - t * 1.7) * std::sin(a)));
            c.Put(sx, sy, r[7]);
        }
    }
}

void Burst(Canvas8& c, const Box& b, const Ramp& r) {
    const double cx = b.x + 12, cy = b.y + 12;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const double dx = b.x + x + 0.5 - cx, dy = b.y + y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double a = std::atan2(dy, dx);
            // Eight points reaching 11 pixels, with gaps falling to 6, so the star stays inside a
            // 24-pixel cell centred on 12.
            const double reach = 6.0 + 5.0 * std::pow(std::abs(std::cos(a * 4)), 6);
            if (d > reach) continue;
            // Shade falls from the white core to 0.4 at the edge, measured against the reach in
            // that direction, so long points and short gaps fade alike.
            c.Put(b.x + x, b.y + y, d < 3.5 ? WHITE : RampAt(r, 1.0 - d / reach * 0.6, x, y));
        }
    Outline(c, b.x, b.y, b.w, b.h, r[2]);
}

}  // namespace

// The standing frog, already outlined, for any 32 by 32 spot on the canvas, not just a cell from
// the sprite table.
void FrogFace(Canvas8& c, int x0, int y0) {
    FrogFront(c, x0, y0, Pose{});
    Outline(c, x0, y0, 32, 32);
}

void DrawPlayer(Canvas8& c) {
    static const int downImage[8] = {0, 1, 2, 1, 0, 3, 4, 3};  // cells x 8,12,16,12,8,4,0,4
    static const int upImage[8] = {0, 1, 2, 1, 0, 3, 4, 3};    // cells x 28,32,36,32,28,24,20,24
    for (int k = 0; k < 8; ++k) {
        // Only the steps that bring a new image are painted. Steps 3, 4 and 7 show images 1, 0 and
        // 3 again, which steps 1, 0 and 5 have already drawn.
        if (k == 0 || k == 1 || k == 2 || k == 5 || k == 6) {
            const Box& down = Spr(SPR_WALK_DOWN + k);
            FrogFront(c, down.x, down.y, WalkPose(downImage[k]));
            Finish(c, down);
            const Box& up = Spr(SPR_WALK_UP + k);
            FrogBack(c, up.x, up.y, WalkPose(upImage[k]));
            Finish(c, up);
        }
        const Box& left = Spr(SPR_WALK_LEFT + k);
        FrogSide(c, left.x, left.y, HopPose(k));
        Finish(c, left);
        const Box& right = Spr(SPR_WALK_RIGHT + k);
        // Has to follow Finish, so that the outline is copied along with the frog.
        CopyBox(c, left.x, left.y, 32, 32, right.x, right.y, true);
    }
    {
        const Box& b = Spr(SPR_SHADOW);
        // Sparse ink and no outline keep the shadow soft.
        DitherEllipse(c, b.x + 16, b.y + 4.5, 11.5, 3.6, INK, 44);
    }
    const Ramp* rings[3] = {&g.red, &g.yellow, &g.blue};
    for (int i = 0; i < 3; ++i) {
        // Each colour has a block of ids ten apart: two phases of the ring, then the flash, then
        // the burst.
        for (int k = 0; k < 2; ++k) Ring(c, Spr(SPR_RING1 + 10 * i + k), *rings[i], k);
        RingFlash(c, Spr(SPR_RING1 + 10 * i + 2), *rings[i]);
        Burst(c, Spr(SPR_RING1 + 10 * i + 3), *rings[i]);
    }

    // 141: the shock of being hit for good.
    {
        const Box& b = Spr(SPR_DYING);
        Pose p;
        // Stretched and raised by 2 pixels, as if he were starting up.
        p.squash = 1.12;
        p.bob = -2;
        FrogFront(c, b.x, b.y, p);
        for (int side : {-1, 1}) {
            // The same evening-out of the eyes as in StunnedFace, but two rows higher to match
            // bob; the mouth at 17 instead of 19 follows suit.
            const int ex = b.x + 16 + side * 5 - (side < 0 ? 1 : 0), ey = b.y + 9;
            c.FillRect(ex - 1, ey - 2, 4, 4, WHITE);
            c.Put(ex, ey - 1, INK);
        }
        c.FillEllipse(b.x + 16, b.y + 17, 2, 2, g.pink[1]);
        Finish(c, b);
    }
    // 142: caught (and the first frame of the spin while dying), 143..145 the spin.
    {
        const Box& b = Spr(SPR_CAUGHT);
        StunnedFace(c, b, true);
        Stars(c, b, 0);
        Finish(c, b);
        const Box& side = Spr(143);
        FrogSide(c, side.x, side.y, HopPose(0));
        Stars(c, side, 1);
        Finish(c, side);
        const Box& back = Spr(144);
        FrogBack(c, back.x, back.y, Pose{});
        Stars(c, back, 2);
        Finish(c, back);
        const Box& other = Spr(145);
        // Mirrors the finished side view, stars and outline included, so it must come after that
        // cell is complete.
        CopyBox(c, side.x, side.y, 32, 32, other.x, other.y, true);
    }
    // 146..149: flattened, then gone in a puff; 150..153: the puff clears.
    {
        const Box& b = Spr(146);
        Pose p;
        p.squash = 0.7;
        p.bob = 3;
        StunnedFace(c, b, false);
        Finish(c, b);
        const Box& b2 = Spr(147);
        // Wide and only 4.5 high, he is now a puddle, with a white and a dark pixel left for each
        // eye.
        ShadedEllipse(c, b2.x + 16, b2.y + 24, 12, 4.5, g.frog);
        for (int side : {-1, 1}) {
            c.Put(b2.x + 16 + side * 5, b2.y + 22, WHITE);
            c.Put(b2.x + 16 + side * 5 + 1, b2.y + 22, INK);
        }
        Finish(c, b2);
        const Box& b3 = Spr(148);
        ShadedEllipse(c, b3.x + 16, b3.y + 26, 9, 3, g.frog, -0.1);
        // Painted over the last of him, so the cloud hides what remains.
        Puff(c, b3, 3, 3.5, 0);
        Finish(c, b3);
        Puff(c, Spr(149), 5, 5, 0);
        Finish(c, Spr(149));
        // From here spread grows from 7 to 10 while thin goes from 0 to 40 of 64, so the cloud
        // opens out and dissolves. These cells get no outline, which would put a hard edge round
        // the fading specks.
        Puff(c, Spr(150), 7, 6, 0);
        Puff(c, Spr(151), 8.5, 6, 20);
        Puff(c, Spr(152), 10, 5, 40);
        Halo(c, Spr(153));
    }
}

}  // namespace sheet
