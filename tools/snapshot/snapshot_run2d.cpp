// The 2D runner: the program runs on the headless backend with its virtual
// clock, which starts at the job's clock; the script sets the key state
// before each idle step, and the frames come from the headless 2D present.
#include <string>

#include "platform/core.h"
#include "platform/headless.h"
#include "platform/headless_video2d.h"
#include "snapshot_job.h"

SnapshotResult RunSnapshot(const SnapshotJob& job) {
    SnapshotResult r;
    plat::headless::Reset();
    plat::headless::SetClock(job.clock);
    bool closing = false;
    plat::headless::SetIdleHook([&] {
        if (closing) return;
        // Idle step k runs frame k; before it, the picture of frame k - 1 is complete.
        const int step = static_cast<int>(plat::headless::IdleCount());
        const int done = step - 1;
        if (job.wanted.count(done)) {
            const plat::headless::Frame2D& frame = plat::headless::LastFrame2D();
            if (SaveFramePng(job, done, frame.width, frame.height, frame.rgba, false)) {
                r.saved.insert(done);
            } else {
                ++r.failures;
            }
        }
        if (done >= job.frames) {
            if (plat::Window* w = plat::headless::MainWindow()) plat::PostMessage(w, plat::MSG_CLOSE, 0, 0);
            closing = true;
            return;
        }
        for (const ScriptEvent& e : job.events) {
            if (e.frame != step) continue;
            switch (e.kind) {
                case ScriptEvent::Kind::Key: plat::headless::SetKey(e.key, e.down); break;
                case ScriptEvent::Kind::Pointer: plat::headless::SetMousePosition(e.x, e.y); break;
            }
        }
    });
    std::string programName = job.program;
    char* programArgv[] = {programName.data(), nullptr};
    r.exitCode = job.run(1, programArgv);
    plat::headless::SetIdleHook(nullptr);
    r.framesRun = static_cast<int>(plat::headless::IdleCount());
    return r;
}
