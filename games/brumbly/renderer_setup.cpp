// The renderer's set-up and release: device with its capability checks and
// fallbacks, viewport, texture sheets, sprite object, text font and the
// vertex buffer.
#include <cstring>

#include "renderer.h"

using namespace plat;

// Builds the drawing objects in order of dependence: the Direct3D object, the device, then the
// viewport, textures, sprite, font and vertex buffer made from the device. Init gives up at the
// first failure it treats as fatal and leaves what it has made in the members, where the
// destructor finds it. Release runs the other way, from the device's objects to the device and
// then Direct3D. A null pointer marks what was never made or is already gone.
Renderer* g_pRenderer = nullptr;

Renderer::Renderer()
    : m_pD3D(nullptr),
      m_pDevice(nullptr),
      m_PresentParams(),
      m_pTextures{},
      m_pVertexBuffer(nullptr),
      m_Vertices(),
      m_VertexCount(0),
      m_pSprite(nullptr),
      m_Sprites(),
      m_Glyphs(),
      m_pFontLine(nullptr),
      m_Viewport(),
      m_Width(0),
      m_Height(0) {}

Renderer::~Renderer() {
    // The textures, buffer, font and sprites belong to the device, so they go before it.
    ReleaseAll();
    if (m_pDevice != nullptr) {
        m_pDevice->Release();
        m_pDevice = nullptr;
    }
    if (m_pD3D != nullptr) {
        m_pD3D->Release();
        m_pD3D = nullptr;
    }
}

// Asks about the hardware device only, so a failure to read its capabilities ends Init before
// CreateDevice tries its list. Only the first shortfall found is shown.
HResult Renderer::CheckCaps() {
    D3DCAPS9 caps;
    if (Failed(m_pD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps))) return E_FAIL;
    const char* fault = nullptr;
    if (caps.MaxStreams < 3)
        fault = "caps.MaxStreams < 3";
    else if (caps.MaxPrimitiveCount < 0xFFFF)
        fault = "caps.MaxPrimitiveCount < 0xFFFF";
    else if (caps.MaxVertexIndex < 0xFFFF)
        fault = "caps.MaxVertexIndex < 0xFFFF";
    if (fault == nullptr) return S_OK;
    MessageBox(nullptr, fault, "failed!", MB_OK);
    return E_FAIL;
}

