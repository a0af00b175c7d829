// velmora's icon: the arrow turning up the board, its string and nodes behind it.
#include "velmora_icon.h"

namespace {

// One row of the picture per line.
// clang-format off
const char* const kRows[plat::ICON_SIZE] = {
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "..kkaaaabbbbbbbbaaaaaaaabbbbkk..",
    ".kaaaaaabbbbbbbbaaaaaaaabbbbbbk.",
    ".kaaaaaabbbbbbbbaaaaaaaabbbbbbk.",
    "kaaaaaaabbbbbbbbaaakkaaabbbbbbbk",
    "kaaaaaaabbbbbbbbaakwrkaabbbbbbbk",
    "kaaaaaaabbbbbbbbakwrrrkabbbbbbbk",
    "kaaaaaaabbbbbbbbkwwrrrrkbbbbbbbk",
    "kbbbbbbbaaaaaaakwwrrrrrrkaaaaaak",
    "kbbbbbbbaaaaaakwwrrrrrrrRkaaaaak",
    "kbbbbbbbaaaaakwrrrrrrrrrRRkaaaak",
    "kbbbbbbbaaaakrrrrrrrrrrrRRRkaaak",
    "kbbbbbbbaaakkkkkkkrrRRkkkkkkkaak",
    "kbbbbbbbaaaaaaaabbkrRkbbaaaaaaak",
    "kbbbbbbbaaaaaaaabbkrRkbbaaaaaaak",
    "kbbbbbbbaaaaaaaabbkrRkbbaaaaaaak",
    "kaaaaaaabbbbbbbbaakrRkaabbbbbbbk",
    "kaaaaaaabbbbbbbbaakrRkaabbbbbbbk",
    "kaaaaaaabbbbbbbbaaarRaaabbbbbbbk",
    "kaaaaaaabbbbbbbbaaarRaaabbbbbbbk",
    "kaaaaaaabbbbbbbbaaarRaaabbbbbbbk",
    "kaaaakkkkkbbbbbbaakkkkkabbbbbbbk",
    "kaaaakwrrkbbbbbbaakwrrkabbbbbbbk",
    "kaaaakrrrkrrrrrrrrkrrrkabbbbbbbk",
    "kbbbbkrrRkRRRRRRRRkrrRkbaaaaaaak",
    "kbbbbkkkkkaaaaaabbkkkkkbaaaaaaak",
    "kbbbbbbbaaaaaaaabbbbbbbbaaaaaaak",
    "kbbbbbbbaaaaaaaabbbbbbbbaaaaaaak",
    ".kbbbbbbaaaaaaaabbbbbbbbaaaaaak.",
    ".kbbbbbbaaaaaaaabbbbbbbbaaaaaak.",
    "..kkbbbbaaaaaaaabbbbbbbbaaaakk..",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
};
// clang-format on

const plat::IconColour kLegend[] = {
    {'k', 0xFF06061A}, {'a', 0xFF0C1E6E}, {'b', 0xFF163A8C}, {'r', 0xFFE02020}, {'R', 0xFF8C1010}, {'w', 0xFFFFB0A0},
};

}  // namespace

// Returns the finished picture's bytes, built from kRows and kLegend. The storage belongs to this
// function: callers must not free it, and each call gives the same pointer.
const unsigned char* VelmoraIcon() {
    // Being static, the image is built on the first call only and outlives the return, so the
    // pointer handed out stays valid; an ordinary local would be destroyed as the function ends.
    // C++ also makes this first initialisation happen once even if two threads arrive together.
    // The legend's length, six entries now, comes from the array itself, so a colour added to
    // kLegend is counted without a change here.
    static const plat::IconImage icon = plat::BuildIcon(kRows, kLegend, sizeof kLegend / sizeof kLegend[0]);
    return icon.data();
}
