// The sky's mesh object: the materials of one load share the texture of a
// file however many of them name it, however they spell its path, and the
// different files they name hold no more texels in all than one texture may.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "graphics.h"
#include "platform/headless.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;

class SkyMesh : public ProgramTest {};

std::string Material(const std::string& name, const std::string& texture) {
    return "Material " + name + " { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"" + texture + "\"; } }\n";
}

// A sky of one triangle whose material list holds `materials` (written as
// Material(...) or references), the triangle taking the first.
void WriteSky(const fs::path& file, const std::string& defined, int count, const std::string& materials) {
    std::ofstream(file) << "xof 0302txt 0032\n"
                        << defined
                        << "Mesh { 3; 0;0;1;, 1;0;1;, 0;1;1;; 1; 3;0,1,2;;\n"
                           " MeshTextureCoords { 3; 0;0;, 1;0;, 0;1;; }\n"
                           " MeshMaterialList { "
                        << count << "; 1; 0;; " << materials << " } }\n";
}

// A sky naming one picture a hundred times decoded it a hundred times (524 MB;
// a thousand times, 2.5 GB and still loading after 75 s).
TEST_F(SkyMesh, AFileNamedByManyMaterialsIsLoadedOnce) {
    fs::copy_file(fs::path(TINDRA_DATA_DIR) / "bluesky.bmp", folder_->data() / "sky.bmp");
    fs::create_symlink("sky.bmp", folder_->data() / "link.bmp");
    const std::string absolute = fs::absolute(folder_->data() / "sky.bmp").string();
    // Materials 0..5 name the picture, each in its own spelling, 6..8 a file
    // that is not there, 9..28 the picture again, by reference (the list's own
    // materials come first).
    const char* spellings[] = {"data/sky.bmp", "./data/sky.bmp", "data//sky.bmp", "data/../data/sky.bmp",
                               "data/link.bmp"};
    std::string list;
    for (const char* s : spellings) list += Material("", s);
    list += Material("", absolute);
    for (int i = 0; i < 3; ++i) list += Material("", "data/missing.bmp");
    for (int i = 0; i < 20; ++i) list += "{Sky} ";
    WriteSky(folder_->data() / "sky.x", Material("Sky", "data/sky.bmp"), 29, list);

    auto* sky = new MeshObject;
    ::testing::internal::CaptureStderr();
    sky->Load(g_pd3dDevice, "data/sky.x");
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(sky->materialCount, 29u);
    std::set<plat::Texture*> made;
    for (unsigned int i = 0; i < 29; ++i)
        if (i < 6 || i > 8) made.insert(sky->textures[i]);
    EXPECT_EQ(made.size(), 1u) << "one texture for the picture";
    EXPECT_NE(*made.begin(), nullptr);
    for (unsigned int i = 6; i <= 8; ++i) EXPECT_EQ(sky->textures[i], nullptr) << i;
    EXPECT_EQ(said, "picture file data/missing.bmp cannot be opened\n") << "one try, one line";
    // Each material holds its own reference: the sky draws, and goes, as before.
    sky->Draw(g_pd3dDevice);
    delete sky;
}

// A small sky naming many different large pictures kept a texture of each, up
// to 64 of the largest size (4 GB): its textures hold no more texels in all
// than one texture may; the picture past that is not kept, with one line, and
// the pictures after it are not read.
TEST_F(SkyMesh, ItsPicturesHoldNoMoreTexelsInAllThanOneTextureMay) {
    // A run-length BMP of 2048 x 2048 that ends at once: a quarter of the
    // texels one texture may hold, in a file of a kilobyte.
    std::ifstream sky(fs::path(TINDRA_DATA_DIR) / "bluesky.bmp", std::ios::binary);
    std::string bmp(54, '\0');
    sky.read(bmp.data(), 54);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
    };
    put32(10, 54 + 1024);  // the pixels follow a full palette
    put32(18, 2048);
    put32(22, 2048);
    bmp[28] = 8;  // bits
    put32(30, 1);  // 8-bit run-length coding
    bmp += std::string(1024, '\0') + std::string("\0\1", 2);
    std::string list;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "data/big" + std::to_string(i) + ".bmp";
        std::ofstream(name, std::ios::binary) << bmp;  // the folder is the working one
        list += Material("", name);
    }
    WriteSky(folder_->data() / "big.x", "", 6, list);

    auto* big = new MeshObject;
    const std::size_t linesBefore = plat::headless::DebugOutput().size();
    big->Load(g_pd3dDevice, "data/big.x");
    const std::vector<std::string> said(plat::headless::DebugOutput().begin() + linesBefore,
                                        plat::headless::DebugOutput().end());
    ASSERT_EQ(big->materialCount, 6u);
    for (unsigned int i = 0; i < 4; ++i) {
        ASSERT_NE(big->textures[i], nullptr) << i;
        EXPECT_EQ(big->textures[i]->Width() * big->textures[i]->Height(), 2048u * 2048u);
    }
    EXPECT_EQ(big->textures[4], nullptr);
    EXPECT_EQ(big->textures[5], nullptr);
    EXPECT_EQ(said, std::vector<std::string>{"picture file data/big4.bmp would give the sky more than 4096 x 4096 "
                                             "texels in all; the sky's later pictures are not loaded\n"});
    big->Draw(g_pd3dDevice);
    delete big;
}

}  // namespace
