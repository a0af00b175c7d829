// The bigger pictures: the title logo, the words of game over, time out,
// stage clear and new record, the splash, the stage select's scenery and the
// ending picture.
#include <cmath>
#include <vector>

#include "art.h"
#include "lettering.h"
#include "sketch.h"

namespace art {

namespace {

constexpr float kTau = 6.2831853f;

// A word in bubbly letters centred across (w, h), with a drop shadow;
// `align` places it from the top (0) through the middle (0.5) to the bottom (1).
void Word(Canvas24& c, int x, int y, int w, int h, const std::string& text, float unit, Rgb top, Rgb bottom,
          float slant = 0.12f, float align = 0.5f) {
    Sketch s(w, h);
    Lettering style;
    style.unit = unit;
    style.radius = unit * 0.7f;
    style.gap = 1.5f;
    style.slant = slant;
    const float height = 6.0f * unit + 2.0f * style.radius;
    const float ty = (h - height - 4.0f) * align + 1.0f;
    DrawTextCentred(s, w * 0.5f, ty, text, style, MakeGradient(top, bottom, ty, ty + height, colour::kInk, 6));
    s.Resolve(c, x, y, false);
    DropShadow(c, x, y, w, h, 2, 3, Hex(0x1E1430));
}

std::vector<Point> StarShape(float cx, float cy, float outer, float inner, int points) {
    std::vector<Point> star;
    for (int k = 0; k < points * 2; ++k) {
        const float a = -kTau / 4.0f + k * kTau / static_cast<float>(points * 2);
        const float r = k % 2 == 0 ? outer : inner;
        star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return star;
}

void Twinkle(Sketch& s, float cx, float cy, float r, Rgb colour) {
    s.Shape(StarShape(cx, cy, r, r * 0.22f, 4), MakePaint(colour, 0.1, 0.6), 0.7f);
}

}  // namespace

void PaintLogo(Canvas24& c, int x, int y) {
    Sketch s(288, 168);
    Lettering big;
    big.unit = 7.2f;
    big.radius = 5.0f;
    big.gap = 1.5f;
    big.slant = 0.1f;
    Lettering small = big;
    small.unit = 5.6f;
    small.radius = 4.0f;
    // A rope swinging under the words, with its hook.
    s.Arc(150.0f, -40.0f, 178.0f, 4.0f, 0.55f, 2.6f, MakePaint(colour::kRope, 0.4, 0.35), 0.9f);
    DrawTextCentred(s, 144.0f, 14.0f, "TINDRA", big,
                    MakeGradient(Hex(0xFFF0F6), Hex(0xFF4A8A), 14.0f, 14.0f + 53.2f, colour::kInk, 7));
    DrawTextCentred(s, 150.0f, 86.0f, "POMPOM", small,
                    MakeGradient(Hex(0xF0FFF4), Hex(0x1EB8A8), 86.0f, 86.0f + 41.6f, colour::kInk, 7));
    // The pompom on the T.
    s.Oval(34.0f, 12.0f, 10.0f, 9.5f, MakePaint(colour::kPompom, 0.25, 0.0), 1.2f);
    s.Oval(31.0f, 9.0f, 3.5f, 3.0f, MakePaint(WHITE, 0.0, 0.0), 0.0f);
    Twinkle(s, 262.0f, 20.0f, 9.0f, Hex(0xFFE680));
    Twinkle(s, 248.0f, 140.0f, 7.0f, Hex(0xFFFFFF));
    Twinkle(s, 20.0f, 128.0f, 6.0f, Hex(0xFFE680));
    s.Oval(150.0f, 150.0f, 6.0f, 6.0f, MakeGradient(Hex(0xFFF7B0), Hex(0xFF9A26), 144.0f, 156.0f, colour::kInk, 3),
           1.0f);
    s.Resolve(c, x, y, false);
    DropShadow(c, x, y, 288, 168, 3, 4, Hex(0x1E1430));
}

void PaintGameOver(Canvas24& c, int x, int y) {
    Word(c, x, y, 224, 64, "GAME OVER", 4.0f, Hex(0xE8F0FF), Hex(0x6A5AE0));
}

void PaintTimeOut(Canvas24& c, int x, int y) { Word(c, x, y, 208, 64, "TIME UP!", 4.6f, Hex(0xFFF4D0), Hex(0xFF5A3A)); }

void PaintStageClear(Canvas24& c, int x, int y) {
    // The new-record picture shrinks onto the same centre: the word sits
    // high in its cell and the record's low in its own, so both read.
    Word(c, x, y, 144, 64, "CLEAR!", 4.0f, Hex(0xFFFBE0), Hex(0xFFB020), 0.12f, 0.0f);
}

void PaintNewRecord(Canvas24& c, int x, int y) {
    Word(c, x, y, 192, 48, "NEW RECORD", 3.3f, Hex(0xFFF0FA), Hex(0xFF3A9A), 0.15f, 1.0f);
}

void PaintSplash(Canvas24& c, int x, int y) {
    Sketch s(96, 16);
    s.Oval(8.0f, 8.0f, 5.5f, 5.5f, MakePaint(colour::kHat, 0.3, 0.35), 0.8f);
    s.Oval(8.0f, 3.5f, 2.4f, 2.2f, MakePaint(colour::kPompom, 0.2, 0.0), 0.6f);
    s.Resolve(c, x, y);
    Text3(c, x + 18, y + 6, "TINDRA TEAM", Hex(0xFFE6F0));
}

void PaintSceneryTower(Canvas24& c, int x, int y) {
    // Two tall round poplars on a grassy mound, standing on the bottom row.
    Sketch s(144, 190);
    const Paint trunk = MakePaint(Hex(0x8A5A3A), 0.4, 0.3);
    const Paint crown = MakePaint(Hex(0x46B45A), 0.4, 0.4);
    const Paint crown2 = MakePaint(Hex(0x5ACB66), 0.4, 0.4);
    s.Oval(72.0f, 196.0f, 70.0f, 24.0f, MakePaint(Hex(0x6ED86A), 0.35, 0.3), 1.0f);
    s.Limb(50.0f, 180.0f, 50.0f, 120.0f, 4.5f, 3.5f, trunk, 1.0f);
    s.Oval(50.0f, 82.0f, 24.0f, 70.0f, crown, 1.0f);
    s.Limb(100.0f, 182.0f, 100.0f, 140.0f, 4.0f, 3.0f, trunk, 1.0f);
    s.Oval(100.0f, 112.0f, 20.0f, 46.0f, crown2, 1.0f);
    for (int k = 0; k < 5; ++k) {
        s.Oval(40.0f + (k % 2) * 18.0f, 40.0f + k * 22.0f, 4.0f, 6.0f, MakePaint(Hex(0x7AE08A), 0.2, 0.2), 0.0f);
    }
    s.Resolve(c, x, y);
}

void PaintSceneryHedge(Canvas24& c, int x, int y) {
    // A low hedge with flowers along the bottom of the stage select.
    Sketch s(208, 48);
    const Paint hedge = MakePaint(Hex(0x3AA65A), 0.4, 0.4);
    for (int k = 0; k < 7; ++k) {
        const float cx = 16.0f + k * 29.0f;
        s.Oval(cx, 34.0f - (k % 2) * 5.0f, 20.0f, 18.0f, hedge, 1.0f);
    }
    s.Shape({{0.0, 40.0}, {208.0, 40.0}, {208.0, 48.0}, {0.0, 48.0}}, MakePaint(Hex(0x2E8A4A)), 0.0f);
    const Rgb petals[3] = {Hex(0xFF8AC0), Hex(0xFFE46A), WHITE};
    for (int k = 0; k < 12; ++k) {
        const float fx = 10.0f + k * 17.0f, fy = 22.0f + ((k * 7) % 5) * 3.0f;
        s.Oval(fx, fy, 2.8f, 2.8f, MakePaint(petals[k % 3], 0.25, 0.4), 0.6f);
    }
    s.Resolve(c, x, y);
}

void PaintEnding(Canvas24& c, int x, int y) {
    // Sunrise over the hills; the heroine cheers on top of a hill holding up
    // a star, confetti all around; "THE END" below.
    for (int py = 0; py < 288; ++py) {
        const double t = py / 287.0;
        const Rgb sky = t < 0.55 ? Mix(Hex(0x6A7AF0), Hex(0xFFB0C8), t / 0.55)
                                 : Mix(Hex(0xFFB0C8), Hex(0xFFE6A0), (t - 0.55) / 0.45);
        for (int px = 0; px < 512; ++px) c.Put(x + px, y + py, sky);
    }
    Sketch s(512, 288);
    // The sun, rays and far hills.
    for (int k = 0; k < 12; ++k) {
        const float a = k * kTau / 12.0f;
        s.Shape({{256.0, 200.0},
                 {256.0 + 400.0 * std::cos(a - 0.09), 200.0 + 400.0 * std::sin(a - 0.09)},
                 {256.0 + 400.0 * std::cos(a + 0.09), 200.0 + 400.0 * std::sin(a + 0.09)}},
                MakePaint(Hex(0xFFD8B8)), 0.0f);
    }
    s.Oval(256.0f, 200.0f, 60.0f, 60.0f, MakePaint(Hex(0xFFF2B0), 0.1, 0.2), 0.0f);
    s.Oval(110.0f, 300.0f, 190.0f, 110.0f, MakePaint(Hex(0x7AD08A), 0.3, 0.2), 1.2f);
    s.Oval(420.0f, 310.0f, 200.0f, 120.0f, MakePaint(Hex(0x6AC47E), 0.3, 0.2), 1.2f);
    s.Oval(256.0f, 330.0f, 170.0f, 120.0f, MakePaint(Hex(0x8AE08A), 0.3, 0.3), 1.2f);
    // Floating islands far away.
    for (const Point& at : {Point{75.0, 70.0}, Point{435.0, 52.0}}) {
        const double ix = at.x, iy = at.y;
        s.Shape({{ix - 35, iy}, {ix + 35, iy}, {ix + 12, iy + 18}, {ix - 4, iy + 30}, {ix - 18, iy + 16}},
                MakePaint(Hex(0xB898B8)), 1.0f);
        s.Limb(static_cast<float>(ix - 36), static_cast<float>(iy), static_cast<float>(ix + 36), static_cast<float>(iy),
               3.0f, 3.0f, MakePaint(Hex(0x9AD8A0)), 1.0f);
        s.Oval(static_cast<float>(ix - 12), static_cast<float>(iy - 10), 9.0f, 8.0f, MakePaint(Hex(0x8ACB96)), 1.0f);
    }
    // The heroine, four times her size, standing on the hilltop.
    Sketch::Placement place;
    place.px = 16.0f;
    place.py = 47.0f;
    place.scale = 3.6f;
    place.dx = 256.0f - 16.0f;
    place.dy = 214.0f - 47.0f;
    s.Place(place);
    SketchHeroineCheer(s, 4);
    s.Place(Sketch::Placement{});
    // The star she holds up, and confetti.
    s.Shape(StarShape(256.0f, 38.0f, 26.0f, 12.0f, 5),
            MakeGradient(Hex(0xFFF7B0), Hex(0xFF9A26), 12.0f, 62.0f, Hex(0x8A3A10), 7), 1.5f);
    s.Spot(247.0f, 32.0f, 3.0f, 4.0f, WHITE, -0.4f);
    const Rgb bits[5] = {Hex(0xFF5A8A), Hex(0x3AC8B8), Hex(0xFFD040), Hex(0x8A6AF0), WHITE};
    for (int k = 0; k < 40; ++k) {
        const float fx = static_cast<float>((k * 97 + 31) % 500 + 6);
        const float fy = static_cast<float>((k * 53 + 17) % 170 + 8);
        if (std::abs(fx - 256.0f) < 70.0f && fy > 60.0f) continue;
        s.Oval(fx, fy, 3.0f, 1.6f, MakePaint(bits[k % 5], 0.2, 0.3), 0.6f, static_cast<float>(k) * 0.7f);
    }
    Twinkle(s, 130.0f, 40.0f, 10.0f, WHITE);
    Twinkle(s, 390.0f, 120.0f, 8.0f, Hex(0xFFF2A0));
    s.Resolve(c, x, y, false);
    Sketch words(512, 288);
    Lettering style;
    style.unit = 4.6f;
    style.radius = 3.4f;
    style.gap = 1.5f;
    style.slant = 0.1f;
    DrawTextCentred(words, 256.0f, 236.0f, "THE END", style,
                    MakeGradient(Hex(0xFFFFFF), Hex(0xFF5A9A), 236.0f, 270.0f, colour::kInk, 6));
    words.Resolve(c, x, y, false);
}

}  // namespace art
