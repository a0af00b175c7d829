// The frame around every scene's drawing: camera, projection, the window of
// visible cells, present; the sky; the block cubes.
#include <cmath>

#include "graphics.h"
#include "platform/d3dmath.h"
#include "scenes.h"

namespace {

constexpr float FIELD_OF_VIEW = 0.7853982f;  // pi / 4
constexpr float ASPECT = 4.0f / 3.0f;
constexpr float NEAR_Z = 1.0f, FAR_Z = 10000.0f;
constexpr double VIEW_HALF_ANGLE = 0.38397244612375897;  // 22 degrees
constexpr float SKY_SCALE = 7000.0f, SKY_Z = 1000.0f;
constexpr float HALF_PI = 1.5707963f;

// The eye: behind the heroine opposite to her recent motion, looking at her.
plat::D3DXVECTOR3 CameraEye() {
    // Subtracts the mean of trail points 0 to 2 from the mean of points 7, 8 and the present
    // position. A lead of 30 units in x puts the eye at x = -30. Only x is negated, because stage
    // y grows downwards and world y upwards.
    const TrailPoint* t = g_CameraTrail;
    const PlayerState& p = g_Player;
    return plat::D3DXVECTOR3(-(t[7].x + t[8].x + p.x - t[2].x - t[1].x - t[0].x) / 3.0f,
                             (t[7].y + t[8].y + p.y - t[2].y - t[1].y - t[0].y) / 3.0f, g_CameraZ);
}

// The cells in view: the four corner rays of the view meet the stage plane
// z = 0; the window is kept in the stage header in cell indices.
void ComputeViewWindow(const plat::D3DXVECTOR3& eye) {
    using plat::D3DXVECTOR3;
    const D3DXVECTOR3 d(-eye.x, -eye.y, -eye.z);  // at - eye, with at the origin
    const float length = plat::D3DXVec3Length(&d);
    D3DXVECTOR3 f, u, r;
    plat::D3DXVec3Normalize(&f, &d);
    if (d.y == 0.0f) {
        u = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    } else {
        // Perpendicular to d, since the dot product is length² - length². It points down when d.y
        // is positive, which is harmless because the corners below take both signs of u and r. The
        // branch above avoids dividing by zero.
        const D3DXVECTOR3 up(d.x, d.y - length * length / d.y, d.z);
        plat::D3DXVec3Normalize(&u, &up);
    }
    plat::D3DXVec3Cross(&r, &f, &u);
    // Half the view's height at the heroine's distance: about 404 for a length of 1000, with w
    // about 539.
    const float h = length * static_cast<float>(std::tan(VIEW_HALF_ANGLE));
    const float w = h * 4.0f / 3.0f;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int k = 0; k < 4; ++k) {
        const float sv = k < 2 ? h : -h;
        const float sh = k % 2 == 0 ? -w : w;
        const D3DXVECTOR3 c(d.x + sv * u.x + sh * r.x, d.y + sv * u.y + sh * r.y, d.z + sv * u.z + sh * r.z);
        // Follows eye + t * c to z = 0, where t = -eye.z / c.z, so no corner ray may run parallel
        // to the stage plane.
        const float x = eye.x - c.x * eye.z / c.z;
        const float y = eye.y - c.y * eye.z / c.z;
        if (k == 0 || x < minX) minX = x;
        if (k == 0 || x > maxX) maxX = x;
        if (k == 0 || y < minY) minY = y;
        if (k == 0 || y > maxY) maxY = y;
    }
    const PlayerState& p = g_Player;
    // The hits are relative to the heroine, so her position is added before dividing by the
    // 64-unit cell. With p.x = 640 and minX = -540 the first column is 1. Nothing is clamped to
    // the stage here.
    g_StageInfo.viewMinX = static_cast<int>((p.x - std::fabs(minX)) / 64.0f);
    g_StageInfo.viewMaxX = static_cast<int>((p.x + std::fabs(maxX)) / 64.0f);
    // The highest world y gives the smallest row, as rows count downwards.
    g_StageInfo.viewMinY = static_cast<int>((p.y - std::fabs(maxY)) / 64.0f);
    g_StageInfo.viewMaxY = static_cast<int>((p.y + std::fabs(minY)) / 64.0f);
}

