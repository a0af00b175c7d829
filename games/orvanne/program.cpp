// What orvanne hands the 2D shell: its two entry points and its resources (its
// name, the about box's lines, the compiled-in sheet "GAMEBMP" and the icon).
#include <cstddef>

#include "orvanne.h"
#include "orvanne_icon.h"

extern const unsigned char orvanne_sheet[];
extern const std::size_t orvanne_sheet_size;

const Game2D& OrvanneGame() {
    static const plat::DialogTemplate aboutBox =
        Shell2DAboutBox("orvanne Version 1.0", "(C) 2025 Orvanne Night Works. Run on, little star.");
    static const plat::ProgramResources resources =
        Shell2DResources("orvanne", &aboutBox, orvanne_sheet, orvanne_sheet_size, OrvanneIcon());
    static const Game2D game{InitGameData, GameFrame, &resources};
    return game;
}
