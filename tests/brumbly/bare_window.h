// A window of a class of its own (the default window procedure) on the
// platform started without resources, 800 x 600 like the game's: what the
// renderer tests and benchmarks draw into, and the mouse tests read, without
// the program's shell.
#pragma once

#include <cstdint>

#include "platform/core.h"

struct BareWindow {
    plat::Instance* instance = nullptr;
    plat::Window* window = nullptr;
};

inline BareWindow OpenBareWindow(const char* name, std::uint32_t style = plat::STYLE_POPUP, std::int32_t x = 0,
                                 std::int32_t y = 0) {
    static const plat::ProgramResources resources{};
    BareWindow w;
    w.instance = plat::StartProgram(resources, 0, nullptr);
    plat::WindowClass cls;
    cls.className = name;
    cls.proc = plat::DefWindowProc;
    plat::RegisterClass(w.instance, cls);
    w.window = plat::CreateWindow(name, name, style, x, y, 800, 600, w.instance);
    return w;
}
