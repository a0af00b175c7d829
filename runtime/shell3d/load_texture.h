// Loads a picture file into a managed texture on the shell's device
// g_pd3dDevice: width and height 0 keep the picture's own size; texels of the
// colour key (0xAARRGGBB, e.g. 0xFF00FF00) become transparent black.
#pragma once

#include "platform/video3d.h"

plat::HResult LoadTexture(plat::Texture** texture, const char* fileName, int width, int height,
                          plat::D3DCOLOR colorKey);
