// The device's state, its defaults and its ready / lost / needs-reset cycle.
#include "video3d_device.h"

#include <cstring>
#include <new>
#include <utility>

namespace plat {

// Adds up the bytes of one vertex from the format's bits. A position of three floats with a
// diffuse colour and one texture coordinate set gives 12 + 4 + 8 = 24. A position kind not listed
// here gives 0, which Vertices takes as a draw that cannot be made.
std::uint32_t FvfVertexSize(std::uint32_t fvf) {
    std::uint32_t size = 0;
    switch (fvf & D3DFVF_POSITION_MASK) {
        case D3DFVF_XYZ: size = 12; break;
        case D3DFVF_XYZRHW: size = 16; break;
        case 0: break;
        default: return 0;
    }
    if (fvf & D3DFVF_NORMAL) size += 12;
    if (fvf & D3DFVF_DIFFUSE) size += 4;
    if (fvf & D3DFVF_SPECULAR) size += 4;
    // The number of coordinate sets is a bit field inside the format, so it is masked and shifted
    // down first. Each set counts as two floats: two sets add 16 bytes.
    size += 8 * ((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
    return size;
}

// Lists use fresh vertices for each primitive, while strips and fans add one vertex per primitive
// after the first. Four triangles take 12 vertices as a list and 6 as a strip or fan. Zero
// primitives are answered first, or a strip of none would count 2.
std::uint32_t VertexCountOf(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount) {
    if (primitiveCount == 0) return 0;
    switch (type) {
        case D3DPT_POINTLIST: return primitiveCount;
        case D3DPT_LINELIST: return primitiveCount * 2;
        case D3DPT_LINESTRIP: return primitiveCount + 1;
        case D3DPT_TRIANGLELIST: return primitiveCount * 3;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN: return primitiveCount + 2;
    }
    return 0;
}

std::uint32_t FloatToState(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float StateToFloat(std::uint32_t value) {
    float f;
    std::memcpy(&f, &value, sizeof f);
    return f;
}

// One lock may be open at a time, and a second fails until Unlock. An offset equal to the length
// is accepted, and a size of 0 skips the range check below.
HResult VertexBuffer::Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t /*flags*/) {
    if (data == nullptr || locked_ || offset > data_.size()) return D3DERR_INVALIDCALL;
    // The offset is already known to be within the buffer, so this subtraction cannot wrap,
    // whereas offset + size could. In a 100-byte buffer, offset 60 with size 40 passes and size 41
    // fails.
    if (size != 0 && size > data_.size() - offset) return D3DERR_INVALIDCALL;
    locked_ = true;
    *data = data_.data() + offset;
    return S_OK;
}

HResult VertexBuffer::Unlock() {
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    return S_OK;
}

namespace {
// Each constructed texture takes the next number. ForgetTexture names a texture to the backend by
// this id, which stays distinct even if a later texture gets the same address.
std::uint64_t g_NextTextureId = 1;
}

Texture::Texture(std::uint32_t width, std::uint32_t height)
    : width_(width), height_(height), texels_(static_cast<std::size_t>(width) * height), id_(g_NextTextureId++) {}

// Only ever grows; a smaller or equal height changes nothing. The width is fixed and rows are
// stored one after another, so texels already written keep their index. The resize may move the
// storage, so fetch Texels() again after calling this.
void Texture::GrowRows(std::uint32_t height) {
    if (height <= height_) return;
    height_ = height;
    texels_.resize(static_cast<std::size_t>(width_) * height_);
    MarkChanged();
}

// A texture may outlive the device, so the device is looked up at this moment instead of being
// remembered. With no live device there is no stage to clear.
Texture::~Texture() {
    if (detail::CommonDevice* device = detail::LiveDevice3D()) device->ForgetTexture(this);
}

namespace detail {
namespace {
// Not owned. The CommonDevice constructor sets it and the destructor clears it.
CommonDevice* g_LiveDevice = nullptr;
}

CommonDevice* LiveDevice3D() { return g_LiveDevice; }

// Wipes the whole state, so bound textures, the vertex stream, the vertex format and the light
// switches go too. Any render state not named below is left at 0.
void SetDefaultStates(DeviceState3D* s) {
    // Saved before the wipe below, which would zero them; the viewport at the end is built from
    // them.
    const std::uint32_t width = s->backBufferWidth, height = s->backBufferHeight;
    *s = DeviceState3D{};
    s->backBufferWidth = width;
    s->backBufferHeight = height;
    std::uint32_t* rs = s->renderStates;
    // Provisional: CompleteParameters sets this again once it knows whether there is a depth
    // buffer.
    rs[D3DRS_ZENABLE] = D3DZB_FALSE;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_ZWRITEENABLE] = 1;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_FOGSTART] = FloatToState(0.0f);
    rs[D3DRS_FOGEND] = FloatToState(1.0f);
    rs[D3DRS_FOGDENSITY] = FloatToState(1.0f);
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[D3DRS_LIGHTING] = 1;
    rs[D3DRS_COLORVERTEX] = 1;
    rs[D3DRS_LOCALVIEWER] = 1;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    for (std::uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage) {
        std::uint32_t* ts = s->stageStates[stage];
        // Only stage 0 is active by default, multiplying the texture by the current colour. A
        // disabled stage ends the chain, so later stages do nothing until the caller gives them an
        // operation.
        ts[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        // Alpha at stage 0 comes from the texture alone, so vertex alpha has no effect until the
        // caller changes this operation.
        ts[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        ts[D3DTSS_TEXCOORDINDEX] = stage;
    }
    for (auto& ss : s->samplerStates) {
        ss[D3DSAMP_ADDRESSU] = ss[D3DSAMP_ADDRESSV] = ss[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        ss[D3DSAMP_MAGFILTER] = ss[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        ss[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    }
    D3DXMatrixIdentity(&s->world);
    D3DXMatrixIdentity(&s->view);
    D3DXMatrixIdentity(&s->projection);
    s->viewport = D3DVIEWPORT9{0, 0, width, height, 0.0f, 1.0f};
    for (auto& light : s->lights) {
        light = D3DLIGHT9{};
        // Each light gets white diffuse and points along +z, but the wipe above left it switched
        // off until LightEnable.
        light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
        light.Direction = D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    }
}

// Takes ownership of the backend and only borrows the window. The default states are not set yet,
// so Initialise must succeed before the device is used.
CommonDevice::CommonDevice(std::unique_ptr<Video3DBackend> backend, Window* focusWindow)
    : backend_(std::move(backend)), focusWindow_(focusWindow) {
    g_LiveDevice = this;
}

CommonDevice::~CommonDevice() {
    // If a newer device has registered itself since, its entry must survive this one's end. This
    // body runs before the members are destroyed, so the backend goes away with this device
    // already unregistered.
    if (g_LiveDevice == this) g_LiveDevice = nullptr;
}

// Shared by Initialise and Reset. It fills the gaps in the caller's parameters, resizes the back
// buffer and only then records anything. On failure params_ and state_ are untouched, though the
// passed structure may already be filled in.
bool CommonDevice::CompleteParameters(D3DPRESENT_PARAMETERS* params) {
    if (params->BackBufferWidth == 0 || params->BackBufferHeight == 0) {
        Window* window = params->hDeviceWindow != nullptr ? params->hDeviceWindow : focusWindow_;
        std::uint32_t w = 0, h = 0;
        backend_->ClientSize(window, &w, &h);
        // Each side is filled in on its own: 640 by 0 with a client area of 800 by 600 becomes 640
        // by 600. A client side of 0 becomes 1, so the back buffer never has an empty side.
        if (params->BackBufferWidth == 0) params->BackBufferWidth = w > 0 ? w : 1;
        if (params->BackBufferHeight == 0) params->BackBufferHeight = h > 0 ? h : 1;
    }
    if (params->BackBufferFormat == D3DFMT_UNKNOWN) params->BackBufferFormat = D3DFMT_X8R8G8B8;
    if (!backend_->ResizeBackBuffer(*params)) return false;
    params_ = *params;
    // Must come before SetDefaultStates, which carries these two across its wipe and sizes the
    // viewport from them.
    state_.backBufferWidth = params->BackBufferWidth;
    state_.backBufferHeight = params->BackBufferHeight;
    SetDefaultStates(&state_);
    // Must follow SetDefaultStates, which turns depth testing off.
    state_.renderStates[D3DRS_ZENABLE] = params->EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    return true;
}

bool CommonDevice::Initialise(D3DPRESENT_PARAMETERS* params) { return CompleteParameters(params); }

// One texture may be bound to several stages, so the loop does not stop at the first match. It is
// called from the texture's destructor, so only the address and the id are used.
void CommonDevice::ForgetTexture(const Texture* texture) {
    for (Texture*& stage : state_.textures)
        if (stage == texture) stage = nullptr;
    backend_->ForgetTexture(texture->Id());
}

void CommonDevice::MarkLost() { cooperation_ = Cooperation::Lost; }

// Moves on only from Lost, so a stray call cannot push a working device into needing a reset.
void CommonDevice::MarkResettable() {
    if (cooperation_ == Cooperation::Lost) cooperation_ = Cooperation::NotReset;
}

// Unconditional, unlike MarkResettable: a device that was Ready when its reset failed must stop
// drawing too.
void CommonDevice::MarkResetFailed() { cooperation_ = Cooperation::NotReset; }

// Tells the caller which step comes next: wait while lost, call Reset when not reset, draw when
// S_OK.
HResult CommonDevice::TestCooperativeLevel() {
    if (cooperation_ == Cooperation::Lost) return D3DERR_DEVICELOST;
    if (cooperation_ == Cooperation::NotReset) return D3DERR_DEVICENOTRESET;
    return S_OK;
}

// Refused while the device is lost, but allowed when it is Ready as well as NotReset. Success puts
// all states back to their defaults, so the caller must set its states, textures and stream again.
HResult CommonDevice::Reset(D3DPRESENT_PARAMETERS* params) {
    if (params == nullptr) return D3DERR_INVALIDCALL;
    if (cooperation_ == Cooperation::Lost) return D3DERR_DEVICELOST;
    // Works on a copy so that a failed reset leaves the caller's parameters as they were.
    D3DPRESENT_PARAMETERS completed = *params;
    if (!CompleteParameters(&completed)) {
        MarkResetFailed();
        return E_FAIL;
    }
    *params = completed;
    cooperation_ = Cooperation::Ready;
    // A scene left open before the reset is dropped; otherwise the next BeginScene would fail.
    inScene_ = false;
    return S_OK;
}

HResult CommonDevice::Clear(std::uint32_t count, const void* rects, std::uint32_t flags, D3DCOLOR color, float z,
                            std::uint32_t stencil) {
    // Only the whole target can be cleared, so a list of rectangles is refused.
    if (count != 0 || rects != nullptr) return D3DERR_INVALIDCALL;
    // A device that is not ready skips the clear and still reports success. The caller learns of
    // the loss from Present or TestCooperativeLevel.
    if (cooperation_ == Cooperation::Ready) backend_->Clear(state_, flags, color, z, stencil);
    return S_OK;
}

// The scene flag only enforces that BeginScene and EndScene alternate; Draw does not consult it.
HResult CommonDevice::BeginScene() {
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    return S_OK;
}

HResult CommonDevice::EndScene() {
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return S_OK;
}

HResult CommonDevice::Present(const void*, const void*, Window*, const void*) {
    // Lost and NotReset give the same answer here; TestCooperativeLevel tells them apart.
    if (cooperation_ != Cooperation::Ready) return D3DERR_DEVICELOST;
    backend_->Present(state_);
    // The backend may have found the device lost while presenting.
    return cooperation_ == Cooperation::Ready ? S_OK : D3DERR_DEVICELOST;
}

// The value is stored unchecked. The backend is handed the whole state with each Draw, so a change
// takes effect from the next one.
HResult CommonDevice::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) {
    if (state >= RENDER_STATE_COUNT) return D3DERR_INVALIDCALL;
    state_.renderStates[state] = value;
    return S_OK;
}

HResult CommonDevice::GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) {
    if (state >= RENDER_STATE_COUNT || value == nullptr) return D3DERR_INVALIDCALL;
    *value = state_.renderStates[state];
    return S_OK;
}

HResult CommonDevice::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value) {
    if (stage >= TEXTURE_STAGE_COUNT || type >= TEXTURE_STAGE_STATE_COUNT) return D3DERR_INVALIDCALL;
    state_.stageStates[stage][type] = value;
    return S_OK;
}

HResult CommonDevice::GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t* value) {
    if (stage >= TEXTURE_STAGE_COUNT || type >= TEXTURE_STAGE_STATE_COUNT || value == nullptr)
        return D3DERR_INVALIDCALL;
    *value = state_.stageStates[stage][type];
    return S_OK;
}

HResult CommonDevice::SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) {
    if (sampler >= SAMPLER_COUNT || type >= SAMPLER_STATE_COUNT) return D3DERR_INVALIDCALL;
    state_.samplerStates[sampler][type] = value;
    return S_OK;
}

HResult CommonDevice::GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t* value) {
    if (sampler >= SAMPLER_COUNT || type >= SAMPLER_STATE_COUNT || value == nullptr) return D3DERR_INVALIDCALL;
    *value = state_.samplerStates[sampler][type];
    return S_OK;
}

namespace {
// Null means a transform that is not stored. SetTransform ignores such a type, while GetTransform
// fails on it because there is no value to return.
D3DXMATRIX* TransformSlot(DeviceState3D* s, D3DTRANSFORMSTATETYPE type) {
    switch (type) {
        case D3DTS_WORLD: return &s->world;
        case D3DTS_VIEW: return &s->view;
        case D3DTS_PROJECTION: return &s->projection;
        default: return nullptr;
    }
}
}  // namespace

HResult CommonDevice::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX* matrix) {
    D3DXMATRIX* slot = TransformSlot(&state_, type);
    if (matrix == nullptr) return D3DERR_INVALIDCALL;
    if (slot != nullptr) *slot = *matrix;  // texture transforms are accepted and not used
    return S_OK;
}

