// kappelo's bot: scores each open cell for the next ball by the runs it
// makes and the room around it, and gives the keys that aim there.
#include "bot.h"

#include <cstdlib>

#include "kappelo.h"

namespace {

bool OnBoard(int x, int y) { return x >= 0 && x < g_BoardWidth && y >= 0 && y < g_BoardHeight; }

// The ball that lands next: the one in the air, else the one at the front.
const QueueBall* NextBall() {
    const QueueBall* front = nullptr;
    for (const QueueBall& b : g_Queue) {
        if (b.state == QB_FLYING) return &b;
        if (b.state == QB_QUEUED && b.index == 8) front = &b;
    }
    return front;
}

int RunThrough(int x, int y, int dx, int dy, int colour) {
    int n = 1;
    for (int s = 1; OnBoard(x + s * dx, y + s * dy) && g_BallMap[x + s * dx][y + s * dy] == colour; ++s) ++n;
    for (int s = 1; OnBoard(x - s * dx, y - s * dy) && g_BallMap[x - s * dx][y - s * dy] == colour; ++s) ++n;
    return n;
}

// Empty open cells around (x, y): where the ball after this one could go.
int Room(int x, int y) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if ((dx || dy) && OnBoard(px, py) && g_OpenMap[px][py] && !g_BallMap[px][py]) ++n;
        }
    return n;
}

int ScoreCell(int x, int y, int colour, bool crash) {
    if (crash) return g_BallMap[x][y] ? 1000 : 0;
    if (colour == COLOUR_BOMB) {
        int opened = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (OnBoard(x + dx, y + dy) && !g_OpenMap[x + dx][y + dy]) ++opened;
        return 10 * opened + (g_BallMap[x][y] ? 30 : 0) + Room(x, y);
    }
    if (g_BallMap[x][y]) return -100000;
    static const int kDirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    int value = 0;
    for (const auto& d : kDirs) {
        const int n = RunThrough(x, y, d[0], d[1], colour);
        value += n >= 4 ? 1000 * n : (n == 3 ? 40 : (n == 2 ? 15 : 0));
    }
    return value + 8 * Room(x, y);
}

}  // namespace

BotKeys DecideBotKeys(bool crash) {
    BotKeys keys;
    if ((g_FrameNo & 0xFF) == SCENE_TITLE) {
        keys.enter = g_Curtain > 64;
        return keys;
    }
    if ((g_FrameNo & 0xFF) != SCENE_GAME || (g_SubState != SUB_PLAY && g_SubState != SUB_CLEARING)) return keys;
    const QueueBall* next = NextBall();
    if (!next) return keys;

    int bestX = g_CursorX, bestY = g_CursorY, best = -1000000;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = g_LastX + dx, y = g_LastY + dy;
            if (!OnBoard(x, y) || !g_OpenMap[x][y]) continue;
            // Prefer cells the cursor reaches sooner when the scores tie.
            const int steps =
                std::abs(x - g_CursorX) > std::abs(y - g_CursorY) ? std::abs(x - g_CursorX) : std::abs(y - g_CursorY);
            const int value = ScoreCell(x, y, next->colour, crash) * 4 - steps;
            if (value > best) {
                best = value;
                bestX = x;
                bestY = y;
            }
        }
    keys.left = bestX < g_CursorX;
    keys.right = bestX > g_CursorX;
    keys.up = bestY < g_CursorY;
    keys.down = bestY > g_CursorY;
    return keys;
}

bool BotGameFinished() {
    return (g_FrameNo & 0xFF) == SCENE_GAME && g_SubState == SUB_GAMEOVER && g_CurtainPhase == 1 && g_Curtain >= 22;
}
