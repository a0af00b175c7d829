// The 3D runner: the program runs on the window backend with its OpenGL
// device, under SDL's offscreen video driver and dummy audio driver, without
// waiting for the display, on a clock fixed to the job's start value (so a
// program seeding its random numbers from the clock repeats). Frame k is the
// k-th picture the window shows: a picture the device presents, or a pass of
// a modal loop (a menu, a box) while one holds the program.
// A hook in the event pump pushes the script's keys as SDL key events after
// the picture of frame k - 1, so they reach the program (or the modal loop) as
// a player's keys would, just before frame k runs; the wanted pictures are
// read back from the device. A program that shows no new frame for a while of
// real time is taken for hung and ended.
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "snapshot_job.h"

namespace {

// When the program has not closed this many frames after Escape, it is asked to quit.
constexpr int kFramesToClose = 60;
// A program that shows no new frame for this long, in real time, is taken for
// hung: it neither presents nor runs a modal loop.
constexpr int kSecondsToHang = 30;

const SnapshotJob* g_Job = nullptr;
SnapshotResult* g_Result = nullptr;
std::uint64_t g_HandledFrames = 0;
std::uint64_t g_HandledPasses = 0;
bool g_Started = false;
int g_EscapeAt = 0;  // the frame after which Escape was pressed, 0 before
bool g_QuitSent = false;
bool g_LeftOpen = false;  // the last frame was a modal loop's: the script left it open

// Frames shown so far: pictures presented and passes of modal loops.
std::uint64_t FramesShown() { return plat::sdl::PresentCount3D() + plat::sdl::ModalPassCount(); }

// Ends the tool when no new frame comes for kSecondsToHang, whatever the
// program is doing meanwhile.
class HangWatch {
public:
    explicit HangWatch(const std::string& program) : program_(program), thread_([this] { Watch(); }) {}
    ~HangWatch() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    // A new frame was shown.
    void Shown(int frame) {
        std::lock_guard<std::mutex> lock(mutex_);
        frame_ = frame;
        last_ = std::chrono::steady_clock::now();
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            const auto due = last_ + std::chrono::seconds(kSecondsToHang);
            if (std::chrono::steady_clock::now() >= due) {
                std::fprintf(stderr,
                             "snapshot %s: the program showed no new frame for %d s after frame %d; ending it\n",
                             program_.c_str(), kSecondsToHang, frame_);
                std::fflush(stdout);
                std::_Exit(2);
            }
            wake_.wait_until(lock, due);
        }
    }

    std::string program_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    int frame_ = 0;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    std::thread thread_;  // last: it starts once the rest is made
};

HangWatch* g_Watch = nullptr;

// SDL's quit event: it ends a menu or box that is open, and the program.
void PushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    g_QuitSent = true;
}

// Runs in every pump and every pass of a modal loop; acts once per frame shown.
void OnPump() {
    const std::uint64_t shown = FramesShown();
    if (g_Started && shown == g_HandledFrames) return;
    g_Started = true;
    g_HandledFrames = shown;
    // This frame is a modal loop's pass: no frame is presented while it runs.
    const bool modal = plat::sdl::ModalPassCount() != g_HandledPasses;
    g_HandledPasses = plat::sdl::ModalPassCount();
    const SnapshotJob& job = *g_Job;
    const int done = static_cast<int>(shown);
    g_Result->framesRun = done;
    g_Watch->Shown(done);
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
        if (g_EscapeAt == 0 && modal) {
            // Escape would only close the menu or box; the script should have.
            std::fprintf(stderr,
                         "snapshot %s: a menu or box was still open at frame %d, the last; closing the program\n",
                         job.program.c_str(), done);
            g_EscapeAt = done;
            g_LeftOpen = true;
            PushQuit();
        } else if (g_EscapeAt == 0) {
            g_EscapeAt = done;
            plat::sdl::PushKeyEvent(plat::VK_ESCAPE, true);
        } else if (!g_QuitSent && done >= g_EscapeAt + kFramesToClose) {
            std::fprintf(stderr, "snapshot %s: Escape did not end the program; closing it\n", job.program.c_str());
            PushQuit();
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
    {
        HangWatch watch(job.program);
        g_Watch = &watch;
        r.exitCode = job.run(1, programArgv);
        plat::sdl::SetPumpHook(nullptr);
        g_Watch = nullptr;
    }
    // Frames shown after the last pump (none for a program that ends by Escape).
    r.framesRun = static_cast<int>(FramesShown());
    if (g_LeftOpen) {
        r.exitCode = 2;
        r.refused = true;
    }
    g_Job = nullptr;
    g_Result = nullptr;
    return r;
}
