// A mesh loaded from an .x file with its materials and textures: the sky.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "graphics.h"
#include "platform/core.h"

namespace {

// The textures of one mesh load: each file is loaded once, however many
// materials name it and however they spell its path, and shared by them.
// Mended: KEPT-AND-MENDED.md [tindra-sky-texture-once]
class TextureFiles {
public:
    explicit TextureFiles(plat::Device* device) : device_(device) {}
    // The named file's texture with a reference of the caller's own, null when
    // it cannot be loaded; *result is what loading the file gave.
    plat::Texture* Get(const char* name, plat::HResult* result) {
        auto [at, fresh] = files_.try_emplace(Key(name));
        Loaded& file = at->second;
        if (fresh && full_) {
            file.result = plat::E_FAIL;  // the sky's texels are spent: not even read
        } else if (fresh) {
            file.result = plat::D3DXCreateTextureFromFileA(device_, name, &file.texture);
            if (file.texture != nullptr && !Afford(*file.texture, name)) {
                file.texture->Release();
                file.texture = nullptr;
                file.result = plat::E_FAIL;
            }
        } else if (file.texture != nullptr) {
            file.texture->AddRef();
        }
        *result = file.result;
        return file.texture;
    }

private:
    // The textures of one sky hold at most as many texels as one texture may
    // (16 times the skies' own), however many different files they name. The
    // picture that would pass that is dropped with one line, and no file after
    // it is read.
    // Mended: KEPT-AND-MENDED.md [tindra-sky-texels]
    static constexpr std::uint64_t kMaxTexels = 4096 * 4096;
    bool Afford(const plat::Texture& texture, const char* name) {
        const std::uint64_t texels = static_cast<std::uint64_t>(texture.Width()) * texture.Height();
        if (texels_ + texels > kMaxTexels) {
            plat::OutputDebugString(("picture file " + std::string(name) +
                                     " would give the sky more than 4096 x 4096 texels in all;"
                                     " the sky's later pictures are not loaded\n")
                                        .c_str());
            full_ = true;
            return false;
        }
        texels_ += texels;
        return true;
    }

    struct Loaded {
        plat::Texture* texture = nullptr;
        plat::HResult result = plat::S_OK;
    };
    // The file's own path (resolved from the current folder, through links),
    // or the name as written when it names no file.
    static std::string Key(const char* name) {
        std::error_code error;
        const std::filesystem::path resolved = std::filesystem::canonical(name, error);
        return error ? std::string(name) : resolved.string();
    }

    plat::Device* device_;
    std::map<std::string, Loaded> files_;
    std::uint64_t texels_ = 0;
    bool full_ = false;  // a picture was dropped for the texels
};

}  // namespace

MeshObject::~MeshObject() {
    delete[] materials;
    if (textures != nullptr)
        for (unsigned int i = 0; i < materialCount; ++i)
            if (textures[i] != nullptr) textures[i]->Release();
    delete[] textures;
    if (adjacency != nullptr) adjacency->Release();
    if (mesh != nullptr) mesh->Release();
}

plat::HResult MeshObject::Load(plat::Device* device, const char* fileName) {
    using namespace plat;
    Buffer* materialBuffer = nullptr;
    std::uint32_t count = 0;
    if (Failed(D3DXLoadMeshFromXA(fileName, D3DXMESH_MANAGED, device, &adjacency, &materialBuffer, nullptr, &count,
                                  &mesh)))
        return E_FAIL;
    materialCount = count;
    materials = new D3DMATERIAL9[materialCount];
    textures = new Texture*[materialCount];
    const auto* loaded = static_cast<const D3DXMATERIAL*>(materialBuffer->GetBufferPointer());
    HResult result = S_OK;
    TextureFiles files(device);
    for (unsigned int i = 0; i < materialCount; ++i) {
        materials[i] = loaded[i].MatD3D;
        materials[i].Ambient = materials[i].Diffuse;
        textures[i] = nullptr;
        const char* name = loaded[i].pTextureFilename;
        if (name != nullptr && name[0] != '\0') textures[i] = files.Get(name, &result);
    }
    materialBuffer->Release();
    if (mesh->GetFVF() != CUBE_FVF) {
        Mesh* clone = nullptr;
        // A mesh that cannot be converted is kept as it was loaded.
        if (Succeeded(mesh->CloneMeshFVF(mesh->GetOptions(), CUBE_FVF, device, &clone))) {
            mesh->Release();
            mesh = clone;
        }
    }
    return result;
}

void MeshObject::Draw(plat::Device* device) {
    for (unsigned int i = 0; i < materialCount; ++i) {
        device->SetMaterial(&materials[i]);
        device->SetTexture(0, textures[i]);
        mesh->DrawSubset(i);
    }
    device->SetTexture(0, nullptr);
}
