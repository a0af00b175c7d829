// The video objects of the 2D programs: set-up for a window or for full
// screen, release, restore after a loss, clearing, presenting and the clipped
// copy of a sheet rectangle into the back buffer.
#include <cstdint>
#include <limits>

#include "shell2d.h"

// Builds and tears down the display device, its surfaces, palette and clipper, and moves pictures
// through them. InitDirectDraw fills the shared pointers below, BlitClipped copies pieces of the
// sheet surface into the back surface, and PresentBackBuffer copies that to the primary, in a
// window as in full screen. g_bWindowed picks the path in set-up, restoring and presenting, so it
// has to match the mode the objects were made for. The drawing functions return early when the
// surfaces they need are null.
plat::DisplayDevice* g_pDD = nullptr;
plat::Surface* g_pDDSPrimary = nullptr;
plat::Surface* g_pDDSBack = nullptr;
plat::Surface* g_pDDSSheet = nullptr;
plat::Palette* g_pDDPalette = nullptr;
plat::Clipper* g_pClipper = nullptr;
plat::Rect g_ClipRect{0, 0, 640, 480};

namespace {

constexpr std::int32_t kScreenWidth = 640;
constexpr std::int32_t kScreenHeight = 480;
constexpr const char* kSheetName = "GAMEBMP";

// Nulling the pointer makes a second release harmless: a mode switch and the window's destruction
// both run ReleaseDirectDraw, perhaps after a set-up that stopped halfway.
template <typename T>
void ReleaseAndClear(T*& object) {
    if (object) {
        object->Release();
        object = nullptr;
    }
}

bool SetUpWindowed(plat::Window* window) {
    g_pDD->SetCooperativeLevel(nullptr, plat::COOP_NORMAL);
    plat::SurfaceDesc desc;
    desc.flags = plat::SD_CAPS;
    desc.caps = plat::SCAPS_PRIMARYSURFACE;
    if (plat::VFailed(g_pDD->CreateSurface(desc, &g_pDDSPrimary))) return false;
    // The same descriptor is reused, so flags and caps are set anew; the back surface is a
    // separate 640x480 one, not attached to the primary.
    desc.flags = plat::SD_CAPS | plat::SD_WIDTH | plat::SD_HEIGHT;
    desc.caps = plat::SCAPS_OFFSCREENPLAIN;
    desc.width = kScreenWidth;
    desc.height = kScreenHeight;
    if (plat::VFailed(g_pDD->CreateSurface(desc, &g_pDDSBack))) return false;
    // The primary stands for the whole screen here, so the clipper bound to the window confines
    // the copies to it.
    g_pDD->CreateClipper(0, &g_pClipper);
    if (!g_pClipper || plat::VFailed(g_pClipper->SetHWnd(window))) return false;
    return !plat::VFailed(g_pDDSPrimary->SetClipper(g_pClipper));
}

bool SetUpFullScreen(plat::Window* window) {
    if (plat::VFailed(
            g_pDD->SetCooperativeLevel(window, plat::COOP_EXCLUSIVE | plat::COOP_FULLSCREEN | plat::COOP_ALLOWREBOOT)))
        return false;
    if (plat::VFailed(g_pDD->SetDisplayMode(kScreenWidth, kScreenHeight, 8, 0, 0))) return false;
    plat::SurfaceDesc desc;
    desc.flags = plat::SD_CAPS | plat::SD_BACKBUFFERCOUNT;
    desc.caps = plat::SCAPS_PRIMARYSURFACE | plat::SCAPS_FLIP | plat::SCAPS_COMPLEX;
    desc.backBufferCount = 1;
    if (plat::VFailed(g_pDD->CreateSurface(desc, &g_pDDSPrimary))) return false;
    // The back buffer comes with the primary through backBufferCount and is fetched, not created.
    return !plat::VFailed(g_pDDSPrimary->GetAttachedSurface(plat::SCAPS_BACKBUFFER, &g_pDDSBack));
}

bool FitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

bool InitDirectDraw(plat::Window* window) {
    g_hMenu = plat::GetMenu(window);
    if (plat::VFailed(plat::CreateDisplayDevice(&g_pDD))) return false;
    if (!(g_bWindowed ? SetUpWindowed(window) : SetUpFullScreen(window))) return false;
    // A missing picture still yields the default palette, so a null here means that CreatePalette
    // failed; a missing picture stops the set-up at the sheet instead.
    g_pDDPalette = LoadBitmapPalette(g_pDD, kSheetName);
    if (!g_pDDPalette) return false;
    if (!g_bWindowed && plat::VFailed(g_pDDSPrimary->SetPalette(g_pDDPalette))) return false;
    g_pDDSSheet = LoadBitmapSurface(g_pDD, kSheetName, 0, 0);
    if (!g_pDDSSheet) return false;
    // With CLR_INVALID no colour is matched: the key becomes the palette index of the sheet's top
    // left pixel.
    SetSurfaceColorKey(g_pDDSSheet, plat::CLR_INVALID);
    // Set-up also runs on each mode switch, so a clip rectangle chosen earlier is back to the full
    // picture afterwards.
    g_ClipRect = plat::Rect{0, 0, kScreenWidth, kScreenHeight};
    return true;
}

// What the device created goes first, the device last.
void ReleaseDirectDraw() {
    ReleaseAndClear(g_pDDSSheet);
    ReleaseAndClear(g_pDDPalette);
    ReleaseAndClear(g_pClipper);
    ReleaseAndClear(g_pDDSBack);
    ReleaseAndClear(g_pDDSPrimary);
    ReleaseAndClear(g_pDD);
}

plat::VResult RestoreSurfaces(plat::Window*) {
    if (!g_pDDSPrimary || !g_pDDSBack || !g_pDDSSheet) return plat::V_FAIL;
    plat::VResult r = g_pDDSPrimary->Restore();
    if (plat::VFailed(r)) return r;
    g_pDDSPrimary->SetPalette(g_pDDPalette);
    // In full screen the back buffer belongs to the primary's chain, so only the window's separate
    // surface gets its own call.
    if (g_bWindowed) g_pDDSBack->Restore();
    r = g_pDDSSheet->Restore();
    if (plat::VFailed(r)) return r;
    // Restoring brings back the surface, not its pixels, so the sheet is loaded again; the key is
    // read from those pixels and has to follow.
    ReloadBitmapSurface(g_pDDSSheet, kSheetName);
    return SetSurfaceColorKey(g_pDDSSheet, plat::CLR_INVALID);
}

plat::VResult PresentBackBuffer(plat::Window* window) {
    if (!g_pDDSPrimary || !g_pDDSBack) return plat::V_FAIL;
    if (g_pDDSPrimary->IsLost() != plat::V_OK) RestoreSurfaces(window);
    if (g_bWindowed) {
        plat::Rect dst;
        GetClientScreenRect(window, &dst);
        const plat::Rect src{0, 0, kScreenWidth, kScreenHeight};
        return g_pDDSPrimary->Blt(&dst, g_pDDSBack, &src, plat::BLT_WAIT, nullptr);
    }
    if (!g_bMenuShown) {
        const plat::Rect src{0, 0, kScreenWidth, kScreenHeight};
        return g_pDDSPrimary->BltFast(0, 0, g_pDDSBack, &src, plat::BLTFAST_NOCOLORKEY);
    }
    // The window system draws the menu bar over the top rows; they are left alone.
    const std::int32_t h = plat::GetSystemMetrics(plat::METRIC_CYMENU);
    // Source and target both start at row h, so the picture doesn't shift: with h = 20, rows 20 to
    // 479 land where they were.
    const plat::Rect src{0, h, kScreenWidth, kScreenHeight};
    return g_pDDSPrimary->BltFast(0, h, g_pDDSBack, &src, plat::BLTFAST_NOCOLORKEY);
}

plat::VResult ClearBackBuffer() {
    if (!g_pDDSBack) return plat::V_FAIL;
    plat::FillEffects fx;
    fx.size = 100;
    fx.fillColor = 0;
    return g_pDDSBack->Blt(nullptr, nullptr, nullptr, plat::BLT_COLORFILL | plat::BLT_WAIT, &fx);
}

void BlitClipped(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom) {
    if (!g_pDDSBack || !g_pDDSSheet) return;
    // Wide arithmetic keeps far-off coordinates from overflowing; the steps are those of 32-bit ints.
    std::int64_t X = x, Y = y, L = left, T = top, R = right, B = bottom;
    std::int64_t w = R - L, h = B - T;
    const std::int64_t CL = g_ClipRect.left, CT = g_ClipRect.top, CR = g_ClipRect.right, CB = g_ClipRect.bottom;
    // An area that only touches the edge passes: X = 640 with w = 32 trims R by 32, leaving an
    // empty source.
    if (X + w < CL || Y + h < CT || CR < X || CB < Y) return;
    if (X < CL) {
        L += CL - X;
        X = CL;
        // The width must shrink with L, or the right-hand test would trim too much. X = -10 with a
        // 32-pixel source from 0 gives L = 10, X = 0, w = 22.
        w = R - L;
    }
    // X = 630 with w = 32 against CR = 640 adds -22 to R, leaving 10 columns.
    if (CR < X + w) R += CR - X - w;
    if (Y < CT) {
        T += CT - Y;
        Y = CT;
        h = B - T;
    }
    if (CB < Y + h) B += CB - Y - h;
    if (!FitsInt32(X) || !FitsInt32(Y) || !FitsInt32(L) || !FitsInt32(T) || !FitsInt32(R) || !FitsInt32(B)) return;
    const plat::Rect src{static_cast<std::int32_t>(L), static_cast<std::int32_t>(T), static_cast<std::int32_t>(R),
                         static_cast<std::int32_t>(B)};
    // A copy the blitter refuses (empty or off-surface rectangle) is dropped.
    g_pDDSBack->BltFast(static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y), g_pDDSSheet, &src,
                        plat::BLTFAST_SRCCOLORKEY);
}

void GetClientScreenRect(plat::Window* window, plat::Rect* rect) {
    plat::Point origin{0, 0};
    plat::ClientToScreen(window, &origin);
    plat::GetClientRect(window, rect);
    rect->left += origin.x;
    // The origin is added to both sides, so the size stays: origin (100, 50) turns a 640x480
    // client area into (100, 50, 740, 530).
    rect->right += origin.x;
    rect->top += origin.y;
    rect->bottom += origin.y;
}
