// gribbet's rules step by step on the globals, without a window: the sum
// rule, knocks and openings, a tile effect whose block is thrown or whose
// tile changed under it, a full effect pool, the round start after a miss, items,
// catching and freeing, the walk, grabbing, enemy rows and the round skip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gribbet.h"
#include "key_flags.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "scratch_folder.h"
#include "shell2d.h"
#include "sprite_table.h"

namespace {

struct Cell {
    int column, row, value;
};

class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        ResetGameGlobals();
        g_BoardWidth = BOARD_WIDTH;
        g_BoardHeight = BOARD_HEIGHT;
        for (int c = 0; c < BOARD_WIDTH; ++c)
            for (int r = 0; r < BOARD_HEIGHT; ++r) g_FloorMap[c][r] = FLOOR;
        g_FrameNo = SCENE_PLAY;
        g_Round = 1;
        g_Lives = 3;
        g_TimeLeft = ROUND_TIME;
        g_TimeItemCount = 10;
        g_MaxEnemies = 5;
        ResetPlayer();
        // The player far from the tiles the cases use.
        g_PlayerX = 16 * TILE + 16;
        g_PlayerY = 11 * TILE + 16;
        std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    }

    static void Place(const std::vector<Cell>& cells) {
        for (const Cell& c : cells) g_BlockMap[c.column][c.row] = c.value;
    }

    // Frames of the effect pool as the play frame runs them.
    static void RunEffects(int frames) {
        for (int i = 0; i < frames; ++i) {
            UpdateEffects();
            ++g_FrameCount;
        }
    }

    static int CountEffects(int kind) {
        int n = 0;
        for (const Effect& e : g_Effects) n += e.kind == kind;
        return n;
    }

    static const Effect* EffectAt(int kind, int column, int row) {
        for (const Effect& e : g_Effects)
            if (e.kind == kind && e.column == column && e.row == row) return &e;
        return nullptr;
    }

    static void FillEffectPool() {
        for (int i = 1; i < EFFECT_ROWS; ++i) StartEffect(i, FX_TEXT);
    }

    static void Hold(int flag, bool down) { g_InputFlags[flag] = down ? 1 : 0; }

    // The player grabs tile `from` (four frames of Z on it) and lets go on
    // tile `to`: the throw's trail swaps the two on its 21st effect frame.
    static void Throw(Tile from, Tile to) {
        g_PlayerX = from.column * TILE + 16;
        g_PlayerY = from.row * TILE + 16;
        Hold(FLAG_COLOUR1, true);
        for (int i = 0; i < 4; ++i) UpdatePlayer();
        g_PlayerX = to.column * TILE + 16;
        g_PlayerY = to.row * TILE + 16;
        Hold(FLAG_COLOUR1, false);
        UpdatePlayer();
    }
};

// ---------------------------------------------------------------- the sum rule

struct SumCase {
    const char* name;
    std::vector<Cell> blocks;
    std::vector<Cell> marked;  // tiles that start clearing (value unused)
};

TEST_F(Rules, ABlockClearsWhenItsNeighboursAddUpToItsNumber) {
    const SumCase cases[] = {
        {"3 between a 1 and a 2", {{5, 5, 3}, {4, 5, 1}, {6, 5, 2}}, {{5, 5, 0}}},
        {"3 with three 1s", {{5, 5, 3}, {4, 5, 1}, {6, 5, 1}, {5, 4, 1}}, {{5, 5, 0}}},
        {"3 between two 2s", {{5, 5, 3}, {4, 5, 2}, {6, 5, 2}}, {}},
        {"a lone block", {{5, 5, 1}}, {}},
        {"a full neighbourhood", {{5, 5, 4}, {4, 5, 1}, {6, 5, 1}, {5, 4, 1}, {5, 6, 1}}, {{5, 5, 0}}},
        {"two equal blocks side by side", {{5, 5, 2}, {6, 5, 2}}, {{5, 5, 0}, {6, 5, 0}}},
        {"in the board's corner", {{0, 0, 2}, {1, 0, 1}, {0, 1, 1}}, {{0, 0, 0}}},
        {"on the right edge", {{18, 6, 1}, {17, 6, 1}}, {{17, 6, 0}, {18, 6, 1}}},
        {"holes and bonus blocks count nothing", {{5, 5, 1}, {4, 5, BLOCK_HOLE}, {6, 5, BLOCK_BONUS}}, {}},
        {"a bonus block beside equal blocks", {{5, 5, 2}, {6, 5, 2}, {5, 4, BLOCK_BONUS}}, {{5, 5, 0}, {6, 5, 0}}},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Place(c.blocks);
        CheckSums(1);
        EXPECT_EQ(CountEffects(FX_CLEARING), static_cast<int>(c.marked.size()));
        for (const Cell& m : c.marked) {
            EXPECT_EQ(g_BusyMap[m.column][m.row], BUSY_CLEARING) << m.column << "," << m.row;
            const Effect* e = EffectAt(FX_CLEARING, m.column, m.row);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->chain, 1);
            EXPECT_EQ(e->x, TILE * m.column);
            EXPECT_EQ(e->y, TILE * m.row);
        }
    }
}

