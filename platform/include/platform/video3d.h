// The 3D device: a small fixed-function renderer shaped like the device the 3D
// programs were written against, so each of their steps translates line by
// line. Plain C++ objects; Release() deletes an object (there is no sharing).
//
// - Row-vector, left-handed matrices (see d3dmath.h); clip depth 0..1.
// - Front faces are clockwise on screen; D3DCULL_CCW (the default) culls
//   counter-clockwise faces.
// - Depth test LESSEQUAL by default; one directional light; material; linear fog.
// - Untextured draws with lighting off give exactly the vertex colour and alpha.
// - Vertex buffers and textures live in memory owned by the program ("managed"):
//   a device reset never touches them, and they may outlive the device.
// - A device is ready, lost (Present and TestCooperativeLevel answer
//   D3DERR_DEVICELOST) or waiting for a reset (D3DERR_DEVICENOTRESET). Reset
//   puts every state back to its default and sets the viewport to the back buffer.
//
// Which backend draws is chosen at link time: the window backend draws with
// OpenGL; the test backend records every call (platform/headless_video3d.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3dmath.h"

namespace plat {

struct Window;

// ---------------------------------------------------------------- results
using HResult = std::int32_t;
constexpr HResult S_OK = 0;
constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
constexpr HResult E_OUTOFMEMORY = static_cast<HResult>(0x8007000Eu);
constexpr HResult D3DERR_INVALIDCALL = static_cast<HResult>(0x8876086Cu);
constexpr HResult D3DERR_NOTAVAILABLE = static_cast<HResult>(0x8876086Au);
constexpr HResult D3DERR_DEVICELOST = static_cast<HResult>(0x88760868u);
constexpr HResult D3DERR_DEVICENOTRESET = static_cast<HResult>(0x88760869u);
inline bool Failed(HResult hr) { return hr < 0; }
inline bool Succeeded(HResult hr) { return hr >= 0; }

// The service accepts this version and the one before it (31).
constexpr std::uint32_t D3D_SDK_VERSION = 32;
constexpr std::uint32_t D3DADAPTER_DEFAULT = 0;

// ---------------------------------------------------------------- colours
using D3DCOLOR = std::uint32_t;  // 0xAARRGGBB
constexpr D3DCOLOR D3DCOLOR_ARGB(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}
struct D3DCOLORVALUE {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// ---------------------------------------------------------------- enumerations
enum D3DFORMAT : std::uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A2R10G10B10 = 35,
    D3DFMT_D24S8 = 75,
    D3DFMT_D16 = 80,
};

enum D3DDEVTYPE : std::uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2 };
enum : std::uint32_t {
    D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40,
};
enum D3DSWAPEFFECT : std::uint32_t { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };
enum : std::uint32_t { D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 0x1, D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL = 0x2 };
enum : std::uint32_t {
    D3DPRESENT_INTERVAL_DEFAULT = 0,
    D3DPRESENT_INTERVAL_ONE = 1,
    D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u
};
enum D3DPOOL : std::uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2 };
enum : std::uint32_t { D3DUSAGE_WRITEONLY = 0x8, D3DUSAGE_DYNAMIC = 0x200 };
enum : std::uint32_t { D3DLOCK_READONLY = 0x10, D3DLOCK_DISCARD = 0x2000, D3DLOCK_NOOVERWRITE = 0x1000 };

enum : std::uint32_t { D3DCLEAR_TARGET = 0x1, D3DCLEAR_ZBUFFER = 0x2, D3DCLEAR_STENCIL = 0x4 };

enum D3DPRIMITIVETYPE : std::uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// Flexible vertex format bits. Components follow in this order in a vertex:
// position (3 floats, or 4 with XYZRHW), normal (3 floats), diffuse (D3DCOLOR),
// specular (D3DCOLOR), then TEXn sets of 2 floats.
enum : std::uint32_t {
    D3DFVF_XYZ = 0x002,
    D3DFVF_XYZRHW = 0x004,
    D3DFVF_POSITION_MASK = 0x00E,
    D3DFVF_NORMAL = 0x010,
    D3DFVF_DIFFUSE = 0x040,
    D3DFVF_SPECULAR = 0x080,
    D3DFVF_TEXCOUNT_MASK = 0xF00,
    D3DFVF_TEXCOUNT_SHIFT = 8,
    D3DFVF_TEX0 = 0x000,
    D3DFVF_TEX1 = 0x100,
    D3DFVF_TEX2 = 0x200,
};
// Size in bytes of one vertex of the format (0 for an unsupported format).
std::uint32_t FvfVertexSize(std::uint32_t fvf);

