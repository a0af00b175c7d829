// The mesh object and its loader: an .x file read into vertices of the
// format its contents call for, triangles, subsets, materials and adjacency.
#include "platform/video3d_mesh.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "common/data_file.h"
#include "common/video3d_xfile.h"

namespace plat {
namespace {

// Turns an .x file into a mesh whose vertices are interleaved bytes, and lets that mesh be copied
// to another vertex format or drawn one subset at a time. The loader reads at most 64 MiB, parses
// them, then packs the vertices and builds the optional material and adjacency buffers from the
// same parsed data. Building and cloning share one layout function, so they agree on where each
// component lies. Throughout, a face is three consecutive indices and one attribute at the same
// face number.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
// Cloning refuses any other flag, because LayoutOf would give it no place in the vertex.
constexpr std::uint32_t kSupportedFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Where each component lies in a vertex of the format (-1: absent).
struct Layout {
    int normal = -1, diffuse = -1, tex = -1;
    std::uint32_t stride = 0;
};
// Position takes the first 12 bytes whether or not its flag is set; the rest follow in the fixed
// order Direct3D expects. Normal and texture give offsets 12 and 24 and a stride of 32; adding
// diffuse moves the texture to 28 and the stride to 36.
Layout LayoutOf(std::uint32_t fvf) {
    Layout l;
    std::uint32_t at = 12;
    if (fvf & D3DFVF_NORMAL) l.normal = static_cast<int>(at), at += 12;
    if (fvf & D3DFVF_DIFFUSE) l.diffuse = static_cast<int>(at), at += 4;
    if (fvf & D3DFVF_TEX1) l.tex = static_cast<int>(at), at += 8;
    l.stride = at;
    return l;
}

void Put(std::uint8_t* at, const void* value, std::size_t size) { std::memcpy(at, value, size); }

// Three face numbers per face: the neighbour across each edge, found through
// the corners' positions (vertices split for their normals still join).
std::vector<std::uint32_t> Adjacency(const detail::XMeshData& x) {
    std::map<std::tuple<float, float, float>, std::uint32_t> points;
    std::vector<std::uint32_t> point(x.positions.size());
    for (std::size_t i = 0; i < x.positions.size(); ++i) {
        const D3DXVECTOR3& p = x.positions[i];
        // A position seen before keeps its first number and a new one gets the next. Positions
        // must match exactly; nearly equal ones do not join.
        point[i] =
            points.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<std::uint32_t>(points.size())).first->second;
    }
    const std::size_t faces = x.indices.size() / 3;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::uint32_t>> edges;
    // Edge e runs from corner e to the next, with corner 2 wrapping to 0. The smaller point goes
    // first because neighbouring faces usually walk a shared edge in opposite directions.
    auto key = [&](std::size_t f, int e) {
        const std::uint32_t a = point[x.indices[3 * f + e]], b = point[x.indices[3 * f + (e + 1) % 3]];
        return std::make_pair(std::min(a, b), std::max(a, b));
    };
    for (std::size_t f = 0; f < faces; ++f)
        for (int e = 0; e < 3; ++e) edges[key(f, e)].push_back(static_cast<std::uint32_t>(f));
    // 0xFFFFFFFF marks an edge with no neighbour.
    std::vector<std::uint32_t> out(3 * faces, 0xFFFFFFFFu);
    for (std::size_t f = 0; f < faces; ++f)
        for (int e = 0; e < 3; ++e)
            for (std::uint32_t other : edges[key(f, e)])
                if (other != f) {
                    // The lowest-numbered other face wins. If faces 2, 5 and 7 share an edge, face
                    // 2 gets 5, and both 5 and 7 get 2.
                    out[3 * f + e] = other;
                    break;
                }
    return out;
}

// Packs the entries and then their texture names into one buffer, so the name pointers hold only
// while that buffer lives. Two materials of which one names "a.bmp" take two entries plus 6 bytes.
// Returns null when the buffer cannot be allocated.
Buffer* MaterialsBuffer(const std::vector<detail::XMaterial>& materials) {
    std::size_t size = materials.size() * sizeof(D3DXMATERIAL);
    for (const detail::XMaterial& m : materials)
        if (!m.texture.empty()) size += m.texture.size() + 1;
    auto* buffer = new (std::nothrow) Buffer(size);
    if (buffer == nullptr) return nullptr;
    auto* entries = static_cast<D3DXMATERIAL*>(buffer->GetBufferPointer());
    char* names = reinterpret_cast<char*>(entries + materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const detail::XMaterial& m = materials[i];
        D3DXMATERIAL entry;
        entry.MatD3D.Diffuse = m.diffuse;
        entry.MatD3D.Specular = m.specular;
        entry.MatD3D.Emissive = m.emissive;
        entry.MatD3D.Power = m.power;
        if (!m.texture.empty()) {
            std::memcpy(names, m.texture.c_str(), m.texture.size() + 1);
            entry.pTextureFilename = names;
            names += m.texture.size() + 1;
        }
        entries[i] = entry;
    }
    return buffer;
}

// The format follows from which arrays are filled. Normals and texture coordinates are read by the
// position's index, so an array that is not empty must be as long as the positions. The parsed
// data is copied, not moved, since the loader still needs it for the adjacency. Null means no
// memory.
Mesh* BuildMesh(const detail::XMeshData& x, std::uint32_t options, Device* device) {
    std::uint32_t fvf = D3DFVF_XYZ;
    if (!x.normals.empty()) fvf |= D3DFVF_NORMAL;
    if (!x.texCoords.empty()) fvf |= D3DFVF_TEX1;
    const Layout l = LayoutOf(fvf);
    Mesh::Data data;
    data.vertices.resize(x.positions.size() * l.stride);
    for (std::size_t i = 0; i < x.positions.size(); ++i) {
        std::uint8_t* v = data.vertices.data() + i * l.stride;
        Put(v, &x.positions[i], 12);
        if (l.normal >= 0) Put(v + l.normal, &x.normals[i], 12);
        if (l.tex >= 0) Put(v + l.tex, &x.texCoords[i], 8);
    }
    data.indices = x.indices;
    data.attributes = x.attributes;
    return new (std::nothrow) Mesh(device, options, fvf, std::move(data));
}

}  // namespace