TEST_F(Rules, AClearingBlockIsMarkedOnce) {
    Place({{5, 5, 2}, {6, 5, 2}});
    CheckSums(1);
    CheckSums(1);
    EXPECT_EQ(CountEffects(FX_CLEARING), 2);
}

// ---------------------------------------------------------------- clears, knocks and openings

TEST_F(Rules, AClearKnocksItsNeighboursAndEachKnockCarriesTheChainOn) {
    // The 3 is solved; its 1 is knocked to nothing and clears one step on,
    // its 2 is knocked down to 1 and stays.
    Place({{5, 5, 3}, {4, 5, 1}, {6, 5, 2}});
    CheckSums(1);
    RunEffects(21);
    EXPECT_EQ(g_BlockMap[5][5], 0);
    EXPECT_EQ(g_Score, 10);
    EXPECT_EQ(CountEffects(FX_DEBRIS), 8);
    const Effect* left = EffectAt(FX_KNOCKED, 4, 5);
    const Effect* right = EffectAt(FX_KNOCKED, 6, 5);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->chain, 2);
    EXPECT_EQ(right->chain, 2);
    EXPECT_EQ(g_BusyMap[4][5], BUSY_HIT);
    RunEffects(21);
    EXPECT_EQ(g_BlockMap[4][5], 0);
    EXPECT_EQ(g_BlockMap[6][5], 1);
    EXPECT_EQ(g_BusyMap[6][5], BUSY_FREE);
    EXPECT_EQ(g_Score, 10 + 20);
}

TEST_F(Rules, AClearPaysTenTimesItsChainScore) {
    const int cases[][2] = {{1, 10}, {2, 20}, {3, 30}, {4, 50}, {8, 330}, {15, 7650}, {40, 7650}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        SetUp();
        ScoreClearedBlock(5, 5, c[0]);
        EXPECT_EQ(g_Score, c[1]);
    }
}

TEST_F(Rules, TheScorePopupStandsRightToLeftEightPixelsApart) {
    AddScorePopup(250, 100, 50);
    std::vector<std::pair<int, int>> digits;  // (x, sprite)
    for (const Effect& e : g_Effects)
        if (e.kind == FX_SCORE_DIGIT) digits.push_back({e.x, e.sprite});
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[0], std::make_pair(100, SPR_SMALL_DIGIT + 0));
    EXPECT_EQ(digits[1], std::make_pair(92, SPR_SMALL_DIGIT + 5));
    EXPECT_EQ(digits[2], std::make_pair(84, SPR_SMALL_DIGIT + 2));
}

TEST_F(Rules, TouchingBonusBlocksOpenOneAfterAnotherIntoItems) {
    Place({{5, 5, 2}, {6, 5, 2}, {5, 6, BLOCK_BONUS}, {5, 7, BLOCK_BONUS}, {3, 3, 5}});
    CheckSums(1);
    RunEffects(21);
    ASSERT_NE(EffectAt(FX_BONUS_OPENING, 5, 6), nullptr);
    EXPECT_EQ(g_BusyMap[5][6], BUSY_HIT);
    RunEffects(9);
    EXPECT_EQ(g_BlockMap[5][6], 0);
    EXPECT_NE(EffectAt(FX_ITEM, 5, 6), nullptr);
    EXPECT_NE(EffectAt(FX_BONUS_OPENING, 5, 7), nullptr);
    EXPECT_EQ(g_BusyMap[5][7], BUSY_OPENING);
    RunEffects(9);
    EXPECT_EQ(g_BlockMap[5][7], 0);
    EXPECT_EQ(CountEffects(FX_ITEM), 2);
}

TEST_F(Rules, TheLastClearStartsTheRoundClearDelay) {
    Place({{5, 5, 2}, {6, 5, 2}});
    CheckSums(1);
    plat::headless::ClearSleeps();
    RunEffects(21);
    EXPECT_EQ(g_BlockMap[0][0], BLOCK_CLEAR_MARK);
    ASSERT_EQ(CountEffects(FX_CLEAR_DELAY), 1);
    // Slow motion through the platform's Sleep, one wait per frame; the
    // scene waits while the player is dying.
    g_PlayerState = PLAYER_DYING;
    RunEffects(60);
    EXPECT_EQ(g_FrameNo, SCENE_PLAY);
    g_PlayerState = PLAYER_NORMAL;
    RunEffects(1);
    EXPECT_EQ(g_FrameNo, SCENE_CLEAR);
    EXPECT_EQ(CountEffects(FX_CLEAR_DELAY), 0);
    const std::vector<std::uint32_t>& sleeps = plat::headless::Sleeps();
    EXPECT_GE(sleeps.size(), 61u);
    for (std::uint32_t ms : sleeps) {
        EXPECT_EQ(ms, 30u);
    }
}

