// orvanne's bot: surveys the creatures and eggs, picks the next clue's loop,
// and gives the safest keys that follow it.
#include "bot.h"

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <vector>

#include "loop_plan.h"
#include "orvanne.h"

namespace {

constexpr int kDx[5] = {0, -1, 0, 1, 0};
constexpr int kDy[5] = {0, 0, -1, 0, 1};
constexpr int kNoPath = -1;
constexpr int kFar = 1 << 28;

struct Aim {
    int night = 0;
    int clue = -1;  // cell index of the clue being worked on, -1 none
    LoopPlan plan{};
};
Aim g_Aim;

bool IsCreature(int kind) {
    return kind == OBJ_CHASER || kind == OBJ_SLOW_CHASER || kind == OBJ_FAST_CHASER || kind == OBJ_WALKER ||
           kind == OBJ_WANDERER;
}

bool IsNode(int x, int y) { return x >= 0 && y >= 0 && x < BOARD_W && y < BOARD_H && x % 2 == 0 && y % 2 == 0; }

// Frames until an egg (or an egg still appearing) hatches.
int FramesToHatch(const GameObject& o) {
    if (o.kind == OBJ_EGG_NEW) return 65 - o.timer + 411;
    return o.extra + 311 - o.timer;
}

// Frames a creature takes for one edge.
int EdgeFrames(int kind) {
    switch (kind) {
        case OBJ_SLOW_CHASER: return 128;
        case OBJ_FAST_CHASER: return 37;
        case OBJ_WALKER: return 26;
        case OBJ_WANDERER: return 510;
        default: return 64;
    }
}

// What one decision knows: which edges the aimed loop needs, and the soonest
// frame at which some creature can be at each node (eggs about to hatch
// count as creatures from their hatching frame).
struct Survey {
    bool planned[BOARD_W][BOARD_H] = {};
    bool occupied[BOARD_W][BOARD_H] = {};  // a creature runs along this edge now
    int soonest[BOARD_W][BOARD_H];

    Survey() {
        for (auto& column : soonest)
            for (int& v : column) v = kFar;
    }

