// An .x mesh on the OpenGL device: two subsets, each with its material, lit
// by one directional light (ambient plus Lambert on the mesh's normal).
#include "gl_fixture.h"
#include "platform/video3d_mesh.h"

namespace {

using MeshGl = GlDeviceTest;

TEST_F(MeshGl, TwoSubsetsLitWithTheirMaterials) {
    plat::Buffer* materials = nullptr;
    std::uint32_t count = 0;
    plat::Mesh* mesh = nullptr;
    ASSERT_EQ(plat::D3DXLoadMeshFromXA(XFILE_CORPUS "/two_subsets.x", plat::D3DXMESH_MANAGED, device_, nullptr,
                                       &materials, nullptr, &count, &mesh),
              plat::S_OK);
    ASSERT_EQ(count, 2u);
    // 80 pixels a unit, the origin in the middle of the picture, the mesh at z 1.
    plat::D3DXMATRIX world, projection;
    plat::D3DXMatrixTranslation(&world, 0, 0, 1);
    plat::D3DXMatrixOrthoLH(&projection, 8, 6, 0, 10);
    device_->SetTransform(plat::D3DTS_WORLD, &world);
    device_->SetTransform(plat::D3DTS_PROJECTION, &projection);
    device_->SetRenderState(plat::D3DRS_AMBIENT, 0x00404040);  // a quarter
    plat::D3DLIGHT9 light;
    light.Type = plat::D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 0};
    light.Direction = plat::D3DXVECTOR3(0, -0.6f, 0.8f);  // 0.8 of it falls on the face
    device_->SetLight(0, &light);
    device_->LightEnable(0, true);
    BeginFrame(0xFF000000);
    const auto* m = static_cast<const plat::D3DXMATERIAL*>(materials->GetBufferPointer());
    for (std::uint32_t i = 0; i < count; ++i) {
        plat::D3DMATERIAL9 material = m[i].MatD3D;
        material.Ambient = {0.5f, 0.5f, 0.5f, 0};
        device_->SetMaterial(&material);
        mesh->DrawSubset(i);
    }
    EndFrame();
    // 0.5 x 0.25 ambient + diffuse x 0.8: 0.925 and 0.125 of full.
    EXPECT_TRUE(Near(At(300, 240), Rgb{236, 32, 32}, 1)) << At(300, 240);
    EXPECT_TRUE(Near(At(420, 200), Rgb{32, 32, 236}, 1)) << At(420, 200);
    EXPECT_EQ(At(200, 240), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(470, 300), (Rgb{0, 0, 0}));
    mesh->Release();
    materials->Release();
}

}  // namespace
