// Writes two small pictures into the folder given as argv[1], the way a
// game's art generator does: an 8-bit tile sheet and a 24-bit atlas.
#include <cstdio>
#include <string>

#include "assetgen/bmp.h"

int main(int argc, char** argv) {
    using namespace assetgen;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    Canvas8 tiles(16, 8, 0);
    tiles.SetColour(0, Hex(0xFF00FF), "key");
    tiles.SetColour(1, Hex(0x204080), "blue");
    tiles.FillRect(8, 0, 8, 8, 1);
    tiles.Put(3, 5, 1);
    Canvas24 atlas(8, 4);
    atlas.FillRect(0, 0, 4, 4, Hex(0xC08040));
    std::string error;
    if (!WriteBmp8(dir + "/tiles.bmp", tiles, {7872}, &error) || !WriteBmp24(dir + "/atlas.bmp", atlas, {}, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
