// The headless backend's 2D video: the primary's picture is kept as RGBA for
// tests and tools instead of being shown; a test can take the display away
// and make set-up steps fail.
#include "common/core_internal.h"
#include "common/video2d_internal.h"
#include "headless/headless_internal.h"
#include "platform/headless_video2d.h"

namespace plat {

namespace {

headless::Frame2D g_Frame;
std::vector<std::uint8_t> g_PrimaryIndices;

struct StepFault {
    int fromCall = 0;  // 0: never fails
    int calls = 0;
};
StepFault g_StepFaults[static_cast<int>(headless::Video2DStep::Count)];
bool g_RestoreFails = false;

}  // namespace

namespace detail {

void ShowPrimary(DisplayDevice* device, Surface* primary) {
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

bool VideoStepFails(headless::Video2DStep step) {
    const int i = static_cast<int>(step);
    if (i < 0 || i >= static_cast<int>(headless::Video2DStep::Count)) return false;
    StepFault& f = g_StepFaults[i];
    ++f.calls;
    return f.fromCall > 0 && f.calls >= f.fromCall;
}

bool RestoreFails() { return g_RestoreFails; }

void ResetVideo2D() {
    g_Frame = headless::Frame2D{};
    g_PrimaryIndices.clear();
    for (StepFault& f : g_StepFaults) f = StepFault{};
    g_RestoreFails = false;
}

}  // namespace detail

namespace headless {

const Frame2D& LastFrame2D() { return g_Frame; }
std::vector<std::uint8_t> PrimaryIndices() { return g_PrimaryIndices; }
DisplayDevice* LiveDisplayDevice() { return detail::LiveDevice(); }
void LoseDisplay() { LoseAllSurfaces(detail::LiveDevice()); }
void FailRestore(bool fail) { g_RestoreFails = fail; }
void FailVideo2DStep(Video2DStep step, int fromCall) {
    const int i = static_cast<int>(step);
    if (i < 0 || i >= static_cast<int>(Video2DStep::Count)) return;
    g_StepFaults[i] = StepFault{fromCall < 0 ? 0 : fromCall, 0};
}

}  // namespace headless
}  // namespace plat
