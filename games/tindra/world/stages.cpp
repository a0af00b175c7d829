// The stages' data: header, rows, direct items and spawner calls.
#include "stage.h"

namespace {

// Each text needs exactly 16 characters, the stage's width, as the decoder writes one cell per
// byte. The '$' at index 12 of the third text becomes an item at cell (12, 2).
const char* const kStage01Rows[] = {
    "mmmmmmmmm       ",  //
    "mmmmmmmmm       ",  //
    " 0          $   ",  //
    "  0      t t    ",  //
    "   0    00000   ",  //
    "    0         u ",  //
    "      t0      u ",  //
    "      0       u ",  //
    "mm   0        u ",  //
    "mm0           u ",  //
    "mm 0            ",  //
    "mm  0  t        ",  //
    "mm     0        ",  //
    "mm    0         ",  //
    "mm   0          ",  //
    "mmt 0***********",  //
};

// A dot is no tile character, so it decodes to an empty cell. One 19-character text serves all the
// open rows.
const char kStage21Open[] = "...................";
const char* const kStage21Rows[] = {
    kStage21Open,           //
    kStage21Open,           //
    "........$..........",  //
    "...ggggg...ggggg...",  //
    "................$..",  //
    kStage21Open,           //
    kStage21Open,           //
    "...g...ggggg...g...",  //
    "....$.......$......",  //
    kStage21Open,           //
    kStage21Open,           //
    "...ggggg...ggggg...",  //
    "......$............",  //
    kStage21Open,           //
    kStage21Open,           //
};
// Each saw starts on the top-left corner of the grate cell above its cell.
const StageSpawn kStage21Spawns[] = {
    {SPAWN_WALL_SAW, 3, 4, 0, 0},  {SPAWN_WALL_SAW, 7, 4, 0, 1},   {SPAWN_WALL_SAW, 11, 4, 0, 0},
    {SPAWN_WALL_SAW, 15, 4, 0, 0}, {SPAWN_WALL_SAW, 11, 8, 0, 1},  {SPAWN_WALL_SAW, 15, 8, 0, 0},
    {SPAWN_WALL_SAW, 7, 12, 0, 0}, {SPAWN_WALL_SAW, 11, 12, 0, 1},
};

}  // namespace

const StageData kStage01 = {16, 16, 64, 960, kStage01Rows, nullptr, 0, nullptr, 0};
// The start (64, 896) lies on cell corners, 896 being 14 * 64, the top edge of the bottom row. The
// final 8 must match the number of entries in the spawn array.
const StageData kStage21 = {19, 15, 64, 896, kStage21Rows, nullptr, 0, kStage21Spawns, 8};
