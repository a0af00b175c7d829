// Flat-coloured models drawn with the current world transform: the voxel
// cube model (a solid of cubes from rows of colour codes), the polygon model
// (one shape in up to 20 colour frames) and the block-letter glyph model.
// All three share the 28-byte vertex ModelVertex and keep their vertices in
// one managed vertex buffer, so a device reset does not touch them. They draw
// through the shell's device g_pd3dDevice; a model that failed to build (or
// was never built) draws nothing.
#pragma once

#include <cstdint>

#include "platform/video3d.h"

struct ModelVertex {
    float x, y, z;
    float nx, ny, nz;
    plat::D3DCOLOR diffuse;
};
static_assert(sizeof(ModelVertex) == 28, "the model vertex is 28 bytes");
constexpr std::uint32_t MODEL_VERTEX_FVF = plat::D3DFVF_XYZ | plat::D3DFVF_NORMAL | plat::D3DFVF_DIFFUSE;  // 0x52

// ---------------------------------------------------------------- voxel cube model
// Colour codes: 1 blue, 2 red, 3 magenta, 4 green, 5 cyan, 6 yellow, 7 white, 8 black.
plat::D3DCOLOR VoxelColor(int code);

class VoxelModel {
public:
    VoxelModel() = default;
    ~VoxelModel();
    VoxelModel(const VoxelModel&) = delete;
    VoxelModel& operator=(const VoxelModel&) = delete;

    // Stores the sizes, allocates 36 vertices per cell and the cells, zero-filled.
    plat::HResult Create(int sizeX, int sizeY, int sizeZ, int colorCode, float cellSize);
    // '1'..'8' set that code, 'x' the model's colour code, anything else leaves
    // the cell; a text longer than a row runs on into the next cells.
    void SetRow(int y, int z, const char* text);
    int GetCell(int x, int y, int z) const;  // 0 outside the model
    plat::HResult Build();
    void Draw();

    int sizeX = 0, sizeY = 0, sizeZ = 0;
    int colorCode = 0;
    float halfX = 0.0f, halfY = 0.0f, halfZ = 0.0f;
    plat::VertexBuffer* vertexBuffer = nullptr;
    ModelVertex* vertices = nullptr;
    int vertexCount = 0;
    int* cells = nullptr;  // cell (x, y, z) at x + sizeX * (y + sizeY * z)
    float cellSize = 0.0f;
};

// ---------------------------------------------------------------- polygon model
constexpr int POLYGON_MAX_POINTS = 100;
constexpr int POLYGON_MAX_FRAMES = 20;

class PolygonModel {
public:
    PolygonModel() = default;
    ~PolygonModel();
    PolygonModel(const PolygonModel&) = delete;
    PolygonModel& operator=(const PolygonModel&) = delete;

    // A vertex count above 99 becomes 100, a frame count above 19 becomes 20. Returns 0.
    int SetSize(int vertexCount, int frameCount, int primitiveType, int primitiveCount);
    // The owner writes positions and frameColors between SetSize and Build.
    plat::HResult Build();
    void Draw(int frame);  // frame in 0 .. frameCount - 1

    float positions[POLYGON_MAX_POINTS][3] = {};
    plat::D3DCOLOR frameColors[POLYGON_MAX_FRAMES] = {};
    plat::VertexBuffer* vertexBuffer = nullptr;
    ModelVertex vertices[POLYGON_MAX_POINTS * POLYGON_MAX_FRAMES] = {};
    int vertexCount = 0;
    int frameCount = 0;
    int primitiveType = 0;  // a plat::D3DPRIMITIVETYPE value
    int primitiveCount = 0;
    int firstVertex[POLYGON_MAX_FRAMES] = {};
};

// ---------------------------------------------------------------- glyph model
// Cell codes: 0 empty (blank, '.', '0'); 1 full ('x', 's'); half squares
// without one corner: 2 top-left ('q'), 3 top-right ('e'), 4 bottom-left
// ('z'), 5 bottom-right ('c'). Face colours by colour code: 1 amber
// 0xffffc040, 2 red, 3 magenta, 4 green, 5 cyan, 6 orange, 7 white, 8 black.
plat::D3DCOLOR GlyphColor(int code);

class GlyphModel {
public:
    GlyphModel() = default;
    ~GlyphModel();
    GlyphModel(const GlyphModel&) = delete;
    GlyphModel& operator=(const GlyphModel&) = delete;

    plat::HResult Create(int columns, int rows, int glyphCount, int colorCode, float cellSize);
    // Row 0 is the bottom row; a text longer than a row runs on into the next row up.
    void SetRow(int glyph, int row, const char* text);
    int GetCell(int glyph, int column, int row) const;  // 0 outside the glyph
    // Faces at z 0 in the face colour, each with a black shadow moved by half
    // a cell to the lower left at z 0.001.
    plat::HResult Build();
    void Draw(int glyph);  // glyph in 0 .. glyphCount - 1

    int columns = 0, rows = 0;
    int glyphCount = 0;
    int colorCode = 0;
    float cellSize = 0.0f;
    plat::VertexBuffer* vertexBuffer = nullptr;
    ModelVertex* vertices = nullptr;  // room for 12 per cell
    int vertexCount = 0;
    int* cells = nullptr;  // cell (c, r) of glyph g at c + columns * (r + rows * g)
    int* firstVertex = nullptr;
    int* triangleCount = nullptr;
};
