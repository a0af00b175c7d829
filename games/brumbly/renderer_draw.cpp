// The renderer's frame, sprites, vertex batch and text line.
#include <cstring>

#include "renderer.h"

using namespace plat;

// Wraps each frame between BeginFrame and EndFrame, with sprites, vertex batches and text drawn in
// the order of the calls, later ones over earlier ones. Sprites come from a table that
// DefineSprite fills and the two draw calls read. Coloured shapes are gathered in a memory array
// and copied to the vertex buffer by a flush. A flush does not empty the array, so ClearVertices
// must come before the next shape or the old vertices are drawn again.
HResult Renderer::BeginFrame() {
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, CLEAR_COLOUR, 1.0f, 0);
    const HResult hr = m_pDevice->BeginScene();
    m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    return hr;
}

HResult Renderer::EndFrame() {
    m_pDevice->EndScene();
    const HResult hr = m_pDevice->Present(nullptr, nullptr, nullptr, nullptr);
    // One reset attempt per failed present; nothing is released around it.
    if (Failed(hr)) m_pDevice->Reset(&m_PresentParams);
    return hr;
}

void Renderer::DefineSprite(int id, int cellX, int cellY, int cellW, int cellH, float centreX, float centreY,
                            int texture) {
    if (id < 0 || id >= SPRITE_COUNT) return;
    SpriteRow& row = m_Sprites[id];
    row.id = id;
    // Any number but 1 selects sheet 0. The pointer is copied into the row, so sprites must be
    // defined after Init has loaded the sheets.
    row.texture = texture == 1 ? m_pTextures[1] : m_pTextures[0];
    // Cells become texels: cell (2, 3) with a size of 2 x 1 gives left 32, top 48, right 64,
    // bottom 64.
    row.source = Rect{cellX * 16, cellY * 16, (cellX + cellW) * 16, (cellY + cellH) * 16};
    row.centre = D3DXVECTOR3(centreX, centreY, 0.0f);
}

void Renderer::DrawSprite(int id, int x, int y, float angle) {
    // Mended: KEPT-AND-MENDED.md [brumbly-no-sprite-no-draw]
    if (id < 0 || id >= SPRITE_COUNT || m_pSprite == nullptr) return;
    const SpriteRow& row = m_Sprites[id];
    D3DXMATRIX matrix;
    D3DXMatrixRotationZ(&matrix, angle);
    // Row 3 of the matrix is the translation. Writing it after the rotation is built moves the
    // turned sprite without turning the offset.
    matrix.m[3][0] = static_cast<float>(x);
    matrix.m[3][1] = static_cast<float>(y);
    // Each sprite has its own Begin and End, so it is submitted at once and keeps its place among
    // the vertex batches drawn before and after it.
    m_pSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_DEPTH_BACKTOFRONT);
    m_pSprite->SetTransform(&matrix);
    m_pSprite->Draw(row.texture, &row.source, &row.centre, nullptr, 0xFFFFFFFF);
    m_pSprite->End();
}

void Renderer::DrawSpriteEx(int id, int x, int y, float angle, float scaleX, float scaleY, int red, int green, int blue,
                            int alpha) {
    // Mended: KEPT-AND-MENDED.md [brumbly-no-sprite-no-draw]
    if (id < 0 || id >= SPRITE_COUNT || m_pSprite == nullptr) return;
    const SpriteRow& row = m_Sprites[id];
    D3DXMATRIX rotation, scaling, matrix;
    D3DXMatrixRotationZ(&rotation, angle);
    rotation.m[3][0] = static_cast<float>(x);
    rotation.m[3][1] = static_cast<float>(y);
    D3DXMatrixScaling(&scaling, scaleX, scaleY, 1.0f);
    // Scaling is the left factor and so applies first. The other order would scale the position
    // too: at x = 400, a scale of 2 would land on 800.
    D3DXMatrixMultiply(&matrix, &scaling, &rotation);
    // The colour channels wrap instead of saturating: 256 becomes 0 and 300 becomes 44.
    const D3DCOLOR colour =
        D3DCOLOR_ARGB(static_cast<std::uint32_t>(alpha), static_cast<std::uint32_t>(red % 256),
                      static_cast<std::uint32_t>(green % 256), static_cast<std::uint32_t>(blue % 256));
    m_pSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_DEPTH_BACKTOFRONT);
    m_pSprite->SetTransform(&matrix);
    m_pSprite->Draw(row.texture, &row.source, &row.centre, nullptr, colour);
    m_pSprite->End();
}

void Renderer::ClearVertices() { m_VertexCount = 0; }

void Renderer::AddVertex(float x, float y, float z, std::uint32_t colour) {
    if (m_VertexCount >= BATCH_VERTICES) return;
    // The 1.0 is the reciprocal w of a pre-transformed vertex: x and y are already screen pixels.
    m_Vertices[m_VertexCount++] = ScreenVertex{x, y, z, 1.0f, colour};
}

void Renderer::FlushTriangles() {
    // Locking zero bytes would mean the whole buffer, so an empty batch leaves before the lock.
    if (m_VertexCount == 0) return;
    void* data = nullptr;
    if (Failed(m_pVertexBuffer->Lock(0, static_cast<std::uint32_t>(m_VertexCount) * sizeof(ScreenVertex), &data, 0)))
        return;
    std::memcpy(data, m_Vertices, static_cast<std::size_t>(m_VertexCount) * sizeof(ScreenVertex));
    m_pVertexBuffer->Unlock();
    m_pDevice->SetStreamSource(0, m_pVertexBuffer, 0, sizeof(ScreenVertex));
    m_pDevice->SetFVF(SCREEN_VERTEX_FVF);
    // Integer division drops an unfinished triangle: 8 vertices draw 2 triangles.
    m_pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<std::uint32_t>(m_VertexCount / 3));
}

// The caller's count is not checked against the batch, so it must match the vertices added: three
// per triangle in a list, two per line.
HResult Renderer::FlushPrimitives(D3DPRIMITIVETYPE type, int primitiveCount) {
    void* data = nullptr;
    const HResult locked =
        m_pVertexBuffer->Lock(0, static_cast<std::uint32_t>(m_VertexCount) * sizeof(ScreenVertex), &data, 0);
    if (Failed(locked)) return locked;
    std::memcpy(data, m_Vertices, static_cast<std::size_t>(m_VertexCount) * sizeof(ScreenVertex));
    m_pVertexBuffer->Unlock();
    m_pDevice->SetStreamSource(0, m_pVertexBuffer, 0, sizeof(ScreenVertex));
    m_pDevice->SetFVF(SCREEN_VERTEX_FVF);
    return m_pDevice->DrawPrimitive(type, 0, static_cast<std::uint32_t>(primitiveCount));
}

void Renderer::DrawTextLine(int x, int y, const char* text) {
    // Mended: KEPT-AND-MENDED.md [brumbly-no-sprite-no-draw]
    if (m_pFontLine == nullptr || m_pFontLine->m_pFont == nullptr || m_pFontLine->m_pSprite == nullptr) return;
    if (Failed(m_pFontLine->m_pSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE))) return;
    Rect rect;
    // Only the left and top matter: the text is drawn with DT_NOCLIP, so the zero right and bottom
    // do not cut it off.
    SetRect(&rect, x, y, 0, 0);
    m_pFontLine->DrawText(text, &rect, 0xFFFFFFFF);
    m_pFontLine->m_pSprite->End();
}
