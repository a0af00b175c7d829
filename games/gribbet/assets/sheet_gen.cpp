// Draws gribbet's sheet "GAMEBMP": 640x480, 8 bits, 256 colours, the key
// colour in the top-left pixel. Every rectangle of the game's sprite table
// gets its art; the few the game means to draw nothing stay key colour.
//
// Usage: gribbet_sheetgen OUTDIR  (writes OUTDIR/GAMEBMP)
#include <cstdio>
#include <string>

#include "assetgen/bmp.h"
#include "sheet.h"
#include "sprite_table.h"

using namespace sheet;

namespace {

// Sprites that stay empty on purpose: the empty cell itself and the last
// wipe tile (the wipe fully open).
bool MeantEmpty(int id) { return id == SPR_EMPTY || id == SPR_WIPE + 8 || id == SPR_WIPE + 9; }

// The checks the game relies on; a failure stops the build.
bool Check(const Canvas8& c) {
    bool ok = true;
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "gribbet_sheetgen: %s\n", what.c_str());
        ok = false;
    };
    if (!AllKey(c, 0, 0, 8, 8)) fail("the top-left cell must be all key colour");
    for (const auto& [id, b] : Sprites()) {
        if (MeantEmpty(id)) {
            if (!AllKey(c, b.x, b.y, b.w, b.h)) fail("sprite " + std::to_string(id) + " must stay empty");
        } else if (AllKey(c, b.x, b.y, b.w, b.h)) {
            fail("sprite " + std::to_string(id) + " has no art");
        }
    }
    // The lower end of a vertical wall bar and the resting blue creature share
    // one 8 x 8 cell; it must stay empty for both.
    const Box& wall = Spr(75);
    if (!AllKey(c, wall.x + 32, wall.y + 32, 8, 8)) fail("the cell shared by sprites 75 and 344 must stay empty");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    Canvas8 c(640, 480, KEY);
    BuildPalette(c);
    c.Clear(KEY);

    DrawFloors(c);
    DrawWalls(c);
    DrawBlocks(c);
    DrawItems(c);
    DrawInterface(c);
    DrawPlayer(c);
    DrawEnemies(c);
    DrawShots(c);
    DrawFont(c);
    DrawBanners(c);

    if (!Check(c)) return 1;
    assetgen::BmpOptions options;
    options.pixelsPerMetre = 2834;
    std::string error;
    const std::string out = std::string(argv[1]) + "/GAMEBMP";
    if (!assetgen::WriteBmp8(out, c, options, &error)) {
        std::fprintf(stderr, "gribbet_sheetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
