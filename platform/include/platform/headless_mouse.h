// Test controls of the headless backend for the mouse device: each checked
// step can be made to fail. Only code linked against platform_headless may
// include this header. plat::headless::Reset() clears the switches.
#pragma once

namespace plat::headless {

enum class MouseStep {
    Create,  // DirectInput8Create
    CreateDevice,
    SetDataFormat,
    SetCooperativeLevel,
    SetProperty,
    Acquire,
    GetDeviceState,
    Unacquire,
    Count
};
// Makes the step fail with DIERR_GENERIC from its nth call on (1 = the first
// call); 0 clears it.
void FailMouseStep(MouseStep step, int fromCall = 1);

}  // namespace plat::headless
