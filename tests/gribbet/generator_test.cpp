// The round generator over many seeds and rounds: what every board must be,
// the order of its random draws, and the first boards of two seeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "gribbet.h"
#include "platform/core.h"
#include "platform/headless.h"

namespace {

// The C library generator's own steps, kept here to count the draws a board took.
struct Lcg {
    std::uint32_t state;
    int Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

std::vector<int> Draws(unsigned seed, int count = 8000) {
    Lcg lcg{seed};
    std::vector<int> d(static_cast<std::size_t>(count));
    for (int& v : d) v = lcg.Next();
    return d;
}

// How many draws GenerateRound took from `seed`: the next draws after it
// are found in the generator's stream.
int CountDraws(const std::vector<int>& stream) {
    const int next[4] = {plat::rand(), plat::rand(), plat::rand(), plat::rand()};
    for (std::size_t n = 0; n + 4 <= stream.size(); ++n)
        if (stream[n] == next[0] && stream[n + 1] == next[1] && stream[n + 2] == next[2] && stream[n + 3] == next[3])
            return static_cast<int>(n);
    return -1;
}

// A board as text: walls by shape, '#' interior, '.' empty floor, digits.
std::vector<std::string> BoardText() {
    static const char kWall[10] = {'?', '.', 'o', '^', '|', 'v', '<', '-', '>', '#'};
    std::vector<std::string> rows;
    for (int r = 0; r < BOARD_HEIGHT; ++r) {
        std::string row;
        for (int c = 0; c < BOARD_WIDTH; ++c) {
            const int floor = g_FloorMap[c][r];
            const int block = g_BlockMap[c][r];
            if (floor == FLOOR && block != 0)
                row += static_cast<char>('0' + block);
            else
                row += floor >= 0 && floor <= 9 ? kWall[floor] : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

bool IsFloor(int c, int r) {
    return c >= 0 && c < BOARD_WIDTH && r >= 0 && r < BOARD_HEIGHT && g_FloorMap[c][r] == FLOOR;
}

// Each wall cell's links must be answered by its neighbour: a bar never
// bends, never branches and never ends in the middle of a piece.
bool LinksDown(int v) { return v == WALL_TOP || v == WALL_VMIDDLE; }
bool LinksUp(int v) { return v == WALL_VMIDDLE || v == WALL_BOTTOM; }
bool LinksRight(int v) { return v == WALL_LEFT || v == WALL_HMIDDLE; }
bool LinksLeft(int v) { return v == WALL_HMIDDLE || v == WALL_RIGHT; }

void CheckBoard(unsigned seed, int round) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
    EXPECT_EQ(g_BoardWidth, BOARD_WIDTH);
    EXPECT_EQ(g_BoardHeight, BOARD_HEIGHT);
    for (int c = 0; c < MAP_COLUMNS; ++c)
        for (int r = 0; r < MAP_ROWS; ++r) {
            const bool onBoard = c < BOARD_WIDTH && r < BOARD_HEIGHT;
            if (!onBoard) {
                ASSERT_EQ(g_FloorMap[c][r], 0) << c << "," << r;
                continue;
            }
            const int v = g_FloorMap[c][r];
            const bool ring = c == 0 || r == 0 || c == BOARD_WIDTH - 1 || r == BOARD_HEIGHT - 1;
            if (ring) {
                ASSERT_EQ(v, FLOOR) << "ring " << c << "," << r;
            }
            ASSERT_GE(v, FLOOR);
            ASSERT_LE(v, WALL_INTERIOR);
            // Links answered.
            if (c + 1 < BOARD_WIDTH) {
                ASSERT_EQ(LinksRight(v), LinksLeft(g_FloorMap[c + 1][r])) << c << "," << r;
            }
            if (r + 1 < BOARD_HEIGHT) {
                ASSERT_EQ(LinksDown(v), LinksUp(g_FloorMap[c][r + 1])) << c << "," << r;
            }
            if (c == 0 || c == BOARD_WIDTH - 1) {
                ASSERT_FALSE(LinksLeft(v) || LinksRight(v));
            }
            // Interior exactly where no floor is near.
            if (!ring && v != FLOOR) {
                bool floorNear = false;
                for (int dc = -1; dc <= 1; ++dc)
                    for (int dr = -1; dr <= 1; ++dr) floorNear |= IsFloor(c + dc, r + dr);
                ASSERT_EQ(v == WALL_INTERIOR, !floorNear) << c << "," << r;
            }
            // Blocks only on floor, never solved.
            const int block = g_BlockMap[c][r];
            ASSERT_EQ(g_BusyMap[c][r], BUSY_FREE);
            if (v != FLOOR) {
                ASSERT_EQ(block, 0) << c << "," << r;
                continue;
            }
            ASSERT_GE(block, 0);
            ASSERT_LE(block, 5);
            if (block != 0) {
                const int sum = NumberAt(c - 1, r) + NumberAt(c, r - 1) + NumberAt(c + 1, r) + NumberAt(c, r + 1);
                ASSERT_NE(sum, block) << "solved block at " << c << "," << r;
            }
        }
    // Every floor cell is reachable from the ring.
    bool seen[BOARD_WIDTH][BOARD_HEIGHT] = {};
    std::queue<std::pair<int, int>> q;
    q.push({0, 0});
    seen[0][0] = true;
    while (!q.empty()) {
        const auto [c, r] = q.front();
        q.pop();
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& s : steps) {
            const int nc = c + s[0], nr = r + s[1];
            if (!IsFloor(nc, nr) || seen[nc][nr]) continue;
            seen[nc][nr] = true;
            q.push({nc, nr});
        }
    }
    for (int c = 0; c < BOARD_WIDTH; ++c)
        for (int r = 0; r < BOARD_HEIGHT; ++r)
            if (IsFloor(c, r)) {
                ASSERT_TRUE(seen[c][r]) << "unreachable floor at " << c << "," << r;
            }
}

// The draws of one board follow the generator's steps: three per corridor
// pair, one per wall cell to shape, then whole placement walks over the floor
// (one draw per floor cell, one more for each block placed). The board's
// blocks are what the walks placed, less what the removal passes took.
void CheckDraws(unsigned seed, int round, const std::vector<int>& stream, int used, int* walksOut) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
    ASSERT_GT(used, 0);
    std::size_t at = 0;
    for (int i = 0; i < CORRIDOR_PAIRS; ++i, at += 3) {
        const int x = 2 + 2 * (stream[at] % ((BOARD_WIDTH - 4) / 2));
        const int y = 2 + 2 * (stream[at + 1] % ((BOARD_HEIGHT - 4) / 2));
        ASSERT_EQ(g_FloorMap[x][y], FLOOR) << "corridor corner " << x << "," << y;
    }
    at += static_cast<std::size_t>((BOARD_WIDTH - 2) * (BOARD_HEIGHT - 2));
    const int divisor = BlockChanceDivisor(round);
    std::map<std::pair<int, int>, int> placed;
    int walks = 0;
    while (static_cast<int>(at) < used) {
        ++walks;
        for (int r = 0; r < BOARD_HEIGHT; ++r)
            for (int c = 0; c < BOARD_WIDTH; ++c) {
                if (g_FloorMap[c][r] != FLOOR) continue;
                if (stream[at++] % divisor <= 1) placed[{c, r}] = stream[at++] % 6;
            }
    }
    ASSERT_EQ(static_cast<int>(at), used) << "the draws are not whole placement walks";
    ASSERT_GE(walks, 1);
    *walksOut = walks;
    for (int c = 0; c < BOARD_WIDTH; ++c)
        for (int r = 0; r < BOARD_HEIGHT; ++r) {
            const int block = g_BlockMap[c][r];
            if (block == 0) continue;
            const auto it = placed.find({c, r});
            ASSERT_TRUE(it != placed.end()) << c << "," << r;
            ASSERT_EQ(block, it->second) << c << "," << r;
        }
}

TEST(Generator, EveryBoardOfAThousandSeedsKeepsTheRules) {
    plat::headless::Reset();
    ResetGameGlobals();
    int emptied = 0, repeated = 0;
    for (int round : {1, 5, 10, 50, 99}) {
        for (unsigned seed = 1; seed <= 1000; ++seed) {
            g_Round = round;
            plat::srand(seed);
            GenerateRound();
            const std::vector<int> stream = Draws(seed);
            const int used = CountDraws(stream);
            int walks = 0;
            CheckBoard(seed, round);
            CheckDraws(seed, round, stream, used, &walks);
            if (HasFatalFailure()) return;
            emptied += IsBoardCleared();
            repeated += walks > 1;
        }
    }
    std::printf("boards left empty: %d, boards placed more than once: %d (of 5000)\n", emptied, repeated);
}

TEST(Generator, TheSameSeedMakesTheSameBoard) {
    plat::headless::Reset();
    ResetGameGlobals();
    g_Round = 7;
    plat::srand(4242);
    GenerateRound();
    const std::vector<std::string> first = BoardText();
    plat::srand(4242);
    GenerateRound();
    EXPECT_EQ(BoardText(), first);
}

TEST(Generator, FirstBoardsOfTwoSeeds) {
    struct Golden {
        unsigned seed;
        std::vector<std::string> board;
    };
    // Recorded once from this implementation; any change to the generator shows here.
    const Golden golden[] = {
        {1,
         {"..1......2..4...32.", ".<>oo<><->o^.^1<>^.", ".5.........v.v2o#|.", ".<>o<>.<->.o3^.oov.",
          "..2.432.53.1.|.2..5", ".<->o^.<-->o.vo<>o.", "....5v4.2.........1", "1<>o2<--><->5^.o<>4",
          ".o#^.4..1....v.....", ".o#|.<->3^o^.^4^o^.", "2o#|.^#o.|#v.v.v#v5", ".<>v.voo.v<>.o.<->.",
          "2..1...5.5....1...."}},
        {20250,
         {"3.....2.....3.....5", ".<->oo.o.o.o<>o<->.", "1^5..4..4..34..15.5", ".v.o.<->.<--->.^o^.",
          ".o.o5.2........v#v.", "1^.<->oo<>.o.o1o#o.", ".v3^#####o.....o#o3", ".o.v<><><>.^.o.o<>.",
          ".o.........|...3...", ".o.<->o^.^.v.^oooo.", ".o3^###|.|5^.v###^.", ".o.v<>ov.v.v1<>oov.",
          "...5.51....1..5.4.."}},
    };
    for (const Golden& g : golden) {
        SCOPED_TRACE(g.seed);
        plat::headless::Reset();
        ResetGameGlobals();
        g_Round = 1;
        plat::srand(g.seed);
        GenerateRound();
        EXPECT_EQ(BoardText(), g.board);
    }
}

}  // namespace
