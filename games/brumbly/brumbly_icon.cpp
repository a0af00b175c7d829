// brumbly's program icon: the hero, a round ladybird.
#include "brumbly_icon.h"

namespace {

// Holds the icon as a character picture with a colour legend and turns both into pixel data on
// first use. Each string is one row of 32 characters, and there must be ICON_SIZE rows.
const char* const kRows[plat::ICON_SIZE] = {
    "................................", "......kkkkk..........kkkkk......", "......kp54k..........kp54k......",
    "......k6p3k..........k6p3k......", "......k442kk........kk442k......", "......k222skk......kks222k......",
    "......kkkkssk......ksskkkk......", ".........ksskk....kkssk.........", ".........kksskkkkkksskk.........",
    ".........kksssssssssskk.........", ".......kkksssssssssssskkk.......", ".......kssssssssssssssssk.......",
    "......kkssswwwsssswwwssskk......", ".....kkssswwwwwsswwwwwssskk.....", ".....ksssswwwkksswkkwwsssck.....",
    "....kksssswwkkksskkkwwsscckk....", "....kssssswwkkksskkkwwscccck....", "....ksssssswwksssskwwcccccck....",
    "....ksssssssssssssssccccccck....", "....kssss55555554444332cccck....", "....ks55555555444443332222ck....",
    "....k4445555444443333222222k....", "....k3444cc4444433332cc2222k....", "....kk34cccc44333322cccc22kk....",
    ".....k33cccc33333222cccc22k.....", ".....kk23cc3333222222cc22kk.....", "......kk2222222cc2222222kk......",
    ".......k222222cccc222223k.......", ".......kkk22222cc22222kkk.......", ".........kk2222222223kk.........",
    "..........kkkkkkkkkkkk..........", "................................",
};

// Each letter or digit used in kRows needs an entry here; '.' has none. The digits 2 to 6 are reds
// that grow lighter with the number.
const plat::IconColour kLegend[] = {
    {'k', 0xFF1C1226}, {'s', 0xFF3A2E4C}, {'c', 0xFF2A2034}, {'2', 0xFFA01E2C}, {'3', 0xFFD0343A},
    {'4', 0xFFE43A3C}, {'5', 0xFFF26A66}, {'6', 0xFFFFA494}, {'p', 0xFFFF8C9A}, {'w', 0xFFFFFFFF},
};

}  // namespace

const unsigned char* BrumblyIcon() {
    // Built once, on the first call, and kept until the program ends, so the returned pointer
    // stays valid and the caller must not free it. The entry count follows the legend's size.
    static const plat::IconImage icon = plat::BuildIcon(kRows, kLegend, sizeof kLegend / sizeof kLegend[0]);
    return icon.data();
}
