// Loads a picture file into a managed texture on the program's device: width
// and height 0 keep the picture's own size; texels of the colour key
// (0xAARRGGBB, e.g. 0xFF00FF00) become transparent black.
#pragma once

#include "platform/video3d.h"

// Binds the loader to the program's device global (the 3D shell binds its
// g_pd3dDevice at start-up; a program with its own shell binds its own). The
// loader reads the global at each call, so a re-created device is followed.
void BindTextureDevice(plat::Device* const* device);

plat::HResult LoadTexture(plat::Texture** texture, const char* fileName, int width, int height,
                          plat::D3DCOLOR colorKey);
