// Drawing: wrap copies at the seam, the font, 3D text, the countdown digit, the spin of
// cut signs, the arrow's wobble and the panels' grow and shrink timers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "velmora_fixture.h"

namespace {

namespace hl = plat::headless;

// The drawing tests share one path: set fields of g_Game by hand, clear the recorded 3D calls, run
// one draw function, then read the calls back as models or glyphs. Positions read back are
// relative to the arrow, so each expected x or y is the object's place minus the arrow's, through
// whichever board copy (12 units apart) is in view. Several draw functions also step timers or
// spin, so how often a test calls them is part of what it checks.
struct SeamCase {
    float nodeX, nodeY, arrowX, arrowY;
    std::vector<std::pair<float, float>> drawnAt;  // relative to the arrow
};

class NodeCopies : public VelmoraTest, public ::testing::WithParamInterface<SeamCase> {};

// For a node at x 11.7 and the arrow at 0.3, the copy one board to the left lies at -0.3, so the
// cube is expected at -0.3 - 0.3 = -0.6. The plain difference of 11.4 is out of view.
TEST_P(NodeCopies, ANodeIsDrawnThroughTheCopyThatIsInView) {
    const SeamCase& c = GetParam();
    Game& g = g_Game;
    g.position = Vec3(c.arrowX, c.arrowY, -1.0f);
    g.nodes[3].active = 1;
    g.nodes[3].colour = 2;
    g.nodes[3].position = Vec3(c.nodeX, c.nodeY, -2.0f);
    // The node's position was set directly, so its box has to be brought in line with it by hand.
    UpdateNodeBox(g.nodes[3]);
    hl::ClearCalls3D();
    DrawNodes();
    const std::vector<ModelDraw> draws = DrawsOfCubes();
    // This stops the test on a wrong number of copies, as the loop indexes drawnAt by draw. The
    // order of the copies counts too: in the half-board case the one at -6 comes before the one at
    // +6.
    ASSERT_EQ(draws.size(), c.drawnAt.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        EXPECT_NEAR(draws[i].x, c.drawnAt[i].first, 1e-5);
        EXPECT_NEAR(draws[i].y, c.drawnAt[i].second, 1e-5);
        EXPECT_FLOAT_EQ(draws[i].z, -0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Velmora, NodeCopies,
                         ::testing::Values(SeamCase{11.7f, 6.5f, 0.3f, 6.5f, {{-0.6f, 0.0f}}},
                                           SeamCase{6.5f, 6.5f, 6.5f, 6.5f, {{0.0f, 0.0f}}},
                                           SeamCase{0.2f, 0.2f, 11.9f, 11.9f, {{0.3f, 0.3f}}},
                                           SeamCase{6.5f, 6.5f, 0.3f, 6.5f, {{-5.8f, 0.0f}}},
                                           // exactly half a board away: both copies touch the view
                                           SeamCase{0.0f, 6.5f, 6.0f, 6.5f, {{-6.0f, 0.0f}, {6.0f, 0.0f}}}));

TEST_F(VelmoraTest, TheGameFontBuildsToItsTriangleCounts) {
    // Triangles per glyph of the game's own font table, as its glyph model
    // holds them: 4 per full cell and 2 per half cell, faces and shadows.
    const int golden[40] = {108, 56, 116, 112, 100, 112, 116, 84, 116, 116, 114, 124, 96,  112,
                            116, 92, 112, 100, 72,  76,  104, 76, 120, 124, 108, 98,  126, 110,
                            108, 76, 96,  84,  108, 76,  84,  96, 48,  16,  32,  36};
    const GlyphModel& font = g_Game.glyphModel;
    ASSERT_EQ(font.glyphCount, 40);
    int first = 0;
    for (int g = 0; g < 40; ++g) {
        int full = 0, half = 0;
        for (const char* row : g_FontRows[g]) {
            ASSERT_EQ(std::strlen(row), 7u) << "glyph " << g;
            // The loop must end before the terminating zero, because strchr would find that in
            // "qezc" as well and count one more half cell.
            for (const char* c = row; *c != '\0'; ++c) {
                full += *c == 'x';
                half += std::strchr("qezc", *c) != nullptr;
            }
        }
        // The rows are counted on their own first, so a failure tells a changed font table from a
        // fault in building the model.
        EXPECT_EQ(4 * full + 2 * half, golden[g]) << "glyph " << g << " rows";
        EXPECT_EQ(font.triangleCount[g], golden[g]) << "glyph " << g;
        EXPECT_EQ(font.firstVertex[g], first) << "glyph " << g;
        // Glyphs lie one after another, three vertices to a triangle: glyph 0 has 108 triangles,
        // so glyph 1 starts at vertex 324 and glyph 2 at 324 + 168 = 492.
        first += golden[g] * 3;
    }
    EXPECT_EQ(font.vertexCount, first);
}

// A character takes 0.8 of its size, and the whole string is centred, including what is never
// drawn. "ABcD" at size 0.5 is 4 * 0.5 * 0.8 = 1.6 wide and starts at -0.8, although only "AB"
// appears.
TEST_F(VelmoraTest, TextIsCentredAndEndsAtAnUnknownCharacter) {
    Game& g = g_Game;
    const float px = g.position.x, py = g.position.y;
    struct Case {
        const char* text;
        float x, size;
        const char* glyphs;
        float firstX;    // relative to the arrow
        int secondStep;  // character places from the first drawn glyph to the second
    } cases[] = {
        {"ABcD", 0.0f, 0.5f, "AB", -0.8f, 1},  // four characters wide, cut at 'c'
        {"7", 1.0f, 1.0f, "7", 0.6f, 0},       // one character of size 1 starts 0.4 to the left
        {"1 2", 0.0f, 0.25f, "12", -0.3f, 2},  // a blank draws nothing but takes its place
        {"x.Y", 0.0f, 1.0f, "", 0.0f, 0},      // a lower-case first letter draws nothing
        {"!.:*", 0.0f, 0.5f, "!.:*", -0.8f, 1},
    };
    for (const Case& c : cases) {
        hl::ClearCalls3D();
        DrawText3D(c.text, px + c.x, py, -1.1f, c.size, 0.0f);
        const std::vector<DrawnGlyph> glyphs = DrawnGlyphs();
        EXPECT_EQ(TextOf(glyphs), c.glyphs) << c.text;
        if (glyphs.empty()) continue;
        EXPECT_NEAR(glyphs[0].x, c.firstX, 1e-5) << c.text;
        EXPECT_FLOAT_EQ(glyphs[0].size, c.size);
        if (glyphs.size() > 1) {
            // The step is measured in places, not in drawn glyphs: in "1 2" the second glyph
            // stands two places on, 2 * 0.25 * 0.8 = 0.4.
            EXPECT_NEAR(glyphs[1].x - glyphs[0].x, c.secondStep * c.size * 0.8f, 1e-5) << c.text;
        }
    }
}

class CountdownPlace : public VelmoraTest, public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(CountdownPlace, TheDigitStaysAtTheLowerRightOfTheView) {
    Game& g = g_Game;
    g.position = Vec3(GetParam().first, GetParam().second, -1.0f);
    // Zero still shows a digit; only the negative value draws nothing.
    for (const int countdown : {7, 0, 5, -1}) {
        g.countdown = countdown;
        hl::ClearCalls3D();
        DrawCountdown();
        const std::vector<DrawnGlyph> glyphs = DrawnGlyphs();
        if (countdown < 0) {
            EXPECT_TRUE(glyphs.empty());
            continue;
        }
        ASSERT_EQ(glyphs.size(), 1u);
        // Digits sit in the font at the index of their own value, so the glyph number can be
        // compared with the countdown directly.
        EXPECT_EQ(glyphs[0].glyph, countdown);
        EXPECT_FLOAT_EQ(glyphs[0].x, 1.9f);
        EXPECT_FLOAT_EQ(glyphs[0].y, -1.9f);
        EXPECT_FLOAT_EQ(glyphs[0].z, -2.0f);
        EXPECT_FLOAT_EQ(glyphs[0].size, 1.5f);
    }
}

// One place is mid-board and two are close to a seam. The expected position is the same for all
// three, so the digit must neither wrap nor get a second copy.
INSTANTIATE_TEST_SUITE_P(Velmora, CountdownPlace,
                         ::testing::Values(std::pair{6.5f, 6.5f}, std::pair{0.1f, 11.9f}, std::pair{11.99f, 0.0f}));

struct SpinCase {
    float arrowX;
    int state;
    // Star copies drawn by one DrawSegments call, which is also how far the spin advances in that
    // call.
    int spinPerDraw;
};

class SpinPerCopy : public VelmoraTest, public ::testing::WithParamInterface<SpinCase> {};

// The spin advances with each copy drawn and not once a frame, so it depends on where the arrow
// is. With the arrow at x 6 the segment at x 0 shows at -6 and +6, and two calls give a spin of 4.
TEST_P(SpinPerCopy, AShrinkingSegmentSpinsOncePerDrawnCopy) {
    const SpinCase& c = GetParam();
    Game& g = g_Game;
    g.position = Vec3(c.arrowX, 5.5f, -1.0f);
    StringSegment& s = g.segments[4];
    s.start = Vec3(0.0f, 5.0f, -1.0f);
    s.end = Vec3(0.0f, 6.0f, -1.0f);
    s.colour = 3;
    s.state = c.state;
    UpdateSegmentBox(s);
    hl::ClearCalls3D();
    DrawSegments();
    DrawSegments();
    EXPECT_EQ(s.spin, 2 * c.spinPerDraw);
    EXPECT_EQ(DrawsOf(g.cutStarModel).size(), static_cast<std::size_t>(2 * c.spinPerDraw));
    const std::vector<ModelDraw> stars = DrawsOf(g.cutStarModel);
    if (!stars.empty()) {
        // The first star is already turned by one step of 0.1, so the spin advances before it is
        // used. Strength adds 0.4 of scale per state above 2: state 3 gives 1.4 * cos(0.1), about
        // 1.393.
        EXPECT_FLOAT_EQ(stars[0].scaleX, std::cos(0.1f) * ((c.state - 2) * 0.4f + 1.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Velmora, SpinPerCopy,
                         ::testing::Values(SpinCase{3.0f, 2, 1},    // one copy in view
                                           SpinCase{6.0f, 2, 2},    // on the view's edge: two copies
                                           SpinCase{6.0f, 3, 2},    // a stronger chain, a bigger star
                                           SpinCase{3.0f, 1, 0}));  // live segments have no star

TEST_F(VelmoraTest, TheArrowWobblesForFortyFramesAfterATurn) {
    Game& g = g_Game;
    g.state = STATE_PLAY;
    std::vector<float> sway[2];
    for (const int sense : {1, -1}) {
        g.wobbleTimer = 40;
        g.wobbleSense = sense;
        g.direction = DIR_UP;
        // DrawArrow itself counts the timer down. Forty draws take it from 40 to 0, and the last
        // one checks that it stays there.
        for (int f = 0; f < 41; ++f) {
            hl::ClearCalls3D();
            DrawArrow();
            const std::vector<ModelDraw> arrow = DrawsOf(g.arrowModel);
            ASSERT_EQ(arrow.size(), 1u);
            // The wobble turns the arrow about y: it shows in the matrix's z column.
            D3DXMATRIX world;
            for (const hl::Record3D& r : hl::Calls3D())
                if (r.kind == hl::Call3D::SetTransform && r.a == plat::D3DTS_WORLD) {
                    world = r.matrix;
                    // Only the first world matrix after the clear is taken; a later one would
                    // overwrite it without this break.
                    break;
                }
            sway[sense > 0 ? 0 : 1].push_back(world.m[0][2]);
        }
        EXPECT_EQ(g.wobbleTimer, 0);
    }
    float most = 0.0f;
    for (int f = 0; f < 41; ++f) {
        EXPECT_FLOAT_EQ(sway[0][f], -sway[1][f]) << f;
        most = std::max(most, std::fabs(sway[0][f]));
    }
    // Without a lower bound the mirror check above would also pass for an arrow that never sways.
    EXPECT_GT(most, 0.1f);
    EXPECT_EQ(sway[0][39], 0.0f);  // the timer reached 0
    EXPECT_EQ(sway[0][40], 0.0f);
}

// A positive timer is a growing panel, zero a full-grown one and a negative timer a shrinking one.
// The scale is one over the timer's size before the step: 20 gives 0.05 and -4 gives 0.25.
struct TimerCase {
    int colour, timer, frame;
    float scale;
    int timerAfter, colourAfter;
    bool dust;
};

class PanelTimers : public VelmoraTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(PanelTimers, GrowAndShrinkOneStepPerDrawnFrame) {
    const TimerCase& c = GetParam();
    Game& g = g_Game;
    // All particles are freed so that new dust lands in slot 1, the first one handed out; slot 0
    // stands for "none".
    for (Particle& p : g.particles) p.kind = PARTICLE_FREE;
    g.frame = c.frame;
    const int i = CellIndex(3, 4);
    g.cells[i] = c.colour;
    g.cellTimers[i] = c.timer;
    EXPECT_FLOAT_EQ(StepPanelTimer(3, 4), c.scale);
    EXPECT_EQ(g.cellTimers[i], c.timerAfter);
    EXPECT_EQ(g.cells[i], c.colourAfter);
    const Particle& dust = g.particles[1];
    EXPECT_EQ(dust.kind, c.dust ? PARTICLE_DUST : PARTICLE_FREE);
    if (c.dust) {
        EXPECT_FLOAT_EQ(dust.position.x, 3.5f);
        EXPECT_FLOAT_EQ(dust.position.y, 4.5f);
        EXPECT_FLOAT_EQ(dust.size, c.scale);
        // Dust takes the cell's colour after the step. At timer -21 the cell is emptied first, so
        // that last puff is expected with colour 0 and not 3.
        EXPECT_EQ(dust.colour, c.colourAfter);
    }
}

// The rows walk through a panel's life: growing, the last growing step, full-grown, an empty cell,
// then shrinking up to the step from -21 that empties the cell and resets its timer to 0.
INSTANTIATE_TEST_SUITE_P(Velmora, PanelTimers,
                         ::testing::Values(TimerCase{2, 20, 2, 1.0f / 20.0f, 19, 2, false},
                                           TimerCase{2, 1, 2, 1.0f, 0, 2, false}, TimerCase{2, 0, 2, 1.0f, 0, 2, false},
                                           TimerCase{0, 0, 2, 1.0f, 0, 0, false},
                                           TimerCase{3, -1, 2, 1.0f, -2, 3, true},
                                           TimerCase{3, -4, 3, 0.25f, -5, 3, false},  // dust on even frames only
                                           TimerCase{3, -20, 4, 0.05f, -21, 3, true},
                                           TimerCase{3, -21, 4, 1.0f / 21.0f, 0, 0, true}));

}  // namespace
