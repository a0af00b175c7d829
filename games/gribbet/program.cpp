// What gribbet hands the 2D shell: its two entry points, its name, the about
// box's line, the compiled-in sheet "GAMEBMP" and the icon.
#include <cstddef>

#include "gribbet.h"
#include "gribbet_icon.h"

extern const unsigned char gribbet_sheet[];
extern const std::size_t gribbet_sheet_size;

const Game2D& GribbetGame() {
    static const Game2D game{InitGameData,  GameFrame,          "gribbet",    "gribbet Version 1.0",
                             gribbet_sheet, gribbet_sheet_size, GribbetIcon()};
    return game;
}
