// Without a display the window backend refuses to run invisibly: unless
// SDL_VIDEODRIVER asks for a driver that shows nothing, it says that no display
// was found, naming DISPLAY and WAYLAND_DISPLAY, and exits with a failure code.
// That line is all it says: no driver it tried on the way adds its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core.h"

namespace {

plat::LResult Proc(plat::Window* w, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
    return plat::DefWindowProc(w, m, wp, lp);
}

// Runs in the death test's child: makes a window under the given environment.
void OpenWindow(const char* display, const char* driver) {
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("WAYLAND_SOCKET");
    unsetenv("XDG_RUNTIME_DIR");
    if (display != nullptr) {
        setenv("DISPLAY", display, 1);
    } else {
        unsetenv("DISPLAY");
    }
    if (driver != nullptr) {
        setenv("SDL_VIDEODRIVER", driver, 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    static const plat::ProgramResources resources{};
    plat::Instance* instance = plat::StartProgram(resources, 0, nullptr);
    plat::RegisterClass(instance, plat::WindowClass{"nodisplay", &Proc, nullptr, true});
    plat::Window* window =
        plat::CreateWindow("nodisplay", "no display", plat::STYLE_OVERLAPPEDWINDOW, 0, 0, 64, 48, instance);
    std::_Exit(window != nullptr ? 0 : 3);  // the GL driver's leftovers are not this test's business
}

TEST(SdlNoDisplay, RefusesUnlessAHeadlessDriverIsAskedFor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenWindow(nullptr, nullptr), testing::ExitedWithCode(1),
                "^No display found \\(DISPLAY=unset, WAYLAND_DISPLAY=unset\\)[^\n]*\n$");
    EXPECT_EXIT(OpenWindow("unix:4077", nullptr), testing::ExitedWithCode(1),
                "^No display found \\(DISPLAY=unix:4077, WAYLAND_DISPLAY=unset\\)[^\n]*\n$");
    EXPECT_EXIT(OpenWindow(nullptr, "dummy"), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(OpenWindow(nullptr, "x11,offscreen"), testing::ExitedWithCode(0), "");
}

}  // namespace
