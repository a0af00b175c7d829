// The creatures: round jelly puffs in red, yellow and blue that bounce
// about, puff up to shoot and doze after appearing; the sparkle they appear
// from, the pop and burst when the frog touches them; their shots and the
// charge before a shot.
#include <algorithm>
#include <cmath>

#include "sheet.h"
#include "sprite_table.h"

namespace sheet {

namespace {

constexpr double PI = 3.14159265358979;

enum class Face { Down, Up, Right, Left };

struct Bounce {
    double lift;  // up from the ground
    double wide;  // horizontal radius
    double tall;  // vertical radius
};

// Images 0..4 of a bounce: resting, squashed, stretching, in the air, at the top.
Bounce BounceImage(int i) {
    // Width and height trade against each other, so the puff seems to keep its bulk: 12.2 by 8.4
    // squashed, 10.2 by 10.6 stretching. The index is not checked, so callers keep it within 0..4.
    static const Bounce b[5] = {{0, 11, 9.5}, {0, 12.2, 8.4}, {1.5, 10.2, 10.6}, {3.5, 10, 10.4}, {5, 10.4, 10}};
    return b[i];
}

// cx, cy is the middle of the pair, not of one eye. In a side view both eyes move to the facing
// side and close up from 8 to 6 pixels apart. Face::Up has no case here, because Creature returns
// before it reaches the eyes.
void Eyes(Canvas8& c, double cx, double cy, Face face, bool closed, bool angry) {
    double ex[2] = {cx - 4, cx + 4};
    double lookX = 0, lookY = 0.6;
    if (face == Face::Right) {
        ex[0] = cx + 1.5;
        ex[1] = cx + 7.5;
        lookX = 1;
    } else if (face == Face::Left) {
        ex[0] = cx - 7.5;
        ex[1] = cx - 1.5;
        lookX = -1;
    }
    for (double x : ex) {
        // Rounded once per eye, so white, pupil, lid and brow keep the same pixel offsets from
        // each other wherever the body sits.
        const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(cy));
        if (closed) {
            // The lid is a shallow cup: three pixels on the lower row with a corner one row up at
            // each end. The continue then skips white, pupil and brow.
            c.HLine(px - 1, px + 1, py + 1, INK);
            c.Put(px - 2, py, INK);
            c.Put(px + 2, py, INK);
            continue;
        }
        c.FillEllipse(px, py, 2, 3, WHITE);
        // lookX is -1, 0 or 1, so the cast loses nothing. lookY of 0.6 rounds to 1, which puts the
        // two pupil pixels at py + 1 and py + 2, a slightly lowered gaze.
        const int qx = px + static_cast<int>(lookX), qy = py + static_cast<int>(std::lround(lookY));
        c.Put(qx, qy, INK);
        c.Put(qx, qy + 1, INK);
        // Seen from the front, each pupil gets a third pixel on its inner side, so the two eyes
        // converge.
        if (lookX == 0) c.Put(qx + (x < cx ? 1 : 0), qy, INK);
        if (angry) {
            // dir points from the eye toward the middle of the body, so the brow's raised end is
            // the outer one. With cx 16 the left eye is at 12 and its brow runs from 10 (high) to
            // 11 and 12 (one row lower). In a side view both eyes lie on the same side of cx, so
            // both brows slant the same way.
            const int dir = x < cx ? 1 : -1;
            c.Put(px - 2 * dir, py - 4, INK);
            c.Put(px - dir, py - 3, INK);
            c.Put(px, py - 3, INK);
        }
    }
}

// One creature into a 32 x 32 box.
void Creature(Canvas8& c, const Box& b, const Ramp& r, Face face, const Bounce& s, int mood) {
    const double cx = b.x + 16, ground = b.y + 29;
    // Worked back from the ground, so a change of height moves the top and not the bottom: with
    // lift 0 the body ends at b.y + 29 whether tall is 8.4 or 11. At the top of the bounce, lift 5
    // raises that edge to b.y + 24.
    const double cy = ground - s.tall - s.lift;
    // Little feet while on the ground.
    if (s.lift < 1.0)
        for (int side : {-1, 1}) ShadedEllipse(c, cx + side * 5.5, ground - 1, 2.6, 1.6, r, -0.15);
    ShadedEllipse(c, cx, cy, s.wide, s.tall, r);
    // A soft rim of light and a glossy spot.
    const int gx = static_cast<int>(std::lround(cx - s.wide * 0.45)),
              gy = static_cast<int>(std::lround(cy - s.tall * 0.5));
    c.FillRect(gx, gy, 2, 2, WHITE);
    c.Put(gx + 2, gy + 1, r[7]);
    c.Put(gx - 1, gy + 2, r[7]);
    if (face == Face::Up) {
        // From behind: a curl on top.
        c.Put(static_cast<int>(cx), static_cast<int>(cy - s.tall) - 1, r[5]);
        c.Put(static_cast<int>(cx) + 1, static_cast<int>(cy - s.tall) - 2, r[5]);
        c.Put(static_cast<int>(cx) + 2, static_cast<int>(cy - s.tall) - 2, r[4]);
        // There is no face from behind, so mood changes nothing in this view; Aim adds its own
        // mark for it.
        return;
    }
    const bool closed = mood == 1, angry = mood == 2;
    Eyes(c, cx, cy - 1, face, closed, angry);
    // Mouth: a small smile, an O when puffed up to shoot.
    double mx = cx, my = cy + 4;
    // The mouth follows the eyes, whose middle lies 4.5 pixels off centre in a side view.
    if (face == Face::Right) mx = cx + 5;
    if (face == Face::Left) mx = cx - 5;
    if (angry) {
        c.FillEllipse(static_cast<int>(mx), static_cast<int>(my), 2, 2, INK);
        c.Put(static_cast<int>(mx), static_cast<int>(my) + 1, g.pink[4]);
    } else if (!closed) {
        c.HLine(static_cast<int>(mx) - 1, static_cast<int>(mx) + 1, static_cast<int>(my), r[0]);
    } else {
        c.Put(static_cast<int>(mx), static_cast<int>(my), r[1]);
    }
}

// Called between Creature and the outline, so the letters are part of the figure when the outline
// is drawn. The second letter is smaller and greyer, as if drifting away.
void Zz(Canvas8& c, const Box& b) {
    Rows(c, b.x + 22, b.y + 1, {"####", "..#.", ".#..", "####"}, {{'#', WHITE}});
    Rows(c, b.x + 27, b.y + 5, {"###", ".#.", "###"}, {{'#', g.stone[10]}});
}

void Aim(Canvas8& c, const Box& b, const Ramp& r, Face face) {
    // Bigger than the resting 11 by 9.5 but still with lift 0, so he swells upward and outward
    // from the ground: the body spans b.y + 7 to b.y + 29.
    Bounce puffed{0, 12.5, 11};
    Creature(c, b, r, face, puffed, 2);
    if (face == Face::Up) {
        // Aiming away from us: a glint at the top.
        c.Put(b.x + 16, b.y + 3, WHITE);
        c.Put(b.x + 15, b.y + 4, r[7]);
        c.Put(b.x + 17, b.y + 4, r[7]);
    }
}

void Appear(Canvas8& c, const Box& b, int step) {
    // Sparks wheel in toward the middle and gather into a bright ball.
    const double cx = b.x + 16, cy = b.y + 18;
    const int sparks = 8;
    // Steps 0 to 3 give radii of 13, 9.5, 6 and 2.5.
    const double radius = 13.0 - 3.5 * step;
    for (int i = 0; i < sparks; ++i) {
        // The sparks are 45 degrees apart and each step turns them by 0.6 radians, about 34
        // degrees, which makes the wheel seem to spin as it shrinks.
        const double a = i * 2 * PI / sparks + step * 0.6;
        const int sx = static_cast<int>(std::lround(cx + radius * std::cos(a)));
        const int sy = static_cast<int>(std::lround(cy + radius * 0.8 * std::sin(a)));
        c.Put(sx, sy, WHITE);
        if (step < 3) {
            c.Put(sx - 1, sy, g.cyan[5]);
            c.Put(sx + 1, sy, g.cyan[5]);
            c.Put(sx, sy - 1, g.cyan[5]);
            c.Put(sx, sy + 1, g.cyan[5]);
        }
    }
    // Painted after the sparks so that it swallows them: at step 3 the ball is 9 by 8.4 while the
    // sparks circle at 2.5.
    if (step >= 1) ShadedEllipse(c, cx, cy, 1.5 + 2.5 * step, 1.5 + 2.3 * step, g.cyan, 0.35);
    if (step >= 2) c.FillCircle(static_cast<int>(cx) - 1, static_cast<int>(cy) - 1, step - 1, WHITE);
    Outline(c, b.x, b.y, b.w, b.h, g.cyan[1]);
}

void Popped(Canvas8& c, const Box& b, int step) {
    // A white pop: a flash, a star, then rings and flecks flying apart.
    const double cx = b.x + 16, cy = b.y + 17;
    if (step == 0) {
        ShadedEllipse(c, cx, cy, 13, 11, g.yellow, 0.45);
        c.FillEllipse(static_cast<int>(cx) - 2, static_cast<int>(cy) - 2, 6, 5, WHITE);
    } else if (step == 1) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double dx = b.x + x + 0.5 - cx, dy = b.y + y + 0.5 - cy;
                const double d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
                // The cosine peaks eight times round the circle, and the high power makes those
                // peaks narrow: points reach 15 pixels and the gaps between them fall back to 6.
                // With the centre at 16, a point still fits the 32-pixel cell.
                const double reach = 6 + 9 * std::pow(std::abs(std::cos(a * 4)), 8);
                if (d <= reach) c.Put(b.x + x, b.y + y, d < 4 ? WHITE : RampAt(g.yellow, 1.0 - d / 20, x, y));
            }
    } else {
        // The ring grows from 11 at step 2 to 18.5 at step 5. The scan visits only the cell, so by
        // then just the arcs toward the corners are left.
        const double r = 6.0 + 2.5 * step;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double dx = b.x + x + 0.5 - cx, dy = b.y + y + 0.5 - cy;
                const double d = std::sqrt(dx * dx + dy * dy);
                // The band thins out as it grows: 64 - 9 * step lets through 46 of 64 dither
                // levels at step 2 but 19 at step 5. From step 4 it is also narrower and yellow
                // instead of white.
                if (std::abs(d - r) < (step < 4 ? 1.2 : 0.7) && Bayer8(x, y) < 64 - 9 * step)
                    c.Put(b.x + x, b.y + y, step < 4 ? WHITE : g.yellow[6]);
            }
        for (int i = 0; i < 8; ++i) {
            const double a = i * PI / 4 + 0.4;
            const double d = r + 3;
            const int fx = static_cast<int>(std::lround(cx + d * std::cos(a))),
                      fy = static_cast<int>(std::lround(cy + d * std::sin(a)));
            c.Put(fx, fy, i % 2 ? g.pink[6] : g.cyan[6]);
            if (step < 5) c.Put(fx + 1, fy, i % 2 ? g.pink[4] : g.cyan[4]);
        }
    }
    Outline(c, b.x, b.y, b.w, b.h);
}

