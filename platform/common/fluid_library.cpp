// FluidSynth opened at run time, once, by the thread that loads the synths.
#include "common/fluid_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace plat::detail {
namespace {

FluidLibrary g_library;
bool g_loaded = false;
bool g_failed = false;

bool Load() {
    void* handle = dlopen(ARCADE_FLUIDSYNTH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "FluidSynth (%s) cannot be loaded: %s\n", ARCADE_FLUIDSYNTH_LIBRARY, dlerror());
        return false;
    }
    FluidLibrary lib;
    bool complete = true;
#define ARCADE_FLUID_LOOKUP(name)                                                             \
    lib.name = reinterpret_cast<decltype(lib.name)>(dlsym(handle, #name));                    \
    if (!lib.name) {                                                                          \
        std::fprintf(stderr, "FluidSynth (%s) lacks %s\n", ARCADE_FLUIDSYNTH_LIBRARY, #name); \
        complete = false;                                                                     \
    }
    ARCADE_FLUID_FUNCTIONS(ARCADE_FLUID_LOOKUP)
#undef ARCADE_FLUID_LOOKUP
    if (!complete) {
        dlclose(handle);
        return false;
    }
    // FluidSynth prepares a soundfont's samples with an OpenMP team as wide as
    // the machine, whose threads then spin idle for a while (a tenth of a
    // second of processor time in all, taken from the first frames); the
    // loading thread alone prepares the programs' small fonts as quickly.
    using SetThreads = void (*)(int);
    if (auto set = reinterpret_cast<SetThreads>(dlsym(handle, "omp_set_num_threads"))) set(1);
    g_library = lib;  // the library stays loaded until exit
    return true;
}

}  // namespace

bool FluidLibraryReady() {
    if (!g_loaded && !g_failed) {
        g_loaded = Load();
        g_failed = !g_loaded;
    }
    return g_loaded;
}

const FluidLibrary& Fluid() { return g_library; }

}  // namespace plat::detail
