// The sprite object: rectangles of a texture as screen-pixel quads, drawn
// through the device with the sprite's own states, which are put back after.
#include "platform/video3d_sprite.h"

#include <algorithm>
#include <new>

#include "common/video3d_device.h"

namespace plat {
namespace {

// Turns texture rectangles into screen-space triangles and draws them through the device. Both
// Draw overloads and DrawQuad end in Add, which queues a quad and, when no batch is open, draws it
// at once. Inside Begin and End the quads wait until Flush or End hands them to DrawQuads, which
// sorts them if asked, sets the states through StateScope and issues one draw per run of equal
// textures. Textures are read again at that point, so they must still exist when the batch is
// flushed.
struct SpriteVertex {
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
};
// Must match SpriteVertex field for field: position with rhw, then colour, then one texture
// coordinate pair, 28 bytes in all. XYZRHW marks the positions as already in screen space, so the
// device applies no transform of its own.
constexpr std::uint32_t kSpriteFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct RenderValue {
    D3DRENDERSTATETYPE state;
    std::uint32_t value;
};
struct StageValue {
    D3DTEXTURESTAGESTATETYPE type;
    std::uint32_t value;
};
struct SamplerValue {
    D3DSAMPLERSTATETYPE type;
    std::uint32_t value;
};

// Texture times quad colour, for both colour and alpha, so opaque white leaves the texels as they
// are. The eight entries fill stageKept_ exactly; a ninth needs a larger array there.
constexpr StageValue kStage0[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    {D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    {D3DTSS_TEXCOORDINDEX, 0},         {D3DTSS_TEXTURETRANSFORMFLAGS, 0},
};
// Clamping keeps linear filtering at the texture's border from mixing in texels of the opposite
// edge.
constexpr SamplerValue kSampler0[] = {
    {D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP}, {D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP}, {D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
    {D3DSAMP_MINFILTER, D3DTEXF_LINEAR},   {D3DSAMP_MIPFILTER, D3DTEXF_NONE},
};

// Sets the sprite's states on the device and puts back, when it goes, every
// one whose value it changed.
class StateScope {
public:
    StateScope(Device* device, bool blend) : device_(device) {
        // The alpha test drops pixels whose alpha is 0 even when blending is off, so transparent
        // texels stay invisible in an unblended batch.
        const RenderValue render[] = {
            {D3DRS_ALPHABLENDENABLE, blend ? 1u : 0u},
            {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
            {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
            {D3DRS_BLENDOP, D3DBLENDOP_ADD},
            {D3DRS_ALPHATESTENABLE, 1},
            {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
            {D3DRS_ALPHAREF, 0},
            {D3DRS_LIGHTING, 0},
            {D3DRS_FOGENABLE, 0},
            {D3DRS_CULLMODE, D3DCULL_NONE},
            {D3DRS_ZENABLE, D3DZB_FALSE},
            {D3DRS_FILLMODE, D3DFILL_SOLID},
            {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
        };
        for (const RenderValue& r : render) {
            std::uint32_t old = 0;
            device_->GetRenderState(r.state, &old);
            // A state that already has the wanted value is neither set nor recorded, so the
            // destructor has nothing to undo for it.
            if (old == r.value) continue;
            renderKept_[renderCount_++] = RenderValue{r.state, old};
            device_->SetRenderState(r.state, r.value);
        }
        for (const StageValue& t : kStage0) {
            std::uint32_t old = 0;
            device_->GetTextureStageState(0, t.type, &old);
            if (old == t.value) continue;
            stageKept_[stageCount_++] = StageValue{t.type, old};
            device_->SetTextureStageState(0, t.type, t.value);
        }
        // Stage 1 is switched off so that stage 0's result is final, whatever multitexturing the
        // caller had set up.
        device_->GetTextureStageState(1, D3DTSS_COLOROP, &stage1ColourOp_);
        if (stage1ColourOp_ != D3DTOP_DISABLE) device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        for (const SamplerValue& s : kSampler0) {
            std::uint32_t old = 0;
            device_->GetSamplerState(0, s.type, &old);
            if (old == s.value) continue;
            samplerKept_[samplerCount_++] = SamplerValue{s.type, old};
            device_->SetSamplerState(0, s.type, s.value);
        }
        device_->GetFVF(&fvf_);
        // The scope binds no texture itself, but DrawQuads does for each run, so the caller's
        // binding has to be kept here, before the first draw.
        device_->GetTexture(0, &texture_);
        device_->SetFVF(kSpriteFvf);
    }
    ~StateScope() {
        device_->SetTexture(0, texture_);
        device_->SetFVF(fvf_);
        for (int i = samplerCount_ - 1; i >= 0; --i)
            device_->SetSamplerState(0, samplerKept_[i].type, samplerKept_[i].value);
        if (stage1ColourOp_ != D3DTOP_DISABLE) device_->SetTextureStageState(1, D3DTSS_COLOROP, stage1ColourOp_);
        for (int i = stageCount_ - 1; i >= 0; --i)
            device_->SetTextureStageState(0, stageKept_[i].type, stageKept_[i].value);
        for (int i = renderCount_ - 1; i >= 0; --i) device_->SetRenderState(renderKept_[i].state, renderKept_[i].value);
    }
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

private:
    Device* device_;
    // Needs room for each entry of the constructor's render table, since all of them may differ
    // from the device's values; the table has 13.
    RenderValue renderKept_[16] = {};
    StageValue stageKept_[8] = {};
    SamplerValue samplerKept_[8] = {};
    int renderCount_ = 0, stageCount_ = 0, samplerCount_ = 0;
    std::uint32_t stage1ColourOp_ = D3DTOP_DISABLE;
    std::uint32_t fvf_ = 0;
    Texture* texture_ = nullptr;
};

// Screen corner of a point of the rectangle: the transform applied, then moved
// by half a pixel so that an edge on a whole pixel number lies on that pixel's
// edge (the device samples pixels at whole numbers), and by the device's nudge
// so that texels are sampled at their centres.
SpriteVertex Corner(const Sprite::Quad& q, float x, float y, float u, float v) {
    const D3DXMATRIX& m = q.transform;
    constexpr float kShift = -0.5f + detail::SCREEN_PIXEL_NUDGE;
    SpriteVertex out;
    out.x = x * m.m[0][0] + y * m.m[1][0] + q.z * m.m[2][0] + m.m[3][0] + kShift;
    out.y = x * m.m[0][1] + y * m.m[1][1] + q.z * m.m[2][1] + m.m[3][1] + kShift;
    out.z = x * m.m[0][2] + y * m.m[1][2] + q.z * m.m[2][2] + m.m[3][2];
    out.rhw = 1.0f;
    out.colour = q.colour;
    out.u = u / static_cast<float>(q.texture->Width());
    out.v = v / static_cast<float>(q.texture->Height());
    return out;
}

// Two triangles sharing the diagonal from a to c. A mirroring transform reverses their winding,
// and they still show because StateScope turns culling off.
void AppendQuad(const Sprite::Quad& q, std::vector<SpriteVertex>* out) {
    const SpriteVertex a = Corner(q, q.x0, q.y0, q.u0, q.v0);
    const SpriteVertex b = Corner(q, q.x1, q.y0, q.u1, q.v0);
    const SpriteVertex c = Corner(q, q.x1, q.y1, q.u1, q.v1);
    const SpriteVertex d = Corner(q, q.x0, q.y1, q.u0, q.v1);
    out->insert(out->end(), {a, b, c, a, c, d});
}

Rect WholeTexture(const Texture* texture, const Rect* source) {
    if (source != nullptr) return *source;
    return Rect{0, 0, static_cast<std::int32_t>(texture->Width()), static_cast<std::int32_t>(texture->Height())};
}

}  // namespace

HResult Sprite::Begin(std::uint32_t flags) {
    if (batchOpen_) return D3DERR_INVALIDCALL;
    batchOpen_ = true;
    // The flags are only stored; sorting and blending are applied when the batch is flushed.
    flags_ = flags;
    quads_.clear();
    return S_OK;
}

HResult Sprite::End() {
    if (!batchOpen_) return D3DERR_INVALIDCALL;
    // Flush refuses to run on a closed batch, so the batch is closed after it. It closes even if
    // drawing failed, and the failure is returned.
    const HResult result = Flush();
    batchOpen_ = false;
    return result;
}

HResult Sprite::Flush() {
    if (!batchOpen_) return D3DERR_INVALIDCALL;
    const HResult result = DrawQuads(flags_);
    // Quads are dropped even after a failed draw, so they are not drawn again by the next flush.
    // The batch stays open with the same flags.
    quads_.clear();
    return result;
}

HResult Sprite::SetTransform(const D3DXMATRIX* transform) {
    if (transform == nullptr) return D3DERR_INVALIDCALL;
    // Affects later calls of the first Draw overload only: each quad carries its own copy of the
    // matrix, so those already queued keep theirs.
    transform_ = *transform;
    return S_OK;
}

HResult Sprite::GetTransform(D3DXMATRIX* transform) {
    if (transform == nullptr) return D3DERR_INVALIDCALL;
    *transform = transform_;
    return S_OK;
}

HResult Sprite::Draw(Texture* texture, const Rect* source, const D3DXVECTOR3* centre, const D3DXVECTOR3* position,
                     D3DCOLOR colour) {
    if (texture == nullptr) return D3DERR_INVALIDCALL;
    const Rect r = WholeTexture(texture, source);
    const D3DXVECTOR3 c = centre != nullptr ? *centre : D3DXVECTOR3(0, 0, 0);
    const D3DXVECTOR3 p = position != nullptr ? *position : D3DXVECTOR3(0, 0, 0);
    const float w = static_cast<float>(r.right - r.left), h = static_cast<float>(r.bottom - r.top);
    // The centre is the point of the rectangle that lands on the position, before the transform. A
    // 16 by 16 source with centre (8, 8) at position (100, 50) covers x 92 to 108 and y 42 to 58.
    Quad q{texture,
           p.x - c.x,
           p.y - c.y,
           p.x - c.x + w,
           p.y - c.y + h,
           static_cast<float>(r.left),
           static_cast<float>(r.top),
           static_cast<float>(r.right),
           static_cast<float>(r.bottom),
           p.z - c.z,
           colour,
           transform_};
    return Add(q);
}

HResult Sprite::Draw(Texture* texture, const Rect* source, const D3DXVECTOR2* scaling,
                     const D3DXVECTOR2* rotationCentre, float rotation, const D3DXVECTOR2* translation,
                     D3DCOLOR colour) {
    if (texture == nullptr) return D3DERR_INVALIDCALL;
    const Rect r = WholeTexture(texture, source);
    const D3DXVECTOR2 s = scaling != nullptr ? *scaling : D3DXVECTOR2(1, 1);
    const D3DXVECTOR2 c = rotationCentre != nullptr ? *rotationCentre : D3DXVECTOR2(0, 0);
    const D3DXVECTOR2 t = translation != nullptr ? *translation : D3DXVECTOR2(0, 0);
    // Scale from the corner, turn about the centre, move.
    D3DXMATRIX scale, toCentre, turn, back, m;
    // The centre is in scaled pixels, as scaling comes first. A 32 by 32 source scaled by 2 with
    // centre (32, 32), turned by pi and moved by (100, 50): corner (0, 0) goes to (-32, -32),
    // turns to (32, 32) and ends at (164, 114). The stored transform_ takes no part.
    D3DXMatrixScaling(&scale, s.x, s.y, 1.0f);
    D3DXMatrixTranslation(&toCentre, -c.x, -c.y, 0.0f);
    D3DXMatrixRotationZ(&turn, rotation);
    D3DXMatrixTranslation(&back, c.x + t.x, c.y + t.y, 0.0f);
    D3DXMatrixMultiply(&m, &scale, &toCentre);
    D3DXMatrixMultiply(&m, &m, &turn);
    D3DXMatrixMultiply(&m, &m, &back);
    const float w = static_cast<float>(r.right - r.left), h = static_cast<float>(r.bottom - r.top);
    Quad q{texture,
           0.0f,
           0.0f,
           w,
           h,
           static_cast<float>(r.left),
           static_cast<float>(r.top),
           static_cast<float>(r.right),
           static_cast<float>(r.bottom),
           0.0f,
           colour,
           m};
    return Add(q);
}

HResult Sprite::DrawQuad(const Quad& quad) {
    // Add reads the texture's size without a null check, so null is refused here, as in both Draw
    // overloads.
    if (quad.texture == nullptr) return D3DERR_INVALIDCALL;
    return Add(quad);
}

HResult Sprite::Add(const Quad& quad) {
    if (quad.texture->Width() == 0 || quad.texture->Height() == 0) return D3DERR_INVALIDCALL;
    quads_.push_back(quad);
    if (batchOpen_) return S_OK;
    // Outside a batch the rectangle is drawn at once, blended.
    const HResult result = DrawQuads(D3DXSPRITE_ALPHABLEND);
    quads_.clear();
    return result;
}

HResult Sprite::DrawQuads(std::uint32_t flags) {
    if (quads_.empty()) return S_OK;
    // Only one order applies, and texture wins over depth if both are given. The sorts are stable,
    // so equal quads keep the order of the calls, which decides what covers what with the depth
    // test off.
    if (flags & D3DXSPRITE_SORT_TEXTURE) {
        std::stable_sort(quads_.begin(), quads_.end(),
                         [](const Quad& a, const Quad& b) { return a.texture->Id() < b.texture->Id(); });
    } else if (flags & D3DXSPRITE_SORT_DEPTH_BACKTOFRONT) {
        // Compares the quad's own z, before its transform. Quads from the scaling overload all
        // have z 0 and so stay in call order among themselves.
        std::stable_sort(quads_.begin(), quads_.end(), [](const Quad& a, const Quad& b) { return a.z > b.z; });
    } else if (flags & D3DXSPRITE_SORT_DEPTH_FRONTTOBACK) {
        std::stable_sort(quads_.begin(), quads_.end(), [](const Quad& a, const Quad& b) { return a.z < b.z; });
    }
    // Made only once there is something to draw, so an empty batch leaves the device untouched. It
    // must outlive the loop, as its destructor restores the caller's states.
    StateScope states(device_, (flags & D3DXSPRITE_ALPHABLEND) != 0);
    std::vector<SpriteVertex> vertices;
    HResult result = S_OK;
    for (std::size_t i = 0; i < quads_.size();) {
        // One draw for each run of rectangles on the same texture.
        Texture* texture = quads_[i].texture;
        vertices.clear();
        // Advances i past the whole run, which is why the outer loop has no step. Textures A, A,
        // B, A take three draws unsorted and two when sorted by texture.
        for (; i < quads_.size() && quads_[i].texture == texture; ++i) AppendQuad(quads_[i], &vertices);
        device_->SetTexture(0, texture);
        const HResult drawn = device_->DrawPrimitiveUP(
            D3DPT_TRIANGLELIST, static_cast<std::uint32_t>(vertices.size() / 3), vertices.data(), sizeof(SpriteVertex));
        // A failed run does not stop the later ones; the last failure is what the caller gets.
        if (Failed(drawn)) result = drawn;
    }
    return result;
}

HResult D3DXCreateSprite(Device* device, Sprite** out) {
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (device == nullptr) return D3DERR_INVALIDCALL;
    *out = new (std::nothrow) Sprite(device);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace plat
