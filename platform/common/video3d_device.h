// The 3D device's state and its ready / lost / needs-reset cycle, shared by
// both backends. A backend supplies only where pixels go: its Video3DBackend
// (backend.h). (The headless backend hands out this device wrapped in one of
// its own that writes every call down.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "backend.h"
#include "platform/core.h"
#include "platform/video3d.h"

namespace plat::detail {

constexpr std::uint32_t LIGHT_COUNT = 8;
// Screen-pixel vertices are drawn this much less than half a pixel to the
// right and down of where GL would put them, so that their edges on whole
// numbers never fall on a sample point of GL (see the window backend's
// programs); rectangles meant to cover whole pixels texel for texel (the
// sprites) add it back so that their texels are sampled at their centres.
constexpr float SCREEN_PIXEL_NUDGE = 1.0f / 64.0f;
constexpr std::uint32_t SAMPLER_COUNT = 8;

struct DeviceState3D {
    std::uint32_t renderStates[RENDER_STATE_COUNT] = {};
    std::uint32_t stageStates[TEXTURE_STAGE_COUNT][TEXTURE_STAGE_STATE_COUNT] = {};
    std::uint32_t samplerStates[SAMPLER_COUNT][SAMPLER_STATE_COUNT] = {};
    D3DXMATRIX world, view, projection;
    D3DVIEWPORT9 viewport;
    D3DLIGHT9 lights[LIGHT_COUNT];
    bool lightEnabled[LIGHT_COUNT] = {};
    D3DMATERIAL9 material;
    std::uint32_t fvf = 0;
    VertexBuffer* stream = nullptr;
    std::uint32_t streamOffset = 0, streamStride = 0;
    Texture* textures[TEXTURE_STAGE_COUNT] = {};
    std::uint32_t backBufferWidth = 0, backBufferHeight = 0;
};
// Every state at the device's default, the viewport covering the back buffer.
void SetDefaultStates(DeviceState3D* state);

enum class Cooperation { Ready, Lost, NotReset };

struct DrawData {
    D3DPRIMITIVETYPE type;
    std::uint32_t primitiveCount;
    std::uint32_t vertexCount;
    const std::uint8_t* vertices;  // vertexCount vertices of stride bytes
    std::uint32_t stride;
    std::uint32_t fvf;
};

// The vertices a draw reads, checked against the vertex format and the memory
// they come from; first is null when the draw cannot be made.
struct DrawVertices {
    const std::uint8_t* first = nullptr;  // the first vertex the primitives use
    std::uint32_t count = 0;              // how many they use
    std::size_t bytes = 0;                // from the first vertex to the end of the last
};

// A device that also wants to hear of each text a font draws through it (the
// text itself, besides the sprite draws of its glyphs) implements this too.
class TextListener {
public:
    virtual void TextDrawn(const char* text, std::size_t length, const Rect& rect, std::uint32_t format,
                           D3DCOLOR colour) = 0;

protected:
    ~TextListener() = default;
};

class CommonDevice final : public Device {
public:
    CommonDevice(std::unique_ptr<Video3DBackend> backend, Window* focusWindow);
    ~CommonDevice() override;
    // Completes the present parameters, sizes the back buffer and sets the
    // default states; false when the back buffer cannot be made.
    bool Initialise(D3DPRESENT_PARAMETERS* params);

    // A texture is being released: no stage keeps it, the backend frees its copy.
    void ForgetTexture(const Texture* texture);
    // The backend's view of the loss cycle.
    void MarkLost();
    void MarkResettable();
    // A reset did not complete: the device waits for another.
    void MarkResetFailed();
    Cooperation State() const { return cooperation_; }
    const DeviceState3D& CurrentState() const { return state_; }
    Video3DBackend* Backend() { return backend_.get(); }
    // What DrawPrimitive and DrawPrimitiveUP would read, in the current state.
    DrawVertices StreamVertices(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount) const;
    DrawVertices UserVertices(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                              std::uint32_t stride) const;

    HResult TestCooperativeLevel() override;
    HResult Reset(D3DPRESENT_PARAMETERS* params) override;
    HResult Clear(std::uint32_t count, const void* rects, std::uint32_t flags, D3DCOLOR color, float z,
                  std::uint32_t stencil) override;
    HResult BeginScene() override;
    HResult EndScene() override;
    HResult Present(const void* sourceRect, const void* destRect, Window* overrideWindow,
                    const void* dirtyRegion) override;
    HResult SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) override;
    HResult GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) override;
    HResult SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value) override;
    HResult GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t* value) override;
    HResult SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) override;
    HResult GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t* value) override;
    HResult SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX* matrix) override;
    HResult GetTransform(D3DTRANSFORMSTATETYPE type, D3DXMATRIX* matrix) override;
    HResult SetViewport(const D3DVIEWPORT9* viewport) override;
    HResult GetViewport(D3DVIEWPORT9* viewport) override;
    HResult SetLight(std::uint32_t index, const D3DLIGHT9* light) override;
    HResult LightEnable(std::uint32_t index, bool enable) override;
    HResult SetMaterial(const D3DMATERIAL9* material) override;
    HResult CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                               VertexBuffer** out, void* sharedHandle) override;
    HResult SetFVF(std::uint32_t fvf) override;
    HResult GetFVF(std::uint32_t* fvf) override;
    HResult SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                            std::uint32_t stride) override;
    HResult SetTexture(std::uint32_t stage, Texture* texture) override;
    HResult GetTexture(std::uint32_t stage, Texture** texture) override;
    HResult DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount) override;
    HResult DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                            std::uint32_t stride) override;

private:
    bool CompleteParameters(D3DPRESENT_PARAMETERS* params);
    DrawVertices Vertices(D3DPRIMITIVETYPE type, std::uint32_t start, std::uint32_t primitiveCount,
                          const std::uint8_t* vertices, std::uint32_t available, std::uint32_t stride) const;
    HResult Draw(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const DrawVertices& vertices,
                 std::uint32_t stride);

    std::unique_ptr<Video3DBackend> backend_;
    Window* focusWindow_;
    D3DPRESENT_PARAMETERS params_;
    DeviceState3D state_;
    Cooperation cooperation_ = Cooperation::Ready;
    bool inScene_ = false;
};

// The device created last and not yet released (null when none).
CommonDevice* LiveDevice3D();

}  // namespace plat::detail
