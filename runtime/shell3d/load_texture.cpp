// The texture loader: a picture file into a managed texture on the program's
// device, at its own size unless told otherwise, with a colour key.
#include "load_texture.h"

namespace {
plat::Device* const* g_pBoundDevice = nullptr;
}  // namespace

void BindTextureDevice(plat::Device* const* device) { g_pBoundDevice = device; }

plat::HResult LoadTexture(plat::Texture** texture, const char* fileName, int width, int height,
                          plat::D3DCOLOR colorKey) {
    plat::Device* device = g_pBoundDevice != nullptr ? *g_pBoundDevice : nullptr;
    const std::uint32_t w = width == 0 ? plat::D3DX_DEFAULT : static_cast<std::uint32_t>(width);
    const std::uint32_t h = height == 0 ? plat::D3DX_DEFAULT : static_cast<std::uint32_t>(height);
    return plat::D3DXCreateTextureFromFileEx(device, fileName, w, h, 1, 0, plat::D3DFMT_UNKNOWN, plat::D3DPOOL_MANAGED,
                                             plat::D3DX_FILTER_NONE, plat::D3DX_DEFAULT, colorKey, nullptr, nullptr,
                                             texture);
}
