// What gribbet hands the 2D shell: its two entry points and its resources (its
// name, the about box's lines, the compiled-in sheet "GAMEBMP" and the icon).
#include <cstddef>

#include "gribbet.h"
#include "gribbet_icon.h"

extern const unsigned char gribbet_sheet[];
extern const std::size_t gribbet_sheet_size;

const Game2D& GribbetGame() {
    static const plat::DialogTemplate aboutBox =
        Shell2DAboutBox("gribbet Version 1.0", "(C) The gribbet team. All rights reserved.");
    static const plat::ProgramResources resources =
        Shell2DResources("gribbet", &aboutBox, gribbet_sheet, gribbet_sheet_size, GribbetIcon());
    static const Game2D game{InitGameData, GameFrame, &resources};
    return game;
}