    // Spreads arrival times from node (x, y), reached at frame t, one edge per `step` frames.
    void Spread(int x, int y, int t, int step) {
        int times[BOARD_W][BOARD_H];
        for (auto& column : times)
            for (int& v : column) v = kFar;
        std::queue<std::pair<int, int>> q;
        times[x][y] = t;
        q.emplace(x, y);
        while (!q.empty()) {
            const auto [nx, ny] = q.front();
            q.pop();
            soonest[nx][ny] = std::min(soonest[nx][ny], times[nx][ny]);
            if (times[nx][ny] > 400) continue;
            for (int m = 1; m <= 4; ++m) {
                const int mx = nx + 2 * kDx[m], my = ny + 2 * kDy[m];
                if (!IsNode(mx, my) || times[mx][my] <= times[nx][ny] + step) continue;
                times[mx][my] = times[nx][ny] + step;
                q.emplace(mx, my);
            }
        }
    }
};

void AddCreature(Survey& s, const GameObject& o) {
    const int step = EdgeFrames(o.kind);
    if (IsNode(o.x, o.y)) {
        s.Spread(o.x, o.y, 0, step);
        return;
    }
    // On an edge it can only go on to the node ahead.
    const bool forward = o.direction == DIR_RIGHT || o.direction == DIR_DOWN;
    const int left = forward ? 256 - o.progress : o.progress;
    const int hx = o.x % 2 != 0 ? o.x + (forward ? 1 : -1) : o.x, hy = o.y % 2 != 0 ? o.y + (forward ? 1 : -1) : o.y;
    s.occupied[o.x][o.y] = true;
    s.Spread(hx, hy, left * step / 256, step);
}

Survey TakeSurvey() {
    Survey s;
    for (const GameObject& o : g_Objects) {
        if (IsCreature(o.kind) && !(o.kind == OBJ_WANDERER && o.timer != 0)) AddCreature(s, o);
        if (o.kind == OBJ_EGG_NEW || IsEggKind(o.kind)) s.Spread(o.x, o.y, FramesToHatch(o), 64);
    }
    if (g_Aim.clue >= 0)
        for (const auto& e : PlanEdges(g_Aim.plan)) s.planned[e.first][e.second] = true;
    return s;
}

// What running along edge (ex, ey) from frame `start` to frame `arrive` at
// node (bx, by) risks: meeting a creature there, or, on a slow fixed edge,
// one that comes up from behind faster than the star.
int Danger(const Survey& s, int ex, int ey, int bx, int by, int start, int arrive) {
    if (start > 240) return 0;  // too far ahead to judge; the next decision sees more
    if (s.occupied[ex][ey]) return 50000;
    if (s.soonest[bx][by] <= arrive + 30) return 8000;
    const int ax = 2 * ex - bx, ay = 2 * ey - by;
    if (g_Board[ex][ey] == EDGE_FIXED && s.soonest[ax][ay] < arrive - 20) return 8000;
    return 0;
}

// Passes an edge still needs to become a chain (0 when it is one).
int PassesNeeded(int state) { return state == EDGE_UNLIT ? 2 : (state == EDGE_LIT ? 1 : 0); }

struct Route {
    int cost = kFar;
    int first = kNoPath;
};

// The cheapest routes from node (x, y), arrived at in direction `dir`: to
// every node, and to a pass over an edge of the aimed loop that needs one.
struct Search {
    Route node[BOARD_W][BOARD_H];
    Route loopEdge;
};

Search Explore(int x, int y, int dir, const Survey& survey) {
    struct State {
        int cost, x, y, dir, first, time;
        bool operator>(const State& o) const { return cost > o.cost; }
    };
    Search out;
    static int best[BOARD_W][BOARD_H][5];
    for (auto& column : best)
        for (auto& row : column)
            for (int& v : row) v = kFar;
    std::priority_queue<State, std::vector<State>, std::greater<>> open;
    open.push({0, x, y, dir, kNoPath, 0});
    best[x][y][dir] = 0;
    while (!open.empty()) {
        const State s = open.top();
        open.pop();
        if (s.cost > best[s.x][s.y][s.dir]) continue;
        Route& here = out.node[s.x][s.y];
        if (s.cost < here.cost && s.first != kNoPath) here = Route{s.cost, s.first};
        for (int m = 1; m <= 4; ++m) {
            if (!MoveAllowed(s.x, s.y, m, s.dir)) continue;
            const int ex = s.x + kDx[m], ey = s.y + kDy[m];
            const int state = g_Board[ex][ey];
            const bool planned = survey.planned[ex][ey];
            if (planned && PassesNeeded(state) == 0) continue;  // never break a chain of the loop
            const int frames = state == EDGE_FIXED ? 128 : 43;
            const int nx = s.x + 2 * kDx[m], ny = s.y + 2 * kDy[m];
            int cost = planned ? frames / 2 : frames;
            if (!planned && state == EDGE_LIT) cost += 400;  // would leave a stray chain
            cost += Danger(survey, ex, ey, nx, ny, s.time, s.time + frames);
            const int first = s.first == kNoPath ? m : s.first;
            if (planned && s.cost + cost < out.loopEdge.cost) out.loopEdge = Route{s.cost + cost, first};
            const State next{s.cost + cost, nx, ny, m, first, s.time + frames};
            if (next.cost < best[next.x][next.y][m]) {
                best[next.x][next.y][m] = next.cost;
                open.push(next);
            }
        }
    }
    return out;
}

// The node the star stands on or runs to, and the direction it arrives in.
void NextNode(int* x, int* y, int* dir) {
    *x = g_PlayerX;
    *y = g_PlayerY;
    *dir = g_PlayerDir;
    if (*x % 2 != 0) *x += g_PlayerDir == DIR_LEFT ? -1 : 1;
    if (*y % 2 != 0) *y += g_PlayerDir == DIR_UP ? -1 : 1;
}

// The egg the star can reach soonest before it hatches; kNoPath for none.
int EggMove(const Search& search, int x, int y) {
    Route best;
    for (const GameObject& o : g_Objects) {
        if ((o.kind != OBJ_EGG_NEW && !IsEggKind(o.kind)) || (o.x == x && o.y == y)) continue;
        const Route& r = search.node[o.x][o.y];
        if (r.first == kNoPath || r.cost + 30 >= FramesToHatch(o) || r.cost >= best.cost || r.cost >= 8000) continue;
        best = r;
    }
    return best.first;
}

// Keeps the current clue while it is unsolved; otherwise picks the clue
// with the smallest loop.
void ChooseAim() {
    if (g_Aim.clue >= 0 && g_Aim.night == g_Night) {
        const int v = g_Clues[g_Aim.clue];
        if (v >= 1 && v <= 5) return;
    }
    g_Aim.night = g_Night;
    g_Aim.clue = -1;
    int bestPerimeter = kFar;
    for (int c = 0; c < CELL_COLUMNS; ++c)
        for (int r = 0; r < CELL_ROWS; ++r) {
            const int v = g_Clues[CellIndex(c, r)];
            if (v < 1 || v > 5) continue;
            const auto plans = PlansFor(c, r, v);
            if (plans.empty() || plans.front().Perimeter() >= bestPerimeter) continue;
            bestPerimeter = plans.front().Perimeter();
            g_Aim.clue = CellIndex(c, r);
            g_Aim.plan = plans.front();
        }
}

// Out of ideas: the safest way on.
int SafestMove(int x, int y, int dir, const Survey& survey) {
    int best = kNoPath, bestDanger = kFar;
    for (int m = 1; m <= 4; ++m) {
        if (!MoveAllowed(x, y, m, dir)) continue;
        const int d = Danger(survey, x + kDx[m], y + kDy[m], x + 2 * kDx[m], y + 2 * kDy[m], 0, 43);
        if (d < bestDanger) {
            bestDanger = d;
            best = m;
        }
    }
    return best;
}

BotKeys PlayKeys() {
    int x = 0, y = 0, dir = DIR_NONE;
    NextNode(&x, &y, &dir);
    ChooseAim();
    const Survey survey = TakeSurvey();
    const Search search = Explore(x, y, dir, survey);
    int move = EggMove(search, x, y);
    if (move == kNoPath) move = search.loopEdge.first;
    if (move == kNoPath) move = SafestMove(x, y, dir, survey);
    BotKeys keys;
    keys.left = move == DIR_LEFT;
    keys.up = move == DIR_UP;
    keys.right = move == DIR_RIGHT;
    keys.down = move == DIR_DOWN;
    return keys;
}

}  // namespace

void ResetBot() { g_Aim = Aim{}; }

BotKeys DecideBotKeys(bool nextNight) {
    BotKeys keys;
    switch (g_FrameNo) {
        case SCENE_TITLE: keys.enter = g_SceneFrame > 10; break;
        case SCENE_PLAY: keys = PlayKeys(); break;
        case SCENE_CLEAR: keys.enter = nextNight && g_SceneFrame > 120; break;
        case SCENE_GAMEOVER:
        case SCENE_ALLCLEAR: keys.enter = g_SceneFrame > 120; break;
        default: break;
    }
    return keys;
}
