// The questions common code asks before a checked step, answered from the
// registered table of failure switches, or "no" without one.
#include "common/fault_switches.h"

namespace plat::detail {

namespace {
const FaultSwitches* g_Switches = nullptr;
}  // namespace

void SetFaultSwitches(const FaultSwitches* table) { g_Switches = table; }

bool AudioStepFails(headless::AudioStep step) { return g_Switches != nullptr && g_Switches->audioStepFails(step); }
bool VideoStepFails(headless::Video2DStep step) { return g_Switches != nullptr && g_Switches->videoStepFails(step); }
bool MouseStepFails(headless::MouseStep step) { return g_Switches != nullptr && g_Switches->mouseStepFails(step); }
bool RestoreFails() { return g_Switches != nullptr && g_Switches->restoreFails(); }

}  // namespace plat::detail
