// orvanne's icon: the golden star under a crescent moon in a night-blue disc.
#include "orvanne_icon.h"

namespace {

// clang-format off
const char* const kRows[plat::ICON_SIZE] = {
    "............kkkkkkkk............",
    ".........kkkkk1111kkkkk.........",
    ".......kkk111111111111kkk.......",
    "......kk1111111111111111kk......",
    ".....kk111111s11111111111kk.....",
    "....kkm1111111111k11111111kk....",
    "...kkm1111111111kwk11111s11kk...",
    "..kkmm1111111111kwk111111111kk..",
    "..kmmmm11111111kwwwk111111111k..",
    ".kkmmmm11111111kwwwk111111111kk.",
    ".k2mmmmm2222222kwwwk2222222222k.",
    ".k22mmmmm22222kwwwwwk222222222k.",
    "kk22mmmmmmmmm2kwwwwyk222222s22kk",
    "kk222mkkkkkkkkkwwyyykkkkkkkkk2kk",
    "k2222kwwwwwwwwwwyyyyyyyooooook2k",
    "k2222kwwwwwwwwwyyyyyyyoooooook2k",
    "k22222kkwwwwwyyyyyyyoooooookk22k",
    "k2222222kwwwyyyyyyyoooooook2222k",
    "kk2222222kyyyyyyyyoooooook2222kk",
    "kk22222222kyyyyyooooooook22222kk",
    ".k222222222kyyyooooooork222222k.",
    ".k333s33333kyooooooorrrk333333k.",
    ".kk33333333kooooooorrrrk33333kk.",
    "..k3333333koooooorrrrrrrk3333k..",
    "..kk333333kooooorkrrrrrrk333kk..",
    "...kk33333kooookk3kkrrrrk33kk...",
    "....kk333skoook33333krrrk3kk....",
    ".....kk33kookk3333333kkrrkk.....",
    "......kk33kk33333333333kkk......",
    ".......kkk333333333333kkk.......",
    ".........kkkkk3333kkkkk.........",
    "............kkkkkkkk............",
};
// clang-format on

const plat::IconColour kLegend[] = {
    {'k', 0xFF0A081E}, {'1', 0xFF161A46}, {'2', 0xFF1E2460}, {'3', 0xFF283078}, {'m', 0xFFECE8C8},
    {'s', 0xFFFFFFE6}, {'w', 0xFFFFFFF0}, {'y', 0xFFFFE66E}, {'o', 0xFFFAB432}, {'r', 0xFFD26E1E},
};

}  // namespace

// Returns a pointer into storage that the function keeps, so the caller must not free it, and each
// call gives the same address. It stays valid until static objects are destroyed at program exit.
const unsigned char* OrvanneIcon() {
    // Built on the first call only, as a function-local static. The colour count comes from the
    // size of kLegend, so a new legend entry is picked up without another edit. The row count is
    // fixed by ICON_SIZE instead: with fewer strings kRows would still compile, but its last
    // entries would be null pointers.
    static const plat::IconImage icon = plat::BuildIcon(kRows, kLegend, sizeof kLegend / sizeof kLegend[0]);
    return icon.data();
}
