// Draws orvanne's sheet "GAMEBMP": 640x480, 8 bits, 256 colours, the key
// colour in the top-left pixel. Every rectangle of the game's sprite table
// gets its picture from one of the groups below.
//
// Usage: orvanne_sheetgen OUTDIR  (writes OUTDIR/GAMEBMP)
#include <cstdio>
#include <exception>
#include <string>

#include "assetgen/bmp.h"
#include "sheet.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        sheet::Paint p(640, 480);
        sheet::DrawBackdrops(p);
        sheet::DrawBoard(p);
        sheet::DrawStarAndSparks(p);
        sheet::DrawEggs(p);
        sheet::DrawCreatures(p);
        sheet::DrawFont(p);
        sheet::DrawLogo(p);
        const assetgen::Canvas8 sheet = p.Reduce();
        assetgen::BmpOptions options;
        options.pixelsPerMetre = 7872;
        std::string error;
        if (!assetgen::WriteBmp8(std::string(argv[1]) + "/GAMEBMP", sheet, options, &error)) {
            std::fprintf(stderr, "orvanne_sheetgen: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvanne_sheetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
