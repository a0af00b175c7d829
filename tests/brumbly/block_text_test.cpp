// The block letters: the glyph table's strokes, a glyph's turn about its
// corner, the pen's advance as it is computed (truncated per axis), where a
// text stops, and the wavy text's bobbing.
#include "block_text.h"

#include <cmath>

#include "game_state.h"
#include "renderer_fixture.h"

using plat::headless::Call3D;

namespace {

class BlockTextTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        InitRenderer();
        BuildGlyphs();
    }
    static int FilledCells(char ch) {
        const Glyph& g = g_pRenderer->m_Glyphs[GlyphIndex(ch)];
        int n = 0;
        for (int column = 0; column < 8; ++column)
            for (int row = 0; row < 8; ++row) n += g.triangleCount[column][row] / 2;
        return n;
    }
    // The top-left corner of each glyph drawn, from the recorded draws.
    static std::vector<Box> GlyphBoxes() {
        std::vector<Box> out;
        for (const auto& d : Calls(Call3D::DrawPrimitive)) out.push_back(BoxOf(d));
        return out;
    }
};

TEST_F(BlockTextTest, CharacterSet) {
    const struct {
        char ch;
        int glyph;
    } cases[] = {{'0', 0},         {'9', 9},         {'A', 10},        {'Z', 35}, {'!', 36},
                 {'.', 37},        {':', 38},        {'*', 39},        {'=', 40}, {' ', GLYPH_BLANK},
                 {'a', GLYPH_END}, {'-', GLYPH_END}, {'\n', GLYPH_END}};
    for (const auto& c : cases) EXPECT_EQ(GlyphIndex(c.ch), c.glyph) << c.ch;
}

TEST_F(BlockTextTest, StrokesOfAFewLetters) {
    // Only 'x' fills a cell: the corner marks of '0' stay empty.
    const struct {
        char ch;
        int cells;
    } counts[] = {{'0', 25}, {'1', 14}, {'.', 4}, {'=', 14}, {'T', 19}, {'*', 9}, {'K', 23}};
    for (const auto& c : counts) EXPECT_EQ(FilledCells(c.ch), c.cells) << c.ch;

    // '1' fills columns 3 and 4 of every row.
    const Glyph& one = g_pRenderer->m_Glyphs[1];
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(one.triangleCount[column][row], (column == 3 || column == 4) && row < 7 ? 2 : 0)
                << column << "," << row;
    // A cell's two triangles, rows counted from the top.
    const Vec3* v = one.vertices[3][0];
    const double expected[6][2] = {{3, 1}, {3, 0}, {4, 1}, {4, 1}, {3, 0}, {4, 0}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(v[k].x, expected[k][0]) << k;
        EXPECT_EQ(v[k].y, expected[k][1]) << k;
    }
    // '0' draws its 50 triangles in one flush.
    plat::headless::ClearCalls3D();
    DrawBlockGlyph(0, 10, 10, 2, 0, 0xFFFFFFFF);
    const auto draws = Calls(Call3D::DrawPrimitive);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].a, static_cast<std::uint32_t>(plat::D3DPT_TRIANGLELIST));
    EXPECT_EQ(draws[0].c, 50u);
}

TEST_F(BlockTextTest, GlyphTurnsCounterclockwiseAboutItsCorner) {
    // '.' fills cells (3..4, 5..6): at size 10 it covers x 30..50, y 50..70
    // from the corner; a quarter turn takes (x, y) to (y, -x), so it lies
    // at x 50..70 and y -50..-30 from the corner.
    DrawBlockGlyph(GlyphIndex('.'), 100, 200, 10, 0, 0xFF00FF00);
    DrawBlockGlyph(GlyphIndex('.'), 100, 200, 10, 1.5707963267948966, 0xFF00FF00);
    const std::vector<Box> boxes = GlyphBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].left, 130, 1e-4);
    EXPECT_NEAR(boxes[0].right, 150, 1e-4);
    EXPECT_NEAR(boxes[0].top, 250, 1e-4);
    EXPECT_NEAR(boxes[0].bottom, 270, 1e-4);
    EXPECT_NEAR(boxes[1].left, 150, 1e-4);
    EXPECT_NEAR(boxes[1].right, 170, 1e-4);
    EXPECT_NEAR(boxes[1].top, 150, 1e-4);
    EXPECT_NEAR(boxes[1].bottom, 170, 1e-4);
}

struct PenCase {
    const char* what;
    const char* text;
    double size, angle;
    std::vector<std::pair<float, float>> pens;  // where each glyph's corner lands
};

TEST_F(BlockTextTest, PenAdvance) {
    // 'E' and '7' fill their top-left cell, whose corner vertex (the second
    // of its first triangle) lands on the pen whatever the angle.
    const PenCase cases[] = {
        {"8 units apart at size 2", "EE", 2, 0, {{100, 100}, {116, 100}}},
        {"a blank moves the pen", "E E", 2, 0, {{100, 100}, {132, 100}}},
        // sin(1.570796) x 2 x -8 = -15.99999999999915, truncated to -15.
        {"a quarter turn: the next letter 15 px above", "EE", 2, 1.570796, {{100, 100}, {100, 85}}},
        {"size 3.2 at 0.1 rad: steps of (25, -2)", "777", 3.2f, 0.1f, {{100, 100}, {125, 98}, {150, 96}}},
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(c.what);
        plat::headless::ClearCalls3D();
        DrawBlockText(c.text, 100, 100, c.size, c.angle, 0xFFFFFFFF);
        const auto draws = Calls(Call3D::DrawPrimitive);
        ASSERT_EQ(draws.size(), c.pens.size());
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const plat::D3DXVECTOR3 p = plat::headless::RecordedPosition(draws[i], 1);
            EXPECT_NEAR(p.x, c.pens[i].first, 1e-3) << i;
            EXPECT_NEAR(p.y, c.pens[i].second, 1e-3) << i;
        }
    }
}

TEST_F(BlockTextTest, WhereATextStops) {
    const struct {
        const char* text;
        std::size_t glyphs;
    } cases[] = {
        {"TIME: 12", 7}, {"RECORD 120:5\n", 11}, {"5-3", 1}, {"score", 0}, {"", 0}, {"  ", 0},
    };
    for (const auto& c : cases) {
        plat::headless::ClearCalls3D();
        DrawBlockText(c.text, 0, 0, 2, 0, 0xFFFFFFFF);
        EXPECT_EQ(Calls(Call3D::DrawPrimitive).size(), c.glyphs) << c.text;
    }
    // " 57": the 5 one pen step right of x.
    plat::headless::ClearCalls3D();
    DrawBlockText(" 57", 300, 40, 2, 0, 0xFFFFFFFF);
    const std::vector<Box> boxes = GlyphBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].left, 316, 1e-4);
}

TEST_F(BlockTextTest, WavyLettersBob) {
    g_FrameCount = 37;
    DrawWavyText("EEE", 260.0, 270.0, 5);
    const auto draws = Calls(Call3D::DrawPrimitive);
    ASSERT_EQ(draws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const double bob = std::sin(37 * 0.125 + static_cast<double>(static_cast<float>(i) * 0.3f)) * 8;
        const Box b = BoxOf(draws[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(b.left, 260 + 20 * i, 1e-4);
        EXPECT_NEAR(b.top, std::trunc(270 + 5 + bob), 1e-4) << i;
        EXPECT_EQ(plat::headless::RecordedDiffuse(draws[static_cast<std::size_t>(i)], 0), 0xFFFFFFFFu);
    }
    g_FrameCount = 0;
}

}  // namespace
