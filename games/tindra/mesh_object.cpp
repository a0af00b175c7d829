// A mesh loaded from an .x file with its materials and textures: the sky.
#include "graphics.h"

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
    for (unsigned int i = 0; i < materialCount; ++i) {
        materials[i] = loaded[i].MatD3D;
        materials[i].Ambient = materials[i].Diffuse;
        textures[i] = nullptr;
        const char* name = loaded[i].pTextureFilename;
        if (name != nullptr && name[0] != '\0') result = D3DXCreateTextureFromFileA(device, name, &textures[i]);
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
