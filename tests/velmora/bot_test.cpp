// A whole game played by a simple bot from a fixed clock seed to game over,
// checked against a trace of state hashes taken every 60 frames. Any change
// in the rules, the random draws or their order changes the trace.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "velmora_fixture.h"

namespace {

namespace hl = plat::headless;

int WrappedDistance(int from, int to) {
    int d = (to - from) % BOARD_SIZE;
    if (d < 0) d += BOARD_SIZE;
    return d <= BOARD_SIZE / 2 ? d : d - BOARD_SIZE;
}

bool Touches(float px, float py, const Box& b, float margin) {
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            const float x = px + static_cast<float>(ox * BOARD_SIZE), y = py + static_cast<float>(oy * BOARD_SIZE);
            if (x >= b.left - margin && x <= b.right + margin && y >= b.bottom - margin && y <= b.top + margin)
                return true;
        }
    return false;
}

// Whether the way ahead in a direction is free of nodes and of live
// segments of the string's colour for the next unit.
bool WayIsClear(int direction) {
    const Game& g = g_Game;
    const float dx = direction == DIR_LEFT ? -1.0f : direction == DIR_RIGHT ? 1.0f : 0.0f;
    const float dy = direction == DIR_DOWN ? -1.0f : direction == DIR_UP ? 1.0f : 0.0f;
    for (int step = 1; step <= 10; ++step) {
        const float x = g.position.x + dx * 0.1f * static_cast<float>(step);
        const float y = g.position.y + dy * 0.1f * static_cast<float>(step);
        for (int i = 1; i < MAX_NODES; ++i)
            if (g.nodes[i].active && i != g.newestNode && Touches(x, y, g.nodes[i].box, 0.1f)) return false;
        for (int i = 1; i < MAX_SEGMENTS; ++i) {
            const StringSegment& s = g.segments[i];
            if (s.state == 1 && s.colour == g.colour && i != g.currentSegment && i != g.previousSegment &&
                Touches(x, y, s.box, 0.1f))
                return false;
        }
    }
    return true;
}

std::uint8_t KeyFor(int direction) {
    switch (direction) {
        case DIR_LEFT: return plat::VK_LEFT;
        case DIR_RIGHT: return plat::VK_RIGHT;
        case DIR_UP: return plat::VK_UP;
        default: return plat::VK_DOWN;
    }
}

// Heads for the nearest full-grown panel, preferring a new colour: runs along
// its column or row and turns on it; swerves when its own string lies ahead.
std::uint8_t BotKey() {
    const Game& g = g_Game;
    if (g.direction == DIR_NONE) return plat::VK_UP;
    const bool horizontal = g.direction == DIR_LEFT || g.direction == DIR_RIGHT;
    const int sides[2] = {horizontal ? DIR_UP : DIR_LEFT, horizontal ? DIR_DOWN : DIR_RIGHT};
    if (!WayIsClear(g.direction)) {
        for (const int side : sides)
            if (WayIsClear(side)) return KeyFor(side);
        return KeyFor(sides[0]);
    }
    if (g.framesSinceTurn < 15) return 0;  // let the string grow clear of the last node
    const int column = static_cast<int>(g.position.x) % BOARD_SIZE;
    const int row = static_cast<int>(g.position.y) % BOARD_SIZE;
    int best = -1, bestCost = 1 << 30;
    for (int c = 0; c < BOARD_SIZE; ++c)
        for (int r = 0; r < BOARD_SIZE; ++r) {
            const int i = CellIndex(c, r);
            if (g.cells[i] == 0 || g.cellTimers[i] != 0) continue;
            const int cost = std::abs(WrappedDistance(column, c)) + std::abs(WrappedDistance(row, r)) +
                             (g.cells[i] == g.colour ? 12 : 0);
            if (cost < bestCost) {
                bestCost = cost;
                best = i;
            }
        }
    if (best < 0) return 0;
    const int tc = best / BOARD_SIZE, tr = best % BOARD_SIZE;
    int want = DIR_NONE;
    if (tc == column && tr == row)
        want = WayIsClear(sides[0]) ? sides[0] : sides[1];
    else if (horizontal && tc == column)
        want = WrappedDistance(row, tr) > 0 ? DIR_UP : DIR_DOWN;
    else if (!horizontal && tr == row)
        want = WrappedDistance(column, tc) > 0 ? DIR_RIGHT : DIR_LEFT;
    return want != DIR_NONE && WayIsClear(want) ? KeyFor(want) : 0;
}

// Game over at frame 866 with score 34 and 19 panels.
const std::vector<std::uint64_t> kGolden = {
    0x1054b8d5a1af5708ull, 0x2ab6d93f3082f27full, 0x0f8ae4bfde142e99ull, 0x72eeef0945d62d58ull,
    0xecb478db9b4eb698ull, 0x7908677ac6c3d33aull, 0x210f02a6f3e3412dull, 0x8ee28533e3802ee8ull,
    0xae0e7b752beff077ull, 0x0c419254a0b799a0ull, 0x49f3b36af039b8c7ull, 0x532cf6d691b44e43ull,
    0x9b200b03876b4a05ull, 0x104b5fcc60fbd3c9ull, 0x845c15090422a3ddull, 0x0b905595b30efae4ull,
};

TEST_F(VelmoraTest, BotGameFollowsTheGoldenTrace) {
    ClearGame();
    hl::SetClock(12345);
    StartUp();
    hl::RecordCalls3D(false);
    Game& g = g_Game;
    std::vector<std::uint64_t> trace;
    int frames = 0, gameOverAt = 0;
    Hold({plat::VK_RETURN});
    GameFrame();
    ASSERT_EQ(g.state, STATE_PLAY);
    while (frames < 40000) {
        const std::uint8_t key = g.state == STATE_PLAY ? BotKey() : 0;
        if (key)
            Hold({key});
        else
            Hold({});
        GameFrame();
        ++frames;
        if (frames % 60 == 0) trace.push_back(HashGameState());
        if (g.state == STATE_GAMEOVER && gameOverAt == 0) gameOverAt = frames;
        if (gameOverAt && frames >= gameOverAt + 120) break;
    }
    hl::RecordCalls3D(true);
    ASSERT_NE(gameOverAt, 0) << "the bot never lost";
    EXPECT_EQ(gameOverAt, 866);
    EXPECT_EQ(g.score, 34);
    EXPECT_EQ(g.panels, 19);
    if (trace != kGolden) {
        std::printf("game over at frame %d, score %d, panels %d; trace:\n", gameOverAt, g.score, g.panels);
        for (const std::uint64_t h : trace) std::printf("    0x%016llxull,\n", static_cast<unsigned long long>(h));
    }
    EXPECT_EQ(trace, kGolden);
}

}  // namespace
