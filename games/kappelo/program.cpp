// What kappelo hands the 2D shell: its two entry points and its resources (its
// name, the about box's lines, the compiled-in sheet "GAMEBMP" and the icon).
#include <cstddef>

#include "kappelo.h"
#include "kappelo_icon.h"

extern const unsigned char kappelo_sheet[];
extern const std::size_t kappelo_sheet_size;

const Game2D& KappeloGame() {
    static const plat::DialogTemplate aboutBox =
        Shell2DAboutBox("kappelo Version 1.0", "(C) The kappelo team. All rights reserved.");
    static const plat::ProgramResources resources =
        Shell2DResources("kappelo", &aboutBox, kappelo_sheet, kappelo_sheet_size, KappeloIcon());
    static const Game2D game{InitGameData, GameFrame, &resources};
    return game;
}
