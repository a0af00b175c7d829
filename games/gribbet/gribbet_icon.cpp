// gribbet's icon: the frog's face.
#include "gribbet_icon.h"

namespace {

// clang-format off
const char* const kRows[plat::ICON_SIZE] = {
    "................................",
    "................................",
    "................................",
    ".....kkkkkkkk......kkkkkkkk.....",
    "...kkk666654kkk..kkk666654kkk...",
    "...k666wwww442k..k666wwww442k...",
    "..kk66wwwwww42kkkk66wwwwww42kk..",
    "..k666wwwwww322kk666wwwwww322k..",
    "..k56wwwwwwww22kk56wwwwwwww22k..",
    "..k555wwwppw22255555wppwww222k..",
    "..k444wwwppw22255444wppwww222k..",
    "..kk344wwww2226555344wwww222kk..",
    "...k233222222265552332222222k...",
    "..kk562222226655555422222221kk..",
    "..k56666666665555554443332211k..",
    ".kk55666666555555544443332211kk.",
    ".k4555666555555554444333222111k.",
    ".k55555cmm555554444433mmc21111k.",
    ".k4555c555mmmmmmmmmmmm322c1111k.",
    ".k4455555554bbbbbbbb3322211111k.",
    ".k44444444bbbbbbbbbbbb22111111k.",
    ".k344444bbbbbbbbbbbbbbbb111111k.",
    ".kk3344bbbbbbbbbbbbbbbbbb1111kk.",
    "..k2333bbbbbbbbbbbbbbbbbb1111k..",
    "..kk223bbbbbbbbbbbbbbbbbb111kk..",
    "...kk22bbbbbbbbbbbbbbbbbb11kk...",
    "....kk11bbbbbbbbbbbbbbbb11kk....",
    ".....kkk11bbbbbbbbbbbb11kkk.....",
    ".......kkk11bbbbbbbb11kkk.......",
    ".........kkkkkkkkkkkkkk.........",
    "................................",
    "................................",
};
// clang-format on

const plat::IconColour kLegend[] = {
    {'k', 0xFF0C2410}, {'1', 0xFF1A5A20}, {'2', 0xFF2A7A2A}, {'3', 0xFF3A9634}, {'4', 0xFF4EB440}, {'5', 0xFF72CC5A},
    {'6', 0xFFA8E888}, {'b', 0xFFD8F4B0}, {'w', 0xFFFFFFFF}, {'p', 0xFF101018}, {'m', 0xFF0C3014}, {'c', 0xFFF07AA8},
};

}  // namespace

// The returned pointer leads into an image held in a function-local static, so it stays good
// between calls and the caller must not free it. GribbetGame passes it on while building the
// program's resources.
const unsigned char* GribbetIcon() {
    // The image is built on the first call and reused after that. The third argument is the number
    // of legend entries, 12 here, taken from the array itself, so a colour added to kLegend is
    // counted without a change on this line. Each letter and digit used in kRows has an entry; the
    // dot has none.
    static const plat::IconImage icon = plat::BuildIcon(kRows, kLegend, sizeof kLegend / sizeof kLegend[0]);
    return icon.data();
}