HResult Renderer::CreateDevice(Window* window) {
    // Hardware first, then software vertex processing, then the reference device.
    const struct {
        D3DDEVTYPE type;
        std::uint32_t behaviour;
    } attempts[] = {{D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
                    {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
                    {D3DDEVTYPE_REF, D3DCREATE_HARDWARE_VERTEXPROCESSING}};
    // The first success wins. The call also writes the size it chose into m_PresentParams, which
    // Init reads afterwards.
    for (const auto& a : attempts)
        if (Succeeded(
                m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, a.type, window, a.behaviour, &m_PresentParams, &m_pDevice)))
            return S_OK;
    return E_FAIL;
}

HResult Renderer::Init(Window* window, bool windowed, int width, int height) {
    m_Width = width;
    m_Height = height;
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (m_pD3D == nullptr) return E_FAIL;
    if (Failed(CheckCaps())) return E_FAIL;

    m_PresentParams = D3DPRESENT_PARAMETERS();
    m_PresentParams.Windowed = windowed;
    if (windowed) {
        // In a window, zero sizes take the client area's size and the unknown format takes the
        // desktop's.
        m_PresentParams.BackBufferWidth = 0;
        m_PresentParams.BackBufferHeight = 0;
        m_PresentParams.BackBufferFormat = D3DFMT_UNKNOWN;
    } else {
        m_PresentParams.BackBufferWidth = static_cast<std::uint32_t>(width);
        m_PresentParams.BackBufferHeight = static_cast<std::uint32_t>(height);
        m_PresentParams.BackBufferFormat = D3DFMT_R5G6B5;
    }
    m_PresentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_PresentParams.EnableAutoDepthStencil = true;
    m_PresentParams.AutoDepthStencilFormat = D3DFMT_D16;
    if (Failed(CreateDevice(window))) return E_FAIL;

    m_Viewport.X = 0;
    m_Viewport.Y = 0;
    // Taken from the parameters and not from width and height, because in a window the real size
    // is known only once the device has filled it in.
    m_Viewport.Width = m_PresentParams.BackBufferWidth;
    m_Viewport.Height = m_PresentParams.BackBufferHeight;
    m_Viewport.MinZ = 0.0f;
    m_Viewport.MaxZ = 1.0f;
    if (Failed(m_pDevice->SetViewport(&m_Viewport))) return E_FAIL;

    // The order here fixes the index by which DefineSprite picks a sheet.
    const char* sheets[2] = {"data/tex2.bmp", "data/tex1.bmp"};
    for (int i = 0; i < 2; ++i)
        if (Failed(D3DXCreateTextureFromFileExA(m_pDevice, sheets[i], D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, COLOUR_KEY,
                                                nullptr, nullptr, &m_pTextures[i])))
            return E_FAIL;

    // Not fatal: without the sprite object DrawSprite and DrawSpriteEx return early, and
    // DrawTextLine does the same without its font.
    D3DXCreateSprite(m_pDevice, &m_pSprite);
    m_pFontLine = new FontLine;
    m_pFontLine->Create(m_pDevice, 16, 200, "ＭＳ 明朝");

    // Sized to the batch's limit, so AddVertex's cap also keeps every flush inside the buffer. The
    // managed pool lets it survive a device reset.
    const HResult hr = m_pDevice->CreateVertexBuffer(BATCH_VERTICES * sizeof(ScreenVertex), D3DUSAGE_WRITEONLY,
                                                     SCREEN_VERTEX_FVF, D3DPOOL_MANAGED, &m_pVertexBuffer, nullptr);
    return Succeeded(hr) ? hr : E_FAIL;
}

// Each pointer is cleared once released, so a second call, such as the destructor's after an
// explicit one, does nothing. The device itself is left alone.
void Renderer::ReleaseAll() {
    for (int i : {1, 0})
        if (m_pTextures[i] != nullptr) {
            m_pTextures[i]->Release();
            m_pTextures[i] = nullptr;
        }
    if (m_pVertexBuffer != nullptr) {
        m_pVertexBuffer->Release();
        m_pVertexBuffer = nullptr;
    }
    if (m_pFontLine != nullptr) {
        // FontLine has no destructor that releases these two, so they must go before the delete.
        if (m_pFontLine->m_pSprite != nullptr) m_pFontLine->m_pSprite->Release();
        if (m_pFontLine->m_pFont != nullptr) m_pFontLine->m_pFont->Release();
        delete m_pFontLine;
        m_pFontLine = nullptr;
    }
    if (m_pSprite != nullptr) {
        m_pSprite->Release();
        m_pSprite = nullptr;
    }
}

void FontLine::Create(Device* device, int height, int weight, const char* face) {
    D3DXFONT_DESCA description;
    description.Height = height;
    description.Width = 0;
    description.Weight = static_cast<std::uint32_t>(weight);
    description.MipLevels = 0;
    description.Italic = false;
    description.CharSet = SHIFTJIS_CHARSET;
    std::strncpy(description.FaceName, face, sizeof description.FaceName - 1);
    // The sprite is made only once the font exists, so a failed font leaves both pointers null.
    if (Succeeded(D3DXCreateFontIndirectA(device, &description, &m_pFont))) D3DXCreateSprite(device, &m_pSprite);
}

void FontLine::DrawText(const char* text, Rect* rect, D3DCOLOR colour) {
    // The -1 means the text ends at its null character. Both pointers must be set and the sprite
    // already begun, which DrawTextLine sees to.
    m_pFont->DrawTextA(m_pSprite, text, -1, rect, DT_NOCLIP, colour);
}
