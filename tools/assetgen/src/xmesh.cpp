// Text .x files: a Mesh block with its normals, texture coordinates and
// material list, each material with its texture file name.
#include "assetgen/xmesh.h"

#include <cstdio>
#include <string>

#include "assetgen/files.h"

namespace assetgen {
namespace {

// Builds the text of a .x file from an XMesh in one pass and writes it out. EncodeXMesh runs Check
// first, so the code after it can use indices and texture names without testing them again. An
// empty string is its sign of failure, and WriteXMesh relies on that. Numbers are written with six
// fixed decimals, so 0.5 becomes 0.500000.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(v));
    return text;
}

// Returns the first problem found, or an empty string for a mesh that can be written. An empty
// vertex list needs no test of its own, since the first triangle's index already fails against it.
std::string Check(const XMesh& mesh) {
    if (mesh.triangles.empty()) return "a mesh without triangles";
    if (mesh.materialOfTriangle.size() != mesh.triangles.size()) return "each triangle needs a material";
    if (mesh.materials.empty()) return "a mesh without materials";
    for (const auto& t : mesh.triangles)
        for (std::uint32_t i : t)
            if (i >= mesh.vertices.size()) return "a triangle names a vertex that does not exist";
    for (std::uint32_t m : mesh.materialOfTriangle)
        if (m >= mesh.materials.size()) return "a triangle names a material that does not exist";
    // The name goes between quotes with no escaping, so either character would break the string in
    // the file.
    for (const XMaterial& m : mesh.materials)
        if (m.texture.find_first_of("\"\n") != std::string::npos) return "a texture name with a quote or a line break";
    return {};
}

// A list of items, each ending in ',' but the last, which ends in ';'.
template <typename Item>
void List(std::string* out, std::size_t count, Item item) {
    // The separator is added after the item's own text. A vertex item ends in ';' itself, so it
    // comes out as ";," in the middle and ";;" at the end. A count of zero writes nothing.
    for (std::size_t i = 0; i < count; ++i) {
        *out += "  " + item(i) + (i + 1 < count ? ",\n" : ";\n");
    }
}

}  // namespace

std::string EncodeXMesh(const XMesh& mesh, std::string* error) {
    const std::string problem = Check(mesh);
    if (!problem.empty()) {
        if (error != nullptr) *error = problem;
        return {};
    }
    const auto& v = mesh.vertices;
    const auto& t = mesh.triangles;
    std::string out = "xof 0302txt 0032\n\nMesh {\n  " + std::to_string(v.size()) + ";\n";
    List(&out, v.size(),
         [&](std::size_t i) { return Number(v[i].x) + ";" + Number(v[i].y) + ";" + Number(v[i].z) + ";"; });
    out += "  " + std::to_string(t.size()) + ";\n";
    // A face starts with its corner count: the triangle 0, 1, 2 gives "3;0,1,2;".
    auto face = [&](std::size_t i) {
        return "3;" + std::to_string(t[i][0]) + "," + std::to_string(t[i][1]) + "," + std::to_string(t[i][2]) + ";";
    };
    List(&out, t.size(), face);
    out += "\n  MeshNormals {\n  " + std::to_string(v.size()) + ";\n";
    List(&out, v.size(),
         [&](std::size_t i) { return Number(v[i].nx) + ";" + Number(v[i].ny) + ";" + Number(v[i].nz) + ";"; });
    out += "  " + std::to_string(t.size()) + ";\n";
    // Normals are listed one per vertex in vertex order, so the same face indices serve for them
    // too.
    List(&out, t.size(), face);
    out += "  }\n\n  MeshTextureCoords {\n  " + std::to_string(v.size()) + ";\n";
    List(&out, v.size(), [&](std::size_t i) { return Number(v[i].u) + ";" + Number(v[i].v) + ";"; });
    out += "  }\n\n  MeshMaterialList {\n  " + std::to_string(mesh.materials.size()) + ";\n  " +
           std::to_string(t.size()) + ";\n";
    List(&out, t.size(), [&](std::size_t i) { return std::to_string(mesh.materialOfTriangle[i]); });
    // The blocks must follow the order of mesh.materials, because the list above refers to them by
    // index.
    for (const XMaterial& m : mesh.materials) {
        out += "  Material {\n   " + Number(m.r) + ";" + Number(m.g) + ";" + Number(m.b) + ";" + Number(m.a) +
               ";;\n   " + Number(m.power) + ";\n   " + Number(m.specular[0]) + ";" + Number(m.specular[1]) + ";" +
               Number(m.specular[2]) + ";;\n   " + Number(m.emissive[0]) + ";" + Number(m.emissive[1]) + ";" +
               Number(m.emissive[2]) + ";;\n";
        if (!m.texture.empty()) out += "   TextureFilename {\n    \"" + m.texture + "\";\n   }\n";
        out += "  }\n";
    }
    out += "  }\n}\n";
    return out;
}

bool WriteXMesh(const std::string& path, const XMesh& mesh, std::string* error) {
    const std::string text = EncodeXMesh(mesh, error);
    // Good text starts with the header and is never empty, so empty means that EncodeXMesh failed
    // and has already set the error.
    if (text.empty()) return false;
    return WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

}  // namespace assetgen
