// The sprite object drawn by the OpenGL device: where each call shape puts
// the rectangle, texel for pixel, and what it does with scale, rotation and colour.
#include <cmath>

#include "gl_fixture.h"
#include "platform/video3d_sprite.h"

namespace {

// Draws small textures through the sprite object and reads single pixels back to pin down
// position, scale, rotation, blending and state handling. Each test makes its textures through the
// fixture, draws between BeginFrame() and EndFrame(), and then compares pixels just inside and
// just outside the expected rectangle. The seven-argument Draw is used without Begin(), while the
// five-argument one runs between Begin() and End() and takes its place from SetTransform().
constexpr plat::D3DCOLOR kBack = 0xFF000040;
// The colour of kBack as At() returns it, without alpha; change both together, or the checks for
// untouched pixels fail.
const Rgb kBackRgb{0, 0, 0x40};
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class SpriteGl : public GlDeviceTest {
protected:
    void SetUp() override {
        // The base comes first because it provides device_, which the sprite is created on.
        GlDeviceTest::SetUp();
        ASSERT_EQ(plat::D3DXCreateSprite(device_, &sprite_), plat::S_OK);
    }
    void TearDown() override {
        // The sprite and textures go before the base tears down the device. The null check covers
        // a SetUp() whose creation failed.
        if (sprite_ != nullptr) sprite_->Release();
        for (plat::Texture* t : textures_) t->Release();
        GlDeviceTest::TearDown();
    }
    // The fixture keeps the texture and releases it in TearDown(), so a test must not release it
    // itself.
    plat::Texture* Texture(std::uint32_t w, std::uint32_t h, const std::vector<std::uint32_t>& texels) {
        textures_.push_back(MakeTexture(w, h, texels));
        return textures_.back();
    }
    plat::Sprite* sprite_ = nullptr;
    std::vector<plat::Texture*> textures_;
};

// A 4x4 picture whose texels all differ: red rises to the right, green downwards.
std::vector<std::uint32_t> Ramp4x4() {
    std::vector<std::uint32_t> t;
    // Rows are the outer loop because texels are stored row by row from the top. Texel (2, 1) gets
    // red 160 and green 100, which RampAt() must reproduce.
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 4; ++x) t.push_back(0xFF000000u | ((40 + 60 * x) << 16) | ((40 + 60 * y) << 8));
    return t;
}
Rgb RampAt(int x, int y) { return Rgb{40 + 60 * x, 40 + 60 * y, 0}; }

TEST_F(SpriteGl, SevenArgumentDrawPlacesTexelsOnPixelsWithoutBegin) {
    plat::Texture* ramp = Texture(4, 4, Ramp4x4());
    const plat::D3DXVECTOR2 at(100, 50);
    BeginFrame(kBack);
    // The null arguments stand for the whole texture, no scaling and no centre. The 4x4 picture
    // then covers x 100 to 103 and y 50 to 53, so 99 and 104 are the first columns outside.
    ASSERT_EQ(sprite_->Draw(ramp, nullptr, nullptr, nullptr, 0.0f, &at, kWhite), plat::S_OK);
    EndFrame();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(100 + x, 50 + y), RampAt(x, y)) << x << "," << y;
    EXPECT_EQ(At(99, 50), kBackRgb);
    EXPECT_EQ(At(104, 50), kBackRgb);
    EXPECT_EQ(At(100, 49), kBackRgb);
    EXPECT_EQ(At(100, 54), kBackRgb);
}

TEST_F(SpriteGl, HalfScaleKeepsTheTopLeftCornerAndAUnscaledTranslation) {
    plat::Texture* solid = Texture(8, 8, std::vector<std::uint32_t>(64, kRed));
    // A sprite of pivot (3, 5) drawn at (203, 105) at half size: corner at (200, 100).
    const plat::D3DXVECTOR2 half(0.5f, 0.5f), at(203 - 3, 105 - 5);
    BeginFrame(kBack);
    // Eight texels at half size cover 200 to 203. Had the translation been scaled too, the corner
    // would lie at (100, 50).
    sprite_->Draw(solid, nullptr, &half, nullptr, 0.0f, &at, kWhite);
    EndFrame();
    EXPECT_EQ(At(200, 100), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(203, 103), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(204, 100), kBackRgb);
    EXPECT_EQ(At(200, 104), kBackRgb);
    EXPECT_EQ(At(199, 100), kBackRgb);
}

