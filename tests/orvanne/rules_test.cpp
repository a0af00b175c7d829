// The game's rules, step by step on the globals, without a window: the run,
// the loop test, clues, capture and bonus scoring, creatures, sparks, the
// clock, the result tally and the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "key_flags.h"
#include "orvanne.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "scratch_folder.h"
#include "shell2d.h"

namespace {

using Edge = std::pair<int, int>;

// The four sides of cell (c, r): top, bottom, left, right.
std::vector<Edge> Sides(int c, int r) {
    return {{2 * c + 1, 2 * r}, {2 * c + 1, 2 * r + 2}, {2 * c, 2 * r + 1}, {2 * c + 2, 2 * r + 1}};
}

// The border of the cell rectangle (c0, r0)..(c1, r1).
std::vector<Edge> Border(int c0, int r0, int c1, int r1) {
    std::vector<Edge> e;
    for (int c = c0; c <= c1; ++c) {
        e.emplace_back(2 * c + 1, 2 * r0);
        e.emplace_back(2 * c + 1, 2 * r1 + 2);
    }
    for (int r = r0; r <= r1; ++r) {
        e.emplace_back(2 * c0, 2 * r + 1);
        e.emplace_back(2 * c1 + 2, 2 * r + 1);
    }
    return e;
}

class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        InitGameData();
        g_Night = 1;
        g_Lives = 3;
        plat::srand(1);
        BuildNightBoard();
        std::memset(g_Clues, 0, sizeof g_Clues);
        ClearEdges(EDGE_UNLIT);
        g_FrameNo = SCENE_PLAY;
        g_SceneFrame = 0;
    }

    static void ClearEdges(int state) {
        for (int x = 0; x < BOARD_W; ++x)
            for (int y = 0; y < BOARD_H; ++y)
                if (x % 2 != y % 2) g_Board[x][y] = state;
    }
    static void Set(const std::vector<Edge>& edges, int state) {
        for (const Edge& e : edges) g_Board[e.first][e.second] = state;
    }
    // The star on the node at the end of edge e, and the loop test of e.
    static void Close(const Edge& e) {
        g_PlayerX = e.first + e.first % 2;
        g_PlayerY = e.second + e.second % 2;
        g_Board[e.first][e.second] = EDGE_CHAIN;
        TestLoop(e.first, e.second);
    }
    static std::vector<int> Enclosed() {
        std::vector<int> cells;
        for (int i = 0; i < CELL_COUNT; ++i)
            if (g_Enclosed[i]) cells.push_back(i);
        return cells;
    }
    // Runs whole frames until the scene is no longer `scene` (at most `limit`).
    static int RunWhile(std::uint8_t scene, int limit = 2000) {
        int n = 0;
        while (g_FrameNo == scene && n < limit) {
            GameFrame(nullptr);
            ++n;
        }
        return n;
    }
    static void Hold(std::uint8_t vk, bool down = true) { plat::headless::SetKey(vk, down, false); }
    static GameObject& Put(int slot, int kind, int x, int y, int progress = 0, int direction = DIR_NONE) {
        GameObject& o = g_Objects[slot];
        o = GameObject{};
        o.kind = kind;
        o.x = x;
        o.y = y;
        o.progress = progress;
        o.direction = direction;
        o.points = 5;
        o.extra = 100;
        return o;
    }
};

// ---------------------------------------------------------------- the run

