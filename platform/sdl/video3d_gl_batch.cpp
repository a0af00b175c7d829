// Draws brought into the stream buffer's layout and lists, and the state that
// decides whether a draw may join the batch before it.
#include "sdl/video3d_gl_batch.h"

#include <cstring>

namespace plat::sdl::gl3d {
namespace {

// Reduces one draw of the Direct3D-style device to what the batcher compares and uploads.
// DescribeDraw condenses the render, stage, sampler and light states into a program key and a
// BatchState, and StageVertices copies the vertices out as plain lists. The two depend on each
// other: the world matrix is applied while staging, so the state holds only view and projection,
// and draws with different world matrices can still match. Fields of features a draw has switched
// off stay zero, so changing those settings doesn't split batches. ListMode and StagedPerPrimitive
// must agree for each primitive type.
GLenum ListMode(D3DPRIMITIVETYPE type) {
    switch (type) {
        case D3DPT_POINTLIST: return GL_POINTS;
        case D3DPT_LINELIST:
        case D3DPT_LINESTRIP: return GL_LINES;
        default: return GL_TRIANGLES;
    }
}

GLenum BlendFactor(std::uint32_t blend) {
    switch (blend) {
        case D3DBLEND_ZERO: return GL_ZERO;
        case D3DBLEND_ONE: return GL_ONE;
        case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_ONE;
    }
}

GLenum CompareFunc(std::uint32_t cmp) {
    switch (cmp) {
        case D3DCMP_NEVER: return GL_NEVER;
        case D3DCMP_LESS: return GL_LESS;
        case D3DCMP_EQUAL: return GL_EQUAL;
        case D3DCMP_LESSEQUAL: return GL_LEQUAL;
        case D3DCMP_GREATER: return GL_GREATER;
        case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
        default: return GL_ALWAYS;
    }
}

// Border addressing has no case here and repeats like wrap.
GLint AddressMode(std::uint32_t mode) {
    switch (mode) {
        case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
        default: return GL_REPEAT;
    }
}

void Colour(const D3DCOLORVALUE& c, float* out) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}
// Unpacks 0xAARRGGBB into R, G, B, A order: 0x80FF0000 gives 1, 0, 0 and about 0.502.
void Colour(D3DCOLOR c, float* out) {
    out[0] = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(c & 0xFF) / 255.0f;
    out[3] = static_cast<float>(c >> 24) / 255.0f;
}

// Where each component of a vertex of the format lies.
struct Offsets {
    std::uint32_t normal = 0, diffuse = 0, tex = 0;
    bool hasNormal = false, hasDiffuse = false, hasTex = false, screen = false;
};
// Walks the format in the fixed order Direct3D lays it out, adding up sizes. Position, normal,
// diffuse and one texture set give normal at 12, diffuse at 24 and tex at 28. Specular isn't kept,
// but its 4 bytes must be stepped over or the texture coordinates would be read from the wrong
// place.
Offsets OffsetsOf(std::uint32_t fvf) {
    Offsets o;
    o.screen = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    std::uint32_t at = o.screen ? 16 : 12;
    if (fvf & D3DFVF_NORMAL) o.hasNormal = true, o.normal = at, at += 12;
    if (fvf & D3DFVF_DIFFUSE) o.hasDiffuse = true, o.diffuse = at, at += 4;
    if (fvf & D3DFVF_SPECULAR) at += 4;
    if ((fvf & D3DFVF_TEXCOUNT_MASK) != 0) o.hasTex = true, o.tex = at;
    return o;
}

}  // namespace