TEST_F(SpriteGl, ScaleRotationAboutACentreAndColour) {
    // Left half red, right half blue; doubled to 8x4 and turned a quarter turn
    // clockwise about its middle (4, 2): it stands 4 wide and 8 tall, red on top.
    plat::Texture* halves = Texture(4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});
    const plat::D3DXVECTOR2 twice(2, 2), middle(4, 2), at(300, 200);
    BeginFrame(kBack);
    // The centre is given in scaled units, so (4, 2) lands on (304, 202) and the turned picture
    // covers x 302 to 305 and y 198 to 205. Unturned it would cover x 300 to 307, which the probes
    // at 301 and 306 would catch.
    sprite_->Draw(halves, nullptr, &twice, &middle, 1.5707964f, &at, kWhite);
    EndFrame();
    EXPECT_EQ(At(303, 199), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(304, 199), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(303, 204), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(302, 205), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(301, 202), kBackRgb);
    EXPECT_EQ(At(306, 202), kBackRgb);
    EXPECT_EQ(At(304, 197), kBackRgb);
    EXPECT_EQ(At(304, 206), kBackRgb);

    // The colour multiplies each texel, its alpha blends over the picture.
    plat::Texture* white = Texture(4, 4, std::vector<std::uint32_t>(16, kWhite));
    const plat::D3DXVECTOR2 there(20, 20);
    BeginFrame(kBack);
    sprite_->Draw(white, nullptr, nullptr, nullptr, 0.0f, &there, 0xFF00FF00u);
    const plat::D3DXVECTOR2 further(30, 20);
    sprite_->Draw(white, nullptr, nullptr, nullptr, 0.0f, &further, 0x80FF0000u);
    EndFrame();
    EXPECT_EQ(At(21, 21), (Rgb{0, 255, 0}));
    // Alpha 0x80 is about 0.502: red gives 255 * 0.502 = 128, and the background's blue keeps 64 *
    // 0.498, about 32 or 0x20. The tolerance of 1 allows for rounding.
    EXPECT_TRUE(Near(At(31, 21), Rgb{128, 0, 0x20}, 1)) << At(31, 21);
}

TEST_F(SpriteGl, FiveArgumentDrawPutsTheCentreOnTheTransformedPosition) {
    plat::Texture* ramp = Texture(4, 4, Ramp4x4());
    const plat::Rect source{1, 1, 3, 3};  // the middle 2x2 texels
    const plat::D3DXVECTOR3 centre(1, 1, 0);
    BeginFrame(kBack);
    ASSERT_EQ(sprite_->Begin(plat::D3DXSPRITE_ALPHABLEND | plat::D3DXSPRITE_SORT_DEPTH_BACKTOFRONT), plat::S_OK);
    plat::D3DXMATRIX m;
    plat::D3DXMatrixTranslation(&m, 400, 300, 0);
    sprite_->SetTransform(&m);
    // The centre (1, 1) of the 2x2 source lands on (400, 300), so it covers 399 to 400 across and
    // 299 to 300 down. The later SetTransform() must not move this picture, even though End()
    // comes after it.
    ASSERT_EQ(sprite_->Draw(ramp, &source, &centre, nullptr, kWhite), plat::S_OK);
    // Scaled about its centre, then moved: the translation is not scaled.
    plat::D3DXMATRIX s, t;
    plat::D3DXMatrixScaling(&s, 3, 3, 1);
    plat::D3DXMatrixTranslation(&t, 500, 300, 0);
    // Vectors multiply from the left, so s comes first. Swapped, the translation would be tripled
    // to (1500, 900).
    plat::D3DXMatrixMultiply(&m, &s, &t);
    sprite_->SetTransform(&m);
    ASSERT_EQ(sprite_->Draw(ramp, &source, &centre, nullptr, kWhite), plat::S_OK);
    ASSERT_EQ(sprite_->End(), plat::S_OK);
    EndFrame();
    EXPECT_EQ(At(399, 299), RampAt(1, 1));
    EXPECT_EQ(At(400, 300), RampAt(2, 2));
    EXPECT_EQ(At(398, 299), kBackRgb);
    EXPECT_EQ(At(401, 300), kBackRgb);
    // Sampled at texel centres (linear filtering blends towards the neighbours elsewhere).
    EXPECT_EQ(At(498, 298), RampAt(1, 1));
    // Three times the size, the source covers x 497 to 502 and y 297 to 302. Each texel spans
    // three pixels, with the middles at 498 and 501 across.
    EXPECT_EQ(At(501, 301), RampAt(2, 2));
    // A corner pixel may hold a blend, so it is only required to differ from the background.
    EXPECT_NE(At(497, 297), kBackRgb);
    EXPECT_EQ(At(496, 297), kBackRgb);
    EXPECT_EQ(At(503, 302), kBackRgb);
}

TEST_F(SpriteGl, TransparentTexelsLeaveThePictureAndTheCallersStatesComeBack) {
    plat::Texture* keyed = Texture(2, 1, {0x00000000u, kGreen});
    device_->SetRenderState(plat::D3DRS_LIGHTING, 1);
    device_->SetRenderState(plat::D3DRS_ZENABLE, plat::D3DZB_TRUE);
    device_->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_CW);
    device_->SetFVF(0x112);
    const plat::D3DXVECTOR2 at(10, 10);
    BeginFrame(kBack);
    sprite_->Draw(keyed, nullptr, nullptr, nullptr, 0.0f, &at, kWhite);
    EndFrame();
    // The left texel has alpha 0, so blending leaves the background there.
    EXPECT_EQ(At(10, 10), kBackRgb);
    EXPECT_EQ(At(11, 10), (Rgb{0, 255, 0}));
    std::uint32_t value = 0;
    device_->GetRenderState(plat::D3DRS_LIGHTING, &value);
    EXPECT_EQ(value, 1u);
    device_->GetRenderState(plat::D3DRS_ZENABLE, &value);
    EXPECT_EQ(value, plat::D3DZB_TRUE);
    device_->GetRenderState(plat::D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, plat::D3DCULL_CW);
    // The test never set this state, so the expected 0 is what the device had before the sprite
    // drew with blending.
    device_->GetRenderState(plat::D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, 0u);
    device_->GetFVF(&value);
    EXPECT_EQ(value, 0x112u);
}

}  // namespace
