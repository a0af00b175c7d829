// orvanne's program icon (32x32 RGBA), for the window and the about box.
#pragma once

#include "platform/core.h"

const unsigned char* OrvanneIcon();
