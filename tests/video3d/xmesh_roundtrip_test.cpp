// A mesh written by the asset generator reads back through the device's
// loader as it was built: vertices, subsets, materials and texture names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "assetgen/xmesh.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "platform/video3d_mesh.h"

namespace {

// Builds a four-corner square in memory, writes it to a temporary file, loads that through a
// headless device and checks what comes back, down to the vertices one subset draws.
TEST(XMeshRoundTrip, GeneratedSkyPieceLoadsWithItsSubsets) {
    assetgen::XMesh mesh;
    for (int i = 0; i < 4; ++i) {
        // i = 0 to 3 gives the corners (0,0), (1,0), (0,1) and (1,1); v runs against y, so the top
        // edge has v = 0.
        assetgen::XVertex v;
        v.x = static_cast<float>(i % 2);
        v.y = static_cast<float>(i / 2);
        v.z = 0.5f;
        v.nz = -1;
        v.u = v.x;
        v.v = 1 - v.y;
        mesh.vertices.push_back(v);
    }
    mesh.triangles = {{0, 2, 1}, {1, 2, 3}};
    // One entry for each triangle, so each material's subset holds exactly one of them.
    mesh.materialOfTriangle = {0, 1};
    mesh.materials.resize(2);
    mesh.materials[0].texture = "data/sky.bmp";
    // This material has no texture name, and 0.25 is exact in binary, so it can be compared for
    // equality after the trip.
    mesh.materials[1].g = 0.25f;
    std::string error;
    // The process id keeps test runs at the same time off each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("roundtrip_" + std::to_string(::getpid()) + ".x")).string();
    ASSERT_TRUE(assetgen::WriteXMesh(path, mesh, &error)) << error;

    plat::headless::Reset();
    plat::Direct3D* d3d = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
    plat::D3DPRESENT_PARAMETERS params{};
    plat::Device* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, plat::D3DDEVTYPE_HAL, nullptr, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING, &params,
                                &device),
              plat::S_OK);
    plat::Buffer* materials = nullptr;
    std::uint32_t count = 0;
    plat::Mesh* loaded = nullptr;
    ASSERT_EQ(plat::D3DXLoadMeshFromXA(path.c_str(), 0, device, nullptr, &materials, nullptr, &count, &loaded),
              plat::S_OK);
    std::filesystem::remove(path);
    // Position (0x002), normal (0x010) and one set of texture coordinates (0x100).
    EXPECT_EQ(loaded->GetFVF(), 0x112u);
    EXPECT_EQ(loaded->GetNumFaces(), 2u);
    // Must hold before m[1] is read below.
    ASSERT_EQ(count, 2u);
    const auto* m = static_cast<const plat::D3DXMATERIAL*>(materials->GetBufferPointer());
    EXPECT_STREQ(m[0].pTextureFilename, "data/sky.bmp");
    EXPECT_EQ(m[1].pTextureFilename, nullptr);
    EXPECT_EQ(m[1].MatD3D.Diffuse.g, 0.25f);
    // Empties the record, so that the last call found is this subset's draw.
    plat::headless::ClearCalls3D();
    loaded->DrawSubset(1);
    const auto& draw = plat::headless::Calls3D().back();
    ASSERT_EQ(plat::headless::RecordedVertexCount(draw), 3u);
    // Subset 1 is the triangle {1, 2, 3}; its third corner is vertex 3, at (1, 1, 0.5).
    EXPECT_EQ(plat::headless::RecordedPosition(draw, 2).x, 1.0f);
    EXPECT_EQ(plat::headless::RecordedPosition(draw, 2).y, 1.0f);
    EXPECT_EQ(plat::headless::RecordedPosition(draw, 2).z, 0.5f);

    // A triangle naming a vertex that is not there is not written.
    mesh.triangles[1][2] = 9;
    EXPECT_TRUE(assetgen::EncodeXMesh(mesh, &error).empty());
    EXPECT_FALSE(error.empty());
    loaded->Release();
    materials->Release();
    device->Release();
    d3d->Release();
}

}  // namespace
