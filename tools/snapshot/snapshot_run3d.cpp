// The 3D runner: the program runs on the window backend with its OpenGL
// device, under SDL's offscreen video driver and dummy audio driver, without
// waiting for the display, on a clock fixed to the job's start value (so a
// program seeding its random numbers from the clock repeats). Frame k is the
// k-th picture the device presents.
// A hook in the event pump pushes the script's keys as SDL key events after
// the picture of frame k - 1, so they reach the program as a player's keys
// would, just before frame k runs; the wanted pictures are read back from the
// device.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "snapshot_job.h"

namespace {

// When the program has not closed this many frames after Escape, it is asked to quit.
constexpr int kFramesToClose = 60;

const SnapshotJob* g_Job = nullptr;
SnapshotResult* g_Result = nullptr;
std::uint64_t g_HandledPresents = 0;
bool g_Started = false;
int g_EscapeAt = 0;  // the frame after which Escape was pressed, 0 before
bool g_QuitSent = false;

// Runs in every pump; acts once per presented picture.
void OnPump() {
    const std::uint64_t presents = plat::sdl::PresentCount3D();
    if (g_Started && presents == g_HandledPresents) return;
    g_Started = true;
    g_HandledPresents = presents;
    const SnapshotJob& job = *g_Job;
    const int done = static_cast<int>(presents);
    g_Result->framesRun = done;
    if (job.wanted.count(done)) {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        // The clear colour's alpha is 0, which a viewer would show as a hole.
        if (plat::sdl::LastFrame3D(&width, &height, &rgba) && SaveFramePng(job, done, width, height, rgba, true)) {
            g_Result->saved.insert(done);
        } else {
            ++g_Result->failures;
        }
    }
    // Reading the picture back costs time: only for the frames wanted.
    plat::sdl::CaptureFrames3D(job.wanted.count(done + 1) > 0);
    if (done >= job.frames) {
        if (g_EscapeAt == 0) {
            g_EscapeAt = done;
            plat::sdl::PushKeyEvent(plat::VK_ESCAPE, true);
        } else if (!g_QuitSent && done >= g_EscapeAt + kFramesToClose) {
            std::fprintf(stderr, "snapshot %s: Escape did not end the program; closing it\n", job.program.c_str());
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            g_QuitSent = true;
        }
        return;
    }
    for (const ScriptEvent& e : job.events) {
        if (e.frame != done + 1) continue;
        switch (e.kind) {
            case ScriptEvent::Kind::Key: plat::sdl::PushKeyEvent(e.key, e.down); break;
            case ScriptEvent::Kind::Pointer: plat::sdl::PushPointer(e.x, e.y); break;
        }
    }
}

}  // namespace

SnapshotResult RunSnapshot(const SnapshotJob& job) {
    SnapshotResult r;
    for (const ScriptEvent& e : job.events) {
        if (e.kind == ScriptEvent::Kind::Key && !plat::sdl::CanPushKey(e.key)) {
            std::fprintf(stderr, "snapshot %s: key 0x%02X has no SDL key to send\n", job.program.c_str(), e.key);
            r.exitCode = 2;
            r.refused = true;
            return r;
        }
    }
    // No display and no sound card are needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    g_Job = &job;
    g_Result = &r;
    plat::sdl::SetPresentPacing3D(false);
    plat::sdl::FixClock(job.clock);
    plat::sdl::CaptureFrames3D(job.wanted.count(1) > 0);
    plat::sdl::SetPumpHook(OnPump);
    std::string programName = job.program;
    char* programArgv[] = {programName.data(), nullptr};
    r.exitCode = job.run(1, programArgv);
    plat::sdl::SetPumpHook(nullptr);
    // Frames presented after the last pump (none for a program that ends by Escape).
    r.framesRun = static_cast<int>(plat::sdl::PresentCount3D());
    g_Job = nullptr;
    g_Result = nullptr;
    return r;
}
