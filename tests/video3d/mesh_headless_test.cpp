// .x meshes on the recording device: what the loader makes of a file with two
// subsets, and the files it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "headless_device.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "platform/video3d_mesh.h"

namespace {

namespace fs = std::filesystem;

class MeshLoad : public HeadlessDeviceTest {
protected:
    void TearDown() override {
        if (!scratch_.empty()) fs::remove(scratch_);
        HeadlessDeviceTest::TearDown();
    }
    std::string Write(const std::string& text) {
        scratch_ = (fs::temp_directory_path() / ("mesh_" + std::to_string(::getpid()) + ".x")).string();
        std::FILE* f = std::fopen(scratch_.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return scratch_;
    }
    std::string scratch_;
};

const std::string kCorpus = XFILE_CORPUS;

TEST_F(MeshLoad, TwoSubsetsWithTheirMaterialsTextureNameAndAdjacency) {
    plat::Buffer* adjacency = nullptr;
    plat::Buffer* materials = nullptr;
    std::uint32_t count = 0;
    plat::Mesh* mesh = nullptr;
    ASSERT_EQ(plat::D3DXLoadMeshFromXA((kCorpus + "/two_subsets.x").c_str(), plat::D3DXMESH_MANAGED, device_,
                                       &adjacency, &materials, nullptr, &count, &mesh),
              plat::S_OK);
    EXPECT_EQ(mesh->GetFVF(), 0x112u);
    EXPECT_EQ(mesh->GetOptions(), plat::D3DXMESH_MANAGED);
    EXPECT_EQ(mesh->GetNumFaces(), 3u);  // the quad is cut in two
    ASSERT_EQ(count, 2u);
    ASSERT_EQ(materials->GetBufferSize() >= 2 * sizeof(plat::D3DXMATERIAL), true);
    const auto* m = static_cast<const plat::D3DXMATERIAL*>(materials->GetBufferPointer());
    EXPECT_EQ(m[0].MatD3D.Diffuse.r, 1.0f);
    EXPECT_EQ(m[0].MatD3D.Diffuse.b, 0.0f);
    EXPECT_EQ(m[0].MatD3D.Power, 10.0f);
    EXPECT_EQ(m[0].MatD3D.Specular.g, 1.0f);
    EXPECT_EQ(m[0].MatD3D.Ambient.r, 0.0f);
    ASSERT_NE(m[0].pTextureFilename, nullptr);
    EXPECT_STREQ(m[0].pTextureFilename, "data/sky.bmp");
    EXPECT_EQ(m[1].MatD3D.Diffuse.b, 1.0f);  // given by reference
    EXPECT_EQ(m[1].pTextureFilename, nullptr);
    // Faces 0 and 1 are the two halves of the quad, face 2 the triangle on its right edge.
    ASSERT_EQ(adjacency->GetBufferSize(), 9u * 4u);
    const auto* links = static_cast<const std::uint32_t*>(adjacency->GetBufferPointer());
    int joins = 0;
    for (int i = 0; i < 9; ++i) joins += links[i] != 0xFFFFFFFFu;
    EXPECT_EQ(joins, 4);              // the diagonal and the right edge, seen from both sides
    EXPECT_EQ(links[3 * 2 + 2], 0u);  // the triangle (1, 4, 2) meets the half (0, 1, 2) along 2-1

    plat::headless::ClearCalls3D();
    ASSERT_EQ(mesh->DrawSubset(0), plat::S_OK);
    ASSERT_EQ(mesh->DrawSubset(1), plat::S_OK);
    ASSERT_EQ(mesh->DrawSubset(5), plat::S_OK);
    std::vector<plat::headless::Record3D> draws;
    for (const auto& r : plat::headless::Calls3D())
        if (r.kind == plat::headless::Call3D::DrawPrimitiveUP) draws.push_back(r);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].c, 2u);
    EXPECT_EQ(draws[0].fvf, 0x112u);
    EXPECT_EQ(draws[1].c, 1u);
    EXPECT_EQ(plat::headless::RecordedPosition(draws[1], 1).x, 2.0f);
    EXPECT_EQ(plat::headless::RecordedNormal(draws[1], 0).z, -1.0f);

    // A copy in the format of velmora's models keeps positions and normals, white.
    plat::Mesh* clone = nullptr;
    ASSERT_EQ(mesh->CloneMeshFVF(0, plat::D3DFVF_XYZ | plat::D3DFVF_NORMAL | plat::D3DFVF_DIFFUSE, device_, &clone),
              plat::S_OK);
    EXPECT_EQ(clone->GetNumVertices(), mesh->GetNumVertices());
    plat::headless::ClearCalls3D();
    clone->DrawSubset(1);
    EXPECT_EQ(plat::headless::RecordedDiffuse(plat::headless::Calls3D().back(), 0), 0xFFFFFFFFu);
    clone->Release();
    mesh->Release();
    materials->Release();
    adjacency->Release();
}

