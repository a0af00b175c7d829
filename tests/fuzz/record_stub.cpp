// A record reader alone, without the platform: its debugger output goes nowhere.
#include "platform/core.h"

namespace plat {
void OutputDebugString(const char*) {}
}  // namespace plat
