// The vertex buffer shared by the three model classes.
#include "model_buffer.h"

#include <cstring>

#include "shell3d.h"

// Uploads a vertex array to the device once, so that the models' Draw methods can later draw
// ranges of it. The buffer pointer is nulled first without a release, so a caller must release an
// old buffer beforehand.
plat::HResult FillModelBuffer(plat::VertexBuffer** buffer, const ModelVertex* vertices, int vertexCount) {
    *buffer = nullptr;
    const auto length = static_cast<std::uint32_t>(vertexCount) * sizeof(ModelVertex);
    if (g_pd3dDevice == nullptr || plat::Failed(g_pd3dDevice->CreateVertexBuffer(
                                       length, 0, MODEL_VERTEX_FVF, plat::D3DPOOL_MANAGED, buffer, nullptr))) {
        *buffer = nullptr;
        return plat::E_FAIL;
    }
    void* data = nullptr;
    // Offset 0 with size 0 locks the whole buffer.
    if (plat::Failed((*buffer)->Lock(0, 0, &data, 0))) {
        (*buffer)->Release();
        *buffer = nullptr;
        return plat::E_FAIL;
    }
    std::memcpy(data, vertices, length);
    (*buffer)->Unlock();
    return plat::S_OK;
}

void DrawModelBuffer(plat::VertexBuffer* buffer, plat::D3DPRIMITIVETYPE type, int firstVertex, int primitiveCount) {
    if (buffer == nullptr || g_pd3dDevice == nullptr) return;
    // Stream and format are device state that other drawing may have changed, so they are set
    // again before each draw.
    g_pd3dDevice->SetStreamSource(0, buffer, 0, sizeof(ModelVertex));
    g_pd3dDevice->SetFVF(MODEL_VERTEX_FVF);
    g_pd3dDevice->DrawPrimitive(type, static_cast<std::uint32_t>(firstVertex),
                                static_cast<std::uint32_t>(primitiveCount));
}
