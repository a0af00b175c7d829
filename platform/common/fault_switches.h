// The test-only failure switches of the common code's checked steps (sound
// service, 2D video, mouse device). Common code asks before each step; the
// answers come from one table that the headless backend registers when a test
// first sets a switch (headless_audio.h, headless_video2d.h, headless_mouse.h).
// With no table registered, as in the window backend, no step fails.
#pragma once

#include "platform/headless_audio.h"
#include "platform/headless_mouse.h"
#include "platform/headless_video2d.h"

namespace plat::detail {

struct FaultSwitches {
    // Whether this call of the step is to fail; each counts the call.
    bool (*audioStepFails)(headless::AudioStep step);
    bool (*videoStepFails)(headless::Video2DStep step);
    bool (*mouseStepFails)(headless::MouseStep step);
    // Whether restoring a lost surface fails now.
    bool (*restoreFails)();
};
// The table the questions below are answered from; null for none.
void SetFaultSwitches(const FaultSwitches* table);

bool AudioStepFails(headless::AudioStep step);
bool VideoStepFails(headless::Video2DStep step);
bool MouseStepFails(headless::MouseStep step);
bool RestoreFails();

}  // namespace plat::detail
