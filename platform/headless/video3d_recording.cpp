// The device the headless backend hands out: every call goes on to the common
// device and is written down in order, with what the tests read of it; the
// device's failure switches act here, before the call would reach it.
#include "video3d_recording.h"

#include <new>
#include <utility>

namespace plat::detail {
namespace {

using headless::Call3D;
using headless::Record3D;

// Wraps the common device so that calls leave a record before or after being forwarded. Setters,
// scene calls and draws record first, so even a refused call is listed; TestCooperativeLevel,
// Reset and Present forward first, because their records carry the result. Getters pass straight
// through and leave no trace. Draw records copy their vertices, so later changes to a buffer do
// not alter them. This pointer names the newest wrapper, which the tests reach through
// LiveRecordingDevice.
Device* g_LiveRecordingDevice = nullptr;

// Lets draws and text skip gathering and copying data that Write would drop anyway.
bool Recording() { return Video3DControls().recording; }

Record3D WithResult(Record3D record, HResult result) {
    record.result = result;
    return record;
}

class RecordingDevice final : public Device, public TextListener {
public:
    explicit RecordingDevice(std::unique_ptr<CommonDevice> device) : device_(std::move(device)) {
        // The newest device takes the slot, even while an older one still exists.
        g_LiveRecordingDevice = this;
    }
    ~RecordingDevice() override {
        // Only the registered device clears the slot. With A created before B, destroying A leaves
        // B registered; destroying B first leaves null, and A is not put back.
        if (g_LiveRecordingDevice == this) g_LiveRecordingDevice = nullptr;
    }

    HResult TestCooperativeLevel() override {
        const HResult result = device_->TestCooperativeLevel();
        WriteCall3D(WithResult(Record3D{Call3D::TestCooperativeLevel}, result));
        return result;
    }

    HResult Reset(D3DPRESENT_PARAMETERS* params) override {
        HResult result = E_FAIL;
        // TakeResetFailure comes last because it spends a failure: null parameters or a lost
        // device short-circuit before it, and the common device gives the answer.
        if (params != nullptr && device_->State() != Cooperation::Lost && TakeResetFailure()) {
            // The common device never sees this Reset, so it is told of the failure to keep its
            // cooperation state in step with the E_FAIL returned.
            device_->MarkResetFailed();
        } else {
            result = device_->Reset(params);
        }
        // Filled in after the reset, so the sizes are those the parameters hold on return.
        Record3D r{Call3D::Reset};
        if (params != nullptr) {
            r.a = params->BackBufferWidth;
            r.b = params->BackBufferHeight;
            r.c = params->Windowed ? 1 : 0;
            r.d = params->BackBufferFormat;
        }
        WriteCall3D(WithResult(std::move(r), result));
        return result;
    }

    HResult Clear(std::uint32_t count, const void* rects, std::uint32_t flags, D3DCOLOR color, float z,
                  std::uint32_t stencil) override {
        // The rectangles are forwarded but not recorded.
        Record3D r{Call3D::Clear, flags, color, stencil};
        r.f[0] = z;
        WriteCall3D(std::move(r));
        return device_->Clear(count, rects, flags, color, z, stencil);
    }

    HResult BeginScene() override {
        WriteCall3D(Record3D{Call3D::BeginScene});
        return device_->BeginScene();
    }

    HResult EndScene() override {
        WriteCall3D(Record3D{Call3D::EndScene});
        return device_->EndScene();
    }

    HResult Present(const void* sourceRect, const void* destRect, Window* overrideWindow,
                    const void* dirtyRegion) override {
        const HResult result = device_->Present(sourceRect, destRect, overrideWindow, dirtyRegion);
        WriteCall3D(WithResult(Record3D{Call3D::Present}, result));
        return result;
    }

    // Nothing is filtered here: setting a state to the value it already has still adds a record.
    HResult SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) override {
        WriteCall3D(Record3D{Call3D::SetRenderState, state, value});
        return device_->SetRenderState(state, value);
    }
    HResult GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) override {
        return device_->GetRenderState(state, value);
    }

