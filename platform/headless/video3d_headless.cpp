// The headless 3D service: no pixels; the devices it creates write every call
// down (video3d_recording.cpp), capabilities can be overridden and failures
// switched on; the readers of the recorded calls.
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "backend.h"
#include "headless_internal.h"
#include "platform/core.h"
#include "platform/headless_video3d.h"
#include "video3d_recording.h"

namespace plat {
namespace {

// Keeps one shared block of state, the failure switches, capabilities, display mode and call list,
// and builds devices that answer from it. Direct3DCreate9 returns an object whose CreateDevice
// puts a common device on the pixel-free backend and wraps it for recording. Records from here and
// from the wrapper both end in Write. Tests set switches before the call concerned, then read the
// list and decode a draw's copied vertices with the Recorded functions.
detail::HeadlessVideo3D g_Video3D;

void Write(headless::Record3D&& record) {
    if (g_Video3D.recording) g_Video3D.calls.push_back(std::move(record));
}

// Pixels go nowhere; the back buffer is the window's client size.
class HeadlessBackend final : public detail::Video3DBackend {
public:
    // A null window or a failed query gives 640 by 480, so the caller gets a size either way.
    void ClientSize(Window* window, std::uint32_t* width, std::uint32_t* height) override {
        Rect rect;
        if (window != nullptr && GetClientRect(window, &rect)) {
            *width = static_cast<std::uint32_t>(rect.right - rect.left);
            *height = static_cast<std::uint32_t>(rect.bottom - rect.top);
        } else {
            *width = 640;
            *height = 480;
        }
    }
    bool ResizeBackBuffer(const D3DPRESENT_PARAMETERS&) override { return true; }
    void Clear(const detail::DeviceState3D&, std::uint32_t, D3DCOLOR, float, std::uint32_t) override {}
    void Draw(const detail::DeviceState3D&, const detail::DrawData&) override {}
    void Present(const detail::DeviceState3D&) override {}
};

class HeadlessDirect3D final : public Direct3D {
public:
    // Recorded before the checks, so a failing query is listed too.
    HResult GetDeviceCaps(std::uint32_t, D3DDEVTYPE, D3DCAPS9* caps) override {
        Write(headless::Record3D{headless::Call3D::GetDeviceCaps});
        if (caps == nullptr || g_Video3D.failCaps) return E_FAIL;
        *caps = g_Video3D.caps;
        return S_OK;
    }
    HResult GetAdapterDisplayMode(std::uint32_t, D3DDISPLAYMODE* mode) override {
        if (mode == nullptr) return D3DERR_INVALIDCALL;
        *mode = g_Video3D.mode;
        return S_OK;
    }
    HResult CheckDeviceType(std::uint32_t, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, bool) override {
        return g_Video3D.failCheck ? D3DERR_NOTAVAILABLE : S_OK;
    }
    HResult CreateDevice(std::uint32_t, D3DDEVTYPE type, Window* focusWindow, std::uint32_t behaviorFlags,
                         D3DPRESENT_PARAMETERS* params, Device** out) override {
        headless::Record3D r{headless::Call3D::CreateDevice, behaviorFlags};
        r.e = type;
        HResult result = S_OK;
        // Bad arguments are refused before the failure counter is looked at, so they do not use up
        // a planned failure.
        if (out == nullptr || params == nullptr) {
            result = D3DERR_INVALIDCALL;
        } else if (g_Video3D.failCreateDevice > 0) {
            // Each planned failure is spent once: with the counter at 2, two valid calls fail and
            // the third creates a device.
            --g_Video3D.failCreateDevice;
            *out = nullptr;
            result = D3DERR_NOTAVAILABLE;
        } else {
            std::unique_ptr<detail::CommonDevice> common(
                new (std::nothrow) detail::CommonDevice(std::make_unique<HeadlessBackend>(), focusWindow));
            Device* device = nullptr;
            // The common device moves into the wrapper only once initialised; if Initialise fails,
            // common still owns it and frees it on leaving this block.
            if (common != nullptr && common->Initialise(params)) device = detail::NewRecordingDevice(std::move(common));
            if (device == nullptr) {
                *out = nullptr;
                result = D3DERR_NOTAVAILABLE;
            } else {
                *out = device;
                // Read after Initialise, so the record shows the parameters as that call left
                // them.
                r.b = params->BackBufferWidth;
                r.c = params->BackBufferHeight;
                r.d = params->Windowed ? 1 : 0;
            }
        }
        r.result = result;
        Write(std::move(r));
        return result;
    }
};

}  // namespace

namespace detail {
HeadlessVideo3D& Video3DControls() { return g_Video3D; }
void WriteCall3D(headless::Record3D&& record) { Write(std::move(record)); }
// Overwrites the object in place: references from Calls3D, Caps3D and DisplayMode3D stay valid but
// show the defaults, with an empty list and recording on again.
void ResetVideo3D() { g_Video3D = HeadlessVideo3D{}; }
}  // namespace detail

Direct3D* Direct3DCreate9(std::uint32_t sdkVersion) {
    headless::Record3D r{headless::Call3D::Direct3DCreate, sdkVersion};
    // The current SDK version and the one just below it are accepted; a refusal is still recorded,
    // with E_FAIL.
    const bool fail = g_Video3D.failCreate || (sdkVersion != D3D_SDK_VERSION && sdkVersion != D3D_SDK_VERSION - 1);
    r.result = fail ? E_FAIL : S_OK;
    Write(std::move(r));
    if (fail) return nullptr;
    return new (std::nothrow) HeadlessDirect3D();
}

namespace headless {

// This is the live list, not a copy: a later recorded call may reallocate it, so do not hold
// references to single records across calls.
const std::vector<Record3D>& Calls3D() { return g_Video3D.calls; }
void ClearCalls3D() { g_Video3D.calls.clear(); }
void RecordCalls3D(bool on) { g_Video3D.recording = on; }

namespace {
// Byte offset inside one vertex. With XYZ, normal and diffuse, the normal is at 12 and the diffuse
// at 12 + 12 = 24; with XYZRHW and diffuse alone, the diffuse is at 16.
std::size_t Offset(const Record3D& draw, std::uint32_t component) {
    // component: 0 position, 1 normal, 2 diffuse
    std::size_t offset = (draw.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW ? 16 : 12;
    if (component == 1) return offset;
    if (draw.fvf & D3DFVF_NORMAL) offset += 12;
    return offset;
}
// Reads past the copied bytes give 0; memcpy is used because the offset need not be aligned for a
// float.
float ReadFloat(const Record3D& draw, std::size_t at) {
    float f = 0.0f;
    if (at + 4 <= draw.vertices.size()) std::memcpy(&f, draw.vertices.data() + at, 4);
    return f;
}
}  // namespace

std::size_t RecordedVertexCount(const Record3D& draw) {
    const std::uint32_t size = FvfVertexSize(draw.fvf);
    if (draw.stride == 0 || size == 0 || draw.vertices.size() < size) return 0;
    // The last vertex need not fill its stride. With 24-byte vertices, stride 32 and 88 bytes, (88
    // - 24) / 32 + 1 = 3.
    return (draw.vertices.size() - size) / draw.stride + 1;
}

D3DXVECTOR3 RecordedPosition(const Record3D& draw, std::size_t i) {
    const std::size_t at = i * draw.stride;
    return D3DXVECTOR3(ReadFloat(draw, at), ReadFloat(draw, at + 4), ReadFloat(draw, at + 8));
}

D3DXVECTOR3 RecordedNormal(const Record3D& draw, std::size_t i) {
    if (!(draw.fvf & D3DFVF_NORMAL)) return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    const std::size_t at = i * draw.stride + Offset(draw, 1);
    return D3DXVECTOR3(ReadFloat(draw, at), ReadFloat(draw, at + 4), ReadFloat(draw, at + 8));
}

// A format without diffuse reads as opaque white, whereas an index beyond the copied bytes gives
// 0.
D3DCOLOR RecordedDiffuse(const Record3D& draw, std::size_t i) {
    if (!(draw.fvf & D3DFVF_DIFFUSE)) return 0xFFFFFFFFu;
    const std::size_t at = i * draw.stride + Offset(draw, 2);
    D3DCOLOR c = 0;
    if (at + 4 <= draw.vertices.size()) std::memcpy(&c, draw.vertices.data() + at, 4);
    return c;
}

D3DCAPS9& Caps3D() { return g_Video3D.caps; }
D3DDISPLAYMODE& DisplayMode3D() { return g_Video3D.mode; }
void FailDirect3DCreate(bool fail) { g_Video3D.failCreate = fail; }
void FailGetDeviceCaps(bool fail) { g_Video3D.failCaps = fail; }
void FailCheckDeviceType(bool fail) { g_Video3D.failCheck = fail; }
// This and FailReset take a count that runs down as calls fail; the bool switches hold until
// changed or reset.
void FailCreateDevice(int times) { g_Video3D.failCreateDevice = times; }
void FailSetViewport(bool fail) { g_Video3D.failViewport = fail; }
void FailReset(int times) { g_Video3D.failReset = times; }
void FailVertexBufferCreation(bool fail) { g_Video3D.failVertexBuffers = fail; }

void LoseDevice3D() {
    if (auto* device = plat::detail::LiveDevice3D()) device->MarkLost();
}
void RestoreDevice3D() {
    if (auto* device = plat::detail::LiveDevice3D()) device->MarkResettable();
}
Device* CurrentDevice3D() { return plat::detail::LiveRecordingDevice(); }

}  // namespace headless
}  // namespace plat
