// The 3D shell's device: creation with the capability checks, the frame, the
// lost / reset machine with the game's hooks around every reset, and the
// fixed render states.
#include "load_texture.h"
#include "shell3d.h"

namespace {
// Creates the Direct3D device, draws frames on it and brings it back after a loss or a resize.
// InitDirect3D must succeed before anything is drawn; after that RenderFrame is called again and
// again and either draws through the game's GameFrame or tries a reset, depending on
// g_DeviceReady. Every reset here uses the shared g_d3dpp and runs between PrepareDeviceReset and
// FinishDeviceReset, which call the game's hooks.
plat::D3DPRESENT_PARAMETERS InitialPresentParameters();
}  // namespace

plat::Direct3D* g_pD3D = nullptr;
plat::Device* g_pd3dDevice = nullptr;
// The function is declared ahead of this line so that the global and ResetShellGlobals take their
// starting values from the same place.
plat::D3DPRESENT_PARAMETERS g_d3dpp = InitialPresentParameters();
int g_DeviceReady = 1;
plat::D3DVIEWPORT9 g_Viewport;

namespace {

plat::D3DPRESENT_PARAMETERS InitialPresentParameters() {
    plat::D3DPRESENT_PARAMETERS pp;
    // In windowed mode a size of 0 means the client area of the device window, and an unknown
    // format means the current display format.
    pp.BackBufferWidth = 0;
    pp.BackBufferHeight = 0;
    pp.BackBufferFormat = plat::D3DFMT_UNKNOWN;
    pp.BackBufferCount = 0;
    pp.MultiSampleType = 0;
    pp.MultiSampleQuality = 0;
    pp.SwapEffect = plat::D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = nullptr;
    pp.Windowed = true;
    pp.EnableAutoDepthStencil = true;
    pp.AutoDepthStencilFormat = plat::D3DFMT_D24S8;
    pp.Flags = plat::D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL;
    pp.FullScreen_RefreshRateInHz = 0;
    pp.PresentationInterval = plat::D3DPRESENT_INTERVAL_DEFAULT;
    return pp;
}

struct CapsCheck {
    std::uint32_t plat::D3DCAPS9::*field;
    std::uint32_t minimum;
    const char* text;
};
// Each entry pairs a capability field with its least accepted value and the message shown when the
// device falls short.
constexpr CapsCheck kCapsChecks[] = {
    {&plat::D3DCAPS9::MaxStreams, 3, "caps.MaxStreams < 3"},
    {&plat::D3DCAPS9::MaxPrimitiveCount, 0xFFFF, "caps.MaxPrimitiveCount < 0xFFFF"},
    {&plat::D3DCAPS9::MaxVertexIndex, 0xFFFF, "caps.MaxVertexIndex < 0xFFFF"},
};

// Passes only if the adapter can show at least one windowed format on the current desktop and at
// least one full-screen pair, since the shell can switch between both modes.
bool SomeModeExists(plat::D3DFORMAT displayFormat) {
    using plat::D3DFORMAT;
    static constexpr D3DFORMAT windowed[] = {plat::D3DFMT_A8R8G8B8, plat::D3DFMT_X8R8G8B8, plat::D3DFMT_A2R10G10B10,
                                             plat::D3DFMT_X1R5G5B5, plat::D3DFMT_A1R5G5B5, plat::D3DFMT_R5G6B5};
    bool found = false;
    for (D3DFORMAT format : windowed) {
        if (plat::Succeeded(
                g_pD3D->CheckDeviceType(plat::D3DADAPTER_DEFAULT, plat::D3DDEVTYPE_HAL, displayFormat, format, true))) {
            found = true;
            break;
        }
    }
    if (!found) return false;
    // Each pair is a display format and a back buffer format. The two differ only where the back
    // buffer adds alpha, as in X8R8G8B8 with A8R8G8B8.
    static constexpr D3DFORMAT fullScreen[][2] = {
        {plat::D3DFMT_X8R8G8B8, plat::D3DFMT_A8R8G8B8},       {plat::D3DFMT_X8R8G8B8, plat::D3DFMT_X8R8G8B8},
        {plat::D3DFMT_A2R10G10B10, plat::D3DFMT_A2R10G10B10}, {plat::D3DFMT_X1R5G5B5, plat::D3DFMT_X1R5G5B5},
        {plat::D3DFMT_X1R5G5B5, plat::D3DFMT_A1R5G5B5},       {plat::D3DFMT_R5G6B5, plat::D3DFMT_R5G6B5}};
    for (const auto& pair : fullScreen) {
        if (plat::Succeeded(
                g_pD3D->CheckDeviceType(plat::D3DADAPTER_DEFAULT, plat::D3DDEVTYPE_HAL, pair[0], pair[1], false)))
            return true;
    }
    return false;
}

}  // namespace

