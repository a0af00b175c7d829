// Meshes written as text .x files: vertices with normals and texture
// coordinates, triangles, and one material per subset (colours, shininess and
// an optional texture file name). The games' generators build a mesh in code
// and write it into their data folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct XVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float u = 0, v = 0;
};

struct XMaterial {
    float r = 1, g = 1, b = 1, a = 1;  // diffuse colour
    float power = 0;
    float specular[3] = {0, 0, 0};
    float emissive[3] = {0, 0, 0};
    std::string texture;  // file name as the program opens it ("data/sky.bmp"); empty for none
};

struct XMesh {
    std::vector<XVertex> vertices;
    std::vector<std::array<std::uint32_t, 3>> triangles;  // clockwise seen from the front
    std::vector<std::uint32_t> materialOfTriangle;        // one per triangle, into materials
    std::vector<XMaterial> materials;
};

// The text of the file; empty when the mesh is inconsistent (an index out of
// range, a triangle without a material), with the reason in error.
std::string EncodeXMesh(const XMesh& mesh, std::string* error = nullptr);
bool WriteXMesh(const std::string& path, const XMesh& mesh, std::string* error = nullptr);

}  // namespace assetgen
