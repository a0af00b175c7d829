// Fonts on the OpenGL device: Japanese text shows where its rectangle says,
// cut to it unless told not to.
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "platform/video3d_font.h"

namespace {

constexpr plat::D3DCOLOR kBack = 0xFF000000;
const Rgb kBackRgb{0, 0, 0};
const char* const kMincho = "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D";      // "ＭＳ 明朝"
const char* const kLine = "\xE3\x83\xAA\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4 REPLAY";  // "リプレイ REPLAY"

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive bounds of the lit pixels
    int count = 0;
};

class FontGl : public GlDeviceTest {
protected:
    Box LitPixels() const {
        Box box;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (!(At(x, y) == kBackRgb)) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                    ++box.count;
                }
        return box;
    }
};

TEST_F(FontGl, JapaneseLineIsDrawnInsideItsRectangle) {
    plat::GdiFont* gdi = plat::CreateFontA(20, 10, 0, 0, 700, 0, 0, 0, plat::SHIFTJIS_CHARSET, 0, 0, 0, 0, kMincho);
    plat::Font* font = nullptr;
    ASSERT_EQ(plat::D3DXCreateFont(device_, gdi, &font), plat::S_OK);
    EXPECT_NE(font->FaceFile().find("ipam.ttf"), std::string::npos);
    EXPECT_EQ(font->CellHeight(), 20);
    const plat::Rect rect{100, 200, 400, 240};
    BeginFrame(kBack);
    ASSERT_EQ(font->Begin(), plat::S_OK);
    EXPECT_EQ(font->DrawTextA(kLine, -1, &rect, 0, 0xFFFFFFFF), 20);
    ASSERT_EQ(font->End(), plat::S_OK);
    EndFrame();
    const Box lit = LitPixels();
    EXPECT_GT(lit.count, 300);  // eleven glyphs of a 20-pixel face
    EXPECT_GE(lit.left, 100);
    EXPECT_LE(lit.left, 104);
    EXPECT_GE(lit.top, 200);
    EXPECT_LE(lit.bottom, 219);
    // Four full-width and six half-width letters and a space, 10 pixels a half width.
    EXPECT_GE(lit.right, 100 + 14 * 10 - 4);
    EXPECT_LE(lit.right, 100 + 15 * 10);
    font->Release();
    plat::DeleteObject(gdi);
}

TEST_F(FontGl, FormatZeroCutsToTheRectangleAndNoClipDoesNot) {
    plat::D3DXFONT_DESCA desc;
    desc.Height = 16;
    desc.Weight = 200;
    desc.CharSet = plat::SHIFTJIS_CHARSET;
    std::snprintf(desc.FaceName, sizeof desc.FaceName, "%s", kMincho);
    plat::Font* font = nullptr;
    ASSERT_EQ(plat::D3DXCreateFontIndirectA(device_, &desc, &font), plat::S_OK);
    plat::Sprite* sprite = nullptr;
    ASSERT_EQ(plat::D3DXCreateSprite(device_, &sprite), plat::S_OK);

    const plat::Rect narrow{50, 60, 70, 70};  // two half-width letters wide, half a line high
    BeginFrame(kBack);
    font->DrawTextA(sprite, "WWWWWW", -1, &narrow, 0, 0xFFFFFFFF);
    EndFrame();
    Box lit = LitPixels();
    EXPECT_GT(lit.count, 20);
    EXPECT_GE(lit.left, 50);
    EXPECT_LE(lit.right, 69);
    EXPECT_GE(lit.top, 60);
    EXPECT_LE(lit.bottom, 69);

    // An empty rectangle at the corner: the text runs right and down from it.
    plat::Rect corner;
    plat::SetRect(&corner, 50, 60, 0, 0);
    BeginFrame(kBack);
    ASSERT_EQ(sprite->Begin(plat::D3DXSPRITE_ALPHABLEND | plat::D3DXSPRITE_SORT_TEXTURE), plat::S_OK);
    font->DrawTextA(sprite, "WWWWWW", -1, &corner, plat::DT_NOCLIP, 0xFFFFFFFF);
    ASSERT_EQ(sprite->End(), plat::S_OK);
    EndFrame();
    lit = LitPixels();
    EXPECT_GE(lit.left, 50);
    EXPECT_GT(lit.right, 90);
    EXPECT_GE(lit.top, 60);
    EXPECT_GT(lit.bottom, 70);
    EXPECT_LE(lit.bottom, 60 + 16);
    sprite->Release();
    font->Release();
}

// The atlas grows taller as glyphs are added; a line shows the same pixels
// before and after, also when it was put into a sprite batch before the
// growth and drawn by the batch's end after it.
TEST_F(FontGl, LineLooksTheSameWhenTheAtlasGrowsUnderIt) {
    plat::GdiFont* gdi = plat::CreateFontA(20, 10, 0, 0, 700, 0, 0, 0, plat::SHIFTJIS_CHARSET, 0, 0, 0, 0, kMincho);
    plat::Font* font = nullptr;
    ASSERT_EQ(plat::D3DXCreateFont(device_, gdi, &font), plat::S_OK);
    plat::Sprite* sprite = nullptr;
    ASSERT_EQ(plat::D3DXCreateSprite(device_, &sprite), plat::S_OK);
    const plat::Rect rect{100, 200, 400, 240};
    // The pixels of the line's rectangle in a frame of its own.
    auto lineAlone = [&] {
        BeginFrame(kBack);
        font->DrawTextA(kLine, -1, &rect, 0, 0xFFFFFFFF);
        EndFrame();
        std::vector<Rgb> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) pixels.push_back(At(x, y));
        return pixels;
    };
    const std::vector<Rgb> before = lineAlone();
    EXPECT_GT(std::count_if(before.begin(), before.end(), [](const Rgb& c) { return !(c == kBackRgb); }), 300);

    // The 86 katakana below the line, in the same batch, take more rows than
    // the atlas has.
    std::string katakana;
    for (std::uint32_t cp = 0x30A1; cp <= 0x30F6; ++cp)
        katakana += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (cp & 0x3F))};
    const plat::Rect below{0, 300, 640, 480};
    BeginFrame(kBack);
    ASSERT_EQ(sprite->Begin(plat::D3DXSPRITE_ALPHABLEND), plat::S_OK);
    font->DrawTextA(sprite, kLine, -1, &rect, 0, 0xFFFFFFFF);
    font->DrawTextA(sprite, katakana.c_str(), -1, &below, 0, 0xFFFFFFFF);
    ASSERT_EQ(sprite->End(), plat::S_OK);
    EndFrame();
    std::size_t i = 0, differ = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) differ += At(x, y) == before[i++] ? 0 : 1;
    EXPECT_EQ(differ, 0u) << "the line drawn by a batch that outlived the atlas's growth";
    EXPECT_EQ(lineAlone(), before) << "the line drawn after the growth";
    sprite->Release();
    font->Release();
    plat::DeleteObject(gdi);
}

}  // namespace