void ResetShellGlobals() {
    g_pGame3D = nullptr;
    g_TitleText[0] = '\0';
    g_ClassName[0] = '\0';
    g_hInst = nullptr;
    g_hWnd = nullptr;
    g_hMenu = nullptr;
    g_WindowWidth = 640;
    g_WindowHeight = 480;
    g_FullScreenWidth = 640;
    g_FullScreenHeight = 480;
    g_WindowRect = plat::Rect{};
    g_ModeSwitchRequested = 0;
    g_ResizeRequested = 0;
    // The pointers are dropped without a Release, so the device and the Direct3D object must be
    // released before this call, as WinMain does after its loop. The texture loader's binding
    // stays good because it holds the address of g_pd3dDevice, not its value.
    g_pD3D = nullptr;
    g_pd3dDevice = nullptr;
    g_d3dpp = InitialPresentParameters();
    g_DeviceReady = 1;
    g_Viewport = plat::D3DVIEWPORT9{};
}

bool InitDirect3D() {
    // The address is bound, so this works although the device does not exist yet.
    BindTextureDevice(&g_pd3dDevice);  // LoadTexture draws on this device
    g_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
    if (g_pD3D == nullptr) return false;
    plat::D3DCAPS9 caps;
    if (plat::Failed(g_pD3D->GetDeviceCaps(plat::D3DADAPTER_DEFAULT, plat::D3DDEVTYPE_HAL, &caps))) return false;
    for (const CapsCheck& check : kCapsChecks) {
        // The member pointer picks the field to compare: a device with 2 streams fails the minimum
        // of 3, one with exactly 3 passes.
        if (caps.*check.field < check.minimum) {
            plat::MessageBox(nullptr, check.text, "failed!", plat::MB_OK);
            return false;
        }
    }
    plat::D3DDISPLAYMODE mode;
    g_pD3D->GetAdapterDisplayMode(plat::D3DADAPTER_DEFAULT, &mode);
    if (!SomeModeExists(mode.Format)) return false;

    // Software vertex processing is tried only when hardware processing fails, because && stops at
    // the first success.
    if (plat::Failed(g_pD3D->CreateDevice(plat::D3DADAPTER_DEFAULT, plat::D3DDEVTYPE_HAL, g_hWnd,
                                          plat::D3DCREATE_HARDWARE_VERTEXPROCESSING, &g_d3dpp, &g_pd3dDevice)) &&
        plat::Failed(g_pD3D->CreateDevice(plat::D3DADAPTER_DEFAULT, plat::D3DDEVTYPE_HAL, g_hWnd,
                                          plat::D3DCREATE_SOFTWARE_VERTEXPROCESSING, &g_d3dpp, &g_pd3dDevice))) {
        g_pd3dDevice = nullptr;
        plat::MessageBox(g_hWnd, "ﾃﾞﾊﾞｲｽの作成に失敗しました", "ERROR", plat::MB_OK);
        return false;
    }
    // CreateDevice has replaced the zero sizes in g_d3dpp by the real back buffer size, so the
    // viewport covers the whole client area.
    g_Viewport = plat::D3DVIEWPORT9{0, 0, g_d3dpp.BackBufferWidth, g_d3dpp.BackBufferHeight, 0.0f, 1.0f};
    if (plat::Failed(g_pd3dDevice->SetViewport(&g_Viewport))) return false;
    g_DeviceReady = 1;
    return true;
}

plat::HResult DrawScene() {
    // The stencil can be cleared along with the depth because the depth format is D24S8. The
    // colour is a dark blue.
    g_pd3dDevice->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER | plat::D3DCLEAR_STENCIL, 0x00000080,
                        1.0f, 0);
    g_pd3dDevice->BeginScene();
    g_pGame3D->GameFrame();
    g_pd3dDevice->EndScene();
    // Only the result of Present is returned; it is where RenderFrame learns that the device has
    // been lost.
    return g_pd3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

