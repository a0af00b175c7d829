// Failures of the 2D video that the test backend can ask for, and the record
// of the display object alive now.
#include "common/video2d_internal.h"

namespace plat::detail {

namespace {
struct StepFault {
    int fromCall = 0;  // 0: never fails
    int calls = 0;
};
StepFault g_StepFaults[static_cast<int>(VideoStep::Count)];
DisplayDevice* g_LiveDevice = nullptr;
}  // namespace

bool g_VideoRestoreFails = false;

bool VideoStepFails(VideoStep step) {
    StepFault& f = g_StepFaults[static_cast<int>(step)];
    ++f.calls;
    return f.fromCall > 0 && f.calls >= f.fromCall;
}

void FailVideoStep(VideoStep step, int fromCall) {
    StepFault& f = g_StepFaults[static_cast<int>(step)];
    f.fromCall = fromCall;
    f.calls = 0;
}

void ResetVideoFaults() {
    for (StepFault& f : g_StepFaults) f = StepFault{};
    g_VideoRestoreFails = false;
}

DisplayDevice* LiveDevice() { return g_LiveDevice; }
void SetLiveDevice(DisplayDevice* device) { g_LiveDevice = device; }

}  // namespace plat::detail
