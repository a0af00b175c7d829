// The string: fatal touches, cuts, combo scores, chains, wrap copies, full
// pools, and the links of nodes and segments.
#include <cmath>

#include "velmora_fixture.h"

namespace {

using plat::VK_DOWN;
using plat::VK_LEFT;
using plat::VK_RIGHT;
using plat::VK_UP;

// The arrow at (x, y) moving in a direction, string colour 1, nothing else laid.
void Moving(float x, float y, int direction, float speed = 0.05f) {
    Game& g = g_Game;
    g.state = STATE_PLAY;
    g.position = Vec3(x, y, -1.0f);
    g.direction = direction;
    g.speed = speed;
    g.colour = 1;
    switch (direction) {
        case DIR_RIGHT: g.velocity = Vec3(speed, 0.0f, 0.0f); break;
        case DIR_LEFT: g.velocity = Vec3(-speed, 0.0f, 0.0f); break;
        case DIR_UP: g.velocity = Vec3(0.0f, speed, 0.0f); break;
        default: g.velocity = Vec3(0.0f, -speed, 0.0f); break;
    }
}

TEST_F(VelmoraTest, BoxesThatOnlyTouchOverlap) {
    const Box a{0.0f, 1.0f, 1.0f, 0.0f};
    struct Case {
        Box b;
        bool overlap;
    } cases[] = {
        {{1.0f, 1.0f, 2.0f, 0.0f}, true},    // touching on the right edge
        {{0.0f, 2.0f, 1.0f, 1.0f}, true},    // touching on the top edge
        {{1.0f, 2.0f, 2.0f, 1.0f}, true},    // touching at a corner
        {{1.01f, 1.0f, 2.0f, 0.0f}, false},  // just apart
        {{0.2f, 0.8f, 0.4f, 0.6f}, true},    // inside
        {{0.2f, -0.1f, 0.4f, -0.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoxesOverlap(a, c.b), c.overlap) << c.b.left << " " << c.b.top;
        EXPECT_EQ(BoxesOverlap(c.b, a), c.overlap);
    }
}

struct NodeSafetyCase {
    int framesSinceTurn;
    bool newest;
    bool fatal;
};

class NodeSafety : public VelmoraTest, public ::testing::WithParamInterface<NodeSafetyCase> {};

TEST_P(NodeSafety, TheNewestNodeIsSafeForTenFrames) {
    const NodeSafetyCase& c = GetParam();
    Game& g = g_Game;
    Moving(6.5f, 6.93f, DIR_UP);
    g.colour = 1;
    g.nodes[5].active = 1;
    g.nodes[5].colour = 2;
    g.nodes[5].position = Vec3(6.5f, 7.0f, -2.0f);
    UpdateNodeBox(g.nodes[5]);
    g.newestNode = c.newest ? 5 : 6;
    g.framesSinceTurn = c.framesSinceTurn;
    Steer({});
    EXPECT_EQ(g.state, c.fatal ? STATE_GAMEOVER : STATE_PLAY);
}

INSTANTIATE_TEST_SUITE_P(Velmora, NodeSafety,
                         ::testing::Values(NodeSafetyCase{0, true, false}, NodeSafetyCase{9, true, false},
                                           NodeSafetyCase{10, true, true}, NodeSafetyCase{0, false, true}));

TEST_F(VelmoraTest, OwnColourSegmentIsFatalOtherColourIsCut) {
    for (const int segmentColour : {1, 2}) {
        ClearGame();
        plat::srand(1);
        InitGame();
        Game& g = g_Game;
        LayString({{7.0f, 5.0f}, {7.0f, 8.0f}}, segmentColour);
        Moving(6.93f, 6.5f, DIR_RIGHT);  // string colour 1
        const int score = g.score;
        Steer({});
        Steer({});
        if (segmentColour == 1) {
            EXPECT_EQ(g.state, STATE_GAMEOVER);
            continue;
        }
        EXPECT_EQ(g.state, STATE_PLAY);
        EXPECT_EQ(g.score, score + 50);
        EXPECT_EQ(ActivePopups("1*50"), 1);
        // The segment (7,5)-(7,8) is now two shrinking halves meeting at the cut.
        int halves = 0;
        for (const StringSegment& s : g.segments) {
            if (s.state == 0) continue;
            ++halves;
            EXPECT_EQ(s.state, 2);
            EXPECT_EQ(s.end.x, 7.0f);
            EXPECT_NEAR(s.end.y, 6.5f, 1e-6);
            EXPECT_EQ(s.endNode, 0);
        }
        EXPECT_EQ(halves, 2);
    }
}

TEST_F(VelmoraTest, CutsScoreByComboAndATurnResetsIt) {
    Game& g = g_Game;
    for (const float x : {7.0f, 7.5f, 8.0f}) LayString({{x, 5.0f}, {x, 8.0f}}, 2);
    Moving(6.9f, 6.5f, DIR_RIGHT);
    const int score = g.score;
    while (g.position.x < 8.2f && g.state == STATE_PLAY) Steer({});
    EXPECT_EQ(g.state, STATE_PLAY);
    EXPECT_EQ(g.combo, 3);
    EXPECT_EQ(g.score, score + 50 + 100 + 150);
    EXPECT_EQ(ActivePopups("1*50"), 1);
    EXPECT_EQ(ActivePopups("2*50"), 1);
    EXPECT_EQ(ActivePopups("3*50"), 1);
    Steer({VK_UP});
    EXPECT_EQ(g.combo, 0);
}

struct ChainCase {
    const char* name;
    int comboBefore;
    int nodesLeft;
    int scoreGain;
};

class ChainTable : public VelmoraTest, public ::testing::WithParamInterface<ChainCase> {};

// A string A(2,5)-B(2,8)-C(5,8)-D(5,5), cut in the middle of B-C.
TEST_P(ChainTable, StrengthDecidesHowFarTheChainRuns) {
    const ChainCase& c = GetParam();
    Game& g = g_Game;
    LayString({{2.0f, 5.0f}, {2.0f, 8.0f}, {5.0f, 8.0f}, {5.0f, 5.0f}}, 2);
    ASSERT_EQ(ActiveNodes(), 4);
    Moving(3.5f, 7.93f, DIR_UP);
    g.combo = c.comboBefore;
    const int score = g.score;
    Steer({});
    Steer({});
    SettleEffects();
    EXPECT_EQ(ActiveNodes(), c.nodesLeft);
    EXPECT_EQ(g.score - score, c.scoreGain);
    EXPECT_EQ(ActivePopups("100"), 4 - c.nodesLeft);
    int live = 0, shrinking = 0;
    for (const StringSegment& s : g.segments) {
        live += s.state == 1 ? 1 : 0;
        shrinking += s.state >= 2 ? 1 : 0;
    }
    EXPECT_EQ(shrinking, 0);
    EXPECT_EQ(live, c.nodesLeft == 4 ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Velmora, ChainTable,
                         ::testing::Values(ChainCase{"StrengthTwoKeepsInnerNodes", 0, 4, 50},
                                           ChainCase{"StrengthTwoOnSecondCut", 1, 4, 100},
                                           ChainCase{"StrengthThreeTakesAll", 2, 0, 150 + 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VelmoraTest, StrengthTwoVanishesTheEndsOfAShortString) {
    Game& g = g_Game;
    LayString({{2.0f, 5.0f}, {2.0f, 8.0f}}, 3);
    Moving(1.93f, 6.5f, DIR_RIGHT);
    const int score = g.score;
    Steer({});
    Steer({});
    SettleEffects();
    EXPECT_EQ(ActiveNodes(), 0);
    EXPECT_EQ(g.score - score, 50 + 200);
}

// A segment laid while the arrow crossed the seam: its end lies at x = 13,
// beyond the board, and its end node sits at x = 1.
void LayAcrossTheSeam() {
    Game& g = g_Game;
    g.colour = 2;
    g.position = Vec3(10.0f, 4.0f, -1.0f);
    AddNodeAndSegment(10.0f, 4.0f);
    g.segments[g.currentSegment].end = Vec3(13.0f, 4.0f, -1.0f);
    UpdateSegmentBox(g.segments[g.currentSegment]);
    g.position = Vec3(1.0f, 4.0f, -1.0f);
    AddNodeAndSegment(1.0f, 4.0f);
    g.segments[g.currentSegment].state = 0;
    g.nodes[g.newestNode].outgoing = 0;
    g.currentSegment = g.previousSegment = g.newestNode = 0;
    g.framesSinceTurn = 100;
}

TEST_F(VelmoraTest, ACutThroughAWrapCopyIsMadeWhereTheArrowCrossed) {
    Game& g = g_Game;
    LayAcrossTheSeam();
    Moving(0.5f, 4.03f, DIR_DOWN);
    const int score = g.score;
    Steer({});
    ASSERT_EQ(g.score, score + 50);
    int halves = 0;
    for (const StringSegment& s : g.segments) {
        if (s.state == 0) continue;
        ++halves;
        // The cut lies at 12.5 (the arrow at 0.5 seen through the copy at +12):
        // both halves stay short instead of stretching across the board.
        EXPECT_FLOAT_EQ(s.end.x, 12.5f);
        EXPECT_LE(std::fabs(s.end.x - s.start.x), 2.5f);
    }
    EXPECT_EQ(halves, 2);
    SettleEffects();
    EXPECT_EQ(ActiveNodes(), 0);
    EXPECT_EQ(g.score, score + 50 + 200);
}

TEST_F(VelmoraTest, ASegmentLongerThanTheBoardIsCutUnderEveryCopyItStillSpans) {
    Game& g = g_Game;
    // A live segment from x = 20 back to x = 0: the arrow at x = 3 lies on it
    // directly and through the copy at +12 (x = 15).
    StringSegment& s = g.segments[7];
    s.state = 1;
    s.colour = 2;
    s.start = Vec3(20.0f, 4.0f, -1.0f);
    s.end = Vec3(0.0f, 4.0f, -1.0f);
    UpdateSegmentBox(s);
    Moving(3.0f, 4.03f, DIR_DOWN);
    const int score = g.score;
    Steer({});
    EXPECT_EQ(g.combo, 2);
    EXPECT_EQ(g.score, score + 50 + 100);
    EXPECT_EQ(ActivePopups("1*50"), 1);
    EXPECT_EQ(ActivePopups("2*50"), 1);
    // The first cut at 3 leaves 20..3, which the copy at 15 cuts again.
    EXPECT_FLOAT_EQ(s.end.x, 15.0f);
    int pieces = 0;
    for (const StringSegment& piece : g.segments) pieces += piece.state == 2 ? 1 : 0;
    EXPECT_EQ(pieces, 3);
}

TEST_F(VelmoraTest, AHalfWithoutAStartNodeIsOnlyFreed) {
    Game& g = g_Game;
    // The current segment, turned into a shrinking half whose start lies at the
    // arrow's end, where there is no node.
    g.position = Vec3(3.0f, 3.0f, -1.0f);
    AddNodeAndSegment(3.0f, 3.0f);
    const int node = g.newestNode;
    const int seg = g.currentSegment;
    StringSegment& s = g.segments[seg];
    s.end = Vec3(3.0f, 3.01f, -1.0f);
    s.state = 2;
    std::swap(s.start, s.end);
    std::swap(s.startNode, s.endNode);
    ASSERT_EQ(s.startNode, 0);
    const int score = g.score;
    UpdateEffects();
    EXPECT_EQ(g.segments[seg].state, 0);
    EXPECT_EQ(g.score, score);
    EXPECT_EQ(ActivePopups("100"), 0);
    EXPECT_EQ(g.nodes[0].active, 0);
    EXPECT_TRUE(g.nodes[node].active);
    EXPECT_EQ(g.currentSegment, 0);  // a freed segment is no longer the growing one

    // The next turn links nothing to the freed slot.
    g.position = Vec3(3.0f, 5.0f, -1.0f);
    AddNodeAndSegment(3.0f, 5.0f);
    EXPECT_EQ(g.previousSegment, 0);
    EXPECT_EQ(g.nodes[g.newestNode].incoming, 0);
}

TEST_F(VelmoraTest, AChainThroughTheNewestNodeEndsCleanly) {
    Game& g = g_Game;
    // Play: start right, turn up, turn left; the first segment is then neither
    // current nor previous, and a strength-3 cut of it runs to the newest node.
    Moving(2.0f, 2.0f, DIR_UP);
    g.direction = DIR_NONE;
    g.velocity = Vec3(0.0f, 0.0f, 0.0f);
    std::fill(std::begin(g.cells), std::end(g.cells), 0);
    Steer({VK_RIGHT});
    for (int i = 0; i < 40; ++i) Steer({});
    Steer({VK_UP});
    for (int i = 0; i < 40; ++i) Steer({});
    Steer({VK_LEFT});
    for (int i = 0; i < 5; ++i) Steer({});
    ASSERT_EQ(ActiveNodes(), 3);
    const int first = g.nodes[1].outgoing;
    ASSERT_NE(first, 0);
    g.segments[first].colour = 2;  // so that it can be cut
    g.colour = 1;
    // Cut the first segment from above with a fourth combo step.
    const Vec3 arrow = g.position;
    const int current = g.currentSegment;
    g.position = Vec3(3.0f, 2.03f, -1.0f);
    g.velocity = Vec3(0.0f, -0.05f, 0.0f);
    g.combo = 3;
    const int score = g.score;
    CheckStringHits();
    g.prevPosition = g.position;
    g.position.y -= 0.05f;
    CheckStringHits();
    g.position = arrow;
    g.velocity = Vec3(-0.05f, 0.0f, 0.0f);
    ASSERT_EQ(g.score, score + 200);
    SettleEffects(400);
    // The chain took all three nodes and then the growing segment, whose far
    // end has no node: that end scores nothing and the segment is let go.
    EXPECT_EQ(ActiveNodes(), 0);
    EXPECT_EQ(g.score, score + 200 + 300);
    EXPECT_EQ(ActivePopups("100"), 3);
    EXPECT_EQ(g.segments[current].state, 0);
    EXPECT_EQ(g.currentSegment, 0);
    EXPECT_EQ(g.previousSegment, 0);
}

TEST_F(VelmoraTest, ALaidNodeForgetsTheLinksOfItsSlot) {
    Game& g = g_Game;
    g.nodes[1].outgoing = 77;  // left over from an earlier life of slot 1
    g.nodes[1].incoming = 76;
    g.position = Vec3(4.0f, 4.0f, -1.0f);
    for (int i = 1; i < MAX_SEGMENTS; ++i) g.segments[i].state = 1;  // no segment to be had
    AddNodeAndSegment(4.0f, 4.0f);
    EXPECT_EQ(g.newestNode, 1);
    EXPECT_EQ(g.nodes[1].incoming, 0);
    EXPECT_EQ(g.nodes[1].outgoing, 0);
    EXPECT_EQ(g.currentSegment, 0);
}

TEST_F(VelmoraTest, FullPoolsDropNewObjectsAndPlayGoesOn) {
    Game& g = g_Game;
    for (int i = 1; i < MAX_PARTICLES; ++i) g.particles[i].kind = PARTICLE_SHARD;
    for (int i = 1; i < MAX_POPUPS; ++i) g.popups[i].active = 1;
    EXPECT_EQ(FindFreeParticle(), 0);
    EXPECT_EQ(FindFreePopup(), 0);
    plat::srand(9);
    const int first = plat::rand();
    plat::srand(9);
    SpawnBurst(Vec3(1.0f, 1.0f, -1.0f), 2);
    SpawnDust(Vec3(1.0f, 1.0f, -1.0f), 2, 0.5f);
    SpawnBackgroundStars();
    SpawnPopup("X", 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(plat::rand(), first) << "no numbers are drawn for dropped particles";
    EXPECT_EQ(g.particles[0].kind, PARTICLE_FREE);
    EXPECT_EQ(g.popups[0].active, 0);

    // Full node pool: a turn still costs a step and the current segment keeps growing.
    Moving(6.5f, 6.5f, DIR_UP);
    std::fill(std::begin(g.cells), std::end(g.cells), 0);
    g.position = Vec3(6.5f, 6.5f, -1.0f);
    AddNodeAndSegment(6.5f, 6.5f);
    const int growing = g.currentSegment;
    for (int i = 1; i < MAX_NODES; ++i) {
        if (g.nodes[i].active) continue;
        g.nodes[i].active = 1;
        g.nodes[i].position = Vec3(-50.0f, -50.0f, -2.0f);
        UpdateNodeBox(g.nodes[i]);
    }
    const int countdown = g.countdown;
    Steer({VK_LEFT});
    EXPECT_EQ(g.countdown, countdown - 1);
    EXPECT_EQ(g.currentSegment, growing);
    EXPECT_FLOAT_EQ(g.segments[growing].end.x, g.position.x);
    EXPECT_EQ(g.state, STATE_PLAY);

    // Full segment pool: a cut leaves only the inner half, which still shrinks.
    ClearGame();
    plat::srand(1);
    InitGame();
    LayString({{7.0f, 5.0f}, {7.0f, 8.0f}}, 2);
    for (int i = 1; i < MAX_SEGMENTS; ++i)
        if (g.segments[i].state == 0) {
            g.segments[i].state = 1;
            g.segments[i].box = Box{-90.0f, -89.0f, -89.0f, -90.0f};
        }
    Moving(6.93f, 6.5f, DIR_RIGHT);
    const int score = g.score;
    Steer({});
    Steer({});
    EXPECT_EQ(g.score, score + 50);
    int shrinking = 0;
    for (const StringSegment& s : g.segments) shrinking += s.state >= 2 ? 1 : 0;
    EXPECT_EQ(shrinking, 1);
}

}  // namespace