    HResult SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value) override {
        WriteCall3D(Record3D{Call3D::SetTextureStageState, stage, type, value});
        return device_->SetTextureStageState(stage, type, value);
    }
    HResult GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t* value) override {
        return device_->GetTextureStageState(stage, type, value);
    }

    HResult SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) override {
        WriteCall3D(Record3D{Call3D::SetSamplerState, sampler, type, value});
        return device_->SetSamplerState(sampler, type, value);
    }
    HResult GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t* value) override {
        return device_->GetSamplerState(sampler, type, value);
    }

    HResult SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX* matrix) override {
        Record3D r{Call3D::SetTransform, type};
        // A null matrix is still recorded, with the record's matrix left at its default; SetLight
        // and SetMaterial write nothing for null.
        if (matrix != nullptr) r.matrix = *matrix;
        WriteCall3D(std::move(r));
        return device_->SetTransform(type, matrix);
    }
    HResult GetTransform(D3DTRANSFORMSTATETYPE type, D3DXMATRIX* matrix) override {
        return device_->GetTransform(type, matrix);
    }

    HResult SetViewport(const D3DVIEWPORT9* viewport) override {
        // Null has no fields to record, so the common device alone answers it.
        if (viewport == nullptr) return device_->SetViewport(viewport);
        Record3D r{Call3D::SetViewport, viewport->X, viewport->Y, viewport->Width, viewport->Height};
        r.f[0] = viewport->MinZ;
        r.f[1] = viewport->MaxZ;
        WriteCall3D(std::move(r));
        // The attempt is already in the list, but the common device is not called and so keeps its
        // previous viewport.
        if (Video3DControls().failViewport) return D3DERR_INVALIDCALL;
        return device_->SetViewport(viewport);
    }
    HResult GetViewport(D3DVIEWPORT9* viewport) override { return device_->GetViewport(viewport); }

    HResult SetLight(std::uint32_t index, const D3DLIGHT9* light) override {
        if (light != nullptr) {
            Record3D r{Call3D::SetLight, index, light->Type};
            r.f[0] = light->Direction.x;
            r.f[1] = light->Direction.y;
            r.f[2] = light->Direction.z;
            // Of the light's colours only the diffuse red is kept, after the three parts of the
            // direction.
            r.f[3] = light->Diffuse.r;
            WriteCall3D(std::move(r));
        }
        return device_->SetLight(index, light);
    }

    HResult LightEnable(std::uint32_t index, bool enable) override {
        WriteCall3D(Record3D{Call3D::LightEnable, index, enable ? 1u : 0u});
        return device_->LightEnable(index, enable);
    }

    HResult SetMaterial(const D3DMATERIAL9* material) override {
        if (material != nullptr) {
            Record3D r{Call3D::SetMaterial};
            r.f[0] = material->Diffuse.r;
            r.f[1] = material->Diffuse.g;
            r.f[2] = material->Diffuse.b;
            r.f[3] = material->Diffuse.a;
            WriteCall3D(std::move(r));
        }
        return device_->SetMaterial(material);
    }

    HResult CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                               VertexBuffer** out, void* sharedHandle) override {
        // Written ahead of the failure switch, so simulated failures and invalid requests are
        // listed as well.
        WriteCall3D(Record3D{Call3D::CreateVertexBuffer, length, fvf, pool});
        // The switch stands for memory running out, so the call's own checks come first.
        if (Video3DControls().failVertexBuffers && out != nullptr && length != 0) {
            *out = nullptr;
            return E_OUTOFMEMORY;
        }
        return device_->CreateVertexBuffer(length, usage, fvf, pool, out, sharedHandle);
    }

    HResult SetFVF(std::uint32_t fvf) override {
        WriteCall3D(Record3D{Call3D::SetFVF, fvf});
        return device_->SetFVF(fvf);
    }
    HResult GetFVF(std::uint32_t* fvf) override { return device_->GetFVF(fvf); }

    HResult SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                            std::uint32_t stride) override {
        // The buffer's length stands in for the pointer, so the record stays readable after the
        // buffer is gone; no buffer gives 0.
        WriteCall3D(
            Record3D{Call3D::SetStreamSource, stream, offset, stride, buffer != nullptr ? buffer->Length() : 0});
        return device_->SetStreamSource(stream, buffer, offset, stride);
    }

    HResult SetTexture(std::uint32_t stage, Texture* texture) override {
        // The texture is known in the record by its size only; 0 by 0 means that none was given.
        WriteCall3D(Record3D{Call3D::SetTexture, stage, texture != nullptr ? texture->Width() : 0,
                             texture != nullptr ? texture->Height() : 0});
        return device_->SetTexture(stage, texture);
    }
    HResult GetTexture(std::uint32_t stage, Texture** texture) override { return device_->GetTexture(stage, texture); }

    HResult DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount) override {
        if (Recording()) {
            // The vertices are collected before the draw is forwarded, from the stream and stride
            // set at that moment.
            WriteDraw(Record3D{Call3D::DrawPrimitive, type, startVertex, primitiveCount},
                      device_->StreamVertices(type, startVertex, primitiveCount), device_->CurrentState().streamStride);
        }
        return device_->DrawPrimitive(type, startVertex, primitiveCount);
    }

    HResult DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                            std::uint32_t stride) override {
        if (Recording()) {
            // The start vertex is a fixed 0, which keeps the primitive count in the same field as
            // for DrawPrimitive.
            WriteDraw(Record3D{Call3D::DrawPrimitiveUP, type, 0, primitiveCount},
                      device_->UserVertices(type, primitiveCount, vertices, stride), stride);
        }
        return device_->DrawPrimitiveUP(type, primitiveCount, vertices, stride);
    }

    void TextDrawn(const char* text, std::size_t length, const Rect& rect, std::uint32_t format,
                   D3DCOLOR colour) override {
        if (!Recording()) return;
        Record3D r{Call3D::DrawText, format, colour};
        r.f[0] = static_cast<float>(rect.left);
        r.f[1] = static_cast<float>(rect.top);
        r.f[2] = static_cast<float>(rect.right);
        r.f[3] = static_cast<float>(rect.bottom);
        // Copies exactly length bytes, so the text needs no terminator and may be freed
        // afterwards.
        r.text.assign(text, length);
        WriteCall3D(std::move(r));
    }