void SetCamera() {
    using namespace plat;
    const D3DXVECTOR3 eye = CameraEye();
    const D3DXVECTOR3 at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMATRIX view, projection;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    g_pd3dDevice->SetTransform(D3DTS_VIEW, &view);
    D3DXMatrixPerspectiveFovLH(&projection, FIELD_OF_VIEW, ASPECT, NEAR_Z, FAR_Z);
    g_pd3dDevice->SetTransform(D3DTS_PROJECTION, &projection);
    ComputeViewWindow(eye);
}

}  // namespace

// The callback runs with the camera set and the visible cells already computed. If BeginScene
// fails, both are skipped and the cell window keeps its previous values.
void RenderView(void (*draw)()) {
    using namespace plat;
    g_pd3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    if (Succeeded(g_pd3dDevice->BeginScene())) {
        SetCamera();
        draw();
        g_pd3dDevice->EndScene();
    }
    // Kept on purpose: KEPT-AND-MENDED.md [tindra-states-once]
    if (Failed(g_pd3dDevice->Present(nullptr, nullptr, nullptr, nullptr))) g_pd3dDevice->Reset(&g_d3dpp);
}

void DrawSky() {
    using namespace plat;
    g_pd3dDevice->SetRenderState(D3DRS_LIGHTING, 0);
    g_pd3dDevice->SetRenderState(D3DRS_FOGENABLE, 0);
    D3DXMATRIX turn, scale, move, world;
    D3DXMatrixRotationY(&turn, -HALF_PI);
    D3DXMatrixScaling(&scale, SKY_SCALE, SKY_SCALE, SKY_SCALE);
    D3DXMatrixTranslation(&move, 0.0f, 0.0f, SKY_Z);
    D3DXMatrixMultiply(&world, &turn, &scale);
    // The move comes last, so that SKY_Z is not multiplied by the scale.
    D3DXMatrixMultiply(&world, &world, &move);
    g_pd3dDevice->SetTransform(D3DTS_WORLD, &world);
    if (g_pSkyMesh != nullptr) g_pSkyMesh->Draw(g_pd3dDevice);
    g_pd3dDevice->SetRenderState(D3DRS_LIGHTING, 1);
    g_pd3dDevice->SetRenderState(D3DRS_FOGENABLE, 1);
}

// Returns 0 for no cube. A ring one cell wide around the stage, corners included, counts as solid
// block; anything beyond it is empty.
int GetCubeModelAt(int i, int j) {
    const int w = g_StageInfo.width, h = g_StageInfo.height;
    if ((i == -1 || i == w) && j >= -1 && j <= h) return 1;
    if ((j == -1 || j == h) && i >= -1 && i <= w) return 1;
    // Must precede the grid lookup, which has no bounds check of its own.
    if (i < 0 || i >= w || j < 0 || j >= h) return 0;
    switch (g_StageGrid[LAYER_TILES][i][j]) {
        case TILE_BLOCK: return 1;
        case TILE_BOUNCY: return 2;
        case TILE_GRATE: return 3;
        default: return 0;
    }
}

// Scales from the untouched cube 1, so repeated calls do not accumulate. Normals, texture
// coordinates and texture stay as DefineCube set them.
void BumpCubeModel(float scale) {
    for (int k = 0; k < 20; ++k) {
        const CubeVertex& from = g_CubeModels[1].vertices[k];
        CubeVertex& to = g_CubeModels[0].vertices[k];
        to.x = from.x * scale;
        to.y = from.y * scale;
        to.z = from.z * scale;
    }
}

void DrawCubeFaces(int m, int i, int j) {
    // Same face order as in DefineCube: top, left, front, right, bottom. A face touching any
    // neighbouring cube is left out; the front always shows.
    const bool show[CUBE_FACES] = {GetCubeModelAt(i, j - 1) == 0, GetCubeModelAt(i - 1, j) == 0, true,
                                   GetCubeModelAt(i + 1, j) == 0, GetCubeModelAt(i, j + 1) == 0};
    for (int f = 0; f < CUBE_FACES; ++f)
        if (show[f])
            g_pd3dDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLEFAN, 2, &g_CubeModels[m].vertices[f * 4],
                                          sizeof(CubeVertex));
}