HResult CommonDevice::GetTransform(D3DTRANSFORMSTATETYPE type, D3DXMATRIX* matrix) {
    D3DXMATRIX* slot = TransformSlot(&state_, type);
    if (slot == nullptr || matrix == nullptr) return D3DERR_INVALIDCALL;
    *matrix = *slot;
    return S_OK;
}

HResult CommonDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    if (viewport == nullptr) return D3DERR_INVALIDCALL;
    // The sums are 64-bit so that they cannot wrap: an X of 0xFFFFFFFF with a width of 2 would
    // come to 1 in 32 bits and pass. With a 640-wide back buffer, X 320 accepts a width of 320 but
    // not 321. A refused viewport leaves the old one in force.
    const std::uint64_t right = std::uint64_t{viewport->X} + viewport->Width;
    const std::uint64_t bottom = std::uint64_t{viewport->Y} + viewport->Height;
    if (viewport->Width == 0 || viewport->Height == 0 || right > state_.backBufferWidth ||
        bottom > state_.backBufferHeight)
        return D3DERR_INVALIDCALL;
    state_.viewport = *viewport;
    return S_OK;
}

HResult CommonDevice::GetViewport(D3DVIEWPORT9* viewport) {
    if (viewport == nullptr) return D3DERR_INVALIDCALL;
    *viewport = state_.viewport;
    return S_OK;
}

