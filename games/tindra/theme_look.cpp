// The themes' look: each theme's sky and fog colour, switched on the drawing
// layer's device when a stage loads (the world sets the rest of a theme).
#include "graphics.h"

namespace {

struct ThemeLook {
    const char* sky;
    plat::D3DCOLOR fog;
};
// Themes 0..4; any other number takes the last.
constexpr ThemeLook kThemeLooks[5] = {
    {"data/bluesky.x", 0xFFB4B4FA},  {"data/redsky.x", 0xFFB45028},  {"data/planetsky.x", 0xFF28B450},
    {"data/nightsky.x", 0xFF002878}, {"data/planet2.x", 0xFFA09B78},
};

}  // namespace

void ApplyThemeLook(int theme) {
    const ThemeLook& look = kThemeLooks[theme >= 0 && theme < 4 ? theme : 4];
    delete g_pSkyMesh;
    g_pSkyMesh = new MeshObject;
    g_pSkyMesh->Load(g_pd3dDevice, look.sky);
    g_pd3dDevice->SetRenderState(plat::D3DRS_FOGCOLOR, look.fog);
}