TEST_F(MeshLoad, MalformedFilesAreRefused) {
    for (const char* name : {"binary.x", "index_out_of_range.x", "unclosed.x", "huge_count.x", "material_count.x",
                             "texcoord_count.x", "bad_string.x"}) {
        plat::Mesh* mesh = reinterpret_cast<plat::Mesh*>(1);
        std::uint32_t count = 7;
        EXPECT_EQ(plat::D3DXLoadMeshFromXA((kCorpus + "/" + name).c_str(), 0, device_, nullptr, nullptr, nullptr,
                                           &count, &mesh),
                  plat::E_FAIL)
            << name;
        EXPECT_EQ(mesh, nullptr) << name;
        EXPECT_EQ(count, 0u) << name;
    }
    plat::Mesh* mesh = nullptr;
    EXPECT_EQ(plat::D3DXLoadMeshFromXA("no/such/sky.x", 0, device_, nullptr, nullptr, nullptr, nullptr, &mesh),
              plat::E_FAIL);
}

// A refusal is one short line, whatever the length of the token it names (a
// sky holding one number of 60 MiB wrote 188 MB to stderr).
TEST_F(MeshLoad, ARefusalQuotesOnlyTheStartOfALongToken) {
    const std::string word(100000, 'w');
    const std::string head = "xof 0302txt 0032\n";
    const std::string mesh = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; ";
    const struct {
        const char* where;
        std::string text;
    } cases[] = {
        {"a number where a block name goes", head + "1" + word},
        {"a number that does not read", head + "Mesh { 1" + word + " }"},
        {"a block type without its brace", head + word + " 1"},
        {"an unclosed block", head + word + " {"},
        {"a bad reference", head + mesh + "MeshMaterialList" + word + " { 1; 1; 0;; { 1 2 } } }"},
        {"an undefined material", head + mesh + "MeshMaterialList { 1; 1; 0;; { " + word + " } } }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string path = Write(c.text);
        plat::Mesh* loaded = nullptr;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(plat::D3DXLoadMeshFromXA(path.c_str(), 0, device_, nullptr, nullptr, nullptr, nullptr, &loaded),
                  plat::E_FAIL);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.rfind("mesh: " + path + " is malformed: ", 0), 0u) << said.substr(0, 200);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        EXPECT_LT(said.size(), path.size() + 160) << said.substr(0, 200);
    }
}

// A file is refused, with one line, when its meshes would make more than
// 65536 vertices (a million cost 534 MB); the sky meshes have 1225.
TEST_F(MeshLoad, MoreThan65536VerticesAreRefused) {
    // A fan of n vertices around the first one, in one Mesh block.
    auto fan = [](std::size_t n) {
        std::string text = "Mesh {\n" + std::to_string(n) + ";\n";
        for (std::size_t i = 0; i < n; ++i)
            text += std::to_string(i % 97) + ";" + std::to_string(i / 97) + ";0;" + (i + 1 < n ? ",\n" : ";\n");
        text += std::to_string(n - 2) + ";\n";
        for (std::size_t i = 1; i + 1 < n; ++i)
            text += "3;0," + std::to_string(i) + "," + std::to_string(i + 1) + ";" + (i + 2 < n ? ",\n" : ";\n");
        return text + "}\n";
    };
    const std::string head = "xof 0302txt 0032\n";
    const struct {
        const char* what;
        std::string text;
        bool loads;
    } cases[] = {
        {"65536 in one mesh", head + fan(65536), true},
        {"65537 in one mesh", head + fan(65537), false},
        {"two meshes of 40000", head + fan(40000) + fan(40000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.text);
        plat::Mesh* mesh = nullptr;
        ::testing::internal::CaptureStderr();
        const plat::HResult hr =
            plat::D3DXLoadMeshFromXA(path.c_str(), 0, device_, nullptr, nullptr, nullptr, nullptr, &mesh);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(hr, c.loads ? plat::S_OK : plat::E_FAIL);
        if (c.loads) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said.rfind("mesh: " + path + " is malformed: ", 0), 0u) << said;
            EXPECT_NE(said.find("more than 65536"), std::string::npos) << said;
        }
        if (mesh != nullptr) mesh->Release();
    }
}

