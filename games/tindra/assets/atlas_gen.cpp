// Draws tindra's three texture atlases, 512 x 512 pixels, 24 bits, pure green
// as the transparent colour: "tex1.bmp" (blocks, heroine, rope, tiles,
// enemies, effects), "numtex.bmp" (digits, HUD, menus, titles) and
// "endtex.bmp" (the ending picture), and the five skies (sky_art.cpp). Every
// drawn row of the sprite table and every cube face gets its art; the run
// fails when one stays empty.
//
// Usage: tindra_artgen OUTDIR
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "art.h"
#include "assetgen/bmp.h"
#include "sky_art.h"
#include "sprite_table.h"

namespace {

using art::Canvas24;
using Painter = std::function<void(Canvas24&, int, int)>;

// Builds the lookup from sprite id to painter that main runs over the sprite table. Ids may have
// gaps: one without an entry is an error only if the table marks its row as drawn, so a new drawn
// row needs an entry here too.
std::map<int, Painter> Painters() {
    using namespace art;
    std::map<int, Painter> p;
    // The whole range is registered, though PaintHeroine returns without painting for an id that
    // has no frame, such as 14. For such an id the lookup in main succeeds, and the pixel count
    // after painting is what reports it.
    for (int id = 1; id <= 93; ++id) p[id] = [id](Canvas24& c, int x, int y) { PaintHeroine(c, x, y, id); };
    p[94] = PaintLifeIcon;
    p[100] = [](Canvas24& c, int x, int y) { PaintRopeLink(c, x, y, 0); };
    p[101] = [](Canvas24& c, int x, int y) { PaintRopeLink(c, x, y, 1); };
    p[102] = PaintHookHolding;
    p[103] = PaintHookAim;
    p[104] = PaintNoHookMark;
    p[105] = PaintDebris;
    p[110] = PaintSpikes;
    p[111] = PaintDecoration;
    p[112] = PaintTuft;
    p[114] = PaintDecoration;
    // The row order fixes which id gets which direction: 117 is row 2, so it gets (1, 0). The
    // lambdas copy dx and dy because this array is gone by the time they run.
    const int wind[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (int k = 0; k < 4; ++k)
        p[115 + k] = [dx = wind[k][0], dy = wind[k][1]](Canvas24& c, int x, int y) { PaintWind(c, x, y, dx, dy); };
    p[119] = PaintLadder;
    p[120] = PaintGameOver;
    p[121] = PaintLogo;
    p[123] = PaintSceneryTower;
    p[124] = PaintSceneryHedge;
    p[125] = PaintNoHookCell;
    p[126] = PaintTimeOut;
    p[128] = PaintStageClear;
    p[129] = PaintSplash;
    p[130] = PaintItem;
    p[131] = PaintSparkle;
    p[132] = PaintMapPanel;
    p[133] = [](Canvas24& c, int x, int y) { PaintMapDot(c, x, y, true); };
    p[134] = [](Canvas24& c, int x, int y) { PaintMapDot(c, x, y, false); };
    // Digits 4 and 8 are painted 48 wide and the others 40, so id 144 gets 48 and id 145 gets 40.
    for (int d = 0; d < 10; ++d)
        p[140 + d] = [d](Canvas24& c, int x, int y) { PaintDigit(c, x, y, d, d == 4 || d == 8 ? 48 : 40); };
    p[150] = [](Canvas24& c, int x, int y) { PaintHudStrip(c, x, y, 0); };
    p[151] = [](Canvas24& c, int x, int y) { PaintHudStrip(c, x, y, 1); };
    p[152] = PaintStageLabel;
    p[153] = PaintDecimalPoint;
    p[154] = PaintNewRecord;
    p[156] = PaintMenuLabels;
    p[157] = PaintReplayLabel;
    p[158] = PaintPauseMenu;
    p[159] = PaintMenuCursor;
    p[160] = [](Canvas24& c, int x, int y) { PaintFlyer(c, x, y, 0); };
    p[161] = PaintRingPiece;
    p[162] = PaintShadow;
    p[163] = [](Canvas24& c, int x, int y) { PaintFlyer(c, x, y, 1); };
    p[164] = [](Canvas24& c, int x, int y) { PaintFlyer(c, x, y, 2); };
    p[188] = PaintSaw;
    // Shooters: kind 4 at 191-193, 5 at 195-197, 6 at 199-201; the first of
    // each three blinks half, the second shut, the third is open.
    for (int kind = 4; kind <= 6; ++kind)
        for (int k = 0; k < 3; ++k) {
            // Turns k = 0, 1, 2 into blink 1, 2, 0.
            const int blink = k == 2 ? 0 : k + 1;
            // Each kind starts four ids after the previous one but fills three, so 194 and 198
            // stay without a painter. Kind 5 with k = 1 lands on 191 + 4 + 1 = 196, with blink 2.
            p[191 + (kind - 4) * 4 + k] = [kind, blink](Canvas24& c, int x, int y) {
                PaintShooter(c, x, y, kind, blink);
            };
        }
    p[202] = [](Canvas24& c, int x, int y) { PaintBullet(c, x, y, 0); };
    p[203] = [](Canvas24& c, int x, int y) { PaintBullet(c, x, y, 1); };
    p[204] = PaintEnding;
    // Here k is passed on as the blink unchanged, without the shooters' reordering, so 205 and 230
    // get blink 0.
    for (int k = 0; k < 3; ++k) {
        p[205 + k] = [k](Canvas24& c, int x, int y) { PaintBouncer(c, x, y, k); };
        p[230 + k] = [k](Canvas24& c, int x, int y) { PaintCutter(c, x, y, k); };
    }
    for (int side = 0; side < 4; ++side)
        p[213 + side] = [side](Canvas24& c, int x, int y) { PaintGrateEdge(c, x, y, side); };
    p[217] = PaintGrateBars;
    p[218] = PaintSpark;
    // The first four rows keep the order of the wind directions and the diagonals follow, so 223
    // gets (-1, -1).
    const int pad[8][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int k = 0; k < 8; ++k)
        p[219 + k] = [dx = pad[k][0], dy = pad[k][1]](Canvas24& c, int x, int y) { PaintPad(c, x, y, dx, dy); };
    return p;
}

}  // namespace

// Paints and checks everything in memory before writing any file, so a run that fails on its art
// leaves OUTDIR as it was. Returns 2 without an argument, 1 when art or a write fails, and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    Canvas24 atlases[ATLAS_COUNT] = {Canvas24(512, 512, art::KEY), Canvas24(512, 512, art::KEY),
                                     Canvas24(512, 512, art::KEY)};
    const std::map<int, Painter> painters = Painters();
    // Failures are collected here rather than ending the run, so one run reports every bad sprite
    // and cube face.
    bool ok = true;
    // The cube faces first: sprite 217 (the grate's frame face) lies over the grate cube's square.
    Canvas24& main = atlases[ATLAS_MAIN];
    // Indexed by cube number. The loops start at 1, so entry 0 only fills the slot and is not
    // painted.
    const Painter cubes[4] = {art::PaintBouncyFace, art::PaintBlockFace, art::PaintBouncyFace, art::PaintGrateBars};
    for (int m = 1; m < 4; ++m) {
        const CubeSquare& q = kCubeSquares[m];
        main.SetClip(q.left, q.top, CUBE_SQUARE, CUBE_SQUARE);
        cubes[m](main, q.left, q.top);
        main.ResetClip();
    }
    for (const SpriteRect& r : kSpriteRects) {
        if (!r.drawn) continue;
        const auto it = painters.find(r.id);
        if (it == painters.end()) {
            std::fprintf(stderr, "tindra_artgen: no art for sprite %d\n", r.id);
            ok = false;
            continue;
        }
        Canvas24& atlas = atlases[r.atlas];
        atlas.SetClip(r.left, r.top, r.width, r.height);
        it->second(atlas, r.left, r.top);
        atlas.ResetClip();
        const int drawn = atlas.CountDrawn(r.left, r.top, r.width, r.height);
        // At least a sixteenth of the rectangle, rounded down, must be drawn: a 30 by 47 frame has
        // 1410 pixels and needs 88.
        if (drawn < r.width * r.height / 16) {
            std::fprintf(stderr, "tindra_artgen: sprite %d has %d of %d pixels drawn\n", r.id, drawn,
                         r.width * r.height);
            ok = false;
        }
    }
    // Counted after the sprites, so the check sees the faces as they will be saved, including
    // anything painted over them.
    for (int m = 1; m < 4; ++m) {
        const CubeSquare& q = kCubeSquares[m];
        if (main.CountDrawn(q.left, q.top, CUBE_SQUARE, CUBE_SQUARE) < CUBE_SQUARE * CUBE_SQUARE / 4) {
            std::fprintf(stderr, "tindra_artgen: cube face %d is empty\n", m);
            ok = false;
        }
    }
    if (!ok) return 1;
    // Must stay in the order of the atlas indices, since names[t] is the file for atlases[t].
    const char* names[ATLAS_COUNT] = {"tex1.bmp", "numtex.bmp", "endtex.bmp"};
    for (int t = 0; t < ATLAS_COUNT; ++t) {
        std::string error;
        // The first failed write ends the run, and atlases written before it stay on disk.
        if (!assetgen::WriteBmp24(dir + "/" + names[t], atlases[t], {}, &error)) {
            std::fprintf(stderr, "tindra_artgen: %s\n", error.c_str());
            return 1;
        }
    }
    std::string error;
    if (!art::WriteSkies(dir, &error)) {
        std::fprintf(stderr, "tindra_artgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
