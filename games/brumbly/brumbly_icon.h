// brumbly's program icon (icon group 101) as 32x32 RGBA.
#pragma once

#include "platform/core.h"

const unsigned char* BrumblyIcon();