// Everything a file makes counts against one budget: a material list naming
// one material a thousand times (2.5 GB once each subset loaded its texture),
// a list or a header filled with empty references or strings (1.2 GB at 64
// MiB), a long texture name copied into each material that names it. The
// joined mesh holds at most 64 materials; the skies have one.
TEST_F(MeshLoad, WhatAFileMakesIsCountedAgainstOneBudget) {
    const std::string head = "xof 0302txt 0032\n";
    const std::string triangle = "3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; ";
    const std::string mesh = "Mesh { " + triangle;
    auto repeat = [](const std::string& item, std::size_t n) {
        std::string out;
        out.reserve(item.size() * n);
        for (std::size_t i = 0; i < n; ++i) out += item;
        return out;
    };
    auto material = [](const std::string& name, const std::string& texture) {
        return "Material " + name + " { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"" + texture + "\"; } }\n";
    };
    // A mesh whose list names the material Sky n times.
    auto named = [&](std::size_t n, const std::string& texture) {
        return head + material("Sky", texture) + mesh + "MeshMaterialList { " + std::to_string(n) + "; 1; 0;; " +
               repeat("{Sky}", n) + " } }\n";
    };
    auto given = [&](std::size_t n) {
        return head + mesh + "MeshMaterialList { " + std::to_string(n) + "; 1; 0;; " +
               repeat(material("", "sky.bmp"), n) + " } }\n";
    };
    const std::string longName(300000, 'n');
    const std::string budget = "more than 16 MiB of blocks, numbers, strings and materials";
    const struct {
        const char* what;
        std::string text;
        std::string problem;  // empty: it loads
    } cases[] = {
        {"one material named 64 times", named(64, "sky.bmp"), ""},
        {"one material named 1000 times", named(1000, "sky.bmp"), "more than 64 materials"},
        {"65 materials given in the list", given(65), "more than 64 materials"},
        {"65 meshes without a list", head + repeat(mesh + "}\n", 65), "more than 64 materials"},
        {"two meshes of 40 materials",
         named(40, "sky.bmp") + mesh + "MeshMaterialList { 40; 1; 0;; " + repeat("{Sky}", 40) + " } }\n",
         "more than 64 materials"},
        {"a list filled with empty references",
         head + mesh + "MeshMaterialList { 1; 1; 0;; " + repeat("{}", 600000) + " } }\n", budget},
        {"a header filled with empty strings",
         head + "Header { 1; 0; 1; " + repeat("\"\" ", 600000) + "}\n" + mesh + "}\n", budget},
        {"a long texture name named 60 times", named(60, longName), budget},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.text);
        plat::Mesh* loaded = nullptr;
        plat::Buffer* materials = nullptr;
        std::uint32_t count = 0;
        ::testing::internal::CaptureStderr();
        const plat::HResult hr =
            plat::D3DXLoadMeshFromXA(path.c_str(), 0, device_, nullptr, &materials, nullptr, &count, &loaded);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.problem.empty()) {
            EXPECT_EQ(hr, plat::S_OK) << said;
            ASSERT_EQ(count, 64u);
            // Each is a material of its own with the values and texture name it was given.
            const auto* m = static_cast<const plat::D3DXMATERIAL*>(materials->GetBufferPointer());
            for (std::uint32_t i = 0; i < count; ++i) {
                EXPECT_EQ(m[i].MatD3D.Diffuse.g, 1.0f) << i;
                ASSERT_NE(m[i].pTextureFilename, nullptr) << i;
                EXPECT_STREQ(m[i].pTextureFilename, "sky.bmp") << i;
                if (i > 0) {
                    EXPECT_NE(m[i].pTextureFilename, m[i - 1].pTextureFilename) << i;
                }
            }
        } else {
            EXPECT_EQ(hr, plat::E_FAIL);
            EXPECT_EQ(said, "mesh: " + path + " is malformed: " + c.problem + "\n");
            EXPECT_EQ(count, 0u);
        }
        if (loaded != nullptr) loaded->Release();
        if (materials != nullptr) materials->Release();
    }
}