void BigBurst(Canvas8& c, const Box& b, int step) {
    // The pop's aftermath: a ring of gold stars opening out and fading.
    const double cx = b.x + 24, cy = b.y + 24;
    const double r = 10 + 4 * step;
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * PI / 10 + step * 0.15;
        const int sx = static_cast<int>(std::lround(cx + r * std::cos(a))),
                  sy = static_cast<int>(std::lround(cy + r * std::sin(a)));
        // The shorter arm keeps the last step inside the cell: r is 22 there, so a star's tip lies
        // 23 pixels from the centre at 24.
        const int arm = step < 2 ? 2 : 1;
        c.Put(sx, sy, WHITE);
        for (int t = 1; t <= arm; ++t) {
            // Arm pixels darken outward, gold[6] next to the centre and gold[5] beyond it.
            c.Put(sx - t, sy, g.gold[7 - t]);
            c.Put(sx + t, sy, g.gold[7 - t]);
            c.Put(sx, sy - t, g.gold[7 - t]);
            c.Put(sx, sy + t, g.gold[7 - t]);
        }
    }
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const double dx = b.x + x + 0.5 - cx, dy = b.y + y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            // A fainter ring trails 4 pixels inside the stars, from 48 of 64 dither levels down to
            // 12 at step 3. The KEY test keeps it from painting over the stars.
            if (std::abs(d - (r - 4)) < 0.8 && Bayer8(x, y) < 48 - 12 * step && c.Get(b.x + x, b.y + y) == KEY)
                c.Put(b.x + x, b.y + y, g.gold[5]);
        }
}