TEST_F(Rules, TheStarRunsTheGridLinesAndNeverTurnsBackAtANode) {
    struct Case {
        const char* name;
        int x, y, dir, turn;
        std::uint8_t key;  // 0: none
        int edge;          // state of every edge
        int wantX, wantY, wantDir, wantProgress;
    };
    const Case cases[] = {
        {"reverse key is refused", 8, 6, DIR_RIGHT, DIR_NONE, plat::VK_LEFT, EDGE_LIT, 9, 6, DIR_RIGHT, 0},
        {"a held key turns", 8, 6, DIR_RIGHT, DIR_NONE, plat::VK_UP, EDGE_LIT, 8, 5, DIR_UP, 256},
        {"the buffered turn is taken", 8, 6, DIR_RIGHT, DIR_DOWN, 0, EDGE_LIT, 8, 7, DIR_DOWN, 0},
        {"a blocked turn is dropped, straight on", 8, 12, DIR_LEFT, DIR_DOWN, 0, EDGE_LIT, 7, 12, DIR_LEFT, 256},
        {"into the corner with nothing held it stops", 16, 12, DIR_RIGHT, DIR_NONE, 0, EDGE_LIT, 16, 12, DIR_NONE, 0},
        {"once stopped any way may start", 16, 12, DIR_NONE, DIR_NONE, plat::VK_LEFT, EDGE_LIT, 15, 12, DIR_LEFT, 256},
        {"a key into the border does nothing", 0, 6, DIR_NONE, DIR_NONE, plat::VK_LEFT, EDGE_LIT, 0, 6, DIR_NONE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEdges(c.edge);
        plat::headless::ReleaseAllKeys();
        if (c.key) Hold(c.key);
        PollInput();
        g_PlayerX = c.x;
        g_PlayerY = c.y;
        g_PlayerDir = c.dir;
        g_PlayerTurn = c.turn;
        g_PlayerProgress = 0;
        RunPlayer();
        EXPECT_EQ(g_PlayerX, c.wantX);
        EXPECT_EQ(g_PlayerY, c.wantY);
        EXPECT_EQ(g_PlayerDir, c.wantDir);
        EXPECT_EQ(g_PlayerProgress, c.wantProgress);
        EXPECT_EQ(g_PlayerTurn, DIR_NONE);
    }
    // Both up and left held at a node: left comes first.
    plat::headless::ReleaseAllKeys();
    Hold(plat::VK_UP);
    Hold(plat::VK_LEFT);
    PollInput();
    g_PlayerX = 8, g_PlayerY = 6, g_PlayerDir = DIR_NONE;
    RunPlayer();
    EXPECT_EQ(g_PlayerDir, DIR_LEFT);
}

TEST_F(Rules, OnAnEdgeTheStarRunsBrakesAndBuffersATurn) {
    struct Case {
        const char* name;
        int edge;
        std::vector<std::uint8_t> keys;
        int wantStep, wantTurn;
    };
    const Case cases[] = {
        {"full speed", EDGE_LIT, {}, 6, DIR_NONE},
        {"braking with the opposite key", EDGE_LIT, {plat::VK_LEFT}, 1, DIR_NONE},
        {"a fixed edge is a third of the speed", EDGE_FIXED, {}, 2, DIR_NONE},
        {"braking on a fixed edge", EDGE_FIXED, {plat::VK_LEFT}, 1, DIR_NONE},
        {"up is buffered", EDGE_LIT, {plat::VK_UP}, 6, DIR_UP},
        {"down wins over up", EDGE_LIT, {plat::VK_UP, plat::VK_DOWN}, 6, DIR_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::headless::ReleaseAllKeys();
        for (std::uint8_t k : c.keys) Hold(k);
        PollInput();
        g_Board[9][6] = c.edge;
        g_PlayerX = 9, g_PlayerY = 6, g_PlayerDir = DIR_RIGHT, g_PlayerTurn = DIR_NONE, g_PlayerProgress = 100;
        RunPlayer();
        EXPECT_EQ(g_PlayerProgress, 100 + c.wantStep);
        EXPECT_EQ(g_PlayerTurn, c.wantTurn);
        EXPECT_EQ(g_PlayerSprite, 155);
    }
}

TEST_F(Rules, EachPassOverAnEdgeMovesItAlongUnlitLitChainUnlit) {
    struct Case {
        int before, after;
    };
    for (const Case& c : {Case{EDGE_UNLIT, EDGE_LIT}, Case{EDGE_LIT, EDGE_CHAIN}, Case{EDGE_CHAIN, EDGE_UNLIT},
                          Case{EDGE_FIXED, EDGE_FIXED}}) {
        g_Board[9][6] = c.before;
        g_PlayerX = 9, g_PlayerY = 6, g_PlayerDir = DIR_RIGHT, g_PlayerProgress = 255;
        RunPlayer();
        EXPECT_EQ(g_PlayerX, 10);
        EXPECT_EQ(g_Board[9][6], c.after) << c.before;
    }
    // Arriving leaves the progress where it was (fixed: 255 + 2); the next node step resets it.
    EXPECT_EQ(g_PlayerProgress, 257);
}

// ---------------------------------------------------------------- loops

TEST_F(Rules, OnlyAClosedRingOfChainsIsALoop) {
    struct Case {
        const char* name;
        std::vector<Edge> chains;  // before the closing edge
        Edge closing;
        std::vector<int> enclosed;
    };
    const auto square = Sides(3, 2);
    const auto corner = Sides(0, 0);
    std::vector<Edge> open3(square.begin(), square.begin() + 3);
    const Case cases[] = {
        {"three sides are no loop", {square[0], square[1]}, square[2], {}},
        {"the fourth side closes it", open3, square[3], {CellIndex(3, 2)}},
        {"a corner cell, its border sides chains", {corner[0], corner[2], corner[3]}, corner[1], {CellIndex(0, 0)}},
        {"a border side that is no chain leaves it open", {corner[0], corner[3]}, corner[1], {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEdges(EDGE_UNLIT);
        g_FrameNo = SCENE_PLAY;
        Set(c.chains, EDGE_CHAIN);
        Close(c.closing);
        EXPECT_EQ(Enclosed(), c.enclosed);
        EXPECT_EQ(g_FrameNo, c.enclosed.empty() ? SCENE_PLAY : SCENE_CAPTURE);
    }
}

TEST_F(Rules, AnEdgeClosingLoopsOnBothSidesRingsBothButEnclosesTheFirst) {
    // Cells (3, 2) and (4, 2) each ringed; their shared side closes both.
    auto border = Border(3, 2, 4, 2);
    Set(border, EDGE_CHAIN);
    const Edge shared{8, 5};
    g_Clues[CellIndex(4, 2)] = 4;  // four chains round it, but it is not enclosed
    Close(shared);
    EXPECT_EQ(g_FrameNo, SCENE_CAPTURE);
    EXPECT_EQ(Enclosed(), std::vector<int>{CellIndex(3, 2)});  // the cell on the left
    EXPECT_EQ(g_Clues[CellIndex(4, 2)], 4);                    // so the right one's clue is not looked at
    int ringUnits = 0;
    for (const auto& column : g_Ring)
        for (int v : column) ringUnits += v != 0;
    EXPECT_EQ(ringUnits, 24 + 3);  // the ring goes round both cells and along the side between
    EXPECT_EQ(g_Ring[16][12], 2);  // and starts at the star's node
}

TEST_F(Rules, AnOpenFirstSideStopsItsFillAtTheFirstWayOut) {
    // Side A (cell 3,2) opens upward at once; the fill stops with few flags set.
    auto a = Sides(3, 2);
    Set({a[1], a[2]}, EDGE_CHAIN);
    ClearFillFlags();
    EXPECT_EQ(FillRegion(3, 2, 3, 2), 0);
    int flags = 0;
    for (int f : g_FillFlags) flags += f;
    EXPECT_LT(flags, CELL_COUNT);
    EXPECT_GT(flags, 0);
}

// ---------------------------------------------------------------- clues

TEST_F(Rules, AClueIsSolvedWhenTheLoopLeavesItExactlyThatManyChains) {
    struct Case {
        const char* name;
        int c0, r0, c1, r1;  // the loop
        int cellC, cellR, clue;
        bool solved;
    };
    const Case cases[] = {
        {"4 in a one-cell loop", 2, 2, 2, 2, 2, 2, 4, true},
        {"3 at the end of a two-cell loop", 2, 2, 2, 3, 2, 2, 3, true},
        {"2 there is not solved", 2, 2, 2, 3, 2, 3, 2, false},
        {"2 in the corner of a square of four", 2, 2, 3, 3, 3, 3, 2, true},
        {"1 on the side of a three by three", 1, 1, 3, 3, 2, 1, 1, true},
        {"a zero in the middle of a three by three", 1, 1, 3, 3, 2, 2, 5, true},
        {"a zero on its side is not", 1, 1, 3, 3, 2, 1, 5, false},
        {"a clue outside the loop never is", 1, 1, 1, 1, 5, 4, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEdges(EDGE_UNLIT);
        std::memset(g_Clues, 0, sizeof g_Clues);
        g_FrameNo = SCENE_PLAY;
        g_Clues[CellIndex(c.cellC, c.cellR)] = c.clue;
        auto border = Border(c.c0, c.r0, c.c1, c.r1);
        Set(border, EDGE_CHAIN);
        Close(border.back());
        EXPECT_EQ(g_Clues[CellIndex(c.cellC, c.cellR)], c.clue + (c.solved ? 10 : 0));
    }
}

TEST_F(Rules, ACellLeftUnsolvedByOneLoopIsSolvedByTheNext) {
    g_Clues[CellIndex(2, 2)] = 4;
    auto big = Border(2, 2, 2, 3);  // leaves it three chains
    Set(big, EDGE_CHAIN);
    Close(big.back());
    EXPECT_EQ(g_Clues[CellIndex(2, 2)], 4);
    EXPECT_EQ(RunWhile(SCENE_CAPTURE) > 0, true);
    EXPECT_EQ(g_FrameNo, SCENE_PLAY);  // nothing solved: straight back to play
    ClearEdges(EDGE_UNLIT);
    auto small = Sides(2, 2);
    Set(small, EDGE_CHAIN);
    Close(small.back());
    EXPECT_EQ(g_Clues[CellIndex(2, 2)], 14);
    RunWhile(SCENE_CAPTURE);
    EXPECT_EQ(g_FrameNo, SCENE_BONUS);
    EXPECT_EQ(g_Clues[CellIndex(2, 2)], 0);
    EXPECT_EQ(g_CluesSolved, 1);
}

// ---------------------------------------------------------------- capture and bonus scoring

TEST_F(Rules, ACaptureScoresItsCellsAndACombo) {
    struct Case {
        int eggs, combo;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 300}, Case{3, 600}}) {
        SCOPED_TRACE(c.eggs);
        ClearEdges(EDGE_UNLIT);
        for (GameObject& o : g_Objects) o = GameObject{};
        g_FrameNo = SCENE_PLAY;
        g_Score = g_LoopScore = g_ComboTotal = g_EggsCaught = 0;
        // Eggs on three corners of the loop round cells (2, 2)..(3, 2).
        const int nodes[3][2] = {{4, 4}, {8, 4}, {4, 6}};
        for (int i = 0; i < c.eggs; ++i) Put(1 + i, OBJ_EGG_CHASER, nodes[i][0], nodes[i][1]);
        auto border = Border(2, 2, 3, 2);
        Set(border, EDGE_CHAIN);
        Close(border.back());
        RunWhile(SCENE_CAPTURE);
        EXPECT_EQ(g_FrameNo, SCENE_PLAY);
        EXPECT_EQ(g_EggsCaught, c.eggs);
        EXPECT_EQ(g_ComboTotal, c.combo);
        EXPECT_EQ(g_LoopScore, 20);
        EXPECT_EQ(g_Score, 20 + 5 * c.eggs + c.combo);
        for (const Edge& e : border) EXPECT_NE(g_Board[e.first][e.second], EDGE_CHAIN);  // the ring burnt them
        int sparks = 0;
        for (const Spark& s : g_Sparks) sparks += s.state != SPARK_FREE;
        EXPECT_EQ(sparks, c.eggs);  // each pop left a spark
        for (Spark& s : g_Sparks) s.state = SPARK_FREE;
    }
}

TEST_F(Rules, SolvedCellsPayAndSeveralAtOnceEarnALinkBonus) {
    struct Case {
        int n, link;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 100}, Case{3, 200}, Case{4, 400}, Case{5, 600}, Case{6, 900}}) {
        SCOPED_TRACE(c.n);
        std::memset(g_Enclosed, 0, sizeof g_Enclosed);
        std::memset(g_Clues, 0, sizeof g_Clues);
        for (int i = 0; i < c.n; ++i) g_Enclosed[i] = 2;
        g_Clues[47] = 2;  // one clue left: play goes on
        g_Score = g_LinkBonusTotal = 0;
        g_LinkCount = c.n;
        SetFrame(SCENE_BONUS);
        RunWhile(SCENE_BONUS);
        EXPECT_EQ(g_FrameNo, SCENE_PLAY);
        EXPECT_EQ(g_LinkBonusTotal, c.link);
        EXPECT_EQ(g_Score, 100 * c.n + c.link);
        EXPECT_EQ(Enclosed(), std::vector<int>{});
    }
    // With no clue left the night is clear.
    g_Clues[47] = 0;
    g_Enclosed[0] = 2;
    g_LinkCount = 1;
    SetFrame(SCENE_BONUS);
    RunWhile(SCENE_BONUS);
    EXPECT_EQ(g_FrameNo, SCENE_CLEAR);
}

// ---------------------------------------------------------------- creatures

TEST_F(Rules, ChasersRunAtTheStarAtTheirOwnSpeed) {
    struct Case {
        const char* name;
        int kind, x, y, px, py;
        int wantX, wantY, wantDir;
    };
    const Case cases[] = {
        {"same row: straight at it", OBJ_CHASER, 4, 6, 8, 6, 5, 6, DIR_RIGHT},
        {"closer in x than y: up", OBJ_CHASER, 8, 10, 10, 6, 8, 9, DIR_UP},
        {"behind it to the left", OBJ_CHASER, 12, 6, 8, 6, 11, 6, DIR_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(1, c.kind, c.x, c.y);
        g_PlayerX = c.px, g_PlayerY = c.py;
        plat::srand(9);
        const int first = plat::rand();
        plat::srand(9);
        UpdateChaser(1);
        EXPECT_EQ(g_Objects[1].x, c.wantX);
        EXPECT_EQ(g_Objects[1].y, c.wantY);
        EXPECT_EQ(g_Objects[1].direction, c.wantDir);
        EXPECT_EQ(plat::rand(), first);  // a wish that may be taken draws nothing
    }
    struct Speed {
        int kind, edge, step;
    };
    for (const Speed& s : {Speed{OBJ_CHASER, EDGE_LIT, 4}, Speed{OBJ_SLOW_CHASER, EDGE_LIT, 2},
                           Speed{OBJ_FAST_CHASER, EDGE_UNLIT, 7}, Speed{OBJ_FAST_CHASER, EDGE_CHAIN, 1}}) {
        Put(1, s.kind, 5, 6, 100, DIR_RIGHT);
        g_Board[5][6] = s.edge;
        g_PlayerX = 16, g_PlayerY = 0;
        UpdateChaser(1);
        EXPECT_EQ(g_Objects[1].progress, 100 + s.step) << s.kind << " on " << s.edge;
    }
}

TEST_F(Rules, WalkersRunOnlyOnLitEdgesAndBurstWhenBoxedIn) {
    // Hatched facing an unlit edge: it bursts on its first frame.
    Put(1, OBJ_WALKER, 8, 6, 0, DIR_LEFT);
    UpdateWalker(1);
    EXPECT_EQ(g_Objects[1].kind, OBJ_POP);

    // Facing a lit edge it sets off at speed 1 and starts its trail.
    Put(1, OBJ_WALKER, 8, 6, 0, DIR_LEFT);
    g_Board[7][6] = EDGE_LIT;
    UpdateWalker(1);
    EXPECT_EQ(g_Objects[1].kind, OBJ_WALKER);
    EXPECT_EQ(g_Objects[1].x, 7);
    EXPECT_EQ(g_Objects[1].progress, 256);
    EXPECT_TRUE(g_WalkerTrails[1].active);

    // Past a node whose next edge is walkable it runs straight through,
    // keeping the overshoot; otherwise it stops on the node.
    g_Board[5][6] = EDGE_FIXED;
    GameObject& w = Put(1, OBJ_WALKER, 7, 6, 3, DIR_LEFT);
    w.timer = 10;
    w.extra = 8;
    g_SceneFrame = 1;
    UpdateWalker(1);
    EXPECT_EQ(w.x, 5);
    EXPECT_EQ(w.progress, 251);
    g_Board[3][6] = EDGE_UNLIT;
    w.progress = 3;
    UpdateWalker(1);
    EXPECT_EQ(w.x, 4);

    // Blocked ahead at a node it turns (one draw), or bursts when it cannot.
    g_Board[4][5] = EDGE_LIT;
    plat::srand(2);
    UpdateWalker(1);
    EXPECT_EQ(w.kind, OBJ_WALKER);
    EXPECT_EQ(w.direction, DIR_UP);
    Put(2, OBJ_WALKER, 16, 12, 0, DIR_DOWN).timer = 10;
    UpdateWalker(2);
    EXPECT_EQ(g_Objects[2].kind, OBJ_POP);
}

// A back buffer and a sheet in memory in place of the window's, the given
// sprites' rectangles filled with colours 1, 2, ... in that order: the back
// buffer then shows which sprite was drawn last where.
class ColouredSheet {
public:
    explicit ColouredSheet(const std::vector<int>& sprites) {
        EXPECT_EQ(plat::CreateDisplayDevice(&dd_), plat::V_OK);
        g_pDDSBack = Make(640, 480);
        g_pDDSSheet = Make(1024, 1024);
        const plat::ColorKey key{0, 0};
        g_pDDSSheet->SetColorKey(plat::CKEY_SRCBLT, &key);
        for (std::size_t k = 0; k < sprites.size(); ++k) {
            const SpriteDef& d = g_SpriteTable[sprites[k]];
            for (int y = d.top; y < d.bottom; ++y)
                std::memset(g_pDDSSheet->Pixels() + y * 1024 + d.left, static_cast<int>(k + 1), d.right - d.left);
        }
    }
    ~ColouredSheet() {
        g_pDDSSheet->Release();
        g_pDDSBack->Release();
        g_pDDSSheet = g_pDDSBack = nullptr;
        dd_->Release();
    }
    int Pixel(int x, int y) const { return g_pDDSBack->Pixels()[y * 640 + x]; }

private:
    plat::Surface* Make(int w, int h) {
        plat::SurfaceDesc d;
        d.flags = plat::SD_CAPS | plat::SD_WIDTH | plat::SD_HEIGHT;
        d.caps = plat::SCAPS_OFFSCREENPLAIN;
        d.width = w;
        d.height = h;
        plat::Surface* made = nullptr;
        EXPECT_EQ(dd_->CreateSurface(d, &made), plat::V_OK);
        return made;
    }
    plat::DisplayDevice* dd_ = nullptr;
};

// A walker's afterimages are drawn starting with the newest entry (the one
// before the next index) and going on cyclically: newest, oldest, ..., second
// newest. Here the five stand 8 pixels apart along an edge, each with a
// sprite of its own, so every 8-pixel band shows the entry drawn last among
// those that cover it.
TEST_F(Rules, AWalkersAfterimagesAreDrawnFromTheNewestOnCyclically) {
    WalkerTrail& t = g_WalkerTrails[1];
    const TrailEntry entries[TRAIL_LENGTH] = {
        {3, 4, DIR_LEFT, 4, 0},  {3, 4, DIR_LEFT, 3, 32}, {3, 4, DIR_LEFT, 2, 64},
        {3, 4, DIR_LEFT, 1, 96}, {3, 4, DIR_UP, 4, 128},
    };
    std::copy(std::begin(entries), std::end(entries), t.entries);
    t.next = 2;
    t.active = 1;
    const int order[TRAIL_LENGTH] = {1, 2, 3, 4, 0};  // the entries in drawing order

    const ColouredSheet sheet({411, 410, 409, 408, 403});  // the entries' sprites
    g_SceneFrame = 1;
    DrawObjects();
    const int left = (3 + 1) * 32 - 16, middle = 4 * 32 + 48;  // entry 0's left edge and middle row
    for (int band = 0; band < 8; ++band) {
        int last = -1;
        for (int entry : order)
            if (entry <= band && band < entry + 4) last = entry;
        EXPECT_EQ(sheet.Pixel(left + 8 * band + 4, middle), last + 1) << "band " << band;
    }
}

TEST_F(Rules, TheWalkersEggHatchesIntoTheFreeSlotsOnly) {
    for (int i = 1; i < OBJECT_COUNT; ++i) Put(i, OBJ_POP, 0, 0).timer = 0;
    GameObject& egg = Put(5, OBJ_EGG_WALKERS, 6, 4);
    egg.timer = 410;
    g_Objects[9].kind = OBJ_NONE;
    g_PlayerX = 16, g_PlayerY = 12;
    UpdateEgg(5);
    EXPECT_EQ(g_Objects[5].kind, OBJ_WALKER);
    EXPECT_EQ(g_Objects[5].direction, DIR_LEFT);
    EXPECT_EQ(g_Objects[9].kind, OBJ_WALKER);
    EXPECT_EQ(g_Objects[9].direction, DIR_UP);
    int walkers = 0;
    for (const GameObject& o : g_Objects) walkers += o.kind == OBJ_WALKER;
    EXPECT_EQ(walkers, 2);
}

TEST_F(Rules, AWandererIsStunnedFromBehindAndCatchesFromTheFront) {
    struct Case {
        const char* name;
        int dir, timer, objX, objProgress;  // on the horizontal edge objX, 6
        int playerX, playerProgress;
        bool miss;
        int wantTimer;
    };
    const Case cases[] = {
        {"walking left, star just right of it: from behind", DIR_LEFT, 0, 9, 100, 9, 120, false, 1},
        {"walking left, star just left of it: a miss", DIR_LEFT, 0, 9, 120, 9, 100, true, 0},
        {"stunned: nothing", DIR_LEFT, 300, 9, 120, 9, 100, false, 300},
        {"not yet walking: nothing", DIR_NONE, 0, 9, 120, 9, 100, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (GameObject& o : g_Objects) o = GameObject{};
        Put(1, OBJ_WANDERER, c.objX, 6, c.objProgress, c.dir).timer = c.timer;
        g_PlayerX = c.playerX, g_PlayerY = 6, g_PlayerProgress = c.playerProgress;
        g_FrameNo = SCENE_PLAY;
        CheckCollisions();
        EXPECT_EQ(g_FrameNo == SCENE_MISS, c.miss);
        EXPECT_EQ(g_Objects[1].timer, c.wantTimer);
    }
}

TEST_F(Rules, EggsAppearOnFreeNodesAwayFromTheLastColumnAndRow) {
    for (int i = 0; i < 400; ++i) {
        for (GameObject& o : g_Objects) o.kind = o.kind == OBJ_EGG_NEW ? OBJ_EGG_NEW : OBJ_NONE;
        g_TimeLeft = 19999;
        SpawnEggs();
    }
    int eggs = 0;
    for (const GameObject& a : g_Objects) {
        if (a.kind != OBJ_EGG_NEW) continue;
        ++eggs;
        EXPECT_LT(a.x, 16);
        EXPECT_LT(a.y, 12);
        for (const GameObject& b : g_Objects)
            if (&a != &b && b.kind == OBJ_EGG_NEW) {
                EXPECT_FALSE(a.x == b.x && a.y == b.y);
            }
    }
    EXPECT_EQ(eggs, 29);  // every usable slot, slot 0 never
    EXPECT_EQ(g_Objects[0].kind, OBJ_NONE);
    // The star on an egg bursts it, for nothing.
    Put(1, OBJ_EGG_CHASER, 4, 4);
    g_PlayerX = 4, g_PlayerY = 4;
    g_Score = 0;
    UpdateEgg(1);
    EXPECT_EQ(g_Objects[1].kind, OBJ_POP);
    EXPECT_EQ(g_Objects[1].captured, 0);
}

// ---------------------------------------------------------------- sparks

// The birth and the growth share the spark's timer, and the birth's end sets
// only the state: a spark that hopped out of a pop for 18 frames reaches
// level 3 on its 983rd play frame, 1001 frames after it appeared.
TEST_F(Rules, ASparkBornInACaptureGrowsOneThousandAndOneFramesAfterItAppeared) {
    for (Spark& s : g_Sparks) s.state = SPARK_FREE;
    Put(1, OBJ_EGG_CHASER, 4, 4);
    auto border = Border(2, 2, 3, 2);
    Set(border, EDGE_CHAIN);
    Close(border.back());
    RunWhile(SCENE_CAPTURE);
    Spark& s = g_Sparks[0];
    ASSERT_EQ(s.state, 2);
    s.dx = s.dy = 0;  // held in place: only its growth counts here
    int frames = 0;
    while (s.state == 2 && frames < 2000) {
        UpdateSparks();
        ++frames;
    }
    EXPECT_EQ(s.state, 3);
    EXPECT_EQ(frames, 1001 - 18);
}

TEST_F(Rules, ATopLevelSparkSplitsIntoThreeAfterItsTime) {
    for (Spark& s : g_Sparks) s.state = SPARK_FREE;
    SpawnSpark(7, 0, 300, 300);
    g_Sparks[0].timer = 999;
    UpdateSparks();
    EXPECT_EQ(g_Sparks[0].state, 7);  // the 1000th frame: not yet
    plat::srand(4);
    const int r = plat::rand() % 8;
    plat::srand(4);
    const int x = g_Sparks[0].x;
    UpdateSparks();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(g_Sparks[k].state, 2);
        EXPECT_EQ(g_Sparks[k].dx, kSparkVelocity[(r + 2 * k) % 8][0]);
        EXPECT_EQ(g_Sparks[k].dy, kSparkVelocity[(r + 2 * k) % 8][1]);
    }
    EXPECT_EQ(g_Sparks[0].x, x);  // its own slot first, and no move this frame

    // With one free slot only, two of the three are lost.
    for (Spark& s : g_Sparks) s.state = 3;
    g_Sparks[50].state = 7;
    g_Sparks[50].timer = 1000;
    UpdateSparks();
    int twos = 0;
    for (const Spark& s : g_Sparks) twos += s.state == 2;
    EXPECT_EQ(twos, 1);
}

TEST_F(Rules, SparksBounceOffChainsAndLitEdgesButPassUnlitOnes) {
    struct Case {
        const char* name;
        int edge;
        int x;  // doubled pixels, moving right toward the vertical edge at screen x 128
        bool bounces;
    };
    const Case cases[] = {
        {"chain: a wall 9 pixels thick", EDGE_CHAIN, 2 * 123, true},
        {"lit: 5 pixels", EDGE_LIT, 2 * 125, true},
        {"lit, not yet at the band", EDGE_LIT, 2 * 123, false},
        {"unlit: no wall", EDGE_UNLIT, 2 * 125, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Spark& s : g_Sparks) s.state = SPARK_FREE;
        g_Board[2][3] = c.edge;  // the vertical edge under node (2, 2), screen x 128
        SpawnSpark(2, 4, c.x, 2 * 140);
        g_Sparks[0].dx = 2;
        g_Sparks[0].dy = 0;
        UpdateSparks();
        EXPECT_EQ(g_Sparks[0].dx, c.bounces ? -2 : 2);
    }
    // Node posts are walls whatever their edges: across y near the top, across x near the side.
    EXPECT_EQ(SparkWallTest(2 * 128, 2 * 106, 0, 0), 2);
    EXPECT_EQ(SparkWallTest(2 * 122, 2 * 112, 0, 0), 1);
}

// ---------------------------------------------------------------- the clock, the miss, the record

TEST_F(Rules, RunningOutOfTimeIsAMissThatShowsTimeOver) {
    g_TimeLeft = 0;
    SetFrame(SCENE_PLAY);
    GameFrame(nullptr);
    EXPECT_EQ(g_TimeLeft, -1);
    EXPECT_EQ(g_FrameNo, SCENE_MISS);
    EXPECT_EQ(RunWhile(SCENE_MISS), 22);
    EXPECT_EQ(g_FrameNo, SCENE_FAILED);
    EXPECT_EQ(RunWhile(SCENE_FAILED), 120);
    EXPECT_EQ(g_Lives, 2);
    EXPECT_EQ(g_FrameNo, SCENE_READY);
    EXPECT_EQ(g_TimeLeft, 20000);  // the night starts again in full
    // With the last life gone it is game over.
    g_Lives = 1;
    SetFrame(SCENE_FAILED);
    RunWhile(SCENE_FAILED);
    EXPECT_EQ(g_FrameNo, SCENE_GAMEOVER);
}

class Record : public Rules {
protected:
    void SetUp() override {
        Rules::SetUp();
        folder_.emplace("orvanne_rules");
    }
    void TearDown() override { folder_.reset(); }
    static std::string File() {
        std::ifstream in("high_score.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::optional<ScratchFolder> folder_;
};

TEST_F(Record, TheRecordIsWrittenOnlyWhenBeaten) {
    struct Case {
        const char* name;
        int stored, score;
        std::uint8_t end;
        std::string file;
    };
    const Case cases[] = {
        {"equal: not written", 500, 500, SCENE_GAMEOVER, "500"},
        {"lower: not written", 500, 20, SCENE_GAMEOVER, "500"},
        {"higher: written at game over", 500, 510, SCENE_GAMEOVER, "510"},
        {"higher: written at all clear", 500, 1234, SCENE_ALLCLEAR, "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteHighScore(c.stored);
        SetFrame(SCENE_BOOT);
        GameFrame(nullptr);  // boot reads the file
        EXPECT_EQ(g_HighScore, c.stored);
        g_Score = c.score;
        SetFrame(c.end);
        EXPECT_EQ(File(), c.file);
        EXPECT_EQ(g_HighScore, std::max(c.stored, c.score));
    }
}

// ---------------------------------------------------------------- title

TEST_F(Rules, TheTitleTakesEnterFromItsEleventhFrameAndCyclesNightsOneToNine) {
    plat::headless::ReleaseAllKeys();
    SetFrame(SCENE_TITLE);
    Hold(plat::VK_RETURN);
    for (int i = 0; i < 10; ++i) GameFrame(nullptr);
    EXPECT_EQ(g_FrameNo, SCENE_TITLE);
    GameFrame(nullptr);
    EXPECT_EQ(g_FrameNo, SCENE_READY);
    EXPECT_EQ(g_Night, 1);

    plat::headless::ReleaseAllKeys();
    SetFrame(SCENE_TITLE);
    Hold(plat::VK_UP);
    Hold(plat::VK_DOWN);  // up wins
    std::vector<int> seen;
    for (int i = 0; i < 11 * 9 + 10; ++i) {
        GameFrame(nullptr);
        if (seen.empty() || seen.back() != g_SelectedNight) seen.push_back(g_SelectedNight);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
    // Down from night 1 wraps to 9.
    plat::headless::ReleaseAllKeys();
    Hold(plat::VK_DOWN);
    for (int i = 0; i < 11; ++i) GameFrame(nullptr);
    EXPECT_EQ(g_SelectedNight, 9);
}

TEST_F(Rules, UnknownScenesAreReportedAndChangeNothing) {
    SetFrame(SCENE_PLAY);
    for (std::uint8_t n : {0, 9, 13}) {
        SetFrame(n);
        EXPECT_EQ(g_FrameNo, SCENE_PLAY);
    }
    EXPECT_EQ(plat::headless::DebugOutput().size(), 3u);
}

// ---------------------------------------------------------------- pop-ups

TEST_F(Rules, PopUpsCentreTheirDigitsAndAFullPoolDropsNewOnes) {
    for (Popup& p : g_Popups) p.state = 0;
    AddPopup(100, 50, 120, POPUP_NUMBER);
    EXPECT_EQ(g_Popups[0].count, 3);
    EXPECT_EQ(g_Popups[0].x, 100 - 12);
    EXPECT_EQ(g_Popups[0].digits[0], 0);
    EXPECT_EQ(g_Popups[0].digits[2], 1);
    AddPopup(100, 50, 0, POPUP_NUMBER);
    EXPECT_EQ(g_Popups[1].count, 0);  // a zero draws no digit
    AddPopup(100, 50, 7, POPUP_COMBO);
    EXPECT_EQ(g_Popups[2].x, 100 - 4 - 16);
    AddPopup(100, 50, 0, 5);
    EXPECT_EQ(g_Popups[3].state, 0);  // no such type
    for (int i = 0; i < POPUP_COUNT; ++i) AddPopup(10, 10, 1, POPUP_RISING);
    int rising = 0;
    for (const Popup& p : g_Popups) rising += p.state == 4;
    EXPECT_EQ(rising, POPUP_COUNT - 3);
}

// ---------------------------------------------------------------- the night's result

TEST_F(Rules, TheResultTallyOfTheWorkedExample) {
    g_Night = 3;
    g_LoopScore = 120;
    g_EggsCaught = 2;
    g_ChasersCaught = 3;
    SetUpResult();
    auto text = [](int i) { return std::string(g_ResultLines[i].text); };
    EXPECT_EQ(text(0), "NIGHT   3 RESULT");
    EXPECT_EQ(text(1), "LOOP SCORE         =   120");
    EXPECT_EQ(text(2), "EGG  ....   5*   2 =    10");
    EXPECT_EQ(text(3), "    ....  50*   3 =   150");
    EXPECT_EQ(g_ResultLines[3].row, 7);
    EXPECT_EQ(g_ResultLines[4].kind, OBJ_CHASER);
    EXPECT_EQ(g_ResultLines[4].row, 6);
    EXPECT_EQ(text(5), "COMBO BONUS        =     0");
    EXPECT_EQ(g_ResultLines[5].row, 8);
    const ResultLine* total = nullptr;
    const ResultLine* prompt = nullptr;
    for (const ResultLine& l : g_ResultLines) {
        if (std::strncmp(l.text, "TOTAL", 5) == 0 && l.kind == RESULT_TEXT) total = &l;
        if (std::strcmp(l.text, "PRESS ENTER") == 0 && l.kind == RESULT_TEXT) prompt = &l;
    }
    ASSERT_TRUE(total && prompt);
    EXPECT_STREQ(total->text, "TOTAL              =   280");
    EXPECT_EQ(prompt->row, 23);
}

TEST_F(Rules, ResultRowsFollowTheCreatureLinesShown) {
    struct Case {
        int creatures;  // how many of the four counters are set
        int comboRow, promptRow;
    };
    for (const Case& c : {Case{0, 6, 21}, Case{1, 8, 23}, Case{4, 14, 29}}) {
        SCOPED_TRACE(c.creatures);
        g_ChasersCaught = c.creatures > 0;
        g_FastChasersCaught = c.creatures > 1;
        g_WalkersCaught = c.creatures > 2;
        g_WanderersCaught = c.creatures > 3;
        SetUpResult();
        for (const ResultLine& l : g_ResultLines) {
            if (l.kind != RESULT_TEXT) continue;
            if (std::strncmp(l.text, "COMBO", 5) == 0) {
                EXPECT_EQ(l.row, c.comboRow);
            }
            if (std::strcmp(l.text, "PRESS ENTER") == 0) {
                EXPECT_EQ(l.row, c.promptRow);
            }
        }
    }
}

TEST_F(Rules, NumbersArePaddedToTheirWidthAndNeverCut) {
    struct Case {
        int value, width;
        const char* text;
    };
    for (const Case& c : {Case{3, 3, "x  3"}, Case{12, 3, "x 12"}, Case{100000, 6, "x100000"},
                          Case{1000000, 6, "x1000000"}, Case{-5, 4, "x  -5"}}) {
        char text[64] = "x";
        AppendPadded(text, sizeof text, c.value, c.width);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(Record, EnterAfterTheLastNightPaysForTheLivesLeft) {
    struct Case {
        int lives, bonus;
    };
    for (const Case& c : {Case{3, 4000}, Case{1, 2000}}) {
        g_Night = 14;
        g_Lives = c.lives;
        g_Score = 0;
        SetFrame(SCENE_CLEAR);
        for (int i = 0; i < 120; ++i) GameFrame(nullptr);
        Hold(plat::VK_RETURN);
        GameFrame(nullptr);
        plat::headless::ReleaseAllKeys();
        EXPECT_EQ(g_FrameNo, SCENE_ALLCLEAR);
        EXPECT_EQ(g_Night, 15);
        EXPECT_EQ(g_Score, c.bonus);
    }
}

}  // namespace
