// tindra's icon: the heroine's face under her knitted hat with its pompom.
#include "tindra_icon.h"

namespace {

// Draws a face in text, one character per pixel, and turns it into image bytes when the icon is
// first asked for. The rows hold letters, the legend gives each letter its colour, and the
// accessor hands both to the platform's icon builder and keeps the result. The array length is
// fixed by ICON_SIZE, so a missing row would leave a null pointer at the end.
const char* const kRows[plat::ICON_SIZE] = {
    "..............kkkkk.............", ".............kpppppk............", "............kpppppppk...........",
    "............kppppppqk...........", "............kpppppqqk...........", ".........kkkkkpqqqqkkkkk........",
    ".......kkhhhhhkkkkkhhhhhkk......", "......khhhhhhhhhhhhhhhhhhhk.....", ".....khhhhhhhhhhhhhhhhhhhhhk....",
    "....khhhhhhhhhhhhhhhhhhhhhhhk...", "....khhhhhhhhhhhhhhhhhhhhHHHk...", "...kbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "...kbBbBbBbBbBbBbBbBbBbBbBbBbk..", "...krrrrrrrrrrrrrrrrrrrrrrrrrk..", "..krrrrrsrrrrrrrrrrrrrsrrrrrrrk.",
    "..krrrrsssrrrrsssrrrrssssrrrrrk.", "..krrrssssssssssssssssssssrrrrk.", "..krrsssssssssssssssssssssssrrk.",
    "..krrssskkssssssssssskkssssrrrk.", "..krrsskewkssssssssskewksssrrrk.", "..krrsskeeksssssssssskeeksssrrk.",
    "..krrsskeeksssssssssskeeksssrrk.", "..krrrssccsssssssssssssccssrrrk.", "...krrssssssssskkksssssssssrrk..",
    "...krrrsssssssssssssssssssrrrk..", "....krrrsssssssssssssssssrrrk...", ".....krrrrssssssssssssssrrrk....",
    "......kkrgggggggggggggggrkk.....", "........kggGggggGggggGggk.......", ".........kggggggggggggkk........",
    "..........kkkkkkkkkkkk..........", "................................",
};

// Case matters: h and H, b and B, g and G are separate entries, the capital being the darker
// shade. The dot has no entry.
const plat::IconColour kLegend[] = {
    {'k', 0xFF1E1430}, {'p', 0xFFFFF6FA}, {'q', 0xFFD8D0E8}, {'h', 0xFFEE4A7E}, {'H', 0xFFB8305E},
    {'b', 0xFFF68CB0}, {'B', 0xFFE0608A}, {'r', 0xFF8C4A2C}, {'s', 0xFFFFD6B4}, {'e', 0xFF22183C},
    {'w', 0xFFFFFFFF}, {'c', 0xFFFF8E9E}, {'g', 0xFFFFC83A}, {'G', 0xFFD89A1E},
};

}  // namespace

const unsigned char* TindraIcon() {
    // The function-local static is built on the first call only, so later calls return the same
    // pointer, valid until the program ends.
    static const plat::IconImage icon = plat::BuildIcon(kRows, kLegend, sizeof kLegend / sizeof kLegend[0]);
    return icon.data();
}
