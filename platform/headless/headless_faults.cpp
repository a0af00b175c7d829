// The headless backend's failure switches for the common code's checked steps
// (sound service, 2D video, mouse device): the settings a test makes, and the
// table that answers the common code's questions from them. The table is
// registered when a test first sets a switch; until then nothing can fail.
#include <array>

#include "common/fault_switches.h"
#include "headless/headless_internal.h"

namespace plat {
namespace {

// One checked step's switch: from which call on it fails (0: never), and its
// calls since the switch was set.
struct StepFault {
    int fromCall = 0;
    int calls = 0;
};

template <typename Step>
using StepFaults = std::array<StepFault, static_cast<std::size_t>(Step::Count)>;

StepFaults<headless::AudioStep> g_AudioFaults;
StepFaults<headless::Video2DStep> g_VideoFaults;
StepFaults<headless::MouseStep> g_MouseFaults;
bool g_RestoreFails = false;

// Counts the call; whether it is the switch's nth or later.
bool CountedStepFails(StepFault& fault) {
    ++fault.calls;
    return fault.fromCall > 0 && fault.calls >= fault.fromCall;
}

bool AnswerAudioStep(headless::AudioStep step) {
    const auto index = static_cast<std::size_t>(step);
    return index < g_AudioFaults.size() && CountedStepFails(g_AudioFaults[index]);
}

bool AnswerVideoStep(headless::Video2DStep step) {
    const auto index = static_cast<std::size_t>(step);
    return index < g_VideoFaults.size() && CountedStepFails(g_VideoFaults[index]);
}

bool AnswerMouseStep(headless::MouseStep step) {
    const auto index = static_cast<std::size_t>(step);
    return index < g_MouseFaults.size() && CountedStepFails(g_MouseFaults[index]);
}

bool AnswerRestore() { return g_RestoreFails; }

constexpr detail::FaultSwitches kSwitches{&AnswerAudioStep, &AnswerVideoStep, &AnswerMouseStep, &AnswerRestore};

// Arms the step's switch from its nth call on (0 or less clears it).
template <typename Step>
void SetStepFault(StepFaults<Step>& faults, Step step, int fromCall) {
    const auto index = static_cast<std::size_t>(step);
    if (index >= faults.size()) return;
    detail::SetFaultSwitches(&kSwitches);
    faults[index] = StepFault{fromCall < 0 ? 0 : fromCall, 0};
}

}  // namespace

namespace headless {

void FailAudioStep(AudioStep step, int fromCall) { SetStepFault(g_AudioFaults, step, fromCall); }
void FailVideo2DStep(Video2DStep step, int fromCall) { SetStepFault(g_VideoFaults, step, fromCall); }
void FailMouseStep(MouseStep step, int fromCall) { SetStepFault(g_MouseFaults, step, fromCall); }

void FailRestore(bool fail) {
    detail::SetFaultSwitches(&kSwitches);
    g_RestoreFails = fail;
}

}  // namespace headless

namespace detail {

void ResetFaults() {
    g_AudioFaults = {};
    g_VideoFaults = {};
    g_MouseFaults = {};
    g_RestoreFails = false;
}

}  // namespace detail
}  // namespace plat
