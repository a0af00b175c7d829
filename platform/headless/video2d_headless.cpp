// The headless backend's 2D video: the primary's picture is kept as RGBA for
// tests and tools instead of being shown, and a test can take the display away.
#include "backend.h"
#include "common/core_internal.h"
#include "common/video2d_internal.h"
#include "headless/headless_internal.h"
#include "platform/headless_video2d.h"

namespace plat {

namespace {

headless::Frame2D g_Frame;
std::vector<std::uint8_t> g_PrimaryIndices;

}  // namespace

namespace detail {

void ShowPrimary(DisplayDevice* device, Surface* primary, const Rect&) {
    std::uint32_t lookup[256];
    BuildRgbaLookup(PresentPalette(device, primary), lookup);
    const auto count = static_cast<std::size_t>(primary->Width()) * static_cast<std::size_t>(primary->Height());
    g_Frame.width = primary->Width();
    g_Frame.height = primary->Height();
    g_Frame.rgba.resize(count * 4);
    ConvertIndicesToRgba(primary->Pixels(), count, lookup, reinterpret_cast<std::uint32_t*>(g_Frame.rgba.data()));
    g_PrimaryIndices.assign(primary->Pixels(), primary->Pixels() + count);
    ++g_Frame.serial;
}

void SetVideoFullScreen(Window* window, bool fullScreen) {
    if (window) window->forcedFullScreen = fullScreen;
}

void ResetVideo2D() {
    g_Frame = headless::Frame2D{};
    g_PrimaryIndices.clear();
}

}  // namespace detail

namespace headless {

const Frame2D& LastFrame2D() { return g_Frame; }
std::vector<std::uint8_t> PrimaryIndices() { return g_PrimaryIndices; }
DisplayDevice* LiveDisplayDevice() { return detail::LiveDevice(); }
void LoseDisplay() { LoseAllSurfaces(detail::LiveDevice()); }

}  // namespace headless
}  // namespace plat
