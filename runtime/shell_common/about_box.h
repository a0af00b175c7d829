// The about box's dialog procedure: OK or Cancel ends the dialog with that id.
#pragma once

#include <cstdint>

#include "platform/core.h"

bool AboutDlgProc(plat::Dialog* dialog, std::uint32_t message, plat::WParam wParam, plat::LParam lParam);