void DescribeDraw(const detail::DeviceState3D& state, const detail::DrawData& draw, int backBufferHeight,
                  ProgramKey* key, BatchState* out) {
    // Later branches skip what the draw doesn't use, so those fields need a fixed value for the
    // byte comparison to work.
    std::memset(out, 0, sizeof *out);
    const std::uint32_t* rs = state.renderStates;
    const std::uint32_t* ts = state.stageStates[0];
    const bool screen = (draw.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    const bool hasDiffuse = (draw.fvf & D3DFVF_DIFFUSE) != 0;
    const Texture* texture = state.textures[0];
    // A texture without any area counts as no texture, both in the program key and in the state.
    const bool textured = texture != nullptr && texture->Width() > 0 && texture->Height() > 0;

    ProgramKey k;
    k.screen = screen;
    // Pretransformed vertices are never lit. Clearing the dependent flags here as well keeps
    // settings without effect from producing extra programs.
    k.lighting = rs[D3DRS_LIGHTING] != 0 && !screen;
    const D3DLIGHT9& light = state.lights[0];
    k.lightOn = k.lighting && state.lightEnabled[0] && light.Type == D3DLIGHT_DIRECTIONAL;
    k.normalize = k.lightOn && rs[D3DRS_NORMALIZENORMALS] != 0;
    // Without a diffuse colour in the vertex, all three sources fall back to the material.
    const bool vertexColours = k.lighting && rs[D3DRS_COLORVERTEX] != 0 && hasDiffuse;
    k.diffuseVertex = vertexColours && rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
    k.ambientVertex = vertexColours && rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
    k.emissiveVertex = vertexColours && rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1;
    if (rs[D3DRS_FOGENABLE] != 0) {
        // Table fog wins over vertex fog when both are set. Either way the mode ends up in the
        // same key field, and the fragment shader works the fog out per pixel.
        const std::uint32_t mode =
            rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? rs[D3DRS_FOGTABLEMODE] : rs[D3DRS_FOGVERTEXMODE];
        k.fog = mode <= D3DFOG_LINEAR ? mode : D3DFOG_NONE;
    }
    k.texture = textured;
    // The masks match the widths ProgramKey::Pack gives these fields: 4 bits for an operation, 3
    // for an argument.
    k.colourOp = ts[D3DTSS_COLOROP] & 0xF;
    k.colourArg1 = ts[D3DTSS_COLORARG1] & 0x7;
    k.colourArg2 = ts[D3DTSS_COLORARG2] & 0x7;
    k.alphaOp = ts[D3DTSS_ALPHAOP] & 0xF;
    k.alphaArg1 = ts[D3DTSS_ALPHAARG1] & 0x7;
    k.alphaArg2 = ts[D3DTSS_ALPHAARG2] & 0x7;
    // Zero is free to mean "no alpha test" because the D3DCMP values start at 1.
    k.alphaFunc = rs[D3DRS_ALPHATESTENABLE] != 0 ? rs[D3DRS_ALPHAFUNC] & 0xF : 0;
    k.flat = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT;
    *key = k;

    out->program = k.Pack();
    out->mode = ListMode(draw.type);
    if (textured) {
        out->texture = texture->Id();
        // With the version in the state, a draw made after it changes can't join a batch begun
        // before.
        out->textureVersion = texture->Version();
        const std::uint32_t* ss = state.samplerStates[0];
        out->minFilter = ss[D3DSAMP_MINFILTER] == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        out->magFilter = ss[D3DSAMP_MAGFILTER] == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        out->wrapS = AddressMode(ss[D3DSAMP_ADDRESSU]);
        out->wrapT = AddressMode(ss[D3DSAMP_ADDRESSV]);
    }
    const D3DVIEWPORT9& vp = state.viewport;
    out->viewport[0] = static_cast<std::int32_t>(vp.X);
    // Direct3D measures Y from the top, GL from the bottom. With a back buffer 480 high, Y 10 and
    // Height 100 give 480 - 10 - 100 = 370.
    out->viewport[1] = backBufferHeight - static_cast<std::int32_t>(vp.Y) - static_cast<std::int32_t>(vp.Height);
    out->viewport[2] = static_cast<std::int32_t>(vp.Width);
    out->viewport[3] = static_cast<std::int32_t>(vp.Height);
    out->depthRange[0] = vp.MinZ;
    out->depthRange[1] = vp.MaxZ;
    out->depthTest = rs[D3DRS_ZENABLE] != D3DZB_FALSE;
    // With the test off, the function is pinned so that a differing D3DRS_ZFUNC doesn't split
    // batches.
    out->depthFunc = out->depthTest ? CompareFunc(rs[D3DRS_ZFUNC]) : GL_ALWAYS;
    out->depthMask = rs[D3DRS_ZWRITEENABLE] != 0;
    out->blend = rs[D3DRS_ALPHABLENDENABLE] != 0;
    if (out->blend) {
        out->srcBlend = BlendFactor(rs[D3DRS_SRCBLEND]);
        out->dstBlend = BlendFactor(rs[D3DRS_DESTBLEND]);
        const std::uint32_t op = rs[D3DRS_BLENDOP];
        out->blendEquation = op == D3DBLENDOP_SUBTRACT      ? GL_FUNC_SUBTRACT
                             : op == D3DBLENDOP_REVSUBTRACT ? GL_FUNC_REVERSE_SUBTRACT
                                                            : GL_FUNC_ADD;
    }
    out->cull = rs[D3DRS_CULLMODE] != D3DCULL_NONE;
    // Culling clockwise triangles as GL_FRONT relies on GL taking clockwise as the front face. Its
    // default is counter-clockwise, which would remove the opposite side.
    out->cullFace = out->cull ? (rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK) : 0;
    out->polygonMode = rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                       : rs[D3DRS_FILLMODE] == D3DFILL_POINT   ? GL_POINT
                                                               : GL_FILL;
    // Screen draws need the viewport size to turn pixels into clip space. They leave the matrices
    // zero, so a camera change doesn't separate them.
    if (screen) {
        out->viewportSize[0] = static_cast<float>(vp.Width);
        out->viewportSize[1] = static_cast<float>(vp.Height);
    } else {
        D3DXMATRIX viewProjection;
        D3DXMatrixMultiply(&viewProjection, &state.view, &state.projection);
        std::memcpy(out->viewProjection, &viewProjection.m[0][0], sizeof out->viewProjection);
        // The third column of the view matrix: its dot product with a world position is the
        // view-space depth that fog uses. An identity view with m[3][2] = 5 puts a point at z 2 at
        // depth 7.
        for (int r = 0; r < 4; ++r) out->viewDepth[r] = state.view.m[r][2];
    }
    if (k.lighting) {
        D3DXVECTOR3 direction;
        // The vertex shader uses the direction as it comes, so it must have unit length here.
        D3DXVec3Normalize(&direction, &light.Direction);
        out->lightDirection[0] = direction.x;
        out->lightDirection[1] = direction.y;
        out->lightDirection[2] = direction.z;
        Colour(light.Diffuse, out->lightDiffuse);
        Colour(light.Ambient, out->lightAmbient);
        Colour(rs[D3DRS_AMBIENT], out->globalAmbient);
        Colour(state.material.Diffuse, out->matDiffuse);
        Colour(state.material.Ambient, out->matAmbient);
        Colour(state.material.Emissive, out->matEmissive);
    }
    if (k.fog != D3DFOG_NONE) {
        // The fog distances and density are floats whose bits are stored in integer render states,
        // so they are reinterpreted, not converted.
        out->fogStart = StateToFloat(rs[D3DRS_FOGSTART]);
        out->fogEnd = StateToFloat(rs[D3DRS_FOGEND]);
        out->fogDensity = StateToFloat(rs[D3DRS_FOGDENSITY]);
        Colour(rs[D3DRS_FOGCOLOR], out->fogColour);
    }
    // Kept on the 0 to 255 scale, because the shader brings alpha to that scale before comparing.
    if (k.alphaFunc != 0) out->alphaRef = static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF);
    Colour(rs[D3DRS_TEXTUREFACTOR], out->textureFactor);
}

