// Textures on the OpenGL device: a released texture takes its GL copy with it.
#include "gl_fixture.h"
#include "platform/sdl_backend.h"
#include "platform/video3d_sprite.h"

namespace {

using TextureGl = GlDeviceTest;

// A stage loads a large picture, draws with it and releases it, again and again:
// the device keeps no copy of a released texture.
TEST_F(TextureGl, ReleasedTexturesLeaveNothingBehind) {
    plat::Sprite* sprite = nullptr;
    ASSERT_EQ(plat::D3DXCreateSprite(device_, &sprite), plat::S_OK);
    const std::size_t before = plat::sdl::TextureCount3D();
    for (int cycle = 0; cycle < 20; ++cycle) {
        auto* texture = new plat::Texture(1024, 1024);
        texture->Texels()[0] = 0xFFFFFFFFu;
        BeginFrame(0xFF000000);
        device_->SetTexture(0, texture);
        sprite->Draw(texture, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFFu);
        EndFrame();
        EXPECT_EQ(plat::sdl::TextureCount3D(), before + 1);
        texture->Release();
        // The stage that held it no longer does.
        plat::Texture* bound = reinterpret_cast<plat::Texture*>(1);
        device_->GetTexture(0, &bound);
        EXPECT_EQ(bound, nullptr);
        EXPECT_EQ(plat::sdl::TextureCount3D(), before);
    }
    sprite->Release();
}

}  // namespace