plat::HResult RenderFrame() {
    if (g_pd3dDevice == nullptr) return plat::E_FAIL;
    if (g_DeviceReady) {
        const plat::HResult hr = DrawScene();
        if (hr == plat::D3DERR_DEVICELOST) g_DeviceReady = 0;
        return hr;
    }
    // While the device is still lost, this returns D3DERR_DEVICELOST and the caller simply tries
    // again later. Only D3DERR_DEVICENOTRESET means that a reset can be attempted now.
    plat::HResult hr = g_pd3dDevice->TestCooperativeLevel();
    if (hr != plat::D3DERR_DEVICENOTRESET) return hr;
    if (plat::Failed(hr = PrepareDeviceReset())) return hr;
    if (plat::Failed(hr = g_pd3dDevice->Reset(&g_d3dpp))) return hr;
    if (plat::Failed(hr = FinishDeviceReset())) return hr;
    // Drawing resumes only after the lost hook, the reset and the reset hook have all succeeded.
    g_DeviceReady = 1;
    return plat::S_OK;
}

plat::HResult ResizeDevice() {
    // The request is cleared even when nothing is resized, so a size report in full screen does
    // not come back at every idle step.
    g_ResizeRequested = 0;
    if (!g_d3dpp.Windowed || g_pd3dDevice == nullptr) return plat::S_OK;
    // Marked not ready first, so that a failed reset below leaves RenderFrame on its recovery
    // path.
    g_DeviceReady = 0;
    g_d3dpp.BackBufferWidth = static_cast<std::uint32_t>(g_WindowWidth);
    g_d3dpp.BackBufferHeight = static_cast<std::uint32_t>(g_WindowHeight);
    PrepareDeviceReset();
    const plat::HResult hr = g_pd3dDevice->Reset(&g_d3dpp);
    if (plat::Failed(hr)) return hr;  // lost: RenderFrame resets later
    const plat::HResult finished = FinishDeviceReset();
    g_DeviceReady = plat::Succeeded(finished) ? 1 : 0;
    return finished;
}

// Direct3D 9 refuses a reset while resources in the default pool exist, so the game's hook has to
// release its own here. Managed resources, such as the model buffers, can stay.
plat::HResult PrepareDeviceReset() { return g_pGame3D->GameOnDeviceLost() >= 0 ? plat::S_OK : plat::E_FAIL; }

plat::HResult FinishDeviceReset() { return g_pGame3D->GameOnDeviceReset() >= 0 ? plat::S_OK : plat::E_FAIL; }

// A reset puts device states back to their defaults, which is why these have to be applied again
// afterwards.
void SetRenderStates() {
    plat::Device* d = g_pd3dDevice;
    if (d == nullptr) return;
    d->SetRenderState(plat::D3DRS_ZENABLE, plat::D3DZB_TRUE);
    d->SetRenderState(plat::D3DRS_ZWRITEENABLE, 1);
    d->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    // Result = source * alpha + target * (1 - alpha), so a texel made transparent by the colour
    // key leaves the picture behind it unchanged.
    d->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    d->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    d->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_CCW);
    // With lighting off, the vertex colours are used as they are.
    d->SetRenderState(plat::D3DRS_LIGHTING, 0);
    d->SetRenderState(plat::D3DRS_NORMALIZENORMALS, 1);
    // Texture alpha is multiplied by vertex alpha, so a vertex colour can fade a textured shape.
    d->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_MODULATE);
    d->SetTextureStageState(0, plat::D3DTSS_ALPHAARG1, plat::D3DTA_TEXTURE);
    d->SetTextureStageState(0, plat::D3DTSS_ALPHAARG2, plat::D3DTA_DIFFUSE);
    d->SetTextureStageState(0, plat::D3DTSS_COLOROP, plat::D3DTOP_MODULATE);
    d->SetSamplerState(0, plat::D3DSAMP_MIPFILTER, plat::D3DTEXF_LINEAR);
    d->SetSamplerState(0, plat::D3DSAMP_MINFILTER, plat::D3DTEXF_LINEAR);
    d->SetSamplerState(0, plat::D3DSAMP_MAGFILTER, plat::D3DTEXF_LINEAR);
}