// Sizes the output of StageVertices: a strip of 10 triangles has 12 vertices but takes 30 once
// unrolled.
std::uint32_t StagedPerPrimitive(D3DPRIMITIVETYPE type) {
    switch (type) {
        case D3DPT_POINTLIST: return 1;
        case D3DPT_LINELIST:
        case D3DPT_LINESTRIP: return 2;
        default: return 3;
    }
}

// `first` and `count` are in primitives, not vertices, so a draw can be staged in pieces. A zero
// count writes nothing.
void StageVertices(const detail::DeviceState3D& state, const detail::DrawData& draw, std::uint32_t first,
                   std::uint32_t count, StagedVertex* out) {
    const Offsets o = OffsetsOf(draw.fvf);
    const D3DXMATRIX& w = state.world;
    // Appends source vertex i and moves `out` on, so the order of the calls below is the order in
    // the list.
    auto stage = [&](std::uint32_t i) {
        const std::uint8_t* v = draw.vertices + static_cast<std::size_t>(i) * draw.stride;
        StagedVertex& s = *out++;
        float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        std::memcpy(p, v, o.screen ? 16 : 12);
        if (o.screen) {
            std::memcpy(s.position, p, sizeof p);
        } else {
            // Row vector times matrix, with the position's w taken as 1, so row 3 adds the
            // translation.
            for (int c = 0; c < 4; ++c)
                s.position[c] = p[0] * w.m[0][c] + p[1] * w.m[1][c] + p[2] * w.m[2][c] + w.m[3][c];
        }
        s.normal[0] = s.normal[1] = s.normal[2] = 0.0f;
        if (o.hasNormal && !o.screen) {
            float n[3];
            std::memcpy(n, v + o.normal, sizeof n);
            // Only the upper 3x3 applies, since a translation mustn't move a direction. The length
            // isn't restored: a world matrix that scales by 2 doubles the normal, and the shader
            // evens that out only when the key asks for it.
            for (int c = 0; c < 3; ++c) s.normal[c] = n[0] * w.m[0][c] + n[1] * w.m[1][c] + n[2] * w.m[2][c];
        }
        // White stands in for a missing diffuse colour and leaves a modulated texture unchanged.
        s.colour = 0xFFFFFFFFu;
        if (o.hasDiffuse) std::memcpy(&s.colour, v + o.diffuse, 4);
        s.texCoord[0] = s.texCoord[1] = 0.0f;
        if (o.hasTex) std::memcpy(s.texCoord, v + o.tex, sizeof s.texCoord);
    };
    const std::uint32_t end = first + count;
    switch (draw.type) {
        case D3DPT_TRIANGLESTRIP:
            // Each triangle starts at its own first vertex (flat colour) and keeps the strip's winding.
            for (std::uint32_t t = first; t < end; ++t) {
                stage(t);
                // Odd triangles swap their last two vertices: triangle 0 is 0, 1, 2 and triangle 1
                // is 1, 3, 2.
                stage(t % 2 == 0 ? t + 1 : t + 2);
                stage(t % 2 == 0 ? t + 2 : t + 1);
            }
            break;
        case D3DPT_TRIANGLEFAN:
            // The hub goes last, so each triangle starts at its own rim vertex: 1, 2, 0, then 2,
            // 3, 0. The rotation keeps the winding, and flat colour taken from the first vertex
            // differs per triangle instead of always being the hub's.
            for (std::uint32_t t = first; t < end; ++t) {
                stage(t + 1);
                stage(t + 2);
                stage(0);
            }
            break;
        case D3DPT_LINESTRIP:
            for (std::uint32_t l = first; l < end; ++l) {
                stage(l);
                stage(l + 1);
            }
            break;
        default: {
            const std::uint32_t per = StagedPerPrimitive(draw.type);
            // Lists are copied straight through: triangles 2 to 4 are vertices 6 to 14.
            for (std::uint32_t i = first * per; i < end * per; ++i) stage(i);
            break;
        }
    }
}

}  // namespace plat::sdl::gl3d