std::uint32_t Mesh::GetNumVertices() const {
    const std::uint32_t size = FvfVertexSize(fvf_);
    // The count is derived from the bytes; a format of size 0 gives 0 rather than a division by
    // zero.
    return size == 0 ? 0 : static_cast<std::uint32_t>(data_.vertices.size() / size);
}

// Copies the components both formats have and drops those the new one lacks. A normal or texture
// coordinate only the new format has stays zero; normals are not computed. This mesh is left
// unchanged.
HResult Mesh::CloneMeshFVF(std::uint32_t options, std::uint32_t fvf, Device* device, Mesh** out) {
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    // Position is required because its 12 bytes are copied for every vertex.
    if (device == nullptr || (fvf & ~kSupportedFvf) != 0 || (fvf & D3DFVF_XYZ) == 0) return D3DERR_INVALIDCALL;
    const Layout from = LayoutOf(fvf_), to = LayoutOf(fvf);
    Data data;
    const std::size_t count = GetNumVertices();
    data.vertices.assign(count * to.stride, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* src = data_.vertices.data() + i * from.stride;
        std::uint8_t* dst = data.vertices.data() + i * to.stride;
        Put(dst, src, 12);
        if (to.normal >= 0 && from.normal >= 0) Put(dst + to.normal, src + from.normal, 12);
        if (to.tex >= 0 && from.tex >= 0) Put(dst + to.tex, src + from.tex, 8);
        if (to.diffuse >= 0) {
            // Opaque white leaves whatever it is multiplied with unchanged, so a mesh without
            // colours does not turn black.
            const D3DCOLOR white = 0xFFFFFFFFu;
            Put(dst + to.diffuse,
                from.diffuse >= 0 ? src + from.diffuse : reinterpret_cast<const std::uint8_t*>(&white), 4);
        }
    }
    data.indices = data_.indices;
    data.attributes = data_.attributes;
    *out = new (std::nothrow) Mesh(device, options, fvf, std::move(data));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Unrolls the chosen faces into a plain triangle list, in face order, as the draw call takes no
// indices. The member buffer is refilled on each call.
HResult Mesh::DrawSubset(std::uint32_t attributeId) {
    const std::uint32_t stride = FvfVertexSize(fvf_);
    drawn_.clear();
    std::uint32_t triangles = 0;
    for (std::size_t f = 0; f < data_.attributes.size(); ++f) {
        if (data_.attributes[f] != attributeId) continue;
        for (int c = 0; c < 3; ++c) {
            // The index is widened before the multiplication so that a large mesh cannot overflow
            // 32 bits. Corner 1 of face 2 reads index 7; if that holds 5 and the stride is 32, the
            // vertex starts at byte 160.
            const std::uint8_t* v = data_.vertices.data() + std::size_t{data_.indices[3 * f + c]} * stride;
            drawn_.insert(drawn_.end(), v, v + stride);
        }
        ++triangles;
    }
    device_->SetFVF(fvf_);
    // A subset with no faces counts as success, though the device's vertex format has been set by
    // then.
    if (triangles == 0) return S_OK;
    return device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, triangles, drawn_.data(), stride);
}

