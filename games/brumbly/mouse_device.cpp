// The system mouse device: created, set to relative axes and acquired, then
// read once per frame for its buttons and motion.
#include "mouse_device.h"

using namespace plat;

// Brings the mouse up in a chain of calls, each needing the one before, and afterwards polls its
// state. Init stops at the first failing step and leaves that result in m_hr; Read copes with a
// missing or lost device by itself, so a frame can go on without a mouse.
HResult DirectInputObject::Create(Instance* instance) {
    const HResult hr = DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, &m_pDI, nullptr);
    if (Failed(hr)) MessageBox(nullptr, "DirectInputオブジェクトの作成に失敗", nullptr, MB_ICONERROR);
    return hr;
}

HResult MouseDevice::Init(Instance* instance, Window* window) {
    m_hWnd = window;
    if (Failed(m_hr = Create(instance))) return m_hr;
    if (Failed(m_hr = m_pDI->CreateDevice(GUID_SysMouse, &m_pMouse, nullptr))) return m_hr;
    if (Failed(m_hr = m_pMouse->SetDataFormat(&c_dfDIMouse2))) return m_hr;
    if (Failed(m_hr = m_pMouse->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND))) return m_hr;
    // The axis mode has to be set before Acquire, since it cannot be changed on an acquired
    // device.
    DIPROPDWORD axisMode;
    axisMode.diph.dwSize = sizeof(DIPROPDWORD);
    axisMode.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    axisMode.diph.dwObj = 0;
    axisMode.diph.dwHow = DIPH_DEVICE;
    axisMode.dwData = DIPROPAXISMODE_REL;
    if (Failed(m_hr = m_pMouse->SetProperty(DIPROP_AXISMODE, &axisMode.diph))) return m_hr;
    m_pMouse->Acquire();
    return m_hr;
}

HResult MouseDevice::Read(bool& left, bool& right, long& dx, long& dy, long& dz) {
    left = false;
    right = false;
    if (m_pMouse == nullptr) return S_OK;
    DIMOUSESTATE2 state;
    const HResult hr = m_pMouse->GetDeviceState(sizeof(DIMOUSESTATE2), &state);
    // Foreground access is lost when the window loses focus, and reads then fail until the device
    // is acquired again. dx, dy and dz are left untouched here and without a device, so the caller
    // must initialise them.
    if (Failed(hr)) {
        m_pMouse->Acquire();
        return hr;
    }
    left = state.rgbButtons[0] != 0;
    right = state.rgbButtons[1] != 0;
    dx = state.lX;
    dy = state.lY;
    dz = state.lZ;
    return hr;
}