// A shot: an oval ring of energy lying across its path, 32 x 16 for shots
// flying up or down (rotated for left and right).
void ShotRing(Canvas8& c, const Box& b, const Ramp& r, int step, bool across) {
    const double cx = b.x + b.w / 2.0, cy = b.y + b.h / 2.0;
    // The first step is the same ring at 60 percent, 7.8 by 3.3 instead of 13 by 5.5, so the shot
    // appears to open out.
    const double rx = (across ? 13.0 : 5.5) * (step == 0 ? 0.6 : 1.0),
                 ry = (across ? 5.5 : 13.0) * (step == 0 ? 0.6 : 1.0);
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            const double dx = (b.x + x + 0.5 - cx) / rx, dy = (b.y + y + 0.5 - cy) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.0) continue;
            // Hash depends only on the pixel and a fixed seed, so the same third or so of the
            // pixels drops out each time the sheet is drawn; the middle goes as well.
            if (step == 3 && (Hash(x, y, 12) % 3 == 0 || d < 0.5)) continue;  // breaking up
            const double shimmer = step == 2 ? 0.12 * std::sin((across ? x : y) * 1.3) : 0.0;
            // Bands from the inside out: white below 0.35, nearly the lightest shade to 0.62, a
            // middle shade to 0.85, then a dark rim. The shimmer touches only the middle band,
            // rippling along the ring's long axis.
            double t = d > 0.62 ? 0.55 + shimmer : 0.98;
            if (d > 0.85) t = 0.3;
            c.Put(b.x + x, b.y + y, d < 0.35 ? WHITE : RampAt(r, t, x, y));
        }
    Outline(c, b.x, b.y, b.w, b.h, r[0]);
}

