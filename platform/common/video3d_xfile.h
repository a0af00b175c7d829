// Reader of text .x mesh files: the meshes of every frame (with the frames'
// matrices applied), their normals, texture coordinates and materials, merged
// into one triangle list. Templates and blocks of other kinds are skipped.
// Anything malformed (a count that the data does not hold, an index out of
// range, an unclosed block, a binary or compressed file) is refused with a
// message; the reader never reads past the buffer it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video3d.h"

namespace plat::detail {

struct XMaterial {
    D3DCOLORVALUE diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    float power = 0.0f;
    D3DCOLORVALUE specular;
    D3DCOLORVALUE emissive;
    std::string texture;  // file name as written, empty for none
};

struct XMeshData {
    std::vector<D3DXVECTOR3> positions;
    std::vector<D3DXVECTOR3> normals;       // one per position, or empty
    std::vector<D3DXVECTOR2> texCoords;     // one per position, or empty
    std::vector<std::uint32_t> indices;     // three per triangle
    std::vector<std::uint32_t> attributes;  // the material of each triangle
    std::vector<XMaterial> materials;
};

// Limits of what a file may hold and cost once read: counts (of vertices,
// faces, materials in a list) and the vertices of the joined mesh;
// triangles; materials of the joined mesh (each a subset the program draws
// and may give a texture). Everything the file makes as it is read (blocks,
// numbers, strings, references, materials) is counted against one budget of
// bytes, each at what it holds. The programs' sky meshes have 1225 vertices,
// 2208 faces and one material, and use 0.24 MB of the budget (1/70).
constexpr std::size_t X_MAX_ELEMENTS = std::size_t{1} << 16;
constexpr std::size_t X_MAX_TRIANGLES = 2 * X_MAX_ELEMENTS;
constexpr std::size_t X_MAX_MATERIALS = 64;
constexpr std::size_t X_MAX_BYTES = std::size_t{16} << 20;
constexpr int X_MAX_DEPTH = 32;

bool ReadXFile(const char* data, std::size_t size, XMeshData* out, std::string* error);

}  // namespace plat::detail