HResult D3DXLoadMeshFromXA(const char* fileName, std::uint32_t options, Device* device, Buffer** adjacency,
                           Buffer** materials, Buffer** effectInstances, std::uint32_t* numMaterials, Mesh** mesh) {
    // Outputs are cleared before the arguments are checked, so a caller finds null and 0 after any
    // failure. The adjacency, materials and count outputs may be null when not wanted;
    // effectInstances must be null.
    if (adjacency != nullptr) *adjacency = nullptr;
    if (materials != nullptr) *materials = nullptr;
    if (mesh != nullptr) *mesh = nullptr;
    if (numMaterials != nullptr) *numMaterials = 0;
    if (fileName == nullptr || device == nullptr || mesh == nullptr || effectInstances != nullptr)
        return D3DERR_INVALIDCALL;
    // At most the cap and one byte are read, whatever the file claims; a
    // folder, a named pipe or a device is refused without being opened.
    std::vector<std::uint8_t> bytes;
    const detail::DataRead read = detail::ReadDataFile(fileName, kMaxFileBytes, &bytes);
    detail::XMeshData x;
    // An empty error means success so far, so parsing is skipped when reading failed. The text
    // continues the line that starts with the file's name.
    std::string error = read != detail::DataRead::Ok ? detail::DataReadProblem(read) : "";
    if (error.empty() && !detail::ReadXFile(reinterpret_cast<const char*>(bytes.data()), bytes.size(), &x, &error))
        error = "is malformed: " + error;
    if (!error.empty()) {
        std::fprintf(stderr, "mesh: %s %s\n", fileName, error.c_str());
        return E_FAIL;
    }
    Mesh* made = BuildMesh(x, options, device);
    Buffer* madeMaterials = materials != nullptr ? MaterialsBuffer(x.materials) : nullptr;
    Buffer* madeAdjacency = nullptr;
    if (adjacency != nullptr) {
        const std::vector<std::uint32_t> links = Adjacency(x);
        // Three 32-bit numbers per face: a single triangle takes 12 bytes.
        madeAdjacency = new (std::nothrow) Buffer(links.size() * 4);
        if (madeAdjacency != nullptr) std::memcpy(madeAdjacency->GetBufferPointer(), links.data(), links.size() * 4);
    }
    // All or nothing: if any requested object is missing, those that were made are released and
    // the outputs keep their cleared values.
    if (made == nullptr || (materials != nullptr && madeMaterials == nullptr) ||
        (adjacency != nullptr && madeAdjacency == nullptr)) {
        if (made != nullptr) made->Release();
        if (madeMaterials != nullptr) madeMaterials->Release();
        if (madeAdjacency != nullptr) madeAdjacency->Release();
        return E_OUTOFMEMORY;
    }
    *mesh = made;
    // Stored only now that everything exists; the caller takes over the objects and must release
    // them.
    if (materials != nullptr) *materials = madeMaterials;
    if (adjacency != nullptr) *adjacency = madeAdjacency;
    if (numMaterials != nullptr) *numMaterials = static_cast<std::uint32_t>(x.materials.size());
    return S_OK;
}

}  // namespace plat
