// Meshes from text .x files: vertices with normals and texture coordinates,
// triangles grouped into subsets by material, drawn one subset at a time.
//
// D3DXLoadMeshFromXA reads every mesh of the file (inside frames too, with the
// frames' matrices applied) into one mesh whose subset i is drawn with
// material i. Its vertex format is D3DFVF_XYZ, plus D3DFVF_NORMAL when the
// file gives normals and D3DFVF_TEX1 when it gives texture coordinates. A
// mesh without a material list gets one white material. A file that cannot be
// read, or is malformed, fails with E_FAIL and one line on stderr naming it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/video3d.h"

namespace plat {

enum : std::uint32_t { D3DXMESH_32BIT = 0x1, D3DXMESH_SYSTEMMEM = 0x110, D3DXMESH_MANAGED = 0x20 };

// A block of bytes handed out by the mesh functions.
class Buffer {
public:
    explicit Buffer(std::size_t size) : bytes_(size) {}
    void Release() { delete this; }
    void* GetBufferPointer() { return bytes_.data(); }
    std::uint32_t GetBufferSize() const { return static_cast<std::uint32_t>(bytes_.size()); }

private:
    std::vector<std::uint8_t> bytes_;
};

// One entry of the materials buffer; the file name points into the same buffer
// (null when the material names no texture file).
struct D3DXMATERIAL {
    D3DMATERIAL9 MatD3D;  // Diffuse, Specular, Emissive and Power from the file; Ambient 0
    char* pTextureFilename = nullptr;
};

class Mesh {
public:
    struct Data {
        std::vector<std::uint8_t> vertices;     // vertices of the format, one after another
        std::vector<std::uint32_t> indices;     // three per face
        std::vector<std::uint32_t> attributes;  // the subset of each face
    };
    Mesh(Device* device, std::uint32_t options, std::uint32_t fvf, Data data)
        : device_(device), options_(options), fvf_(fvf), data_(std::move(data)) {}
    void Release() { delete this; }
    std::uint32_t GetFVF() const { return fvf_; }
    std::uint32_t GetOptions() const { return options_; }
    std::uint32_t GetNumFaces() const { return static_cast<std::uint32_t>(data_.attributes.size()); }
    std::uint32_t GetNumVertices() const;
    // A copy in another vertex format made of D3DFVF_XYZ, D3DFVF_NORMAL,
    // D3DFVF_DIFFUSE and D3DFVF_TEX1 (components the mesh lacks are zero, a
    // missing diffuse colour white).
    HResult CloneMeshFVF(std::uint32_t options, std::uint32_t fvf, Device* device, Mesh** out);
    // Sets the mesh's vertex format on the device and draws the triangles of
    // the subset as one triangle list from memory (DrawPrimitiveUP). A subset
    // without triangles draws nothing.
    HResult DrawSubset(std::uint32_t attributeId);
    const Data& Contents() const { return data_; }

private:
    Device* device_;
    std::uint32_t options_;
    std::uint32_t fvf_;
    Data data_;
    std::vector<std::uint8_t> drawn_;  // the subset's triangles, built for each draw
};

// adjacency: three face numbers per face (the neighbours across its edges,
// 0xFFFFFFFF where there is none); materials: numMaterials D3DXMATERIAL
// entries. effectInstances must be null. Each of adjacency and materials may
// be null when not wanted.
HResult D3DXLoadMeshFromXA(const char* fileName, std::uint32_t options, Device* device, Buffer** adjacency,
                           Buffer** materials, Buffer** effectInstances, std::uint32_t* numMaterials, Mesh** mesh);

}  // namespace plat
