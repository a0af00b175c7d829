// The game's rules, step by step on the globals, without a window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kappelo.h"
#include "key_flags.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "scratch_folder.h"
#include "shell2d.h"

namespace {

// A board cell as column, row and colour. Place writes it to g_BallMap[x][y], so the column comes
// first there too.
struct Cell {
    int x, y, colour;
};

// The rules work on globals, so the fixture's real state is outside the object. Tests that loop
// over a table call SetUp again for each case, because a landing changes the board, queue,
// counters and sub-state together.
class Rules : public ::testing::Test {
protected:
    // The order matters: the platform and globals are reset first, then the board gets its size
    // and origin, and only then does NewGame lay out a game on it. SetFrame(7) comes last of the
    // game calls and enters play directly, skipping the ready step.
    void SetUp() override {
        plat::headless::Reset();
        ResetGameGlobals();
        g_BoardWidth = g_BoardHeight = 11;
        g_BoardX = 188;
        g_BoardY = 108;
        NewGame();
        SetFrame(7);
        std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    }

    // One frame of the game scene as GameFrame runs it, without input polling.
    static void RunFrame() {
        // The counters move after the scene has run, so the first frame after SetFrame sees scene
        // frame 0. Tests that need the number a frame ran with must read it before calling
        // RunFrame.
        GameScene();
        ++g_FrameCount;
        ++g_SceneFrame;
    }

    static void EmptyQueue() {
        for (QueueBall& b : g_Queue) b.state = QB_FREE;
    }

    // A ball (or bomb) that lands on the cursor cell in the next play frame.
    static void LandNext(int colour) {
        // The queue is emptied first so that no other ball can be in the air. The new one has its
        // flight count already at FLIGHT_FRAMES, so a single frame brings it down at the cursor,
        // (5,5) unless a test moves it.
        EmptyQueue();
        g_Queue[0] = QueueBall{QB_FLYING, 0, 0, 0, FLIGHT_FRAMES, 0, colour};
        RunFrame();
    }

    // Writes straight to the map without any landing, so no lines are checked and no counter moves
    // until a ball really lands.
    static void Place(const std::vector<Cell>& cells) {
        for (const Cell& c : cells) g_BallMap[c.x][c.y] = c.colour;
    }

    // A nonzero countdown marks a cell that is waiting to vanish, so this gives the size of a
    // clearing before any ball has gone.
    static int CountCountdowns() {
        int n = 0;
        for (auto& col : g_ClearCountdown)
            for (int c : col) n += c != 0;
        return n;
    }