TEST_F(Rules, AHoleThrownFarBecomesABlockAndOneThrownNextDoorStaysAHole) {
    Place({{5, 5, BLOCK_HOLE}, {9, 9, 4}});
    SwapBlocks(6, 5, 5, 5);  // next door: the hole moves, the old tile becomes a hole too
    EXPECT_EQ(g_BlockMap[6][5], BLOCK_HOLE);
    EXPECT_EQ(g_BlockMap[5][5], BLOCK_HOLE);
    EXPECT_EQ(CountEffects(FX_NEW_BLOCK), 0);
    SwapBlocks(8, 5, 6, 5);  // two tiles away
    ASSERT_NE(EffectAt(FX_NEW_BLOCK, 8, 5), nullptr);
    RunEffects(20);
    EXPECT_EQ(g_BlockMap[8][5], BLOCK_HOLE);
    RunEffects(1);
    const int value = g_BlockMap[8][5];
    EXPECT_TRUE((value >= 1 && value <= 5) || value == BLOCK_BONUS) << value;
}

// ---------------------------------------------------------------- a tile effect whose tile changed under it

struct ChangedTileCase {
    const char* name;
    int kind;    // the effect running on the tile
    int before;  // what the tile held when it started
    int now;     // what it holds meanwhile (its block cleared by another effect, a hole carried off)
    int frames;  // until the effect completes
};

TEST_F(Rules, ATileEffectActsOnlyIfItsTileStillHoldsWhatItWorksOn) {
    const ChangedTileCase cases[] = {
        {"a clear on a tile now holding a hole", FX_CLEARING, 3, BLOCK_HOLE, 21},
        {"a clear on a tile now holding a bonus block", FX_CLEARING, 3, BLOCK_BONUS, 21},
        {"a knock on a tile now holding a hole", FX_KNOCKED, 2, BLOCK_HOLE, 21},
        {"a knock on a tile now holding a bonus block", FX_KNOCKED, 2, BLOCK_BONUS, 21},
        {"an opening on a tile now holding a numbered block", FX_BONUS_OPENING, BLOCK_BONUS, 4, 9},
        {"an opening on a tile now holding a hole", FX_BONUS_OPENING, BLOCK_BONUS, BLOCK_HOLE, 9},
        {"a new block on a tile now holding a numbered block", FX_NEW_BLOCK, BLOCK_HOLE, 4, 21},
        {"a new block on a tile now holding a bonus block", FX_NEW_BLOCK, BLOCK_HOLE, BLOCK_BONUS, 21},
    };
    for (const ChangedTileCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Neighbours that a wrongly acting effect would knock or open.
        Place({{5, 5, c.before}, {4, 5, 3}, {6, 5, BLOCK_BONUS}, {12, 10, 5}});
        Effect& e = StartEffect(FindFreeEffect(), c.kind);
        e.x = 5 * TILE;
        e.y = 5 * TILE;
        e.column = 5;
        e.row = 5;
        e.chain = 1;
        if (c.kind != FX_NEW_BLOCK) g_BusyMap[5][5] = c.kind == FX_CLEARING ? BUSY_CLEARING : BUSY_HIT;
        RunEffects(1);
        g_BlockMap[5][5] = c.now;
        plat::srand(99);
        RunEffects(c.frames - 1);
        const int next = plat::rand();
        plat::srand(99);
        EXPECT_EQ(next, plat::rand()) << "a random draw was taken";
        EXPECT_EQ(g_BlockMap[5][5], c.now);
        EXPECT_EQ(g_BusyMap[5][5], BUSY_FREE);
        EXPECT_EQ(g_Score, 0);
        EXPECT_EQ(g_BlockMap[4][5], 3);
        EXPECT_EQ(g_BusyMap[4][5], BUSY_FREE);
        EXPECT_EQ(g_BusyMap[6][5], BUSY_FREE);
        for (int kind : {FX_CLEARING, FX_KNOCKED, FX_DEBRIS, FX_ITEM, FX_BONUS_OPENING, FX_NEW_BLOCK, FX_SCORE_DIGIT})
            EXPECT_EQ(CountEffects(kind), 0) << "effects of kind " << kind;
    }
}

// A hole lands far away and starts growing; before it grows, a clearing 2 is
// thrown onto its tile. The new block ends without acting and leaves the busy
// value there alone: it is the 2's, whose clear goes on and pays once.
TEST_F(Rules, ANewBlockWhoseHoleWasCarriedOffLeavesTheBusyValueOfTheBlockThere) {
    Place({{5, 5, BLOCK_HOLE}, {12, 5, 2}, {13, 5, 2}});
    SwapBlocks(8, 5, 5, 5);
    ASSERT_NE(EffectAt(FX_NEW_BLOCK, 8, 5), nullptr);
    RunEffects(5);
    CheckSums(1);
    SwapBlocks(8, 5, 12, 5);
    RunEffects(16);
    ASSERT_EQ(EffectAt(FX_NEW_BLOCK, 8, 5), nullptr) << "the new block has ended";
    EXPECT_EQ(g_BlockMap[8][5], 2);
    EXPECT_EQ(g_BusyMap[8][5], BUSY_CLEARING);
    RunEffects(5);
    EXPECT_EQ(g_BlockMap[8][5], 0);
    EXPECT_EQ(g_BlockMap[13][5], 0);
    EXPECT_EQ(g_Score, 20);
}

