// The mouse device: the set-up steps with their checks, acquisition that
// follows the window's place in front, and reads of the motion and buttons
// that the backend collects (GetMouseState).
#include <new>

#include "backend.h"
#include "common/fault_switches.h"
#include "common/input_mouse.h"
#include "platform/input.h"
#include "platform/mouse_device.h"

namespace plat {

using headless::MouseStep;

HResult DirectInput8Create(const Instance* /*instance*/, std::uint32_t version, const InterfaceId& iid,
                           DirectInput8** out, void* /*outer*/) {
    // Past this check the caller's pointer is cleared first, so each later failure leaves it null.
    if (out == nullptr) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (version < DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
    if (iid.value != IID_IDirectInput8A.value) return DIERR_NOINTERFACE;
    // Asked only after the arguments pass, because the question counts the call: a refused
    // argument uses up no count.
    if (detail::MouseStepFails(MouseStep::Create)) return DIERR_GENERIC;
    *out = new (std::nothrow) DirectInput8;
    return *out != nullptr ? DI_OK : E_OUTOFMEMORY;
}

HResult DirectInput8::CreateDevice(const DeviceId& device, InputDevice8** out, void* /*outer*/) {
    if (out == nullptr) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (device.value != GUID_SysMouse.value) return DIERR_DEVICENOTREG;
    if (detail::MouseStepFails(MouseStep::CreateDevice)) return DIERR_GENERIC;
    *out = new (std::nothrow) InputDevice8;
    return *out != nullptr ? DI_OK : E_OUTOFMEMORY;
}

HResult InputDevice8::SetDataFormat(const DataFormat* format) {
    // Only the size is compared; the rest of the caller's format is not looked at.
    if (format == nullptr || format->dataSize != c_dfDIMouse2.dataSize) return DIERR_INVALIDPARAM;
    if (acquired_) return DIERR_ACQUIRED;
    if (detail::MouseStepFails(MouseStep::SetDataFormat)) return DIERR_GENERIC;
    formatSet_ = true;
    return DI_OK;
}

HResult InputDevice8::SetCooperativeLevel(Window* window, std::uint32_t flags) {
    // Each pair of flags is masked out and compared with its single values, so naming both of a
    // pair fails just as naming neither does.
    const std::uint32_t sharing = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const std::uint32_t place = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    if (!IsWindow(window) || (sharing != DISCL_EXCLUSIVE && sharing != DISCL_NONEXCLUSIVE) ||
        (place != DISCL_FOREGROUND && place != DISCL_BACKGROUND))
        return DIERR_INVALIDPARAM;
    if (detail::MouseStepFails(MouseStep::SetCooperativeLevel)) return DIERR_GENERIC;
    window_ = window;
    level_ = flags;
    levelSet_ = true;
    return DI_OK;
}

HResult InputDevice8::SetProperty(PropertyId property, const DIPROPHEADER* header) {
    // The sizes are checked before the cast below, which reads a value lying beyond the header
    // itself.
    if (header == nullptr || property != DIPROP_AXISMODE || header->dwSize != sizeof(DIPROPDWORD) ||
        header->dwHeaderSize != sizeof(DIPROPHEADER) || header->dwHow != DIPH_DEVICE || header->dwObj != 0)
        return DIERR_INVALIDPARAM;
    const std::uint32_t mode = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
    if (mode != DIPROPAXISMODE_REL && mode != DIPROPAXISMODE_ABS) return DIERR_INVALIDPARAM;
    if (acquired_) return DIERR_ACQUIRED;
    if (detail::MouseStepFails(MouseStep::SetProperty)) return DIERR_GENERIC;
    // Changes only how GetDeviceState reports motion, as steps or as running sums.
    relative_ = mode == DIPROPAXISMODE_REL;
    return DI_OK;
}

HResult InputDevice8::Acquire() {
    if (!formatSet_) return DIERR_INVALIDPARAM;
    // Asked before the test for a device already held, so a repeated Acquire counts too and can
    // fail.
    if (detail::MouseStepFails(MouseStep::Acquire)) return DIERR_GENERIC;
    if (acquired_) return DI_NOEFFECT;
    // A foreground device is taken only by the window in front.
    if ((level_ & DISCL_BACKGROUND) == 0 && !detail::MouseInFront()) return DIERR_OTHERAPPHASPRIO;
    acquired_ = true;
    // Absolute positions count from the moment of acquisition, so taking the device again starts
    // them at zero.
    sum_[0] = sum_[1] = sum_[2] = 0;
    return DI_OK;
}

HResult InputDevice8::Unacquire() {
    if (detail::MouseStepFails(MouseStep::Unacquire)) return DIERR_GENERIC;
    if (!acquired_) return DI_NOEFFECT;
    acquired_ = false;
    return DI_OK;
}

HResult InputDevice8::GetDeviceState(std::uint32_t size, void* data) {
    if (data == nullptr || size != c_dfDIMouse2.dataSize) return DIERR_INVALIDPARAM;
    if (!acquired_) return DIERR_NOTACQUIRED;
    // Asked before GetMouseState, which empties the collected motion: a read failed here leaves
    // that motion for the next one.
    if (detail::MouseStepFails(MouseStep::GetDeviceState)) return DIERR_GENERIC;
    MouseState now;
    if (!GetMouseState(&now)) {
        // The window went to the background: the device is taken away.
        if ((level_ & DISCL_BACKGROUND) == 0) {
            // Later reads give DIERR_NOTACQUIRED until the program calls Acquire again, which
            // succeeds only once the window is back in front.
            acquired_ = false;
            return DIERR_INPUTLOST;
        }
        // A background device stays acquired and reports no motion and no buttons, while its
        // absolute sums stand still.
        now = MouseState{};
    }
    auto* out = static_cast<DIMOUSESTATE2*>(data);
    // The sums are kept in both modes. Reads that collect 5 and then -2 report 5 and -2 when
    // relative, 5 and 3 when absolute.
    sum_[0] += now.dx;
    sum_[1] += now.dy;
    sum_[2] += now.dz;
    out->lX = relative_ ? now.dx : sum_[0];
    out->lY = relative_ ? now.dy : sum_[1];
    out->lZ = relative_ ? now.dz : sum_[2];
    // Buttons do not depend on the axis mode; a tap released before this read still shows as 0x80
    // once.
    for (int b = 0; b < 8; ++b) out->rgbButtons[b] = now.buttons[b];
    return DI_OK;
}

}  // namespace plat
