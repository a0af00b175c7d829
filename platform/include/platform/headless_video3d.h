// Test controls of the headless 3D device: the list of every device call in
// order, the capability values it reports, and switches that make the service
// or the device fail or get lost. Only code linked against platform_headless
// may include this header. plat::headless::Reset() clears all of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video3d.h"

namespace plat::headless {

enum class Call3D {
    Direct3DCreate,
    GetDeviceCaps,
    CreateDevice,          // a = behaviour flags, b = back-buffer width, c = height, d = windowed, e = device type
    TestCooperativeLevel,  // result = its answer
    Reset,                 // a = back-buffer width, b = height, c = windowed, d = format
    Clear,                 // a = flags, b = colour, c = stencil, f[0] = z
    BeginScene,
    EndScene,
    Present,
    SetRenderState,        // a = state, b = value
    SetTextureStageState,  // a = stage, b = type, c = value
    SetSamplerState,       // a = sampler, b = type, c = value
    SetTransform,          // a = type, matrix
    SetViewport,           // a = x, b = y, c = width, d = height, f[0] = min z, f[1] = max z
    SetLight,              // a = index, b = type, f[0..2] = direction, f[3] = diffuse red
    LightEnable,           // a = index, b = enable
    SetMaterial,           // f[0..3] = diffuse
    CreateVertexBuffer,    // a = length, b = fvf, c = pool
    SetFVF,                // a = fvf
    SetStreamSource,       // a = stream, b = offset, c = stride, d = buffer length (0 for none)
    SetTexture,            // a = stage, b = width, c = height (0 for none)
    DrawPrimitive,         // a = type, b = start vertex, c = primitive count; vertices, fvf, stride
    DrawPrimitiveUP,       // a = type, b = 0, c = primitive count; vertices, fvf, stride
    DrawText,              // a = format, b = colour, f[0..3] = rectangle left, top, right, bottom; text
};

struct Record3D {
    Record3D() = default;
    explicit Record3D(Call3D k, std::uint32_t a0 = 0, std::uint32_t b0 = 0, std::uint32_t c0 = 0, std::uint32_t d0 = 0)
        : kind(k), a(a0), b(b0), c(c0), d(d0) {}
    Call3D kind = Call3D::Direct3DCreate;
    std::uint32_t a = 0, b = 0, c = 0, d = 0, e = 0;
    float f[4] = {};
    HResult result = S_OK;
    D3DXMATRIX matrix;                   // SetTransform
    std::uint32_t fvf = 0, stride = 0;   // draws: the format and stride of the vertices
    std::vector<std::uint8_t> vertices;  // draws: the vertices the primitives use, copied
    std::string text;                    // DrawText: the bytes of the text drawn
};

const std::vector<Record3D>& Calls3D();
void ClearCalls3D();
// Recording every call can be switched off (benchmarks of the device itself).
void RecordCalls3D(bool on);

// Reading a recorded draw's vertices: position of vertex i, its diffuse colour
// (0xFFFFFFFF when the format has none), its normal (zero when none).
D3DXVECTOR3 RecordedPosition(const Record3D& draw, std::size_t i);
D3DCOLOR RecordedDiffuse(const Record3D& draw, std::size_t i);
D3DXVECTOR3 RecordedNormal(const Record3D& draw, std::size_t i);
std::size_t RecordedVertexCount(const Record3D& draw);

// Capabilities that GetDeviceCaps reports from now on (default: D3DCAPS9{}).
D3DCAPS9& Caps3D();
// The desktop display mode (default 1024 x 768, 60 Hz, X8R8G8B8).
D3DDISPLAYMODE& DisplayMode3D();

// Failure switches.
void FailDirect3DCreate(bool fail);  // Direct3DCreate9 returns null
void FailGetDeviceCaps(bool fail);
void FailCheckDeviceType(bool fail);  // every format check fails
// The next n CreateDevice calls fail, whatever device type and vertex
// processing they ask for (so a program's nth fallback is the one that works).
void FailCreateDevice(int times);
void FailSetViewport(bool fail);
// The next n Reset calls fail with E_FAIL (the device stays waiting for a reset).
void FailReset(int times);
void FailVertexBufferCreation(bool fail);

// Device loss: the device becomes lost (Present answers D3DERR_DEVICELOST and
// TestCooperativeLevel too); then RestoreDevice3D lets TestCooperativeLevel
// answer D3DERR_DEVICENOTRESET until a successful Reset.
void LoseDevice3D();
void RestoreDevice3D();

// The device created last (null before any), for tests that inspect state.
Device* CurrentDevice3D();

}  // namespace plat::headless