void Charge(Canvas8& c, const Box& b, const Ramp& r, int size) {
    // A growing ball of light in the creature's colour, 16 x 16.
    const double radius = 1.5 + 1.5 * size;
    ShadedEllipse(c, b.x + 8, b.y + 8, radius, radius, r, 0.4);
    // Integer division moves the bright spot up and left by 0, 1, 1 and 2 pixels, toward the
    // light, as the ball grows.
    c.Put(b.x + 8 - size / 2, b.y + 8 - size / 2, WHITE);
    if (size >= 3)
        for (int i = 0; i < 4; ++i) {
            const double a = i * PI / 2 + PI / 4;
            c.Put(b.x + 8 + static_cast<int>(std::lround(7 * std::cos(a))),
                  b.y + 8 + static_cast<int>(std::lround(7 * std::sin(a))), r[7]);
        }
    Outline(c, b.x, b.y, b.w, b.h, r[1]);
}

}  // namespace

void DrawEnemies(Canvas8& c) {
    struct Kind {
        int base;
        const Ramp* ramp;
    };
    const Kind kinds[3] = {{SPR_ENEMY_KIND2, &g.red}, {SPR_ENEMY_KIND3, &g.yellow}, {SPR_ENEMY_KIND4, &g.blue}};
    // The entries after image 4 repeat 3, 2 and 1 on the way down, so painting f 0 to 4 covers
    // every image.
    static const int image[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    // The order is tied to the sprite ids: it picks both the block of ten a walking set occupies
    // and the offset of the aiming cell. Facing right in the air is base + 23.
    const Face faces[4] = {Face::Down, Face::Up, Face::Right, Face::Left};
    for (const Kind& k : kinds) {
        for (int set = 0; set < 4; ++set)
            for (int f = 0; f <= 4; ++f) {
                const Box& b = Spr(k.base + 10 * set + f);
                Creature(c, b, *k.ramp, faces[set], BounceImage(image[f]), 0);
                Outline(c, b.x, b.y, b.w, b.h);
            }
        for (int d = 0; d < 4; ++d) {
            const Box& b = Spr(k.base + SPR_ENEMY_AIM + d);
            Aim(c, b, *k.ramp, faces[d]);
            Outline(c, b.x, b.y, b.w, b.h);
        }
        const Box& rest = Spr(k.base + SPR_ENEMY_REST);
        // The squashed image with closed eyes lets him sit low while he dozes.
        Creature(c, rest, *k.ramp, Face::Down, BounceImage(1), 1);
        Zz(c, rest);
        Outline(c, rest.x, rest.y, rest.w, rest.h);
    }
    for (int k = 0; k < 4; ++k) Appear(c, Spr(SPR_APPEAR + k), k);
    for (int k = 0; k < 6; ++k) Popped(c, Spr(SPR_POPPED + k), k);
    // These ids follow straight on from the six pop cells, and BigBurst expects cells of 48 by 48
    // where Popped works in 32 by 32.
    for (int k = 0; k < 4; ++k) BigBurst(c, Spr(SPR_POPPED + 6 + k), k);
}

void DrawShots(Canvas8& c) {
    struct Kind {
        int vertical, horizontal, charge;
        const Ramp* ramp;
    };
    const Kind kinds[3] = {{SPR_SHOT5_V, SPR_SHOT5_H, SPR_CHARGE5, &g.red},
                           {SPR_SHOT6_V, SPR_SHOT6_H, SPR_CHARGE6, &g.yellow},
                           {SPR_SHOT7_V, SPR_SHOT7_H, SPR_CHARGE7, &g.blue}};
    for (const Kind& k : kinds) {
        for (int s = 0; s < 4; ++s) {
            ShotRing(c, Spr(k.vertical + s), *k.ramp, s, true);
            ShotRing(c, Spr(k.horizontal + s), *k.ramp, s, false);
        }
        // s is both the offset of the cell and the size of the ball, so the cells start at charge
        // + 1.
        for (int s = 1; s <= 3; ++s) Charge(c, Spr(k.charge + s), *k.ramp, s);
        Charge(c, Spr(k.charge + 4), *k.ramp, 4);  // the same cell as the charge's first row
    }
}

}  // namespace sheet