enum D3DTRANSFORMSTATETYPE : std::uint32_t {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_WORLD = 256,
};

enum D3DRENDERSTATETYPE : std::uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    D3DRS_FOGSTART = 36,  // float stored bit for bit (see FloatToState)
    D3DRS_FOGEND = 37,    // float stored bit for bit
    D3DRS_FOGDENSITY = 38,
    D3DRS_RANGEFOGENABLE = 48,
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_COLORVERTEX = 141,
    D3DRS_LOCALVIEWER = 142,
    D3DRS_NORMALIZENORMALS = 143,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_SPECULARMATERIALSOURCE = 146,
    D3DRS_AMBIENTMATERIALSOURCE = 147,
    D3DRS_EMISSIVEMATERIALSOURCE = 148,
    D3DRS_BLENDOP = 171,
};
constexpr std::uint32_t RENDER_STATE_COUNT = 256;

enum : std::uint32_t { D3DZB_FALSE = 0, D3DZB_TRUE = 1 };
enum : std::uint32_t { D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3 };
enum : std::uint32_t { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2 };
enum : std::uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum : std::uint32_t {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};
enum : std::uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
};
enum : std::uint32_t { D3DBLENDOP_ADD = 1, D3DBLENDOP_SUBTRACT = 2, D3DBLENDOP_REVSUBTRACT = 3 };
enum : std::uint32_t { D3DFOG_NONE = 0, D3DFOG_EXP = 1, D3DFOG_EXP2 = 2, D3DFOG_LINEAR = 3 };
enum : std::uint32_t { D3DMCS_MATERIAL = 0, D3DMCS_COLOR1 = 1, D3DMCS_COLOR2 = 2 };

enum D3DTEXTURESTAGESTATETYPE : std::uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
};
constexpr std::uint32_t TEXTURE_STAGE_STATE_COUNT = 33;
constexpr std::uint32_t TEXTURE_STAGE_COUNT = 8;
enum : std::uint32_t {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
};
enum : std::uint32_t { D3DTA_DIFFUSE = 0, D3DTA_CURRENT = 1, D3DTA_TEXTURE = 2, D3DTA_TFACTOR = 3, D3DTA_SPECULAR = 4 };

enum D3DSAMPLERSTATETYPE : std::uint32_t {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_ADDRESSW = 3,
    D3DSAMP_BORDERCOLOR = 4,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
};
constexpr std::uint32_t SAMPLER_STATE_COUNT = 14;
enum : std::uint32_t { D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2 };
enum : std::uint32_t { D3DTADDRESS_WRAP = 1, D3DTADDRESS_MIRROR = 2, D3DTADDRESS_CLAMP = 3 };

// Floats stored in a render state (fog start and end) keep their bits.
std::uint32_t FloatToState(float value);
float StateToFloat(std::uint32_t value);

// ---------------------------------------------------------------- records
struct D3DCAPS9 {
    std::uint32_t MaxStreams = 16;
    std::uint32_t MaxPrimitiveCount = 0xFFFFFF;
    std::uint32_t MaxVertexIndex = 0xFFFFFF;
    std::uint32_t MaxTextureWidth = 8192;
    std::uint32_t MaxTextureHeight = 8192;
    std::uint32_t MaxActiveLights = 8;
    std::uint32_t MaxSimultaneousTextures = 8;
};

struct D3DDISPLAYMODE {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t RefreshRate = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
};

struct D3DPRESENT_PARAMETERS {
    std::uint32_t BackBufferWidth = 0;  // 0: the client area's width (filled in by creation and reset)
    std::uint32_t BackBufferHeight = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    std::uint32_t BackBufferCount = 0;
    std::uint32_t MultiSampleType = 0;
    std::uint32_t MultiSampleQuality = 0;
    D3DSWAPEFFECT SwapEffect = D3DSWAPEFFECT_DISCARD;
    Window* hDeviceWindow = nullptr;  // null: the focus window given at creation
    bool Windowed = true;
    bool EnableAutoDepthStencil = false;
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    std::uint32_t Flags = 0;
    std::uint32_t FullScreen_RefreshRateInHz = 0;
    std::uint32_t PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
};