// Storing a light does not switch it on. LightEnable keeps a separate flag, so the two may be
// called in either order.
HResult CommonDevice::SetLight(std::uint32_t index, const D3DLIGHT9* light) {
    if (light == nullptr) return D3DERR_INVALIDCALL;
    if (index >= LIGHT_COUNT) return D3DERR_INVALIDCALL;
    state_.lights[index] = *light;
    return S_OK;
}

HResult CommonDevice::LightEnable(std::uint32_t index, bool enable) {
    if (index >= LIGHT_COUNT) return D3DERR_INVALIDCALL;
    state_.lightEnabled[index] = enable;
    return S_OK;
}

HResult CommonDevice::SetMaterial(const D3DMATERIAL9* material) {
    if (material == nullptr) return D3DERR_INVALIDCALL;
    state_.material = *material;
    return S_OK;
}

// The output is nulled before the length is checked, so a refused length leaves no stale pointer.
// The device keeps no reference to the new buffer until SetStreamSource.
HResult CommonDevice::CreateVertexBuffer(std::uint32_t length, std::uint32_t /*usage*/, std::uint32_t fvf,
                                         D3DPOOL /*pool*/, VertexBuffer** out, void* /*sharedHandle*/) {
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (length == 0) return D3DERR_INVALIDCALL;
    VertexBuffer* buffer = new (std::nothrow) VertexBuffer(length, fvf);
    if (buffer == nullptr) return E_OUTOFMEMORY;
    *out = buffer;
    return S_OK;
}

