// Key flags: once per frame the keyboard and the first game controller become
// a small array of one-byte flags, one per logical input. Games call PollInput
// first in every frame and then read single flags with GetInputFlag.
#pragma once

#include <cstdint>

#include "platform/core.h"
#include "platform/input.h"
#include "variant.h"

enum InputFlag {
    INPUT_LEFT = 1,
    INPUT_UP = 2,
    INPUT_RIGHT = 3,
    INPUT_DOWN = 4,
    INPUT_BUTTON1 = 5,
    INPUT_BUTTON2 = 6,
    INPUT_BUTTON3 = 7,
    INPUT_ENTER = 13,
    INPUT_KEY_M = 15,
    INPUT_KEY_K = 16,
    INPUT_KEY_Q = 17,
};

// The input service object: present while the controller service is set up.
struct KeyFlagInputService;

// The capability record of the chosen controller.
struct ControllerCaps {
    std::uint32_t size = 0;
    std::uint32_t axes = 0;
    std::uint32_t buttons = 0;
};

extern std::uint8_t g_InputFlags[INPUT_FLAG_COUNT];
extern std::uint8_t g_KeyState[256];
extern KeyFlagInputService* g_pDirectInput;
extern plat::Controller* g_pController;
extern ControllerCaps g_ControllerCaps;

// Sets up the controller service and chooses the first controller that
// answers its capability query; false (with nothing kept) when there is none.
bool InitDirectInput(plat::Instance* instance, plat::Window* window);
// Unacquires and closes the controller and drops the service; safe to repeat.
void ReleaseDirectInput();
// Rebuilds g_InputFlags from the keyboard and the controller.
void PollInput();
// 1 when index is a valid flag index and that flag is set, else 0.
int GetInputFlag(int index);
