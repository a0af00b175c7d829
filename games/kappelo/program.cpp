// What kappelo hands the 2D shell: its two entry points, its name, the about
// box's line, the compiled-in sheet "GAMEBMP" and the icon.
#include <cstddef>

#include "kappelo.h"
#include "kappelo_icon.h"

extern const unsigned char kappelo_sheet[];
extern const std::size_t kappelo_sheet_size;

const Game2D& KappeloGame() {
    static const Game2D game{InitGameData,  GameFrame,          "kappelo",    "kappelo Version 1.0",
                             kappelo_sheet, kappelo_sheet_size, KappeloIcon()};
    return game;
}
