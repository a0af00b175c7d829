// The sprite object: textured rectangles cut from a texture and drawn in
// screen pixels, one call per rectangle, in the two call shapes the 3D
// programs use.
//
// Placement: a rectangle of w x h texels whose top-left corner lands on the
// whole pixel (X, Y) covers exactly the pixels X..X+w-1, Y..Y+h-1, texel for
// texel (at scale 1 and no rotation). Positions are screen pixels with y down.
//
// While it draws, the sprite sets its own device states: alpha blending
// (source alpha, inverse source alpha), alpha test (alpha > 0), no lighting,
// fog, culling or depth test, texture stage 0 modulating texture and vertex
// colour (colour and alpha), linear filtering, clamped addressing. Every state
// it changed is put back when it has drawn, so the caller's states are as
// before. Its draws reach the device as DrawPrimitiveUP of screen-pixel
// (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1) triangle lists, one per run of
// rectangles on the same texture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core.h"
#include "platform/video3d.h"

namespace plat {

enum : std::uint32_t {
    D3DXSPRITE_DONOTSAVESTATE = 0x1,  // accepted; states are always put back
    D3DXSPRITE_ALPHABLEND = 0x10,
    D3DXSPRITE_SORT_TEXTURE = 0x20,
    D3DXSPRITE_SORT_DEPTH_FRONTTOBACK = 0x40,
    D3DXSPRITE_SORT_DEPTH_BACKTOFRONT = 0x80,
};

class Sprite {
public:
    explicit Sprite(Device* device) : device_(device) {}
    void Release() { delete this; }

    // Starts a batch: rectangles drawn until End are kept and drawn together
    // by End (or Flush), in call order, or by texture (SORT_TEXTURE) or by
    // position z (SORT_DEPTH_*), the sort keeping call order among equals.
    // Without D3DXSPRITE_ALPHABLEND the batch draws with blending off (the
    // alpha test still drops fully transparent texels).
    // D3DERR_INVALIDCALL when a batch is already open.
    HResult Begin(std::uint32_t flags);
    // The older shape without flags: a blended batch.
    HResult Begin() { return Begin(D3DXSPRITE_ALPHABLEND); }
    HResult End();
    HResult Flush();
    // The matrix applied to every rectangle drawn with the five-argument Draw
    // from now on (identity at creation). Row-vector, as the device has it.
    HResult SetTransform(const D3DXMATRIX* transform);
    HResult GetTransform(D3DXMATRIX* transform);

    // Five arguments: the rectangle (null: the whole texture) is placed so that
    // its point `centre` (texels from the rectangle's top-left; null: 0, 0)
    // lies at `position` (null: 0, 0, 0), then the sprite's transform is
    // applied. colour multiplies the texels (0xFFFFFFFF: unchanged).
    HResult Draw(Texture* texture, const Rect* source, const D3DXVECTOR3* centre, const D3DXVECTOR3* position,
                 D3DCOLOR colour);

    // Seven arguments: the rectangle is scaled by `scaling` (null: 1, 1) from
    // its top-left corner, rotated by `rotation` radians about
    // `rotationCentre` (null: 0, 0; given in scaled pixels from the corner),
    // then moved by `translation` (null: 0, 0), which is not scaled. The
    // sprite's transform is not used.
    // Either shape draws at once, blended, when no batch is open.
    HResult Draw(Texture* texture, const Rect* source, const D3DXVECTOR2* scaling, const D3DXVECTOR2* rotationCentre,
                 float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour);

    // For the font: one rectangle of `texture` given by its texel rectangle
    // (u0, v0)-(u1, v1) and its screen corners before the sprite's transform,
    // which is applied when `transformed`.
    struct Quad {
        Texture* texture;
        float x0, y0, x1, y1;  // screen corners (top-left, bottom-right)
        float u0, v0, u1, v1;  // texel corners
        float z;
        D3DCOLOR colour;
        D3DXMATRIX transform;
    };
    HResult DrawQuad(const Quad& quad);
    bool InBatch() const { return batchOpen_; }
    const D3DXMATRIX& Transform() const { return transform_; }

private:
    HResult Add(const Quad& quad);
    HResult DrawQuads(std::uint32_t flags);

    Device* device_;
    D3DXMATRIX transform_ = Identity();
    bool batchOpen_ = false;
    std::uint32_t flags_ = 0;
    std::vector<Quad> quads_;

    static D3DXMATRIX Identity() {
        D3DXMATRIX m;
        D3DXMatrixIdentity(&m);
        return m;
    }
};

HResult D3DXCreateSprite(Device* device, Sprite** out);

}  // namespace plat
