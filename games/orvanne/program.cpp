// What the window shell shows of orvanne: its name, the about box's line, the
// compiled-in sheet "GAMEBMP" and the icon.
#include <cstddef>

#include "orvanne_icon.h"
#include "shell2d.h"

extern const unsigned char orvanne_sheet[];
extern const std::size_t orvanne_sheet_size;

Shell2DProgram GetShell2DProgram() {
    return Shell2DProgram{"orvanne", "orvanne Version 1.0", orvanne_sheet, orvanne_sheet_size, OrvanneIcon()};
}
