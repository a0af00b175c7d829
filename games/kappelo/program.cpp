// What the window shell shows of kappelo: its name, the about box's line, the
// compiled-in sheet "GAMEBMP" and the icon.
#include <cstddef>

#include "kappelo_icon.h"
#include "shell2d.h"

extern const unsigned char kappelo_sheet[];
extern const std::size_t kappelo_sheet_size;

Shell2DProgram GetShell2DProgram() {
    return Shell2DProgram{"kappelo", "kappelo Version 1.0", kappelo_sheet, kappelo_sheet_size, KappeloIcon()};
}