struct D3DVIEWPORT9 {
    std::uint32_t X = 0, Y = 0, Width = 0, Height = 0;
    float MinZ = 0.0f, MaxZ = 1.0f;
};

enum D3DLIGHTTYPE : std::uint32_t { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3 };
struct D3DLIGHT9 {
    D3DLIGHTTYPE Type = D3DLIGHT_DIRECTIONAL;
    D3DCOLORVALUE Diffuse, Specular, Ambient;
    D3DXVECTOR3 Position;
    D3DXVECTOR3 Direction;
    float Range = 0.0f, Falloff = 0.0f;
    float Attenuation0 = 0.0f, Attenuation1 = 0.0f, Attenuation2 = 0.0f;
    float Theta = 0.0f, Phi = 0.0f;
};

struct D3DMATERIAL9 {
    D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
    float Power = 0.0f;
};

// ---------------------------------------------------------------- resources
// A block of vertex memory. Lock gives a pointer into it; a size of 0 locks
// from offset to the end.
class VertexBuffer {
public:
    VertexBuffer(std::uint32_t length, std::uint32_t fvf) : data_(length), fvf_(fvf) {}
    HResult Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags);
    HResult Unlock();
    void Release() { delete this; }
    std::uint32_t Length() const { return static_cast<std::uint32_t>(data_.size()); }
    std::uint32_t Fvf() const { return fvf_; }
    const std::uint8_t* Data() const { return data_.data(); }

private:
    std::vector<std::uint8_t> data_;
    std::uint32_t fvf_;
    bool locked_ = false;
};

// A picture of width x height texels, 0xAARRGGBB, top row first.
class Texture {
public:
    Texture(std::uint32_t width, std::uint32_t height);
    ~Texture();
    // One reference more: each holder releases its own, the last one deletes it.
    std::uint32_t AddRef() { return ++refs_; }
    void Release() {
        if (--refs_ == 0) delete this;
    }
    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    std::uint32_t* Texels() { return texels_.data(); }
    const std::uint32_t* Texels() const { return texels_.data(); }
    // Call after changing texels so a drawing backend uploads them again.
    void MarkChanged() { ++version_; }
    // Adds rows of zero texels below the last (the texels there keep their
    // places) up to `height` rows, and marks the texture changed; a height
    // not above the present one changes nothing.
    void GrowRows(std::uint32_t height);
    std::uint64_t Version() const { return version_; }
    // Unique among all textures of the run.
    std::uint64_t Id() const { return id_; }

private:
    std::uint32_t width_, height_;
    std::vector<std::uint32_t> texels_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
    std::uint32_t refs_ = 1;
};

// ---------------------------------------------------------------- the device
class Device {
public:
    virtual ~Device() = default;
    void Release() { delete this; }

    // Ready, or D3DERR_DEVICELOST, or D3DERR_DEVICENOTRESET.
    virtual HResult TestCooperativeLevel() = 0;
    // Takes the new present parameters (a 0 size becomes the client size and
    // is written back), puts every state back to its default and sets the
    // viewport to the whole back buffer. Fails with D3DERR_DEVICELOST while
    // the device is lost and cannot be reset yet.
    virtual HResult Reset(D3DPRESENT_PARAMETERS* params) = 0;

    // rects is not supported beyond null (the whole viewport); count must be 0.
    virtual HResult Clear(std::uint32_t count, const void* rects, std::uint32_t flags, D3DCOLOR color, float z,
                          std::uint32_t stencil) = 0;
    virtual HResult BeginScene() = 0;
    virtual HResult EndScene() = 0;
    // Shows the back buffer; waits for the display as the window backend can.
    // D3DERR_DEVICELOST when the device has been lost.
    virtual HResult Present(const void* sourceRect, const void* destRect, Window* overrideWindow,
                            const void* dirtyRegion) = 0;

