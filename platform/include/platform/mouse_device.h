// The system mouse as a device the program sets up step by step and reads
// once per frame: relative motion and buttons since the last read. Each step
// answers with a result the program checks (negative: failed).
//
// The device needs a data format, a cooperative level and an acquisition
// before it can be read. With DISCL_FOREGROUND it can be acquired only while
// the window is in front, and it loses its acquisition (reads answer
// DIERR_INPUTLOST) when the window goes to the background; acquiring again
// works once the window is back in front.
#pragma once

#include <cstdint>

#include "platform/core.h"
#include "platform/video3d.h"

namespace plat {

constexpr std::uint32_t DIRECTINPUT_VERSION = 0x0800;
constexpr HResult DI_OK = S_OK;
constexpr HResult DI_NOEFFECT = 1;  // nothing to do (already acquired, not acquired)
constexpr HResult DIERR_INVALIDPARAM = static_cast<HResult>(0x80070057u);
constexpr HResult DIERR_NOINTERFACE = static_cast<HResult>(0x80004002u);
constexpr HResult DIERR_OLDDIRECTINPUTVERSION = static_cast<HResult>(0x8007047Eu);
constexpr HResult DIERR_DEVICENOTREG = static_cast<HResult>(0x80040154u);
constexpr HResult DIERR_NOTINITIALIZED = static_cast<HResult>(0x80070015u);
constexpr HResult DIERR_ACQUIRED = static_cast<HResult>(0x800700AAu);
constexpr HResult DIERR_NOTACQUIRED = static_cast<HResult>(0x8007000Cu);
constexpr HResult DIERR_INPUTLOST = static_cast<HResult>(0x8007001Eu);
constexpr HResult DIERR_OTHERAPPHASPRIO = static_cast<HResult>(0x80070005u);
constexpr HResult DIERR_GENERIC = E_FAIL;

// Names of the interface and the device asked for.
struct InterfaceId {
    int value;
};
struct DeviceId {
    int value;
};
inline constexpr InterfaceId IID_IDirectInput8A{1};
inline constexpr DeviceId GUID_SysMouse{1};

// The mouse's data format: relative x, y and wheel, eight buttons.
struct DataFormat {
    std::uint32_t dataSize;
};
inline constexpr DataFormat c_dfDIMouse2{20};
struct DIMOUSESTATE2 {
    std::int32_t lX = 0, lY = 0, lZ = 0;
    std::uint8_t rgbButtons[8] = {};  // bit 7 set while down
};
static_assert(sizeof(DIMOUSESTATE2) == 20);

enum : std::uint32_t {
    DISCL_EXCLUSIVE = 0x1,
    DISCL_NONEXCLUSIVE = 0x2,
    DISCL_FOREGROUND = 0x4,
    DISCL_BACKGROUND = 0x8
};

struct DIPROPHEADER {
    std::uint32_t dwSize = 0;
    std::uint32_t dwHeaderSize = 0;
    std::uint32_t dwObj = 0;
    std::uint32_t dwHow = 0;
};
struct DIPROPDWORD {
    DIPROPHEADER diph;
    std::uint32_t dwData = 0;
};
enum : std::uint32_t { DIPH_DEVICE = 0 };
enum class PropertyId { AxisMode };
inline constexpr PropertyId DIPROP_AXISMODE = PropertyId::AxisMode;
enum : std::uint32_t { DIPROPAXISMODE_ABS = 0, DIPROPAXISMODE_REL = 1 };

class InputDevice8 {
public:
    void Release() { delete this; }
    // Only c_dfDIMouse2; not while acquired.
    HResult SetDataFormat(const DataFormat* format);
    // One of exclusive / non-exclusive and one of foreground / background.
    HResult SetCooperativeLevel(Window* window, std::uint32_t flags);
    // The axis mode of the whole device: DIPROPAXISMODE_REL (motion since the
    // last read) or DIPROPAXISMODE_ABS (motion summed since acquisition).
    HResult SetProperty(PropertyId property, const DIPROPHEADER* header);
    HResult Acquire();
    HResult Unacquire();
    // size must be that of the data format.
    HResult GetDeviceState(std::uint32_t size, void* data);

private:
    bool formatSet_ = false;
    bool levelSet_ = false;
    bool acquired_ = false;
    bool relative_ = true;
    Window* window_ = nullptr;
    std::uint32_t level_ = 0;
    std::int32_t sum_[3] = {};
};

class DirectInput8 {
public:
    void Release() { delete this; }
    HResult CreateDevice(const DeviceId& device, InputDevice8** out, void* outer);
};

HResult DirectInput8Create(const Instance* instance, std::uint32_t version, const InterfaceId& iid, DirectInput8** out,
                           void* outer);

}  // namespace plat