// A clear, a knock or an opening belongs to the block it started on. A throw
// that carries that block off and brings another onto its tile takes the
// effect along: the block still clears, is knocked or opens where it landed,
// and the one that arrived is left alone and meets the sum rule like any
// block that lands. The effect used to stay with the tile and act on the
// newcomer (a thrown 4 destroyed for 10 points while the clearing 2 lived on).
TEST_F(Rules, AnEffectGoesWithItsBlockWhenAThrowCarriesItOff) {
    const Tile tile = {5, 5}, far = {10, 5};
    struct Case {
        const char* name;
        std::vector<Cell> blocks;  // the tile's block, its neighbours, and the one thrown onto it from far
        void (*start)();           // sets the effect off on the tile
        int startAfter;            // effect frames after the throw (it lands after 21)
        std::vector<Cell> after;   // the board once every effect is over
        int score;
        int itemsFar;  // items where the far block stood
    };
    const Case cases[] = {
        {"a 4 thrown onto a clearing 2",
         {{5, 5, 2}, {4, 5, 1}, {6, 5, 1}, {10, 5, 4}},
         [] { CheckSums(1); },
         5,
         {{5, 5, 4}, {4, 5, 1}, {6, 5, 1}, {10, 5, 0}},
         10,
         0},
        {"a 2 thrown onto a clearing 2 clears by its own sum",
         {{5, 5, 2}, {4, 5, 1}, {6, 5, 1}, {10, 5, 2}},
         [] { CheckSums(1); },
         5,
         {{5, 5, 0}, {4, 5, 0}, {6, 5, 0}, {10, 5, 0}},
         10 + 10 + 20 + 20,
         0},
        {"a 5 thrown onto a knocked 3",
         {{5, 5, 3}, {10, 5, 5}},
         [] { HitNeighbours(4, 5, 1); },
         5,
         {{5, 5, 5}, {10, 5, 2}},
         0,
         0},
        {"a 4 thrown onto an opening bonus block",
         {{5, 5, BLOCK_BONUS}, {10, 5, 4}},
         [] { OpenNeighbourBonus(4, 5); },
         15,
         {{5, 5, 4}, {10, 5, 0}},
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Place(c.blocks);
        Throw(far, tile);
        RunEffects(c.startAfter);
        c.start();
        ASSERT_NE(g_BusyMap[tile.column][tile.row], BUSY_FREE);
        RunEffects(21 - c.startAfter);
        ASSERT_EQ(g_BlockMap[far.column][far.row], c.blocks[0].value) << "the throw has landed";
        RunEffects(60);
        for (const Cell& cell : c.after) {
            EXPECT_EQ(g_BlockMap[cell.column][cell.row], cell.value) << cell.column << "," << cell.row;
            EXPECT_EQ(g_BusyMap[cell.column][cell.row], BUSY_FREE) << cell.column << "," << cell.row;
        }
        EXPECT_EQ(g_Score, c.score);
        int items = 0;
        for (const Effect& e : g_Effects) items += e.kind == FX_ITEM && e.column == far.column && e.row == far.row;
        EXPECT_EQ(items, c.itemsFar);
    }
}

TEST_F(Rules, ABlockKnockedToNothingWhileClearingPaysOnce) {
    // The 1 is knocked (busy 2); a 1 thrown beside it then solves it, so it
    // also starts clearing. The knock ends first and clears it with chain 2;
    // the clear then finds an empty tile and does nothing more.
    Place({{5, 5, 1}});
    HitNeighbours(4, 5, 1);
    ASSERT_NE(EffectAt(FX_KNOCKED, 5, 5), nullptr);
    RunEffects(1);
    Place({{6, 5, 1}});
    CheckSums(1);
    ASSERT_EQ(g_BusyMap[5][5], BUSY_CLEARING);
    RunEffects(21);
    EXPECT_EQ(g_BlockMap[5][5], 0);
    EXPECT_EQ(g_BlockMap[6][5], 0);
    EXPECT_EQ(g_Score, 20 + 10);
    EXPECT_EQ(CountEffects(FX_DEBRIS), 16);
}

// ---------------------------------------------------------------- a full effect pool

TEST_F(Rules, WithAFullPoolNoTileIsLeftBusyWithoutItsEffect) {
    struct Case {
        const char* name;
        std::vector<Cell> blocks;
        void (*start)();
        Cell tile;  // the tile that would have been marked
    };
    const Case cases[] = {
        {"a solved block", {{5, 5, 2}, {6, 5, 2}}, [] { CheckSums(1); }, {5, 5, 0}},
        {"a numbered neighbour of a clear", {{5, 5, 2}, {12, 10, 5}}, [] { HitNeighbours(4, 5, 1); }, {5, 5, 0}},
        {"a bonus neighbour of a clear", {{5, 5, BLOCK_BONUS}, {12, 10, 5}}, [] { HitNeighbours(4, 5, 1); }, {5, 5, 0}},
        {"a bonus neighbour of an opening", {{5, 5, BLOCK_BONUS}}, [] { OpenNeighbourBonus(4, 5); }, {5, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Place(c.blocks);
        FillEffectPool();
        c.start();
        EXPECT_EQ(g_BusyMap[c.tile.column][c.tile.row], BUSY_FREE);
        // Once rows are free again, the tile can still be taken up.
        for (Effect& e : g_Effects) e.kind = FX_FREE;
        c.start();
        EXPECT_NE(g_BusyMap[c.tile.column][c.tile.row], BUSY_FREE);
    }
}

TEST_F(Rules, WithAFullPoolTheLastClearEndsTheRoundAtOnce) {
    FillEffectPool();
    HitNeighbours(5, 5, 1);
    EXPECT_EQ(g_FrameNo, SCENE_CLEAR);
}

// ---------------------------------------------------------------- the round start after a miss

TEST_F(Rules, TheRoundStartAfterAMissFreesEveryTile) {
    // A 2 clearing beside its twin, a 3 being knocked and a bonus block
    // opening, all cut off by a miss.
    Place({{5, 5, 2}, {6, 5, 2}, {5, 8, 3}, {9, 5, BLOCK_BONUS}, {10, 2, 4}});
    CheckSums(1);
    RunEffects(3);
    HitNeighbours(5, 7, 1);
    OpenNeighbourBonus(8, 5);
    ASSERT_EQ(g_BusyMap[5][5], BUSY_CLEARING);
    ASSERT_EQ(g_BusyMap[5][8], BUSY_HIT);
    ASSERT_EQ(g_BusyMap[9][5], BUSY_OPENING);

    StartRound();
    for (int c = 0; c < BOARD_WIDTH; ++c)
        for (int r = 0; r < BOARD_HEIGHT; ++r) {
            EXPECT_EQ(g_BusyMap[c][r], BUSY_FREE) << c << "," << r;
        }
    EXPECT_EQ(g_BlockMap[5][5], 2);
    EXPECT_EQ(g_BlockMap[6][5], 2);
    EXPECT_EQ(g_BlockMap[5][8], 3);
    EXPECT_EQ(g_BlockMap[10][2], 4);
    for (const Effect& e : g_Effects) {
        EXPECT_EQ(e.kind, FX_FREE);
    }

    // The pair still clears, the 3 can be knocked again.
    CheckSums(1);
    EXPECT_EQ(g_BusyMap[5][5], BUSY_CLEARING);
    EXPECT_EQ(g_BusyMap[6][5], BUSY_CLEARING);
    HitNeighbours(5, 7, 1);
    EXPECT_NE(EffectAt(FX_KNOCKED, 5, 8), nullptr);
    RunEffects(21);
    EXPECT_EQ(g_BlockMap[5][5], 0);
    EXPECT_EQ(g_BlockMap[6][5], 0);
    EXPECT_EQ(g_BlockMap[5][8], 2);
}

// ---------------------------------------------------------------- items

TEST_F(Rules, ItemsPayTheirPointsLivesAndTime) {
    struct Case {
        int sub;
        int score, lives, time;
        int text;  // sprite of the text pop-up, 0 for none
    };
    const Case cases[] = {
        {ITEM_POINTS20, 20, 3, ROUND_TIME, 0},
        {ITEM_POINTS200, 200, 3, ROUND_TIME, 0},
        {ITEM_1UP, 0, 4, ROUND_TIME, SPR_1UP_TEXT},
        {ITEM_TIME, 0, 3, ROUND_TIME + 1500, SPR_TIME_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        SetUp();
        Effect& item = StartEffect(FindFreeEffect(), FX_ITEM);
        item.sub = c.sub;
        item.x = g_PlayerX - 16;  // his tile
        item.y = g_PlayerY - 16;
        RunEffects(1);
        EXPECT_EQ(CountEffects(FX_ITEM), 0);
        EXPECT_EQ(g_Score, c.score);
        EXPECT_EQ(g_Lives, c.lives);
        EXPECT_EQ(g_TimeLeft, c.time);
        EXPECT_EQ(CountEffects(FX_TEXT), c.text ? 1 : 0);
        for (const Effect& e : g_Effects)
            if (e.kind == FX_TEXT) {
                EXPECT_EQ(e.sprite, c.text);
            }
    }
}

TEST_F(Rules, ElevenTimeItemsOfARoundGiveTheLargeBonusAndTheTwelfthASmallOne) {
    std::vector<int> gains;
    for (int i = 0; i < 13; ++i) {
        const int before = g_TimeLeft;
        Effect& item = StartEffect(FindFreeEffect(), FX_ITEM);
        item.sub = ITEM_TIME;
        item.x = g_PlayerX - 16;
        item.y = g_PlayerY - 16;
        RunEffects(1);
        gains.push_back(g_TimeLeft - before);
    }
    const std::vector<int> expected = {1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 100, 100};
    EXPECT_EQ(gains, expected);
}

TEST_F(Rules, AnItemLeftAloneBlinksAfterAThousandFramesAndGoesAfterTwelveHundred) {
    Effect& item = StartEffect(FindFreeEffect(), FX_ITEM);
    item.sub = ITEM_1UP;
    item.x = 2 * TILE;
    item.y = 2 * TILE;
    RunEffects(1000);
    EXPECT_EQ(item.sprite, SPR_1UP_ITEM);
    RunEffects(1);
    EXPECT_EQ(item.sprite, SPR_1UP_ITEM);  // counter 1001
    RunEffects(1);
    EXPECT_EQ(item.sprite, SPR_EMPTY);  // counter 1002
    RunEffects(198);
    EXPECT_EQ(item.kind, FX_ITEM);
    RunEffects(1);
    EXPECT_EQ(item.kind, FX_FREE);
}

TEST_F(Rules, ADyingPlayerCollectsNothing) {
    g_PlayerState = PLAYER_DYING;
    Effect& item = StartEffect(FindFreeEffect(), FX_ITEM);
    item.sub = ITEM_POINTS200;
    item.x = g_PlayerX - 16;
    item.y = g_PlayerY - 16;
    RunEffects(5);
    EXPECT_EQ(item.kind, FX_ITEM);
    EXPECT_EQ(g_Score, 0);
}

// ---------------------------------------------------------------- caught and freed

TEST_F(Rules, ACaughtPlayerIsFreedOnlyByTheCatchingColoursKeyAlone) {
    struct Case {
        const char* name;
        int caughtBy;
        std::vector<int> keys;  // colour flags held
        int waitFrames;         // frames with no key before the keys
        int state;              // after the keyed frame
    };
    const Case cases[] = {
        {"Z frees from a red shot", 5, {FLAG_COLOUR1}, 0, PLAYER_NORMAL},
        {"X frees from a yellow shot", 6, {FLAG_COLOUR2}, 0, PLAYER_NORMAL},
        {"C frees from a blue shot", 7, {FLAG_COLOUR3}, 0, PLAYER_NORMAL},
        {"another colour's key kills", 5, {FLAG_COLOUR2}, 0, PLAYER_DYING},
        {"the right key with another one kills", 6, {FLAG_COLOUR2, FLAG_COLOUR3}, 0, PLAYER_DYING},
        {"the right key at the last moment frees", 5, {FLAG_COLOUR1}, 14, PLAYER_NORMAL},
        {"one frame later is too late", 5, {FLAG_COLOUR1}, 15, PLAYER_DYING},
        {"no key at all", 5, {}, 15, PLAYER_DYING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_PlayerState = PLAYER_CAUGHT;
        g_CaughtBy = c.caughtBy;
        g_PlayerTimer = 16;
        const int x = g_PlayerX, y = g_PlayerY, time = g_TimeLeft;
        Hold(FLAG_RIGHT, true);
        for (int i = 0; i < c.waitFrames; ++i) UpdatePlayer();
        EXPECT_EQ(g_PlayerState, PLAYER_CAUGHT);
        for (int k : c.keys) Hold(k, true);
        UpdatePlayer();
        EXPECT_EQ(g_PlayerState, c.state);
        EXPECT_EQ(g_PlayerX, x);  // caught: no walking
        EXPECT_EQ(g_PlayerY, y);
        EXPECT_EQ(g_TimeLeft, time);  // and the clock stands
    }
}

TEST_F(Rules, AShotCatchesAPlayerOfAnotherColourAndOnlyScoresOnHisOwn) {
    struct Case {
        const char* name;
        int colour, state, shotKind;
        int stateAfter, timerAfter;
    };
    const Case cases[] = {
        {"no colour: caught", 0, PLAYER_NORMAL, 5, PLAYER_CAUGHT, 16},
        {"his own colour: nothing", 2, PLAYER_NORMAL, 6, PLAYER_NORMAL, 0},
        {"another colour: caught", 2, PLAYER_NORMAL, 7, PLAYER_CAUGHT, 16},
        {"a second hit while caught kills", 1, PLAYER_CAUGHT, 6, PLAYER_DYING, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_PlayerColour = c.colour;
        g_PlayerState = c.state;
        g_PlayerTimer = c.state == PLAYER_CAUGHT ? 10 : 0;
        Shot& s = g_Shots[1];
        s = Shot{c.shotKind, SHOT_FLYING, g_PlayerX + 16, g_PlayerY, 2, DIR_LEFT, 0, 0, 575};
        UpdateShots();
        EXPECT_EQ(s.state, SHOT_ENDING);
        EXPECT_EQ(g_Score, 10);
        EXPECT_EQ(g_PlayerState, c.stateAfter);
        EXPECT_EQ(g_PlayerTimer, c.timerAfter);
    }
}

TEST_F(Rules, TheClockKillsOneFrameAfterItReachesZero) {
    g_TimeLeft = 1;
    UpdatePlayer();
    EXPECT_EQ(g_TimeLeft, 0);
    EXPECT_EQ(g_PlayerState, PLAYER_NORMAL);
    UpdatePlayer();
    EXPECT_EQ(g_TimeLeft, 0);
    EXPECT_EQ(g_PlayerState, PLAYER_DYING);
}

TEST_F(Rules, DyingEndsInTheMissAfterFiftyTwoFrames) {
    StartDying();
    for (int i = 0; i < 51; ++i) UpdatePlayer();
    EXPECT_EQ(g_FrameNo, SCENE_PLAY);
    UpdatePlayer();
    EXPECT_EQ(g_FrameNo, SCENE_MISS);
    EXPECT_EQ(g_PlayerSprite, SPR_DYING_LAST);
}

// ---------------------------------------------------------------- walking and grabbing

TEST_F(Rules, WalkingIntoACornerSlidesRoundIt) {
    // A wall at (6, 6); the way right lies along row 5.
    g_FloorMap[6][6] = WALL_SINGLE;
    struct Case {
        const char* name;
        int dx, dy, x, y;
        BoxMove move;
    };
    const Case cases[] = {
        {"10 pixels below the gap: up first", 1, 0, 176, 186, {0, -2}},
        {"1 pixel below the gap: up 1, right 1", 1, 0, 176, 177, {1, -1}},
        {"aligned: straight on", 1, 0, 176, 176, {2, 0}},
        {"diagonal along the wall: only the free axis", 1, -1, 176, 186, {0, -2}},
        {"down into the wall, mostly right of its gap", 0, 1, 230, 176, {2, 0}},
        {"into a wall head on", 1, 0, 176, 208, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MovePlayerBox(c.dx, c.dy, PLAYER_SPEED, c.x, c.y), c.move);
    }
    // Ten pixels below the gap, holding right: five frames up, then right.
    g_PlayerX = 176;
    g_PlayerY = 186;
    Hold(FLAG_RIGHT, true);
    std::vector<std::pair<int, int>> path;
    for (int i = 0; i < 7; ++i) {
        UpdatePlayer();
        path.push_back({g_PlayerX, g_PlayerY});
    }
    const std::vector<std::pair<int, int>> expected = {{176, 184}, {176, 182}, {176, 180}, {176, 178},
                                                       {176, 176}, {178, 176}, {180, 176}};
    EXPECT_EQ(path, expected);
}

TEST_F(Rules, ATileIsGrabbedAfterFourFramesOfTheSameKeys) {
    struct Case {
        const char* name;
        std::vector<int> masks;  // colour keys per frame: 1 Z, 2 X, 4 C
        bool grabbed;
    };
    const Case cases[] = {
        {"three frames of Z", {1, 1, 1}, false},
        {"four frames of Z", {1, 1, 1, 1}, true},
        {"Z then X restarts the count", {1, 1, 1, 2, 2, 2}, false},
        {"Z then X for four frames", {1, 1, 2, 2, 2, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Place({{16, 11, 4}});
        for (int m : c.masks) {
            Hold(FLAG_COLOUR1, m & 1);
            Hold(FLAG_COLOUR2, m & 2);
            Hold(FLAG_COLOUR3, m & 4);
            UpdatePlayer();
        }
        EXPECT_EQ(g_GrabCount >= 4, c.grabbed);
        if (c.grabbed) {
            EXPECT_EQ(g_GrabTileX, 16);
            EXPECT_EQ(g_GrabTileY, 11);
        }
        // Three tiles to the left, let go.
        g_PlayerX -= 3 * TILE;
        Hold(FLAG_COLOUR1, false);
        Hold(FLAG_COLOUR2, false);
        Hold(FLAG_COLOUR3, false);
        UpdatePlayer();
        const Effect* leader = nullptr;
        for (const Effect& e : g_Effects)
            if (e.kind == FX_TRAIL && e.sub == 1) leader = &e;
        EXPECT_EQ(leader != nullptr, c.grabbed);
        if (!leader) continue;
        RunEffects(21);
        EXPECT_EQ(g_BlockMap[13][11], 4);
        EXPECT_EQ(g_BlockMap[16][11], BLOCK_HOLE);
    }
}

// ---------------------------------------------------------------- enemies

TEST_F(Rules, NoEnemyTakesARowAboveTheRoundsLimit) {
    // Round 1: rows 1..5 taken, every higher row free.
    for (int i = 1; i <= 5; ++i)
        g_Enemies[i] = Enemy{2, ENEMY_WAITING, (2 + i) * TILE + 16, 3 * TILE + 16, 1, 0, 0, 0, 0, 0, 0};
    plat::srand(3);
    for (int i = 0; i < 3000; ++i) UpdateEnemies();
    for (int i = 6; i < ENEMY_ROWS; ++i) {
        EXPECT_EQ(g_Enemies[i].kind, 0) << "row " << i;
    }
    // With a free row inside the limit, enemies come again.
    g_Enemies[5].kind = 0;
    for (int i = 0; i < 3000 && g_Enemies[5].kind == 0; ++i) UpdateEnemies();
    EXPECT_NE(g_Enemies[5].kind, 0);
}

TEST_F(Rules, PoppedEnemiesPopTheirNeighboursForAGrowingBonus) {
    const int x = 5 * TILE + 16, y = 5 * TILE + 16;
    g_MaxEnemies = 4;  // no newcomer among them
    g_Enemies[1] = Enemy{2, ENEMY_POPPED, x, y, 1, 0, 0, 0, 0, 10, 0};
    g_Enemies[2] = Enemy{3, ENEMY_STANDING, x + 42, y, 1, 0, 0, 50, 0, 0, 0};
    g_Enemies[3] = Enemy{4, ENEMY_STANDING, x + 84, y + 40, 1, 0, 0, 50, 0, 0, 0};
    g_Enemies[4] = Enemy{2, ENEMY_STANDING, x - 43, y, 1, 0, 0, 50, 0, 0, 0};
    for (int i = 0; i < 100; ++i) UpdateEnemies();
    EXPECT_NE(g_Enemies[4].kind, 0);  // 43 pixels away: out of reach
    EXPECT_NE(g_Enemies[4].state, ENEMY_POPPED);
    EXPECT_EQ(g_Score, 10 + 20 + 30);
}

// ---------------------------------------------------------------- round start

TEST_F(Rules, AFreshBoardWithoutNumberedBlocksSkipsOneRound) {
    for (int round : {5, 99}) {
        SCOPED_TRACE(round);
        SetUp();
        g_Round = round;
        plat::srand(7);
        StartRound();
        EXPECT_EQ(g_Round, round == 99 ? 99 : round + 1);
        // The board is the one the generator makes for that round.
        std::vector<int> made(&g_FloorMap[0][0], &g_FloorMap[0][0] + MAP_COLUMNS * MAP_ROWS);
        plat::srand(7);
        GenerateRound();
        std::vector<int> again(&g_FloorMap[0][0], &g_FloorMap[0][0] + MAP_COLUMNS * MAP_ROWS);
        EXPECT_EQ(made, again);
        EXPECT_FALSE(IsBoardCleared());
    }
}

TEST_F(Rules, TheRoundStartRedrawsHolesAndBonusBlocksOnlyOnFreeFloor) {
    Place({{5, 5, 3}, {6, 5, BLOCK_HOLE}, {7, 5, BLOCK_BONUS}});
    plat::srand(11);
    StartRound();
    EXPECT_EQ(g_BlockMap[5][5], 3);
    int holes = 0, bonus = 0, numbers = 0;
    for (int c = 0; c < BOARD_WIDTH; ++c)
        for (int r = 0; r < BOARD_HEIGHT; ++r) {
            holes += g_BlockMap[c][r] == BLOCK_HOLE;
            bonus += g_BlockMap[c][r] == BLOCK_BONUS;
            numbers += NumberAt(c, r) != 0;
        }
    EXPECT_EQ(numbers, 1);
    // About one floor tile in eight each.
    EXPECT_GT(holes, 15);
    EXPECT_LT(holes, 50);
    EXPECT_GT(bonus, 15);
    EXPECT_LT(bonus, 50);
    EXPECT_EQ(g_PlayerX, 304);
    EXPECT_EQ(g_PlayerY, 400);
    EXPECT_EQ(g_PlayerSprite, SPR_WALK_DOWN);
}

// ---------------------------------------------------------------- scenes

TEST_F(Rules, HoldingUpOnTheTitleRaisesTheRoundOncePerTenFrames) {
    SetFrame(SCENE_TITLE);
    Hold(FLAG_UP, true);
    for (int i = 0; i < 30; ++i) TitleFrame();
    EXPECT_EQ(g_Round, 4);
    Hold(FLAG_UP, false);
    Hold(FLAG_ENTER, true);
    for (int i = 0; i < 20; ++i) TitleFrame();  // scene frame 50: too early
    EXPECT_EQ(g_SubState, 0);
    TitleFrame();
    EXPECT_EQ(g_SubState, 1);
    EXPECT_EQ(g_Round, 4);
}

class Records : public Rules {
protected:
    void SetUp() override {
        Rules::SetUp();
        folder_.emplace("gribbet_rules");
    }
    void TearDown() override { folder_.reset(); }
    std::optional<ScratchFolder> folder_;
};

TEST_F(Records, TheRecordIsWrittenOnlyWhenBeaten) {
    const int cases[][3] = {{150, 100, 150}, {100, 100, 100}, {90, 100, 100}};  // score, stored, file after
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        WriteHighScore(c[1]);
        const auto written = std::filesystem::last_write_time("high_score.txt");
        g_HighScore = c[1];
        g_Score = c[0];
        g_Lives = 1;
        SetFrame(SCENE_MISS);
        g_SubState = 1;
        g_SceneFrame = 100;
        MissFrame();
        EXPECT_EQ(g_Lives, 0);
        EXPECT_EQ(g_SubState, 3);
        EXPECT_EQ(ReadHighScore(), c[2]);
        if (c[0] <= c[1]) {
            EXPECT_EQ(std::filesystem::last_write_time("high_score.txt"), written);
        }
        EXPECT_EQ(g_HighScore, c[2]);
    }
}

}  // namespace