    virtual HResult SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) = 0;
    virtual HResult GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) = 0;
    virtual HResult SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value) = 0;
    virtual HResult GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t* value) = 0;
    virtual HResult SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) = 0;
    virtual HResult GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t* value) = 0;

    virtual HResult SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX* matrix) = 0;
    virtual HResult GetTransform(D3DTRANSFORMSTATETYPE type, D3DXMATRIX* matrix) = 0;
    virtual HResult SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HResult GetViewport(D3DVIEWPORT9* viewport) = 0;

    // Only light 0 takes part in drawing; indices up to MaxActiveLights - 1 are kept.
    virtual HResult SetLight(std::uint32_t index, const D3DLIGHT9* light) = 0;
    virtual HResult LightEnable(std::uint32_t index, bool enable) = 0;
    virtual HResult SetMaterial(const D3DMATERIAL9* material) = 0;

    // The buffer is created in memory of the program for every pool.
    virtual HResult CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                                       VertexBuffer** out, void* sharedHandle) = 0;
    virtual HResult SetFVF(std::uint32_t fvf) = 0;
    virtual HResult GetFVF(std::uint32_t* fvf) = 0;
    virtual HResult SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                                    std::uint32_t stride) = 0;
    virtual HResult SetTexture(std::uint32_t stage, Texture* texture) = 0;
    virtual HResult GetTexture(std::uint32_t stage, Texture** texture) = 0;
    // Draws from stream 0 with the current vertex format.
    virtual HResult DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount) = 0;
    // Draws from the caller's memory with the current vertex format.
    virtual HResult DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                    std::uint32_t stride) = 0;
};

// Vertices that a primitive count needs (0 for an unknown type).
std::uint32_t VertexCountOf(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount);

// ---------------------------------------------------------------- the 3D service
class Direct3D {
public:
    virtual ~Direct3D() = default;
    void Release() { delete this; }
    virtual HResult GetDeviceCaps(std::uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
    virtual HResult GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* mode) = 0;
    virtual HResult CheckDeviceType(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                    D3DFORMAT backBufferFormat, bool windowed) = 0;
    // Fills in the actual back-buffer size (and format) in params.
    virtual HResult CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, Window* focusWindow,
                                 std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* params, Device** out) = 0;
};

// Null when the 3D service is not available.
Direct3D* Direct3DCreate9(std::uint32_t sdkVersion);

// ---------------------------------------------------------------- texture files
constexpr std::uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr std::uint32_t D3DX_FILTER_NONE = 1;
constexpr std::uint32_t D3DX_FILTER_POINT = 2;
// Loads a BMP, PNG or JPEG picture whose header gives a size within the limits
// (any other kind is refused, with one line, before it is decoded). A width or height of 0
// or D3DX_DEFAULT keeps the picture's own size; another size scales it to that
// size by point sampling. Texels whose colour equals colorKey (compared as
// 0xAARRGGBB with alpha 0xFF for pictures without alpha) become 0x00000000;
// a key of 0 disables keying. D3DERR_NOTAVAILABLE / E_FAIL when the file
// cannot be read. srcInfo and palette must be null.
HResult D3DXCreateTextureFromFileEx(Device* device, const char* fileName, std::uint32_t width, std::uint32_t height,
                                    std::uint32_t mipLevels, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                    std::uint32_t filter, std::uint32_t mipFilter, D3DCOLOR colorKey, void* srcInfo,
                                    void* palette, Texture** out);
// The same under the name with the character-set suffix.
inline HResult D3DXCreateTextureFromFileExA(Device* device, const char* fileName, std::uint32_t width,
                                            std::uint32_t height, std::uint32_t mipLevels, std::uint32_t usage,
                                            D3DFORMAT format, D3DPOOL pool, std::uint32_t filter,
                                            std::uint32_t mipFilter, D3DCOLOR colorKey, void* srcInfo, void* palette,
                                            Texture** out) {
    return D3DXCreateTextureFromFileEx(device, fileName, width, height, mipLevels, usage, format, pool, filter,
                                       mipFilter, colorKey, srcInfo, palette, out);
}
// The file at its own size, without a colour key.
HResult D3DXCreateTextureFromFileA(Device* device, const char* fileName, Texture** out);

}  // namespace plat