// Any format is accepted here; one that FvfVertexSize cannot measure makes later draws fail.
HResult CommonDevice::SetFVF(std::uint32_t fvf) {
    state_.fvf = fvf;
    return S_OK;
}

HResult CommonDevice::GetFVF(std::uint32_t* fvf) {
    if (fvf == nullptr) return D3DERR_INVALIDCALL;
    *fvf = state_.fvf;
    return S_OK;
}

HResult CommonDevice::SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                                      std::uint32_t stride) {
    if (stream != 0) return stream < 16 ? S_OK : D3DERR_INVALIDCALL;  // only stream 0 feeds the draws
    // Only the pointer is kept. Offset and stride are not checked until a draw, in StreamVertices
    // and Vertices.
    state_.stream = buffer;
    state_.streamOffset = offset;
    state_.streamStride = stride;
    return S_OK;
}

// Null unbinds the stage. The texture is not owned; its destructor clears it from here through
// ForgetTexture.
HResult CommonDevice::SetTexture(std::uint32_t stage, Texture* texture) {
    if (stage >= TEXTURE_STAGE_COUNT) return D3DERR_INVALIDCALL;
    state_.textures[stage] = texture;
    return S_OK;
}

HResult CommonDevice::GetTexture(std::uint32_t stage, Texture** texture) {
    if (stage >= TEXTURE_STAGE_COUNT || texture == nullptr) return D3DERR_INVALIDCALL;
    *texture = state_.textures[stage];
    return S_OK;
}

