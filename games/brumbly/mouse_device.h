// The system mouse as a device read once per frame; brumbly takes only its
// buttons from it (the pointer's position comes from the window system).
#pragma once

#include "platform/core.h"
#include "platform/mouse_device.h"

class DirectInputObject {
public:
    // Creates the input service; a failure shows its box and is returned.
    plat::HResult Create(plat::Instance* instance);

    plat::DirectInput8* m_pDI = nullptr;
    plat::HResult m_hr = 0;  // result of the last set-up step of the mouse
};

class MouseDevice : public virtual DirectInputObject {
public:
    MouseDevice() : m_hWnd(nullptr), m_pMouse(nullptr) {}

    // Each step stores its result in m_hr and returns it when negative.
    plat::HResult Init(plat::Instance* instance, plat::Window* window);
    // The buttons and the relative motion since the last read. No device:
    // success and no button; a failed read reports no button and acquires
    // the device again for the next frame.
    plat::HResult Read(bool& left, bool& right, long& dx, long& dy, long& dz);

    plat::Window* m_hWnd;
    plat::InputDevice8* m_pMouse;
};
