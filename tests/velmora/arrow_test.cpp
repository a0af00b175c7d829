// The arrow: turns, taking panels, the countdown, speed, and placing panels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "velmora_fixture.h"

namespace {

using plat::VK_DOWN;
using plat::VK_LEFT;
using plat::VK_RIGHT;
using plat::VK_UP;

// The y axis points up: DIR_UP is positive y. DIR_NONE falls to the default and stands still.
Vec3 VelocityFor(int direction, float speed) {
    switch (direction) {
        case DIR_LEFT: return Vec3(-speed, 0.0f, 0.0f);
        case DIR_RIGHT: return Vec3(speed, 0.0f, 0.0f);
        case DIR_UP: return Vec3(0.0f, speed, 0.0f);
        case DIR_DOWN: return Vec3(0.0f, -speed, 0.0f);
        default: return Vec3(0.0f, 0.0f, 0.0f);
    }
}

// Puts the arrow on an empty board, moving in a direction.
void EmptyBoardMoving(int direction) {
    Game& g = g_Game;
    std::fill(std::begin(g.cells), std::end(g.cells), 0);
    std::fill(std::begin(g.cellTimers), std::end(g.cellTimers), 0);
    g.state = STATE_PLAY;
    g.direction = direction;
    // Velocity has to match the direction by hand here, because a frame without a turn moves the
    // arrow by the velocity it already has.
    g.velocity = VelocityFor(direction, g.speed);
}

struct TurnCase {
    const char* name;
    int from;
    std::vector<std::uint8_t> keys;
    int to;
    // Clockwise turns such as left to up or up to right are 1, counterclockwise ones -1.
    int sense;  // 0: no turn
};

class TurnTable : public VelmoraTest, public ::testing::WithParamInterface<TurnCase> {};

// A turn has a fixed price, one point gained, one countdown step lost and the combo reset, while
// holding the same or the opposite key changes nothing and the arrow just moves on. Both kinds of
// case share the movement check, since the arrow moves in the new direction in the very frame it
// turns.
TEST_P(TurnTable, TurnsCostAStepAndLayANode) {
    const TurnCase& c = GetParam();
    Game& g = g_Game;
    EmptyBoardMoving(c.from);
    const Vec3 before = g.position;
    const int score = g.score, countdown = g.countdown;
    // Set to a nonzero value so that the reset on a turn, and its absence without one, can both be
    // seen.
    g.combo = 3;

    Hold({});
    for (const std::uint8_t k : c.keys) plat::headless::SetKey(k, true, false);
    PollInput();
    SteerPlayer();

    EXPECT_EQ(g.direction, c.to);
    // The board starts at speed 0.05, so one step shifts the arrow by 0.05 along a single axis.
    const Vec3 v = VelocityFor(c.to, 0.05f);
    EXPECT_FLOAT_EQ(g.position.x, before.x + v.x);
    EXPECT_FLOAT_EQ(g.position.y, before.y + v.y);
    if (c.sense == 0) {
        EXPECT_EQ(g.score, score);
        EXPECT_EQ(g.countdown, countdown);
        EXPECT_EQ(g.combo, 3);
        EXPECT_EQ(ActiveNodes(), 0);
        return;
    }
    EXPECT_EQ(g.score, score + 1);
    EXPECT_EQ(g.countdown, countdown - 1);
    EXPECT_EQ(g.combo, 0);
    EXPECT_EQ(g.wobbleTimer, 40);
    EXPECT_EQ(g.wobbleSense, c.sense);
    ASSERT_EQ(ActiveNodes(), 1);
    EXPECT_FLOAT_EQ(g.nodes[g.newestNode].position.x, before.x);  // laid before moving
    EXPECT_FLOAT_EQ(g.nodes[g.newestNode].position.y, before.y);
    ASSERT_NE(g.currentSegment, 0);
    EXPECT_FLOAT_EQ(g.segments[g.currentSegment].end.x, g.position.x);  // grows with the arrow
    EXPECT_FLOAT_EQ(g.segments[g.currentSegment].end.y, g.position.y);
}

// Opposite keys are ignored, but two keys held in the same poll can still reverse the arrow: from
// up, left and down together end in down. That counts as one turn, with one point, one countdown
// step and one node.
INSTANTIATE_TEST_SUITE_P(Velmora, TurnTable,
                         ::testing::Values(TurnCase{"StartLeft", DIR_NONE, {VK_LEFT}, DIR_LEFT, -1},
                                           TurnCase{"StartLeftAndUp", DIR_NONE, {VK_LEFT, VK_UP}, DIR_UP, -1},
                                           TurnCase{"LeftToUp", DIR_LEFT, {VK_UP}, DIR_UP, 1},
                                           TurnCase{"UpToRight", DIR_UP, {VK_RIGHT}, DIR_RIGHT, 1},
                                           TurnCase{"RightToDown", DIR_RIGHT, {VK_DOWN}, DIR_DOWN, 1},
                                           TurnCase{"DownToLeft", DIR_DOWN, {VK_LEFT}, DIR_LEFT, 1},
                                           TurnCase{"UpToLeft", DIR_UP, {VK_LEFT}, DIR_LEFT, -1},
                                           TurnCase{"LeftToDown", DIR_LEFT, {VK_DOWN}, DIR_DOWN, -1},
                                           TurnCase{"SameDirection", DIR_UP, {VK_UP}, DIR_UP, 0},
                                           TurnCase{"Opposite", DIR_UP, {VK_DOWN}, DIR_UP, 0},
                                           TurnCase{"ReverseByLeftThenDown", DIR_UP, {VK_LEFT, VK_DOWN}, DIR_DOWN, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Thirty frames without a key leave the countdown at its starting 7: only turns use it up, not
// time.
TEST_F(VelmoraTest, NothingMovesBeforeTheFirstArrowKey) {
    Game& g = g_Game;
    StartPlay();
    const Vec3 before = g.position;
    for (int i = 0; i < 30; ++i) Steer({});
    EXPECT_EQ(g.direction, DIR_NONE);
    EXPECT_EQ(g.position.x, before.x);
    EXPECT_EQ(g.position.y, before.y);
    EXPECT_EQ(g.countdown, 7);
}

struct PanelCase {
    const char* name;
    // The timer tells the stage of a panel's life: above 0 it is still growing, 0 is full grown,
    // below 0 it is shrinking after being taken.
    int panelColour, timer;
    int panelsAfter, countdownAfter, colourAfter, timerAfter;
};

class PanelTable : public VelmoraTest, public ::testing::WithParamInterface<PanelCase> {};

// Each case makes one turn with the countdown at 4, so a result of 3 means the turn cost its step
// and 7 means the countdown was refilled. Only a panel of another colour refills it; one of the
// arrow's own colour 1 is taken but still costs the step.
TEST_P(PanelTable, ATurnTakesOnlyFullGrownPanels) {
    const PanelCase& c = GetParam();
    Game& g = g_Game;
    EmptyBoardMoving(DIR_UP);
    g.countdown = 4;
    const int cell = CellIndex(6, 6);  // under the arrow at (6.5, 6.5)
    g.cells[cell] = c.panelColour;
    g.cellTimers[cell] = c.timer;

    Steer({VK_LEFT});

    EXPECT_EQ(g.panels, c.panelsAfter);
    EXPECT_EQ(g.countdown, c.countdownAfter);
    EXPECT_EQ(g.colour, c.colourAfter);
    EXPECT_EQ(g.cellTimers[cell], c.timerAfter);
    EXPECT_EQ(g.cells[cell], c.panelColour);  // a taken panel keeps its colour while it shrinks
    // Only a panel placed in this very step has the timer at 20, so the count finds the
    // replacement and not the panel under the arrow, whose timer is -1, 5 or -3 in these cases.
    int growing = 0;
    for (int i = 0; i < CELL_COUNT; ++i) growing += (g.cells[i] == c.panelColour && g.cellTimers[i] == 20) ? 1 : 0;
    EXPECT_EQ(growing, c.panelsAfter);  // a taken panel is replaced at once by one of its colour
    EXPECT_FLOAT_EQ(g.speed, c.panelsAfter ? 0.0505f : 0.05f);
    EXPECT_EQ(ActiveNodes(), 1);  // every turn lays a node
}

INSTANTIATE_TEST_SUITE_P(Velmora, PanelTable,
                         ::testing::Values(PanelCase{"NoPanel", 0, 0, 0, 3, 1, 0},
                                           PanelCase{"NewColourIsFree", 2, 0, 1, 7, 2, -1},
                                           PanelCase{"OwnColourCosts", 1, 0, 1, 3, 1, -1},
                                           PanelCase{"GrowingStays", 3, 5, 0, 3, 1, 5},
                                           PanelCase{"ShrinkingStays", 3, -3, 0, 3, 1, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SeamCase {
    float x, y;
    int column, row;
};

class SeamTable : public VelmoraTest, public ::testing::WithParamInterface<SeamCase> {};

// A coordinate of exactly 12.0 would give column 12, one past the last, so the lookup has to fold
// it back to 0. The arrow at (12.0, 3.5) takes the panel in cell (0, 3), and at (11.99, 0.0) it is
// still in column 11.
TEST_P(SeamTable, ATurnOnTheSeamLooksAtCellZero) {
    const SeamCase& c = GetParam();
    Game& g = g_Game;
    EmptyBoardMoving(DIR_UP);
    g.position = Vec3(c.x, c.y, -1.0f);
    g.cells[CellIndex(c.column, c.row)] = 2;
    Steer({VK_LEFT});
    EXPECT_EQ(g.panels, 1);
    EXPECT_EQ(g.colour, 2);
    EXPECT_EQ(g.cellTimers[CellIndex(c.column, c.row)], -1);
}

INSTANTIATE_TEST_SUITE_P(Velmora, SeamTable,
                         ::testing::Values(SeamCase{12.0f, 3.5f, 0, 3}, SeamCase{4.5f, 12.0f, 4, 0},
                                           SeamCase{11.99f, 0.0f, 11, 0}));

struct CountdownCase {
    int before;
    const char* popup;
    float popupSize;
};

class CountdownTable : public VelmoraTest, public ::testing::WithParamInterface<CountdownCase> {};

// The popup follows the countdown after the turn: 5 to 4 shows none, 2 to 1 shows the small
// warning, and 1 to 0 the large one. At 0 the game is still on.
TEST_P(CountdownTable, WarningsBeforeTheLastTurn) {
    const CountdownCase& c = GetParam();
    Game& g = g_Game;
    EmptyBoardMoving(DIR_UP);
    g.countdown = c.before;
    Steer({VK_RIGHT});
    EXPECT_EQ(g.countdown, c.before - 1);
    EXPECT_EQ(g.state, STATE_PLAY);
    int popups = 0;
    // The whole pool is scanned, since the test does not rely on which slot a popup takes. Every
    // active one must match, and the count below rules out doubles.
    for (const TextPopup& p : g.popups) {
        if (!p.active) continue;
        ++popups;
        EXPECT_STREQ(p.text, c.popup);
        EXPECT_FLOAT_EQ(p.size, c.popupSize);
    }
    EXPECT_EQ(popups, c.popup ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Velmora, CountdownTable,
                         ::testing::Values(CountdownCase{5, nullptr, 0.0f}, CountdownCase{2, "DANGER", 0.2f},
                                           CountdownCase{1, "DANGER!", 0.4f}));

// The end comes when the countdown drops below zero, not on reaching it: the turn at 0 gives -1.
// The step stops there, so the arrow neither lays a node nor moves, and the frame counter starts
// again for the new state.
TEST_F(VelmoraTest, TheTurnPastZeroEndsTheGameWithoutANodeOrMove) {
    Game& g = g_Game;
    EmptyBoardMoving(DIR_UP);
    g.countdown = 0;
    const Vec3 before = g.position;
    Steer({VK_RIGHT});
    EXPECT_EQ(g.state, STATE_GAMEOVER);
    EXPECT_EQ(g.frame, 0);
    EXPECT_EQ(g.countdown, -1);
    EXPECT_EQ(ActiveNodes(), 0);
    EXPECT_EQ(g.position.x, before.x);
    EXPECT_EQ(g.position.y, before.y);
    int shards = 0;
    for (const Particle& p : g.particles) shards += p.kind == PARTICLE_SHARD ? 1 : 0;
    EXPECT_EQ(shards, 120);  // six bursts of twenty
}

TEST_F(VelmoraTest, SpeedGrowsWithPanelsUpToATenth) {
    // Each panel adds 0.0005 to the base of 0.05: 99 panels give 0.05 + 0.0495 = 0.0995. From 100
    // on the speed stays at 0.1.
    EXPECT_FLOAT_EQ(SpeedForPanels(0), 0.05f);
    EXPECT_FLOAT_EQ(SpeedForPanels(99), 0.0995f);
    EXPECT_FLOAT_EQ(SpeedForPanels(100), 0.1f);
    EXPECT_FLOAT_EQ(SpeedForPanels(150), 0.1f);

    // The 100th panel, taken on a turn, makes the next turn's speed 0.1.
    Game& g = g_Game;
    // The turn sets the velocity before it takes the panel, so a gain in speed reaches the
    // movement only with the next turn. The second turn finds nothing full grown to take: the old
    // panel is shrinking and its replacement has only begun to grow.
    EmptyBoardMoving(DIR_UP);
    g.panels = 99;
    g.speed = SpeedForPanels(99);
    g.cells[CellIndex(6, 6)] = 2;
    Steer({VK_LEFT});
    EXPECT_FLOAT_EQ(g.velocity.x, -0.0995f);  // this turn still had the old speed
    EXPECT_FLOAT_EQ(g.speed, 0.1f);
    Steer({VK_UP});
    EXPECT_FLOAT_EQ(g.velocity.y, 0.1f);
}

// The block is lopsided, reaching one cell back and two ahead of the arrow's own. From 6.5, in
// cell 6, that is 5 to 8. From 11.5 it is 10, 11, 0 and 1 after wrapping, so column 9 is already
// far.
TEST_F(VelmoraTest, NearCellsAreTheFourByFourAroundTheArrowAcrossTheSeam) {
    Game& g = g_Game;
    g.position = Vec3(6.5f, 6.5f, -1.0f);
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 12; ++r)
            EXPECT_EQ(IsNearPlayer(c, r), c >= 5 && c <= 8 && r >= 5 && r <= 8) << c << "," << r;
    g.position = Vec3(11.5f, 11.5f, -1.0f);
    EXPECT_TRUE(IsNearPlayer(0, 0));  // just across both seams
    EXPECT_TRUE(IsNearPlayer(0, 11));
    EXPECT_FALSE(IsNearPlayer(9, 11));
}

// The C library generator, to know which cells PlacePanel will try.
struct ScriptedRand {
    unsigned state;
    // The state wraps modulo 2^32, which unsigned arithmetic guarantees, and the result is 15 bits
    // from its upper half, 0 to 32767. It must stay in step with plat::rand, or the predicted
    // cells are wrong.
    int Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

class PlacePanelTable : public VelmoraTest, public ::testing::WithParamInterface<int> {};

// The test predicts the twenty cells that will be tried, blocks the first ones and checks where
// the panel ends up. The parameter is the number of blocked candidates: 1 and 4 leave a free one
// to be found, 20 leaves none, so the last try is used though it is occupied.
TEST_P(PlacePanelTable, TakesTheFirstFreeFarCellOrElseTheTwentieth) {
    const int occupied = GetParam();
    Game& g = g_Game;
    std::fill(std::begin(g.cells), std::end(g.cells), 0);
    std::fill(std::begin(g.cellTimers), std::end(g.cellTimers), 0);
    const unsigned seed = 4321;
    ScriptedRand r{seed};
    std::vector<std::pair<int, int>> candidates;
    for (int i = 0; i < 20; ++i) {
        // The column is drawn in a statement of its own. With both draws as arguments of one call,
        // their order would be up to the compiler and column and row could swap.
        const int c = r.Next() % 12;
        candidates.emplace_back(c, r.Next() % 12);
    }
    // The arrow sits on the first candidate, so that candidate is rejected as near.
    g.position =
        Vec3(static_cast<float>(candidates[0].first) + 0.5f, static_cast<float>(candidates[0].second) + 0.5f, -1.0f);
    // Starts at 1 because candidate 0 is already ruled out by the arrow's nearness, leaving its
    // cell empty.
    for (int i = 1; i < occupied; ++i) g.cells[CellIndex(candidates[i].first, candidates[i].second)] = 3;
    int expected = 19;
    for (int i = 0; i < 20; ++i)
        if (g.cells[CellIndex(candidates[i].first, candidates[i].second)] == 0 &&
            !IsNearPlayer(candidates[i].first, candidates[i].second)) {
            expected = i;
            break;
        }
    // Checks the test's own premise. If an unblocked candidate repeated a blocked cell or lay near
    // the arrow, the expected index would slip and the case would no longer test what its
    // parameter says.
    ASSERT_EQ(expected, occupied < 20 ? occupied : 19) << "the seed gives repeated or near cells";

    plat::srand(seed);
    PlacePanel(1);
    const auto [column, row] = candidates[expected];
    EXPECT_EQ(g.cells[CellIndex(column, row)], 1);
    EXPECT_EQ(g.cellTimers[CellIndex(column, row)], 20);
    ScriptedRand after{seed};
    // With 4 blocked, the choice falls on index 4, the fifth try, so 2 * 5 = 10 numbers are used
    // up and the next one must match the eleventh. An extra draw would shift all later random
    // events.
    for (int i = 0; i < 2 * (expected + 1); ++i) after.Next();
    EXPECT_EQ(plat::rand(), after.Next()) << "two draws per try, none after the chosen one";
}

INSTANTIATE_TEST_SUITE_P(Velmora, PlacePanelTable, ::testing::Values(1, 4, 20));

// Looks at the board as the fixture leaves it, without starting play.
TEST_F(VelmoraTest, ResetPlacesFourPanelsOfEachColourAwayFromTheMiddle) {
    Game& g = g_Game;
    int count[4] = {};
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 12; ++r) {
            const int i = CellIndex(c, r);
            // The cell value is the index, so a colour outside 0 to 3 would run past the array.
            // Entry 0 counts the empty cells.
            count[g.cells[i]] += 1;
            if (g.cells[i] != 0) {
                EXPECT_EQ(g.cellTimers[i], 20);
                // These are the near cells of an arrow at (6.5, 6.5), so no panel lies under or
                // right beside the arrow at the start.
                EXPECT_FALSE(c >= 5 && c <= 8 && r >= 5 && r <= 8);
            }
        }
    EXPECT_EQ(count[1], 4);
    EXPECT_EQ(count[2], 4);
    EXPECT_EQ(count[3], 4);
}

}  // namespace
