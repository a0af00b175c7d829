// The benchmarks' scene: velmora's camera, its 40-glyph block font, a screen
// of 3D text (six lines of twenty glyphs) and 200 one-cell cubes.
#pragma once

#include "game.h"
#include "models.h"
#include "shell3d.h"

namespace bench3d {

inline void BuildFont(GlyphModel* font) {
    font->Create(7, 7, 40, 1, 0.1f);
    for (int g = 0; g < 40; ++g)
        for (int k = 0; k < 7; ++k) font->SetRow(g, 6 - k, g_FontRows[g][k]);
    font->Build();
}

inline void BuildCube(VoxelModel* cube) {
    cube->Create(1, 1, 1, 6, 0.2f);
    cube->SetRow(0, 0, "x");
    cube->Build();
}

inline void Camera(plat::D3DXMATRIX* view, plat::D3DXMATRIX* projection) {
    const plat::D3DXVECTOR3 eye(0, 0, -8.5f), at(0, 0, 0), up(0, 1, 0);
    plat::D3DXMatrixLookAtLH(view, &eye, &at, &up);
    plat::D3DXMatrixPerspectiveFovLH(projection, 0.9599311f, 4.0f / 3.0f, 0.01f, 100.0f);
}

inline void SetCamera() {
    plat::D3DXMATRIX view, projection;
    Camera(&view, &projection);
    g_pd3dDevice->SetTransform(plat::D3DTS_VIEW, &view);
    g_pd3dDevice->SetTransform(plat::D3DTS_PROJECTION, &projection);
}

// The frame's draws in order: glyph g (0..39) or the cube (-1), each with its
// world matrix: six lines of twenty glyphs, then 200 turning cubes.
template <typename Visit>
void ForEachDraw(int frame, Visit visit) {
    plat::D3DXMATRIX s, r, t, w;
    for (int line = 0; line < 6; ++line) {
        for (int i = 0; i < 20; ++i) {
            plat::D3DXMatrixScaling(&s, 0.3f, 0.3f, 1.0f);
            plat::D3DXMatrixTranslation(&t, -4.8f + 0.48f * static_cast<float>(i),
                                        3.2f - 0.5f * static_cast<float>(line), -1.1f);
            plat::D3DXMatrixMultiply(&w, &s, &t);
            visit((line * 20 + i + frame) % 40, w);
        }
    }
    for (int k = 0; k < 200; ++k) {
        plat::D3DXMatrixRotationZ(&r, 0.05f * static_cast<float>(k + frame));
        plat::D3DXMatrixTranslation(&t, -5.0f + 0.5f * static_cast<float>(k % 20),
                                    -0.5f - 0.4f * static_cast<float>(k / 20), -0.1f);
        plat::D3DXMatrixMultiply(&w, &r, &t);
        visit(-1, w);
    }
}

// One frame: clear, 120 glyphs, 200 cubes, present.
inline plat::HResult DrawFrame(GlyphModel* font, VoxelModel* cube, int frame) {
    g_pd3dDevice->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER | plat::D3DCLEAR_STENCIL, 0x00000080,
                        1.0f, 0);
    g_pd3dDevice->BeginScene();
    ForEachDraw(frame, [&](int glyph, const plat::D3DXMATRIX& world) {
        g_pd3dDevice->SetTransform(plat::D3DTS_WORLD, &world);
        if (glyph >= 0)
            font->Draw(glyph);
        else
            cube->Draw();
    });
    g_pd3dDevice->EndScene();
    return g_pd3dDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

}  // namespace bench3d
