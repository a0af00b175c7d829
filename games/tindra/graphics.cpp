// The drawing layer's set-up and release.
#include "graphics.h"

#include "load_texture.h"
#include "platform/core.h"
#include "stage.h"  // g_pThemeLook

// Brings up the 3D device and everything made from it, and takes it all down in reverse.
// InitGraphics makes the device first, because the atlases, fog, sky mesh and text font all work
// through g_pd3dDevice. The results live in these globals, which start null, so a set-up that
// stops halfway leaves a state that ReleaseGraphics can still clear.
plat::Direct3D* g_pD3D = nullptr;
plat::Device* g_pd3dDevice = nullptr;
plat::D3DPRESENT_PARAMETERS g_d3dpp;
plat::Sprite* g_pSprite = nullptr;
plat::GdiFont* g_hFont = nullptr;
plat::Font* g_pFont = nullptr;
plat::Texture* g_pTexMain = nullptr;
plat::Texture* g_pTexDigits = nullptr;
plat::Texture* g_pTexEnding = nullptr;
MeshObject* g_pSkyMesh = nullptr;

namespace {

constexpr plat::D3DCOLOR FIRST_FOG_COLOUR = 0xFFB4B4FA;  // the first theme's
constexpr float FOG_START = 100.0f;
constexpr float FOG_END = 2000.0f;

// The device for the window in the first of three ways that works.
bool CreateDevice(plat::Window* window) {
    using namespace plat;
    struct Way {
        D3DDEVTYPE type;
        std::uint32_t behaviour;
    };
    const Way ways[3] = {{D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
                         {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
                         {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING}};
    // From fastest to slowest: the graphics card does everything, then the processor takes over
    // the vertices, then the reference rasteriser draws wholly in software.
    for (const Way& way : ways)
        if (Succeeded(
                g_pD3D->CreateDevice(D3DADAPTER_DEFAULT, way.type, window, way.behaviour, &g_d3dpp, &g_pd3dDevice)))
            return true;
    MessageBox(nullptr, "Direct3Dの初期化に失敗", "ERROR", MB_ICONERROR);
    return false;
}

void SetFixedStates() {
    using namespace plat;
    Device* d = g_pd3dDevice;
    d->SetRenderState(D3DRS_ZENABLE, 1);
    d->SetRenderState(D3DRS_ZWRITEENABLE, 1);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Texture alpha times vertex alpha drives the blend set above. A keyed-out texel with alpha 0
    // stays invisible whatever the vertex colour, while an opaque one under vertex alpha 0x80
    // shows at about half strength.
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    d->SetRenderState(D3DRS_LIGHTING, 1);
    // Scaling in the world matrix also stretches the normals; without this, a scaled model's
    // brightness would change with its size.
    d->SetRenderState(D3DRS_NORMALIZENORMALS, 1);
}

void SetLightAndMaterial() {
    using namespace plat;
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Specular = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Ambient = {0.4f, 0.4f, 0.5f, 0.0f};
    // The way the light travels, not where it stands: right, down and away along +z.
    light.Direction = D3DXVECTOR3(0.5f, -0.8f, 1.0f);
    g_pd3dDevice->SetLight(0, &light);
    g_pd3dDevice->LightEnable(0, true);

    D3DMATERIAL9 material;
    // For lit vertices without a colour of their own, alpha comes from here, so with blending on
    // they draw 80% opaque until another material is set.
    material.Diffuse = {1.0f, 1.0f, 1.0f, 0.8f};
    material.Ambient = {0.2f, 0.2f, 0.2f, 0.0f};
    material.Specular = {1.0f, 1.0f, 1.0f, 0.0f};
    material.Emissive = {0.0f, 0.0f, 0.0f, 0.0f};
    material.Power = 50.0f;
    g_pd3dDevice->SetMaterial(&material);
}

bool LoadAtlases() {
    // Must come before the loads, since LoadTexture is given no device.
    BindTextureDevice(&g_pd3dDevice);
    return plat::Succeeded(LoadTexture(&g_pTexMain, "data/tex1.bmp", 0, 0, COLOUR_KEY)) &&
           plat::Succeeded(LoadTexture(&g_pTexDigits, "data/numtex.bmp", 0, 0, COLOUR_KEY)) &&
           plat::Succeeded(LoadTexture(&g_pTexEnding, "data/endtex.bmp", 0, 0, COLOUR_KEY));
}

void SetFog() {
    using namespace plat;
    g_pd3dDevice->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    // Render states are 32-bit integers, so the float's bits are passed unchanged; a plain
    // conversion would store the integer 100, which reads back as a float close to zero. Fog grows
    // linearly from none at 100 to full at 2000, so it is half at 1050.
    g_pd3dDevice->SetRenderState(D3DRS_FOGSTART, FloatToState(FOG_START));
    g_pd3dDevice->SetRenderState(D3DRS_FOGEND, FloatToState(FOG_END));
    g_pd3dDevice->SetRenderState(D3DRS_FOGENABLE, 1);
    g_pd3dDevice->SetRenderState(D3DRS_FOGCOLOR, FIRST_FOG_COLOUR);
}

// Nulling the pointer makes a second release do nothing.
template <typename T>
void ReleaseAndClear(T*& object) {
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

}  // namespace

plat::HResult InitGraphicsDevice(plat::Window* window) {
    using namespace plat;
    // Fields not set below stay zero, which asks for the defaults.
    g_d3dpp = D3DPRESENT_PARAMETERS{};
    g_pD3D = Direct3DCreate9(31);
    if (g_pD3D == nullptr) return E_FAIL;

    D3DDISPLAYMODE mode;
    if (Failed(g_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return E_FAIL;
    g_d3dpp.Windowed = true;
    g_d3dpp.BackBufferFormat = mode.Format;
    g_d3dpp.SwapEffect = D3DSWAPEFFECT_FLIP;
    g_d3dpp.BackBufferWidth = 640;
    g_d3dpp.BackBufferHeight = 480;
    g_d3dpp.EnableAutoDepthStencil = true;
    g_d3dpp.AutoDepthStencilFormat = D3DFMT_D16;
    g_d3dpp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;

    if (!CreateDevice(window)) return E_FAIL;
    SetFixedStates();
    SetLightAndMaterial();
    D3DXCreateSprite(g_pd3dDevice, &g_pSprite);
    return S_OK;
}

// Kept on purpose: KEPT-AND-MENDED.md [tindra-font-kept]
void CreateTextFont() {
    g_hFont = plat::CreateFontA(20, 10, 0, 0, 700, 0, 0, 0, plat::SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
    plat::D3DXCreateFont(g_pd3dDevice, g_hFont, &g_pFont);
}

plat::HResult InitGraphics(plat::Window* window) {
    if (plat::Failed(InitGraphicsDevice(window))) return plat::E_FAIL;
    if (!LoadAtlases()) return plat::E_FAIL;
    SetFog();
    g_pSkyMesh = new MeshObject;
    // The result does not stop the set-up: after a failed load materialCount is still 0, so Draw
    // loops over no subsets.
    g_pSkyMesh->Load(g_pd3dDevice, "data/bluesky.x");
    CreateTextFont();
    g_pThemeLook = ApplyThemeLook;  // from now on a stage load switches the sky and fog too
    return plat::S_OK;
}

void ReleaseGraphics() {
    // Goes first, so the world no longer holds the function that works on the sky and device freed
    // below.
    g_pThemeLook = nullptr;
    ReleaseAndClear(g_pFont);
    // The destructor releases the mesh and textures made on the device, so this precedes the
    // device's own release.
    delete g_pSkyMesh;
    g_pSkyMesh = nullptr;
    ReleaseAndClear(g_pTexEnding);
    ReleaseAndClear(g_pTexDigits);
    ReleaseAndClear(g_pTexMain);
    ReleaseAndClear(g_pSprite);
    ReleaseAndClear(g_pd3dDevice);
    ReleaseAndClear(g_pD3D);
}
