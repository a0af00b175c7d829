// Preloaded into a program (LD_PRELOAD): at the first buffer swap it writes to
// stderr how many milliseconds have passed since PROBE_T0 (nanoseconds of the
// real-time clock, taken just before the program was started), how much
// processor time the process has used by then (all its threads), which a
// busy machine does not inflate, and how many minor page faults it has taken.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool first = true;
    if (first) {
        first = false;
        timespec now{}, cpu{};
        clock_gettime(CLOCK_REALTIME, &now);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const char* t0 = std::getenv("PROBE_T0");
        const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        const double wall = t0 != nullptr ? static_cast<double>(ns - std::atoll(t0)) / 1e6 : 0.0;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(stderr, "first frame after %.1f ms (processor %.1f ms, %ld page faults)\n", wall,
                     static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6,
                     usage.ru_minflt);
    }
    real(window);
}
