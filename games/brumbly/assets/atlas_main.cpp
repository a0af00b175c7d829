// Draws brumbly's two texture sheets, 512 x 512 pixels, 24 bits, pure green
// as the transparent colour: "tex2.bmp" (sheet 0: the hero, actors, effects,
// floors, backgrounds, pointer and buttons) and "tex1.bmp" (sheet 1: the HUD
// panels, the dial's face and caption, the splash and big digits). Every
// rectangle of the game's sprite table gets its art; the run fails when one
// stays empty or a background tile has a transparent hole.
//
// Usage: brumbly_atlasgen OUTDIR
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "assetgen/bmp.h"
#include "painters.h"
#include "sprite_table.h"

using art::Canvas24;

namespace {

using Painter = std::function<void(Canvas24&, int, int)>;

// Maps a sprite id to the function that paints it, called with the sheet and the top left pixel of
// the sprite's rectangle. Painters with variants are wrapped in lambdas that fix the last
// argument. An id may be absent here only if an earlier table entry has already painted the same
// corner; otherwise main reports it and fails.
std::map<int, Painter> Painters() {
    using namespace art;
    std::map<int, Painter> p;
    p[1] = PaintDialFace;
    p[2] = PaintBackgroundPaper;
    p[3] = PaintBackgroundDusk;
    p[4] = PaintBackgroundNight;
    p[5] = PaintBackgroundSky;
    p[6] = PaintBackgroundSelect;
    p[7] = PaintTargetPanel;
    p[9] = PaintRoundPanel;
    p[10] = PaintCursor;
    // The hero's three faces have scattered ids: 11 has open eyes (0), 17 closed lids (1) and 18
    // the joyful face (2).
    p[11] = [](Canvas24& c, int x, int y) { PaintHero(c, x, y, 0); };
    p[12] = PaintLifeIcon;
    p[13] = [](Canvas24& c, int x, int y) { PaintRingSign(c, x, y, false); };
    p[14] = [](Canvas24& c, int x, int y) { PaintRingSign(c, x, y, true); };
    p[15] = PaintSplash;
    p[16] = PaintDialCaption;
    p[17] = [](Canvas24& c, int x, int y) { PaintHero(c, x, y, 1); };
    p[18] = [](Canvas24& c, int x, int y) { PaintHero(c, x, y, 2); };
    p[20] = PaintParasolClosed;
    p[21] = [](Canvas24& c, int x, int y) { PaintParasolOpen(c, x, y, 0); };
    // Frame 1 shifts the ribs by pi/16, half the width of one pi/8 gore, so the two frames differ
    // by half a stripe.
    p[22] = [](Canvas24& c, int x, int y) { PaintParasolOpen(c, x, y, 1); };
    for (int k = 0; k < 2; ++k) {
        // k is captured by value because the lambda runs long after the loop has ended.
        p[28 + k] = [k](Canvas24& c, int x, int y) { PaintTargetPointer(c, x, y, k); };
        p[30 + k] = [k](Canvas24& c, int x, int y) { PaintTarget(c, x, y, k); };
    }
    p[37] = PaintSparkle;
    p[38] = PaintDebris;
    for (int k = 0; k < 8; ++k) p[40 + k] = [k](Canvas24& c, int x, int y) { PaintDust(c, x, y, k); };
    p[50] = [](Canvas24& c, int x, int y) { PaintForceFloor(c, x, y, Heading::Left); };
    p[51] = [](Canvas24& c, int x, int y) { PaintForceFloor(c, x, y, Heading::Right); };
    p[52] = [](Canvas24& c, int x, int y) { PaintForceFloor(c, x, y, Heading::Up); };
    p[53] = [](Canvas24& c, int x, int y) { PaintForceFloor(c, x, y, Heading::Down); };
    p[54] = PaintNoParasolFloor;
    // Ids 55, 56 and 57 are the button's states: plain START, START with a bright rim, and grey
    // LOCKED.
    for (int k = 0; k < 3; ++k) p[55 + k] = [k](Canvas24& c, int x, int y) { PaintStartButton(c, x, y, k); };
    p[60] = PaintLooseBall;
    p[61] = PaintBallShade;
    p[62] = PaintBallGlint;
    for (int k = 0; k < 4; ++k) p[64 + k] = [k](Canvas24& c, int x, int y) { PaintStaticEnemy(c, x, y, k); };
    for (int k = 0; k < 3; ++k) p[70 + k] = [k](Canvas24& c, int x, int y) { PaintFlierHead(c, x, y, k); };
    p[74] = PaintFlierBody;
    p[75] = PaintFlierTail;
    p[76] = PaintFragment;
    for (int k = 0; k < 3; ++k) p[80 + k] = [k](Canvas24& c, int x, int y) { PaintBomber(c, x, y, k); };
    // Smoke starts right after the three bombers (80 to 82), so a fourth bomber variant would be
    // overwritten here.
    for (int k = 0; k < 3; ++k) p[83 + k] = [k](Canvas24& c, int x, int y) { PaintSmoke(c, x, y, k); };
    p[86] = PaintBomb;
    p[90] = [](Canvas24& c, int x, int y) { PaintShooter(c, x, y, 0); };
    p[91] = [](Canvas24& c, int x, int y) { PaintShooter(c, x, y, 1); };
    p[92] = [](Canvas24& c, int x, int y) { PaintShooter(c, x, y, 2); };
    p[100] = PaintBreakableBlock;
    for (int k = 0; k < 6; ++k) p[101 + k] = [k](Canvas24& c, int x, int y) { PaintShot(c, x, y, k); };
    // The id is 120 plus the digit, so k = 7 puts '7' at id 127.
    for (int k = 0; k < 10; ++k)
        p[120 + k] = [k](Canvas24& c, int x, int y) { PaintBigSign(c, x, y, static_cast<char>('0' + k)); };
    p[131] = [](Canvas24& c, int x, int y) { PaintBigSign(c, x, y, '+'); };
    return p;
}

// The range must match the background painters' ids in the map above, since these sprites are held
// to full coverage.
bool IsBackground(int id) { return id >= 2 && id <= 6; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    // Indexed by the table's texture number, which must therefore be 0 or 1.
    Canvas24 sheets[2] = {Canvas24(512, 512, art::KEY), Canvas24(512, 512, art::KEY)};
    const std::map<int, Painter> painters = Painters();
    std::map<std::string, int> painted;  // rectangle -> the sprite that painted it
    bool ok = true;
    for (const SpriteCells& s : kSpriteCells) {
        const int x = s.cellX * SPRITE_CELL, y = s.cellY * SPRITE_CELL;
        const int w = s.cellW * SPRITE_CELL, h = s.cellH * SPRITE_CELL;
        Canvas24& sheet = sheets[s.texture];
        // Only the sheet and corner identify a rectangle, not its size: sheet 1 at (64, 32) gives
        // "1:64,32". Sprites sharing a corner show the art of whichever comes first in the table.
        const std::string key = std::to_string(s.texture) + ":" + std::to_string(x) + "," + std::to_string(y);
        if (!painted.contains(key)) {
            const auto it = painters.find(s.id);
            if (it == painters.end()) {
                std::fprintf(stderr, "brumbly_atlasgen: no art for sprite %d\n", s.id);
                // The loop carries on after a failure, so one run reports every bad sprite.
                ok = false;
                continue;
            }
            // The clip keeps a painter from spilling into neighbouring sprites, and must be lifted
            // before the next one.
            sheet.SetClip(x, y, w, h);
            it->second(sheet, x, y);
            sheet.ResetClip();
            painted[key] = s.id;
        }
        // Reused rectangles are counted too, with this sprite's own size, which may differ from
        // the first one's.
        const int drawn = sheet.CountDrawn(x, y, w, h);
        // Fifteen drawn pixels fail any sprite; a background fails if even one of its w * h is
        // missing.
        if (drawn < 16 || (IsBackground(s.id) && drawn != w * h)) {
            std::fprintf(stderr, "brumbly_atlasgen: sprite %d has %d of %d pixels drawn\n", s.id, drawn, w * h);
            ok = false;
        }
    }
    // Neither sheet is written unless every sprite passed.
    if (!ok) return 1;
    // The order is deliberate: sheet 0 goes to tex2.bmp and sheet 1 to tex1.bmp.
    const char* names[2] = {"tex2.bmp", "tex1.bmp"};
    for (int t = 0; t < 2; ++t) {
        std::string error;
        if (!assetgen::WriteBmp24(std::string(argv[1]) + "/" + names[t], sheets[t], {}, &error)) {
            std::fprintf(stderr, "brumbly_atlasgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
