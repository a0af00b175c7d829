// The digits atlas's small pieces: the big digits, the HUD's label strips and
// stage label, the decimal point, the stage select's menu labels, the pause
// menu, the menu cursor and the map overlay's panel and dots.
#include <cmath>
#include <string>
#include <vector>

#include "art.h"
#include "lettering.h"

namespace art {

namespace {

constexpr Rgb kPanel = Hex(0x1E1A46);  // HUD panels
constexpr Rgb kPanelEdge = Hex(0x6A5ED8);
constexpr Rgb kLabelTop = Hex(0xFFF4C0);
constexpr Rgb kLabelBottom = Hex(0xFFB03A);

// A capsule-ended panel with a light rim, filling (x, y, w, h).
void Panel(Canvas24& c, int x, int y, int w, int h, Rgb fill, Rgb rim) {
    const int r = h / 2;
    RoundRect(c, x, y, w, h, r, colour::kInk);
    RoundRect(c, x + 1, y + 1, w - 2, h - 2, r - 1, rim);
    RoundRect(c, x + 2, y + 2, w - 4, h - 4, r - 2, fill);
    // A soft sheen along the top.
    for (int px = x + r; px < x + w - r; ++px) c.Put(px, y + 3, Mix(fill, rim, 0.45));
}

// A small label in round letters with the HUD's gold gradient.
void Label(Canvas24& c, int x, int y, int w, int h, float tx, float ty, const std::string& text, float unit) {
    Sketch s(w, h);
    Lettering style;
    style.unit = unit;
    style.radius = unit * 0.62f;
    style.gap = 1.6f;
    DrawText(s, tx, ty, text, style,
             MakeGradient(kLabelTop, kLabelBottom, ty, ty + 6.0f * unit + 2.0f * style.radius, colour::kInk, 4));
    s.Resolve(c, x, y, false);
}

// The item collected on the stages, small, for the HUD.
void ItemBadge(Sketch& s, float cx, float cy, float r) {
    std::vector<Point> star;
    for (int k = 0; k < 10; ++k) {
        const double a = -1.5707963 + k * 0.6283185;
        const double rr = k % 2 == 0 ? r : r * 0.5;
        star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    s.Shape(star, MakeGradient(Hex(0xFFF2A0), Hex(0xFF9A2A), cy - r, cy + r, colour::kInk, 4), 1.0f);
}

}  // namespace

void PaintDigit(Canvas24& c, int x, int y, int digit, int width) {
    Sketch s(width, 56);
    // The digits are drawn scaled, so the texels around each one must stay
    // clear: a scaled quad's edge samples its neighbours in the atlas (the
    // digits stack on one another and stand beside the stage select's
    // scenery). Outline and edge stay at least one texel inside the rectangle.
    Lettering style;
    style.unit = 6.4f;
    style.radius = 4.1f;
    const float w = TextWidth(std::string(1, static_cast<char>('0' + digit)), style);
    // Centred on the hot spot (20, 28), whatever the rectangle's width.
    const float left = 20.0f - w * 0.5f;
    const float top = 28.0f - 3.0f * style.unit - style.radius;
    DrawText(s, left, top, std::string(1, static_cast<char>('0' + digit)), style,
             MakeGradient(Hex(0xFFFFFF), Hex(0xFFC23A), top, top + 6.0f * style.unit + 2.0f * style.radius,
                          colour::kInk, 6));
    s.Resolve(c, x, y);
}

void PaintHudStrip(Canvas24& c, int x, int y, int which) {
    if (which == 0) {
        // Items left (its digits land at 40..144 of the strip) and the clock's label.
        Panel(c, x + 1, y, 150, 24, kPanel, kPanelEdge);
        Sketch s(150, 24);
        ItemBadge(s, 13.0f, 12.0f, 9.0f);
        s.Resolve(c, x + 1, y, false);
        Panel(c, x + 160, y, 94, 24, kPanel, kPanelEdge);
        Label(c, x + 160, y, 94, 24, 22.0f, 4.5f, "TIME", 2.2f);
        // A small clock face before the word.
        Disc(c, x + 172.5, y + 11.5, 7.5, colour::kInk);
        Disc(c, x + 172.5, y + 11.5, 6.3, Hex(0xFFF4D8));
        ThickLine(c, x + 172.5, y + 11.5, x + 172.5, y + 6.5, 1.4, colour::kInk);
        ThickLine(c, x + 172.5, y + 11.5, x + 175.5, y + 12.5, 1.4, colour::kInk);
    } else {
        // The stage's best time: its digits land at 153..231 of the strip.
        Panel(c, x + 1, y, 254, 24, Hex(0x3A1A46), Hex(0xD8649A));
        Label(c, x, y, 120, 24, 30.0f, 4.5f, "BEST", 2.2f);
        // A little crown.
        const std::vector<Point> crown = {{x + 10.0, y + 17.0}, {x + 8.0, y + 7.0},   {x + 13.0, y + 11.0},
                                          {x + 16.5, y + 5.0},  {x + 20.0, y + 11.0}, {x + 25.0, y + 7.0},
                                          {x + 23.0, y + 17.0}};
        Polygon(c, crown, colour::kGold);
        ThickLine(c, x + 10.0, y + 16.5, x + 23.0, y + 16.5, 1.4, Hex(0xC8781E));
        Disc(c, x + 16.5, y + 12.5, 1.6, Hex(0xFF5A7A));
        Outline(c, x + 5, y + 3, 24, 18, colour::kInk, false);
    }
}

void PaintStageLabel(Canvas24& c, int x, int y) {
    // A pennant on a pole, "ST" on the cloth.
    Sketch s(32, 32);
    s.Limb(6.0f, 3.0f, 6.0f, 29.0f, 1.3f, 1.3f, MakePaint(Hex(0xE8D6B0)), 0.8f);
    s.Oval(6.0f, 3.0f, 2.0f, 2.0f, MakePaint(colour::kGold), 0.8f);
    s.Shape({{7.5, 4.5}, {29.0, 10.0}, {7.5, 17.0}},
            MakeGradient(Hex(0xFF7AA0), Hex(0xD8305E), 4.5f, 17.0f, colour::kInk, 3), 0.9f);
    s.Resolve(c, x, y);
    Text3(c, x + 10, y + 8, "ST", WHITE);
}

void PaintDecimalPoint(Canvas24& c, int x, int y) {
    Disc(c, x + 4.0, y + 4.0, 3.6, colour::kInk);
    Disc(c, x + 4.0, y + 4.0, 2.5, Hex(0xFFE07A));
    c.Put(x + 3, y + 3, WHITE);
}

void PaintMenuLabels(Canvas24& c, int x, int y) {
    // Row 0 "STAGE" (its number lands at 119..140), row 1 "START".
    Label(c, x, y, 160, 40, 10.0f, 0.5f, "STAGE", 2.1f);
    Label(c, x, y, 160, 40, 10.0f, 23.0f, "START", 2.1f);
}

void PaintReplayLabel(Canvas24& c, int x, int y) { Label(c, x, y, 96, 24, 10.0f, 5.0f, "REPLAY", 2.1f); }

void PaintPauseMenu(Canvas24& c, int x, int y) {
    RoundRect(c, x + 1, y + 1, 118, 62, 10, colour::kInk);
    RoundRect(c, x + 2, y + 2, 116, 60, 9, kPanelEdge);
    RoundRect(c, x + 3, y + 3, 114, 58, 8, kPanel);
    for (int px = x + 10; px < x + 110; ++px) c.Put(px, y + 5, Mix(kPanel, kPanelEdge, 0.5));
    // The cursor stands at 5..17; the rows are centred on 20 and 46.
    Label(c, x, y, 120, 64, 24.0f, 12.0f, "RESUME", 2.0f);
    Label(c, x, y, 120, 64, 24.0f, 38.0f, "QUIT", 2.0f);
}

void PaintMenuCursor(Canvas24& c, int x, int y) {
    Sketch s(24, 24);
    s.Shape({{5.0, 3.5}, {21.0, 12.0}, {5.0, 20.5}},
            MakeGradient(Hex(0xFFA6C8), Hex(0xE0386E), 3.5f, 20.5f, colour::kInk, 4), 1.0f);
    s.Oval(9.0f, 9.5f, 2.0f, 1.5f, MakePaint(WHITE, 0.1, 0.0), 0.0f);
    s.Resolve(c, x, y);
}

void PaintMapPanel(Canvas24& c, int x, int y) { c.FillRect(x, y, 16, 16, Hex(0x14204E)); }

void PaintMapDot(Canvas24& c, int x, int y, bool heroine) {
    const Rgb rim = heroine ? Hex(0xFF3A6A) : Hex(0xFFB020);
    const Rgb core = heroine ? Hex(0xFFD0E0) : Hex(0xFFF6A0);
    c.FillRect(x, y, 4, 4, rim);
    c.FillRect(x + 1, y + 1, 2, 2, core);
}

}  // namespace art