    // Adds the map values themselves, which works as a count because an open cell holds 1 and a
    // closed one 0.
    static int CountOpen() {
        int n = 0;
        for (auto& col : g_OpenMap)
            for (int c : col) n += c;
        return n;
    }
};

// ---------------------------------------------------------------- lines and scores

struct LineCase {
    const char* name;
    // The balls already on the board. The landing cell (5,5) is left out because LandNext fills
    // it, so "four in a row" lists three.
    std::vector<Cell> balls;
    bool cleared;
    // Score held back until the clearing ends: 100 for a line of four, 200 for five, and 400 for
    // two crossing lines of four rather than 2 * 100.
    int pending;
    // From 0, a landing adds 1, a clear adds 2 more, and each run of exactly three takes 3 away.
    // Two such runs give 1 - 6 = -5, so the counter may go below zero.
    int counter;  // level counter after the landing frame
    // A cell shared by two lines counts once: two lines of four crossing at (5,5) are 4 + 4 - 1 =
    // 7 cells.
    int cells;    // cells that will vanish
};

TEST_F(Rules, LinesThroughTheLandingCellPayAndMoveTheLevelCounter) {
    const LineCase cases[] = {
        {"four in a row", {{2, 5, 1}, {3, 5, 1}, {4, 5, 1}}, true, 100, 1 + 2, 4},
        {"five in a row", {{3, 5, 1}, {4, 5, 1}, {6, 5, 1}, {7, 5, 1}}, true, 200, 1 + 2, 5},
        {"two lines of four", {{2, 5, 1}, {3, 5, 1}, {4, 5, 1}, {5, 2, 1}, {5, 3, 1}, {5, 4, 1}}, true, 400, 3, 7},
        {"diagonal four", {{2, 2, 1}, {3, 3, 1}, {4, 4, 1}}, true, 100, 3, 4},
        {"anti-diagonal four", {{8, 2, 1}, {7, 3, 1}, {6, 4, 1}}, true, 100, 3, 4},
        {"vertical four below", {{5, 6, 1}, {5, 7, 1}, {5, 8, 1}}, true, 100, 3, 4},
        {"three in a row", {{3, 5, 1}, {4, 5, 1}}, false, 0, 1 - 3, 0},
        {"three in two directions", {{3, 5, 1}, {4, 5, 1}, {5, 3, 1}, {5, 4, 1}}, false, 0, 1 - 6, 0},
        {"another colour stops the run", {{2, 5, 2}, {3, 5, 1}, {4, 5, 1}}, false, 0, 1 - 3, 0},
        {"lone ball", {}, false, 0, 1, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Place(c.balls);
        LandNext(1);
        EXPECT_EQ(g_BallMap[5][5], 1);
        EXPECT_EQ(g_PendingScore, c.pending);
        EXPECT_EQ(g_LevelCounter, c.counter);
        EXPECT_EQ(CountCountdowns(), c.cells);
        EXPECT_EQ(g_SubState, c.cleared ? SUB_CLEARING : SUB_PLAY);
        // The flag is still set after the landing frame, so the bomb itself enters the queue with
        // a later refill.
        EXPECT_EQ(g_NextIsBomb, c.cleared ? 1 : 0);
        EXPECT_EQ(g_LastX, 5);
        EXPECT_EQ(g_LastY, 5);
    }
}

TEST_F(Rules, TenLandingsRaiseTheLevelUpToThirty) {
    // One landing short of the limit: 9 + 1 reaches 10, which raises the level and puts the
    // counter back to 0. At level 30 the counter still wraps but the level stays.
    g_LevelCounter = 9;
    LandNext(2);
    EXPECT_EQ(g_Level, 1);
    EXPECT_EQ(g_LevelCounter, 0);

    SetUp();
    g_Level = 30;
    g_LevelCounter = 9;
    LandNext(2);
    EXPECT_EQ(g_Level, 30);
    EXPECT_EQ(g_LevelCounter, 0);
}

TEST_F(Rules, RingsVanishEightFramesApartAndThenTheScoreIsPaid) {
    // Landing at the left end of a line of five: rings 1..5.
    Place({{6, 5, 3}, {7, 5, 3}, {8, 5, 3}, {9, 5, 3}});
    g_Score = 1000;
    LandNext(3);
    ASSERT_EQ(g_SubState, SUB_CLEARING);
    const int timer = g_QueueTimer;

    std::vector<int> vanished(11, -1);  // scene frame at which column x emptied
    for (int guard = 0; guard < 100 && g_SubState == SUB_CLEARING; ++guard) {
        // Read before RunFrame, which advances the counter, so that it names the frame in which
        // the ball disappeared.
        const int frame = g_SceneFrame;
        RunFrame();
        for (int x = 5; x <= 9; ++x)
            if (vanished[x] < 0 && g_BallMap[x][5] == 0) vanished[x] = frame;
        // While the clearing lasts the 200 points are only pending. They reach g_Score in the same
        // frame that returns to play.
        if (g_SubState == SUB_CLEARING) {
            EXPECT_EQ(g_Score, 1000);
        }
    }
    // The ring number is the distance from the landing cell plus one. Column 5 is ring 1 and goes
    // at frame 8 - 7 = 1; column 9 is ring 5 and goes at frame 40 - 7 = 33.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(vanished[4 + r], 8 * r - 7) << "ring " << r;
    EXPECT_EQ(g_SubState, SUB_PLAY);
    EXPECT_EQ(g_Score, 1200);
    EXPECT_EQ(g_QueueTimer, timer);  // the queue stood still

    // The pop-up: three digits centred on the cursor cell's left edge.
    const ScorePopup& p = g_Popups[0];
    EXPECT_EQ(p.state, 1);
    EXPECT_EQ(p.value, 200);
    EXPECT_EQ(p.digits, 3);
    // A digit shifts the text 4 pixels left, so three digits shift it 12: 188 + 120 - 12 = 296.
    EXPECT_EQ(p.x, 188 + 24 * 5 - 12);
    EXPECT_EQ(p.y, 108 + 24 * 5);
}

TEST_F(Rules, TwoClearingsEachShowTheirOwnPopup) {
    // The first pop-up lives for 200 frames, far longer than a clearing of four, so the second
    // must take the next slot instead of replacing it. The first clearing also empties the row,
    // which lets the same balls be placed again.
    for (int round = 0; round < 2; ++round) {
        g_CursorX = g_LastX = 5;
        Place({{2, 5, 1}, {3, 5, 1}, {4, 5, 1}});
        LandNext(1);
        while (g_SubState == SUB_CLEARING) RunFrame();
    }
    EXPECT_EQ(g_Popups[0].state, 1);
    EXPECT_EQ(g_Popups[1].state, 1);
    EXPECT_EQ(g_Popups[1].value, 100);
    EXPECT_EQ(g_Score, 200);
}

// ---------------------------------------------------------------- bombs and game over

TEST_F(Rules, BombOpensOnlyTheCellsOnTheBoard) {
    struct Case {
        int x, y, newlyOpen;
    };
    // The blast is 5 by 5, cut at the board's edge, and cells already open do not count. At (0,0)
    // that leaves 3 * 3 - 1 = 8, at (0,5) 3 * 5 - 5 = 10, and at (1,1) 4 * 4 - 4 = 12. At (5,5)
    // the whole blast lies in the start area, so nothing is new.
    const Case cases[] = {{0, 0, 8}, {10, 10, 8}, {0, 5, 10}, {5, 0, 10}, {5, 5, 0}, {1, 1, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bomb at " << c.x << "," << c.y);
        SetUp();
        g_CursorX = g_LastX = c.x;
        g_CursorY = g_LastY = c.y;
        LandNext(COLOUR_BOMB);
        // The start area covers columns and rows 2 to 8, which is 7 * 7 = 49 cells.
        EXPECT_EQ(CountOpen(), 49 + c.newlyOpen);
        // Runs over the whole map array and not just the 11 by 11 board, so a blast at (10,10)
        // that spilled into columns or rows 11 and 12 would be noticed.
        for (int x = 0; x < MAP_SIZE; ++x)
            for (int y = 0; y < MAP_SIZE; ++y) {
                const bool start = x >= 2 && x <= 8 && y >= 2 && y <= 8;
                const bool blast = std::abs(x - c.x) <= 2 && std::abs(y - c.y) <= 2 && x < 11 && y < 11;
                EXPECT_EQ(g_OpenMap[x][y], (start || blast) ? 1 : 0) << x << "," << y;
            }
        EXPECT_EQ(g_SubState, SUB_PLAY);
    }
}

TEST_F(Rules, BombOnABallRemovesItWithoutEndingTheGame) {
    Place({{5, 5, 2}});
    g_LevelCounter = 4;
    LandNext(COLOUR_BOMB);
    EXPECT_EQ(g_BallMap[5][5], 0);
    EXPECT_EQ(g_SubState, SUB_PLAY);
    EXPECT_EQ(g_LevelCounter, 4);  // bombs do not count
    int bursts = 0;
    // Counts one burst for the ball removed, and shows that the bomb did not start several on the
    // same cell.
    for (const Particle& p : g_Particles) bursts += p.kind == PK_BURST;
    EXPECT_EQ(bursts, 1);
}

TEST_F(Rules, BallLandingOnABallEndsTheGame) {
    Place({{5, 5, 2}});
    LandNext(1);
    EXPECT_EQ(g_SubState, SUB_GAMEOVER);
    // The ball already on the cell keeps its colour; the one that came down is not written over
    // it.
    EXPECT_EQ(g_BallMap[5][5], 2);
    for (const QueueBall& b : g_Queue) EXPECT_EQ(b.state, QB_FREE);  // the refilled one too
    // The circle has not begun to grow in the landing frame. Its first step comes with the next
    // frame.
    EXPECT_EQ(g_Radius, 0);
    EXPECT_EQ(g_CurtainPhase, 0);
}

TEST_F(Rules, GameOverCircleTakesBallsByDistanceAndResetsTheOpenArea) {
    Place({{5, 5, 1}, {10, 10, 2}, {0, 5, 3}});
    // A cell outside the start area, opened so that the later reset to 49 cells can be seen.
    OpenCell(0, 0);
    SetFrame(9);
    // (10,10): trunc(sqrt(50 * 576)) = 169, so radius 172 (frame 43) takes it; (0,5): 120 -> frame 31.
    for (int frame = 1; frame <= 101; ++frame) {
        RunFrame();
        EXPECT_EQ(g_BallMap[5][5], 0);
        EXPECT_EQ(g_BallMap[10][10] != 0, frame < 43) << frame;
        // At frame 30 the radius is exactly 120 and the ball is still there, so the radius must be
        // greater than the distance, not equal to it.
        EXPECT_EQ(g_BallMap[0][5] != 0, frame < 31) << frame;
        if (frame <= 100) {
            EXPECT_EQ(g_CurtainPhase, 0) << frame;
            EXPECT_EQ(g_OpenMap[0][0], 1) << frame;
        }
    }
    // The radius grows by 4 a frame, so 101 frames give 404. The change of phase and the reset of
    // the open area happen together in that frame, not at 400.
    EXPECT_EQ(g_Radius, 404);
    EXPECT_EQ(g_CurtainPhase, 1);
    EXPECT_EQ(g_OpenMap[0][0], 0);
    EXPECT_EQ(CountOpen(), 49);
}

// ---------------------------------------------------------------- queue, beat and flight

TEST_F(Rules, QueueBeatShortensWithTheLevel) {
    struct Case {
        int level, period;
    };
    // The period is 71 frames less one for each level: 71 - 10 = 61 and 71 - 30 = 41.
    for (const Case c : {Case{0, 71}, Case{10, 61}, Case{30, 41}}) {
        SCOPED_TRACE(c.level);
        SetUp();
        g_Level = c.level;
        std::vector<int> beats;
        for (int frame = 1; frame <= 3 * c.period; ++frame) {
            RunFrame();
            // A second ball landing on an occupied cell would end the game and stop the beat
            // before three periods had passed.
            g_BallMap[5][5] = 0;  // keep the landing cell free
            // Without this, enough landings would raise the level and shorten the period while it
            // is being measured.
            g_LevelCounter = 0;
            if (g_QueueAdvance) beats.push_back(frame);
        }
        ASSERT_EQ(beats.size(), 3u);
        EXPECT_EQ(beats[0], c.period);
        EXPECT_EQ(beats[1] - beats[0], c.period);
        EXPECT_EQ(beats[2] - beats[1], c.period);
    }
}

TEST_F(Rules, FlightTakesThirtyOneFramesAndFollowsTheCursor) {
    for (int frame = 1; frame < 71; ++frame) RunFrame();
    RunFrame();  // the beat: the front ball takes off
    // The pointer stays on one slot of g_Queue for the whole flight, so its state can be watched
    // until the ball lands.
    const QueueBall* flying = nullptr;
    for (const QueueBall& b : g_Queue)
        if (b.state == QB_FLYING) flying = &b;
    ASSERT_NE(flying, nullptr);
    const int colour = flying->colour;
    EXPECT_EQ(flying->x, -68);
    EXPECT_EQ(flying->y, 175);
    EXPECT_EQ(flying->height, 15);

    int frames = 0;
    while (flying->state == QB_FLYING && frames < 100) {
        // The column changes after take-off and the ball still lands at (6,5), so the target is
        // the cursor's cell at landing time, not the one it had at launch.
        if (frames == 10) g_CursorX = 6;  // steered while in the air
        RunFrame();
        ++frames;
        if (flying->state == QB_FLYING && flying->step == 15) {
            EXPECT_EQ(flying->height, 121);
        }
    }
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(g_BallMap[6][5], colour);
    EXPECT_EQ(g_LastX, 6);
}

TEST_F(Rules, BallAfterAClearIsABombThatReachesTheFrontEightBeatsLater) {
    Place({{2, 5, 1}, {3, 5, 1}, {4, 5, 1}});
    LandNext(1);
    while (g_SubState == SUB_CLEARING) RunFrame();
    // Refill happened in the landing frame's play step only if index 0 was free;
    // run until the bomb is in the queue.
    const QueueBall* bomb = nullptr;
    for (int guard = 0; guard < 2000 && !bomb; ++guard) {
        for (const QueueBall& b : g_Queue)
            if (b.state == QB_QUEUED && b.colour == COLOUR_BOMB) bomb = &b;
        if (!bomb) RunFrame();
    }
    ASSERT_NE(bomb, nullptr);
    // New balls enter at index 0 and move to higher indices with the beat.
    EXPECT_EQ(bomb->index, 0);
    // The flag is used up when the bomb is queued, so one clear gives one bomb.
    EXPECT_EQ(g_NextIsBomb, 0);

    int beats = 0;
    while (bomb->state == QB_QUEUED && beats < 20) {
        RunFrame();
        // An occupied landing cell would end the game, and a finished line would hold the queue
        // still during its clearing; either would upset the count of beats.
        for (auto& col : g_BallMap)
            for (int& v : col) v = 0;  // nothing ever blocks a landing here
        if (g_QueueAdvance) {
            ++beats;
            if (beats == 8) {
                EXPECT_EQ(bomb->index, 7);
            }
        }
    }
    EXPECT_EQ(beats, 9);  // eight beats to the front, the ninth launches it
    EXPECT_EQ(bomb->state, QB_FLYING);
}

TEST_F(Rules, RefillDrawsAColourForABombToo) {
    // The refill draws rand() mod 3 + 1 for every ball and a bomb due takes
    // that colour's place: the generator moves on the same with or without a
    // bomb, and the ball after it is unchanged.
    struct Refill {
        // The colour given to the new ball and the generator's next value after the frame. Equal
        // next values show that both runs drew equally often.
        int colour, nextDraw;
    };
    const auto refill = [this](bool bombDue) {
        // The restart comes before srand, so whatever NewGame draws cannot shift the sequence that
        // is compared.
        SetUp();
        EmptyQueue();
        g_NextIsBomb = bombDue ? 1 : 0;
        plat::srand(77);
        RunFrame();
        // The colour starts at -1 and keeps that value if no queued ball is found at index 0,
        // which makes the comparison fail clearly.
        Refill r{-1, plat::rand()};
        for (const QueueBall& b : g_Queue)
            if (b.state == QB_QUEUED && b.index == 0) r.colour = b.colour;
        return r;
    };
    const Refill ball = refill(false), bomb = refill(true);
    plat::srand(77);
    // The refill's colour is the first number drawn after seeding, so the same seed and one call
    // give the expected colour.
    EXPECT_EQ(ball.colour, plat::rand() % 3 + 1);
    EXPECT_EQ(bomb.colour, COLOUR_BOMB);
    EXPECT_EQ(g_NextIsBomb, 0);
    EXPECT_EQ(bomb.nextDraw, ball.nextDraw);
}

TEST_F(Rules, ReadyStepDropsTheQueueIntoPlaceInFortyFrames) {
    SetFrame(6);
    int frames = 0;
    while (g_SubState == SUB_READY && frames < 100) {
        RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 40);
    // Slot i ends at waypoint i. NewGame starts the last slot 320 pixels above its place, so 40
    // frames make an average of 8 pixels a frame.
    for (int i = 0; i < QUEUE_PLACES; ++i) EXPECT_EQ(g_Queue[i].y, kWaypointY[i]);
}

// ---------------------------------------------------------------- cursor

TEST_F(Rules, CursorStaysOnOpenCellsNextToTheLastLanding) {
    struct Case {
        int lastX, lastY, x, y;
        bool allowed;
    };
    // Diagonal neighbours and the landing cell itself are allowed; two cells away is not, even
    // where the cell is open.
    const Case cases[] = {
        {5, 5, 6, 6, true},   {5, 5, 4, 4, true},      {5, 5, 5, 5, true},
        {5, 5, 7, 5, false},  {5, 5, 5, 3, false},     {2, 2, 1, 1, false},  // closed
        {0, 0, -1, 0, false}, {10, 10, 11, 10, false},
    };
    for (const Case& c : cases) {
        g_LastX = c.lastX;
        g_LastY = c.lastY;
        // With the corners open, (-1,0) and (11,10) start from an open neighbour and are refused
        // for being off the board. Cell (1,1) stays closed for its own case.
        OpenCell(0, 0);
        OpenCell(10, 10);
        EXPECT_EQ(CursorAllowed(c.x, c.y), c.allowed) << c.x << "," << c.y << " from " << c.lastX << "," << c.lastY;
    }
}

TEST_F(Rules, HeldDirectionMovesAtOnceThenRepeatsEveryTwelveFrames) {
    g_CursorX = 6;  // one cell right of the last landing (5, 5)
    g_InputFlags[FLAG_RIGHT] = 1;
    // MoveCursor is called alone, so no ball lands and the limit around (5,5) stays where it is.
    for (int i = 0; i < 30; ++i) MoveCursor();
    EXPECT_EQ(g_CursorX, 6);  // further away is not allowed

    g_InputFlags[FLAG_RIGHT] = 0;
    g_InputFlags[FLAG_LEFT] = 1;
    std::vector<int> moves;
    for (int frame = 1; frame <= 40; ++frame) {
        const int before = g_CursorX;
        MoveCursor();
        if (g_CursorX != before) moves.push_back(frame);
    }
    // The next repeat would come at frame 25, but column 3 is two cells from the last landing at
    // 5, so the cursor stays at 4.
    EXPECT_EQ(moves, (std::vector<int>{1, 13}));  // 6 -> 5 at once, 5 -> 4 on repeat, then the limit
    EXPECT_EQ(g_CursorX, 4);
    EXPECT_EQ(g_LastMoveDir, 1);

    // Two keys make a diagonal step; the recorded direction prefers right over up.
    g_InputFlags[FLAG_LEFT] = 0;
    g_InputFlags[FLAG_RIGHT] = 1;
    g_InputFlags[FLAG_UP] = 1;
    MoveCursor();
    EXPECT_EQ(g_CursorX, 5);
    EXPECT_EQ(g_CursorY, 4);
    EXPECT_EQ(g_LastMoveDir, 3);
}

// ---------------------------------------------------------------- drawing tables

TEST_F(Rules, StartAreaGetsItsNineBorderPieces) {
    // Builds a four-bit code from the open neighbours: left 1, up 2, right 4, down 8. Cell (2,2)
    // has only right and down open, giving 12 and sprite 150; an inside cell gives 15 and sprite
    // 154.
    auto piece = [](int x, int y) {
        return BorderSprite(OpenAt(x - 1, y) + 2 * OpenAt(x, y - 1) + 4 * OpenAt(x + 1, y) + 8 * OpenAt(x, y + 1));
    };
    EXPECT_EQ(piece(2, 2), 150);  // top-left
    EXPECT_EQ(piece(2, 5), 151);  // left
    EXPECT_EQ(piece(2, 8), 152);  // bottom-left
    EXPECT_EQ(piece(5, 2), 153);  // top
    EXPECT_EQ(piece(5, 5), 154);  // inside
    EXPECT_EQ(piece(5, 8), 155);  // bottom
    EXPECT_EQ(piece(8, 2), 156);  // top-right
    EXPECT_EQ(piece(8, 5), 157);  // right
    EXPECT_EQ(piece(8, 8), 158);  // bottom-right
    // No piece for a lone cell, a dead end or a straight corridor.
    for (int code : {0, 1, 2, 4, 8, 5, 10}) EXPECT_EQ(BorderSprite(code), -1) << code;
    // Positions off the board read as closed, so neighbour lookups work at the edge and the
    // board's rim gets a border.
    EXPECT_EQ(OpenAt(-1, 5), 0);
    EXPECT_EQ(OpenAt(5, 11), 0);
}

TEST_F(Rules, LogoRollKeepsTheLowestLinesAtTheBottomAndStretchesTheLineAbove) {
    struct Case {
        int i, c, line;
    };
    const Case cases[] = {
        {0, 1, 191},    {270, 1, 191},  {271, 1, 191},  // only the last logo line, stretched
        {0, 32, 160},   {239, 32, 160}, {240, 32, 160}, {271, 32, 191}, {0, 64, 128},
        {207, 64, 128}, {208, 64, 128}, {209, 64, 129}, {271, 64, 191},
    };
    for (const Case& c : cases) EXPECT_EQ(LogoRollLine(c.i, c.c), c.line) << "i " << c.i << " c " << c.c;
}

// ---------------------------------------------------------------- pools

TEST_F(Rules, PopupRisesOnePixelEveryFourFramesForTwoHundredFrames) {
    struct Case {
        int value, digits;
    };
    // Zero has no digits, so its pop-up is not shifted at all, while five digits move the text 20
    // pixels left.
    for (const Case c : {Case{100, 3}, Case{0, 0}, Case{12345, 5}}) {
        SetUp();
        // AddScorePopup takes its value from g_PendingScore, not from an argument, so this must be
        // set first.
        g_PendingScore = c.value;
        AddScorePopup(300, 200);
        const ScorePopup& p = g_Popups[0];
        EXPECT_EQ(p.x, 300 - 4 * c.digits);
        EXPECT_EQ(p.digits, c.digits);
        UpdatePopups();
        EXPECT_EQ(p.y, 199);
        // One update has run already, so 198 more make 199 and the pop-up is still alive. The
        // 200th frees it, after rises on updates 1, 5, 9 and so on up to 197, which is 50 pixels.
        for (int i = 1; i < 199; ++i) UpdatePopups();
        EXPECT_EQ(p.state, 1);
        UpdatePopups();
        EXPECT_EQ(p.state, 0);
        EXPECT_EQ(p.y, 150);
    }
}

TEST_F(Rules, FullPoolsDropNewObjectsAndDrawNoRandomNumbers) {
    for (Particle& p : g_Particles) p.kind = PK_BURST;
    plat::srand(77);
    AddSpark(10, 10, 0, 0);
    AddPetal(0);
    AddBurst(1, 1);
    // If a dropped object had drawn even one number, this would be the second value of the seed's
    // sequence or a later one, and would not match the first value taken below.
    const int next = plat::rand();
    plat::srand(77);
    EXPECT_EQ(plat::rand(), next);
    for (const Particle& p : g_Particles) EXPECT_EQ(p.kind, PK_BURST);

    // A marker value of 7 in the full pool shows that a new pop-up for 100 overwrites no slot.
    for (ScorePopup& p : g_Popups) p = ScorePopup{1, 5, 5, 1, 7, 0};
    g_PendingScore = 100;
    AddScorePopup(50, 50);
    for (const ScorePopup& p : g_Popups) EXPECT_EQ(p.value, 7);

    // With room, a spark takes the first free slot and four random numbers.
    g_Particles[123].kind = PK_FREE;
    plat::srand(5);
    AddSpark(10, 10, 0, 0);
    const int following = plat::rand();
    plat::srand(5);
    // Skips the four draws a spark makes, so the next value must agree with the one read after
    // AddSpark.
    for (int i = 0; i < 4; ++i) plat::rand();
    EXPECT_EQ(plat::rand(), following);
    EXPECT_EQ(g_Particles[123].kind, PK_SPARK);
    EXPECT_GE(g_Particles[123].life, 35);
    EXPECT_LE(g_Particles[123].life, 49);
}

TEST_F(Rules, SparksAndBurstsRunOutPetalsDriftDown) {
    // With an empty pool the first free slot is predictable: the spark gets 0, the burst 1 and the
    // petal 2.
    for (Particle& p : g_Particles) p.kind = PK_FREE;
    AddSpark(320, 240, 0, 0);
    AddBurst(100, 100);
    AddPetal(100);
    Particle& spark = g_Particles[0];
    spark.vx = spark.vy = spark.vz = 0;  // keep it on screen: only its life ends it
    const int life = spark.life;
    const double petalZ = g_Particles[2].z;
    // Runs life + 1 updates and checks before each of them, so the spark must still exist when its
    // age equals its life.
    for (int f = 0; f <= life; ++f) {
        EXPECT_EQ(g_Particles[0].kind, PK_SPARK) << f;
        UpdateParticles();
        ++g_SceneFrame;
    }
    EXPECT_EQ(g_Particles[0].kind, PK_FREE);  // freed once its frame passes its life
    SetFrame(7);                              // scene frame 0
    for (int f = 0; f < 32; ++f) {
        UpdateParticles();
        ++g_SceneFrame;
    }
    EXPECT_EQ(g_Particles[1].kind, PK_FREE);  // eight frames of four
    // A petal has no such limit: it outlasts both loops, at least 36 + 32 = 68 updates.
    EXPECT_EQ(g_Particles[2].kind, PK_PETAL);
    EXPECT_GT(g_Particles[2].z, petalZ);
}

// ---------------------------------------------------------------- title and records

TEST_F(Rules, EnterDoesNothingUntilTheLogoHasRolledIn) {
    SetFrame(1);
    g_FrameCount = 1;  // the title's first frame follows the boot frame
    // Enter is held from the first frame, so an early reaction would end the loop before the logo
    // is in.
    g_InputFlags[FLAG_ENTER] = 1;
    int frames = 0;
    while (g_CurtainPhase == 0 && frames < 1000) {
        // The key may count only in a frame that starts with the curtain already at 64, so the
        // value is taken before TitleFrame can change it.
        const int before = g_Curtain;
        TitleFrame();
        ++g_FrameCount;
        ++frames;
        if (g_CurtainPhase == 0) {
            EXPECT_LE(g_Curtain, 64);
        } else {
            EXPECT_EQ(before, 64);
        }
    }
    EXPECT_EQ(frames, 130);
    EXPECT_EQ(g_Curtain, 64);

    // The logo rolls out and the game starts with the ready step.
    frames = 0;
    while (g_FrameNo == SCENE_TITLE && frames < 1000) {
        TitleFrame();
        ++g_FrameCount;
        ++frames;
    }
    EXPECT_EQ(g_FrameNo, SCENE_GAME);
    EXPECT_EQ(g_SubState, SUB_READY);
    // Rolling 64 lines out in 128 frames is two frames a line.
    EXPECT_EQ(frames, 128);
}

// Adds a scratch folder named after the running test, because the record is read and checked as
// high_score.txt relative to the current directory.
class Records : public Rules {
protected:
    void SetUp() override {
        Rules::SetUp();
        folder_.emplace(std::string("kappelo_records_") +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { folder_.reset(); }
    // Returns the whole text of the file, so a stray newline would show too. A missing file gives
    // an empty string.
    static std::string ReadRecord() {
        std::ifstream in("high_score.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Held as an optional so that SetUp can create it once the test's name is known and TearDown
    // can end it before the fixture is destroyed.
    std::optional<ScratchFolder> folder_;
};

TEST_F(Records, RecordIsWrittenOnceAndOnlyWhenBeaten) {
    struct Case {
        int score, best;
        bool written;
    };
    // Covers above, equal and below: a tie with the record does not count as beating it.
    for (const Case c : {Case{500, 300, true}, Case{300, 300, false}, Case{100, 300, false}}) {
        SCOPED_TRACE(c.score);
        std::filesystem::remove("high_score.txt");
        // Calls the base version, since the Records one would replace the scratch folder for every
        // case.
        Rules::SetUp();
        g_Score = c.score;
        g_HighScore = c.best;
        SetFrame(9);
        while (g_CurtainPhase == 0) RunFrame();
        EXPECT_FALSE(std::filesystem::exists("high_score.txt"));  // not during the circle
        // The record is written in the first frame after the circle has finished.
        RunFrame();
        EXPECT_EQ(std::filesystem::exists("high_score.txt"), c.written);
        if (c.written) {
            EXPECT_EQ(ReadRecord(), "500");
            // Removing the file makes a second write visible: if any of the next 300 frames saved
            // again, it would be back.
            std::filesystem::remove("high_score.txt");
        }
        for (int i = 0; i < 300; ++i) RunFrame();
        EXPECT_FALSE(std::filesystem::exists("high_score.txt"));
        EXPECT_EQ(g_HighScore, c.score > c.best ? c.score : c.best);
    }
}

TEST_F(Rules, NewGameResetsTheGameButKeepsTheParticles) {
    // Everything NewGame should reset is first moved off its starting value, so a field it forgot
    // would fail below.
    Place({{1, 1, 2}});
    OpenCell(0, 0);
    g_Level = 7;
    g_LevelCounter = 5;
    g_Score = 900;
    g_CursorX = g_LastX = 3;
    AddPetal(10);
    g_PendingScore = 100;
    AddScorePopup(10, 10);
    NewGame();
    EXPECT_EQ(g_Level, 0);
    EXPECT_EQ(g_LevelCounter, 0);
    EXPECT_EQ(g_Score, 0);
    EXPECT_EQ(g_BallMap[1][1], 0);
    EXPECT_EQ(CountOpen(), 49);
    EXPECT_EQ(g_CursorX, 5);
    EXPECT_EQ(g_LastX, 5);
    for (const ScorePopup& p : g_Popups) EXPECT_EQ(p.state, 0);
    int queued = 0;
    for (const QueueBall& b : g_Queue) queued += b.state == QB_QUEUED;
    EXPECT_EQ(queued, 9);
    // Slot 8 waits 320 pixels above its place, at -145, ready for the drop of the ready step.
    EXPECT_EQ(g_Queue[8].y, 175 - 320);
    int petals = 0;
    for (const Particle& p : g_Particles) petals += p.kind == PK_PETAL;
    EXPECT_EQ(petals, 1);
}

}  // namespace

// ---------------------------------------------------------------- the sheet
extern const unsigned char kappelo_sheet[];
// Both declarations stand outside the unnamed namespaces. Inside one they would name separate
// objects and not link to the sheet's definition.
extern const std::size_t kappelo_sheet_size;

namespace {

TEST(Sheet, EverySpriteTheGameDrawsHasArtAndTheKeyIsUnique) {
    // A bitmap file of 8 bits a pixel: file header 14 bytes, info header 40, palette 256 * 4 and
    // one byte for each pixel, 308278 in all.
    ASSERT_EQ(kappelo_sheet_size, 14u + 40u + 1024u + 640u * 480u);
    // Joins four bytes with the lowest first, as the bitmap header stores them, without needing
    // the array to be aligned.
    auto u32 = [](std::size_t at) {
        return static_cast<std::uint32_t>(kappelo_sheet[at] | kappelo_sheet[at + 1] << 8 | kappelo_sheet[at + 2] << 16 |
                                          kappelo_sheet[at + 3] << 24);
    };
    EXPECT_EQ(u32(18), 640u);
    EXPECT_EQ(u32(22), 480u);
    const unsigned char* palette = kappelo_sheet + 54;
    const unsigned char* pixels = kappelo_sheet + u32(10);
    // The top row is the last one stored, so y = 0 reads row 479. Rows need no padding because 640
    // is a multiple of four.
    auto at = [&](int x, int y) { return pixels[(479 - y) * 640 + x]; };  // stored bottom-up

    EXPECT_EQ(palette[0] | palette[1] | palette[2], 0);  // entry 0 is black
    // The top-left pixel defines the key, as a palette index. The art counts below compare indices
    // with it.
    const unsigned char key = at(0, 0);
    for (int i = 0; i < 256; ++i) {
        if (i == key) continue;
        // Compares the three colour bytes of the four-byte entries. A second entry with the same
        // colour could not be told from the key by colour.
        EXPECT_FALSE(palette[4 * i] == palette[4 * key] && palette[4 * i + 1] == palette[4 * key + 1] &&
                     palette[4 * i + 2] == palette[4 * key + 2])
            << "entry " << i << " has the key colour";
    }

    // Must come before the loop below, which takes the sprite rectangles from g_SpriteTable.
    InitGameData();
    std::vector<int> ids;
    for (int id = 0; id <= 59; ++id)
        if (id < 46 || id >= 50) ids.push_back(id);
    for (int id : {101, 102, 103, 104, 105, 160, 170, 180, 190, 191, 200, 201, 205, 206}) ids.push_back(id);
    for (int id = 150; id <= 158; ++id) ids.push_back(id);
    for (int id = 210; id <= 217; ++id) ids.push_back(id);
    for (int id = 220; id <= 240; ++id) ids.push_back(id);  // 241 is the clear end of the wipe
    for (int id : ids) {
        const SpriteDef& s = g_SpriteTable[id];
        // Counts the pixels that are not the key. Right and bottom edges are exclusive, so a
        // rectangle with no area counts 0 and fails as well.
        int art = 0;
        for (int y = s.top; y < s.bottom; ++y)
            for (int x = s.left; x < s.right; ++x) art += at(x, y) != key;
        EXPECT_GT(art, 0) << "sprite " << id << " is empty";
    }
    // The wipe runs from solid to clear; the game-over painting row is solid.
    for (int x = 0; x < 8; ++x)
        for (int y = 200; y < 208; ++y) EXPECT_NE(at(x, y), key);
    for (int x = 360; x < 632; ++x) EXPECT_NE(at(x, 208), key);
}

}  // namespace