// A list is refused at the first material past the count it declares, before
// that material is looked up or read, so what follows it is never reached: a
// list declaring one material that named one of 40,000 child blocks 40,000
// times read all of them at each reference, 9 s of processor time a load.
TEST_F(MeshLoad, AListIsRefusedAtTheFirstMaterialPastItsCount) {
    const std::string head = "xof 0302txt 0032\n";
    const std::string mesh = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; ";
    auto repeat = [](const std::string& item, std::size_t n) {
        std::string out;
        out.reserve(item.size() * n);
        for (std::size_t i = 0; i < n; ++i) out += item;
        return out;
    };
    const std::string values = "1;1;1;1;; 0; 0;0;0;; 0;0;0;; ";
    const std::string sky = "Material Sky { " + values + "TextureFilename { \"sky.bmp\"; } }\n";
    // A mesh whose list declares `count` materials and gives `materials`.
    auto list = [&](const std::string& defined, int count, const std::string& materials) {
        return head + defined + mesh + "MeshMaterialList { " + std::to_string(count) + "; 1; 0;; " + materials +
               " } }\n";
    };
    const std::string otherCount = "the material list holds another number of materials";
    const struct {
        const char* what;
        std::string text;
        std::string problem;
    } cases[] = {
        {"a second reference, then an undefined name", list(sky, 1, "{Sky} {Sky} {Nowhere}"), otherCount},
        {"a second material given, then a broken one",
         list("", 1, repeat("Material { " + values + "}", 2) + "Material { 1; }"), otherCount},
        {"a material given and one named, then an undefined name",
         list(sky, 1, "Material { " + values + "} {Sky} {Nowhere}"), otherCount},
        {"one material of 40,000 blocks named 40,000 times",
         list("Material Sky { " + values + repeat("a{}", 40000) + "}\n", 1, repeat("{Sky}", 40000)), otherCount},
        // Within its count a list still reads on to what is wrong in it.
        {"an undefined name within the count", list(sky, 2, "{Sky} {Nowhere}"), "material 'Nowhere' is not defined"},
        {"fewer materials than the count", list(sky, 3, "{Sky} {Sky}"), otherCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.text);
        plat::Mesh* loaded = nullptr;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(plat::D3DXLoadMeshFromXA(path.c_str(), 0, device_, nullptr, nullptr, nullptr, nullptr, &loaded),
                  plat::E_FAIL);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "mesh: " + path + " is malformed: " + c.problem + "\n");
        EXPECT_EQ(loaded, nullptr);
    }
}

// Of a mesh's material lists the last gives the faces their materials, its
// last index going on for the faces after those it indexes, however many
// lists come before it (the materials add up over the lists).
TEST_F(MeshLoad, TheLastMaterialListGivesTheFacesTheirMaterials) {
    const std::string material = "Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } ";
    const std::string text =
        "xof 0302txt 0032\n"
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 4; 3;0,1,2;, 3;0,1,2;, 3;0,1,2;, 3;0,1,2;;\n"
        " MeshMaterialList { 2; 4; 0,1,1,1;; " +
        material + material +
        "}\n"
        " MeshMaterialList { 3; 2; 2,0;; " +
        material + "}\n}\n";
    plat::Mesh* mesh = nullptr;
    std::uint32_t count = 0;
    ASSERT_EQ(plat::D3DXLoadMeshFromXA(Write(text).c_str(), 0, device_, nullptr, nullptr, nullptr, &count, &mesh),
              plat::S_OK);
    ASSERT_EQ(count, 3u);
    std::vector<std::uint32_t> drawn;  // triangles drawn by each subset
    for (std::uint32_t subset = 0; subset < count; ++subset) {
        plat::headless::ClearCalls3D();
        ASSERT_EQ(mesh->DrawSubset(subset), plat::S_OK);
        std::uint32_t triangles = 0;
        for (const auto& r : plat::headless::Calls3D())
            if (r.kind == plat::headless::Call3D::DrawPrimitiveUP) triangles += r.c;
        drawn.push_back(triangles);
    }
    EXPECT_EQ(drawn, (std::vector<std::uint32_t>{3, 0, 1}));  // face 0 takes 2, faces 1 to 3 take 0
    mesh->Release();
}

TEST_F(MeshLoad, FramesPlaceTheirMeshesAndUnknownBlocksAreSkipped) {
    const std::string text =
        "xof 0302txt 0032\n"
        "// a comment\n"
        "Header { 1; 0; 1; }\n"
        "Frame Outer {\n"
        " FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 10,0,0,1;; }\n"
        " Frame Inner {\n"
        "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,5,0,1;; }\n"
        "  Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; SomethingElse { 1; 2; \"x\"; } }\n"
        " }\n"
        "}\n";
    plat::Mesh* mesh = nullptr;
    std::uint32_t count = 0;
    ASSERT_EQ(plat::D3DXLoadMeshFromXA(Write(text).c_str(), 0, device_, nullptr, nullptr, nullptr, &count, &mesh),
              plat::S_OK);
    EXPECT_EQ(mesh->GetFVF(), plat::D3DFVF_XYZ);
    EXPECT_EQ(count, 1u);  // the white material of a mesh without a list
    plat::headless::ClearCalls3D();
    mesh->DrawSubset(0);
    const auto& draw = plat::headless::Calls3D().back();
    // Inner first (y + 5), then outer (x 2, + 10).
    const plat::D3DXVECTOR3 p = plat::headless::RecordedPosition(draw, 1);
    EXPECT_EQ(p.x, 12.0f);
    EXPECT_EQ(p.y, 10.0f);
    mesh->Release();
}

}  // namespace