private:
    bool TakeResetFailure() {
        // A reference to the live switch, so the decrement lasts: after FailReset(2), two eligible
        // resets fail and the third goes through.
        int& left = Video3DControls().failReset;
        if (left <= 0) return false;
        --left;
        return true;
    }

    // A draw's record holds the vertices it reads, copied, and whether it could be made.
    void WriteDraw(Record3D r, const DrawVertices& used, std::uint32_t stride) {
        // The format comes from the device state for both kinds of draw; with the stride it is
        // what the Recorded functions use to find each vertex in the bytes.
        r.fvf = device_->CurrentState().fvf;
        r.stride = stride;
        if (used.first != nullptr) r.vertices.assign(used.first, used.first + used.bytes);
        // Tells only whether the vertices could be had, not what the forwarded draw returns. When
        // they could not, none are copied here.
        r.result = used.first != nullptr ? S_OK : D3DERR_INVALIDCALL;
        WriteCall3D(std::move(r));
    }

    // Sole owner of the common device, which is destroyed after the destructor's body has cleared
    // the live pointer.
    std::unique_ptr<CommonDevice> device_;
};

}  // namespace

Device* NewRecordingDevice(std::unique_ptr<CommonDevice> device) {
    // If this allocation fails, the parameter still owns the common device and frees it;
    // CreateDevice turns the null into D3DERR_NOTAVAILABLE.
    return new (std::nothrow) RecordingDevice(std::move(device));
}

Device* LiveRecordingDevice() { return g_LiveRecordingDevice; }

}  // namespace plat::detail
