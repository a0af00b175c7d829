// The plain OpenGL 3.3 peer of the 3D device's benchmarks: its own hidden
// window and context, a 640x480 framebuffer with depth, a minimal shader
// (position times one matrix, vertex colour, optionally a texture) and one
// stream buffer. A frame is drawn from lists of draws (vertices and a world
// matrix each), then shown and read back the way the device's frame is.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3dmath.h"

namespace peer {

// 28-byte vertices with a normal (the models') or 24-byte ones with a texture
// coordinate (the textured quads); positions first, then the colour.
struct ColourVertex {
    float x, y, z, nx, ny, nz;
    std::uint32_t colour;
};
struct TexturedVertex {
    float x, y, z;
    std::uint32_t colour;
    float u, v;
};

struct Draw {
    const ColourVertex* vertices;
    int count;  // triangle-list vertices
    plat::D3DXMATRIX world;
};

class GlPeer {
public:
    GlPeer();
    ~GlPeer();
    bool Ready() const { return ready_; }

    // One frame of coloured draws, each with its own matrix and its own GL draw.
    void DrawFrame(const std::vector<Draw>& draws, const plat::D3DXMATRIX& viewProjection);
    // One frame of textured triangles already in world space (one GL draw),
    // then screen-pixel triangles (one more).
    void DrawTexturedFrame(const std::vector<TexturedVertex>& world, const plat::D3DXMATRIX& viewProjection,
                           const std::vector<TexturedVertex>& screen, const std::uint32_t* texels, int side);

private:
    void BeginFrame();
    void EndFrame();
    void Append(const void* data, std::size_t bytes, int* first);

    bool ready_ = false;
    void* window_ = nullptr;
    void* context_ = nullptr;
    unsigned program_ = 0, texturedProgram_ = 0, vao_ = 0, texturedVao_ = 0, vbo_ = 0;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0, texture_ = 0;
    int matrixLocation_ = -1, texturedMatrixLocation_ = -1;
    std::size_t used_ = 0;
    bool uploaded_ = false;  // the texture of DrawTexturedFrame
    std::vector<std::uint8_t> readback_;
};

}  // namespace peer
