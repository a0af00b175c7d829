// How the OpenGL 3D device turns draws into few GL draws: every draw's
// vertices are brought into one layout (world-space positions and normals,
// the world matrix applied on the CPU, or screen pixels as given) and into
// lists (strips and fans unrolled), then appended to the batch of the draws
// before it for as long as nothing else GL sees changes. A batch is one GL draw.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "common/video3d_device.h"
#include "sdl/video3d_gl_program.h"

namespace plat::sdl::gl3d {

// The one vertex layout of the stream buffer.
struct StagedVertex {
    float position[4];     // world space (w as the world matrix makes it), or screen x, y, z, rhw
    float normal[3];       // world space
    std::uint32_t colour;  // 0xAARRGGBB (bytes B, G, R, A)
    float texCoord[2];
};
static_assert(sizeof(StagedVertex) == 40);

// Everything a batch's GL draw depends on besides its vertices, compared
// byte for byte: two draws with equal values can share one GL draw.
struct BatchState {
    std::uint64_t program;
    std::uint32_t mode;  // GL_TRIANGLES, GL_LINES or GL_POINTS
    std::uint32_t pad0;
    std::uint64_t texture, textureVersion;  // id 0: none
    std::int32_t minFilter, magFilter, wrapS, wrapT;
    std::int32_t viewport[4];
    float depthRange[2];
    std::uint32_t depthTest, depthFunc, depthMask, blend, srcBlend, dstBlend, blendEquation, cull, cullFace,
        polygonMode;
    float viewProjection[16];
    float viewDepth[4];
    float viewportSize[2];
    float lightDirection[4];
    float lightDiffuse[4], lightAmbient[4], globalAmbient[4];
    float matDiffuse[4], matAmbient[4], matEmissive[4];
    float fogStart, fogEnd, fogDensity, alphaRef;
    float fogColour[4];
    float textureFactor[4];
};

// Fills the state of a draw (all of it, padding included, so that states
// compare by their bytes) and the program key it needs.
void DescribeDraw(const detail::DeviceState3D& state, const detail::DrawData& draw, int backBufferHeight,
                  ProgramKey* key, BatchState* out);

// How many vertices each primitive of the type takes once in a list.
std::uint32_t StagedPerPrimitive(D3DPRIMITIVETYPE type);

// Writes primitives first .. first + count - 1 of the draw to `out` as a list
// (triangles, lines or points; count * StagedPerPrimitive vertices),
// transformed into world space unless they are screen pixels.
void StageVertices(const detail::DeviceState3D& state, const detail::DrawData& draw, std::uint32_t first,
                   std::uint32_t count, StagedVertex* out);

}  // namespace plat::sdl::gl3d