// Common check behind both kinds of draw. The last vertex needs only its own size, not a full
// stride: three vertices of 24 bytes at stride 32 span 96 - 32 + 24 = 88 bytes, so 88 available
// bytes pass and 87 fail. An empty result means the draw cannot be made.
DrawVertices CommonDevice::Vertices(D3DPRIMITIVETYPE type, std::uint32_t start, std::uint32_t primitiveCount,
                                    const std::uint8_t* vertices, std::uint32_t available, std::uint32_t stride) const {
    const std::uint32_t count = VertexCountOf(type, primitiveCount);
    const std::uint32_t size = FvfVertexSize(state_.fvf);
    const std::uint64_t first = std::uint64_t{start} * stride;
    const std::uint64_t needed = std::uint64_t{count} * stride;
    // The stride must be at least the vertex size, which also keeps the subtraction in the range
    // check from going below zero.
    const bool valid = vertices != nullptr && count > 0 && size > 0 && stride >= size &&
                       first + needed <= available + std::uint64_t{stride} - size;
    if (!valid) return DrawVertices{};
    return DrawVertices{vertices + first, count, static_cast<std::size_t>(needed - stride + size)};
}

DrawVertices CommonDevice::StreamVertices(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                                          std::uint32_t primitiveCount) const {
    const VertexBuffer* vb = state_.stream;
    // A missing buffer or an offset past its end gives a null base, which Vertices rejects. The
    // length left after the offset is worked out only when the offset fits.
    const std::uint8_t* base =
        vb != nullptr && state_.streamOffset <= vb->Length() ? vb->Data() + state_.streamOffset : nullptr;
    const std::uint32_t available = base != nullptr ? vb->Length() - state_.streamOffset : 0;
    return Vertices(type, startVertex, primitiveCount, base, available, state_.streamStride);
}

// Starts at vertex 0 and uses the caller's stride, not the stream's. The vertex format still comes
// from the device state.
DrawVertices CommonDevice::UserVertices(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                        std::uint32_t stride) const {
    // The caller's memory holds exactly the vertices the primitives use.
    const std::uint32_t available = VertexCountOf(type, primitiveCount) * stride;
    return Vertices(type, 0, primitiveCount, static_cast<const std::uint8_t*>(vertices), available, stride);
}

HResult CommonDevice::Draw(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const DrawVertices& vertices,
                           std::uint32_t stride) {
    // Bad arguments are reported even while the device is lost, since this comes before the
    // readiness test. A draw of zero primitives also has no vertices but counts as success.
    if (vertices.first == nullptr) return primitiveCount == 0 ? S_OK : D3DERR_INVALIDCALL;
    if (cooperation_ == Cooperation::Ready)
        backend_->Draw(state_, DrawData{type, primitiveCount, vertices.count, vertices.first, stride, state_.fvf});
    return S_OK;
}

HResult CommonDevice::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount) {
    return Draw(type, primitiveCount, StreamVertices(type, startVertex, primitiveCount), state_.streamStride);
}

HResult CommonDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                      std::uint32_t stride) {
    // The stream is unset whether or not these vertices prove valid, so a later DrawPrimitive
    // needs SetStreamSource first.
    const DrawVertices used = UserVertices(type, primitiveCount, vertices, stride);
    // Stream 0 is unset after a draw from the caller's memory.
    state_.stream = nullptr;
    return Draw(type, primitiveCount, used, stride);
}

}  // namespace detail
}  // namespace plat
