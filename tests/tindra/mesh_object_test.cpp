// The sky's mesh object: the materials of one load share the texture of a
// file however many of them name it, however they spell its path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "graphics.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;

class SkyMesh : public ProgramTest {};

// A sky naming one picture a hundred times decoded it a hundred times (524 MB;
// a thousand times, 2.5 GB and still loading after 75 s).
TEST_F(SkyMesh, AFileNamedByManyMaterialsIsLoadedOnce) {
    fs::copy_file(fs::path(TINDRA_DATA_DIR) / "bluesky.bmp", folder_->data() / "sky.bmp");
    fs::create_symlink("sky.bmp", folder_->data() / "link.bmp");
    const std::string absolute = fs::absolute(folder_->data() / "sky.bmp").string();
    auto material = [](const std::string& name, const std::string& texture) {
        return "Material " + name + " { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"" + texture + "\"; } }\n";
    };
    // Materials 0..5 name the picture, each in its own spelling, 6..8 a file
    // that is not there, 9..28 the picture again, by reference (the list's own
    // materials come first).
    const char* spellings[] = {"data/sky.bmp", "./data/sky.bmp", "data//sky.bmp", "data/../data/sky.bmp",
                               "data/link.bmp"};
    std::string list;
    for (const char* s : spellings) list += material("", s);
    list += material("", absolute);
    for (int i = 0; i < 3; ++i) list += material("", "data/missing.bmp");
    for (int i = 0; i < 20; ++i) list += "{Sky} ";
    std::ofstream(folder_->data() / "sky.x") << "xof 0302txt 0032\n"
                                             << material("Sky", "data/sky.bmp")
                                             << "Mesh { 3; 0;0;1;, 1;0;1;, 0;1;1;; 1; 3;0,1,2;;\n"
                                                " MeshTextureCoords { 3; 0;0;, 1;0;, 0;1;; }\n"
                                                " MeshMaterialList { 29; 1; 0;; "
                                             << list << " } }\n";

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

}  // namespace
