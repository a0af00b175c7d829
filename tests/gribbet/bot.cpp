// gribbet's bot: reads the board, plans a throw that solves a sum (or new
// blocks from holes), and gives the keys that carry the plan out.
#include "bot.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <queue>
#include <vector>

#include "gribbet.h"

namespace {

constexpr int W = BOARD_WIDTH, H = BOARD_HEIGHT;

struct Board {
    int v[W][H];
    int At(int c, int r) const { return c < 0 || c >= W || r < 0 || r >= H ? 0 : v[c][r]; }
    int Number(int c, int r) const {
        const int x = At(c, r);
        return x >= 1 && x <= 9 ? x : 0;
    }
    int Sum(int c, int r) const { return Number(c - 1, r) + Number(c, r - 1) + Number(c + 1, r) + Number(c, r + 1); }
    bool Solved(int c, int r) const {
        const int x = At(c, r);
        return x >= 1 && x <= 5 && Sum(c, r) == x;
    }
};

Board CurrentBoard() {
    Board b;
    for (int c = 0; c < W; ++c)
        for (int r = 0; r < H; ++r) b.v[c][r] = g_FloorMap[c][r] == FLOOR ? g_BlockMap[c][r] : -1;
    return b;
}

// What the throw does: the player's tile and the grabbed tile change places,
// and empty floor that moved becomes a hole.
void Swap(Board& b, int pc, int pr, int gc, int gr) {
    std::swap(b.v[pc][pr], b.v[gc][gr]);
    if (b.v[pc][pr] == 0) b.v[pc][pr] = BLOCK_HOLE;
    if (b.v[gc][gr] == 0) b.v[gc][gr] = BLOCK_HOLE;
}

// How many blocks a board left alone would clear, chains included (knocks
// taking one off each numbered neighbour), roughly as the effects play it.
int Clears(Board b) {
    int cleared = 0;
    for (int pass = 0; pass < 12; ++pass) {
        std::vector<std::pair<int, int>> now;
        for (int c = 0; c < W; ++c)
            for (int r = 0; r < H; ++r)
                if (b.Solved(c, r)) now.push_back({c, r});
        if (now.empty()) break;
        for (const auto& [c, r] : now) b.v[c][r] = 0;
        cleared += static_cast<int>(now.size());
        for (const auto& [c, r] : now) {
            const int n[4][2] = {{c - 1, r}, {c, r - 1}, {c + 1, r}, {c, r + 1}};
            for (const auto& t : n) {
                if (b.Number(t[0], t[1]) == 0) continue;
                if (--b.v[t[0]][t[1]] == 0) ++cleared;
            }
        }
    }
    return cleared;
}

struct Move {
    int gc, gr, pc, pr;  // grabbed tile, the tile it is let go on
};

// A throw tried on the board in place and taken back again.
class Trial {
public:
    Trial(Board& b, const Move& m) : b_(b), m_(m), p_(b.v[m.pc][m.pr]), g_(b.v[m.gc][m.gr]) {
        Swap(b, m.pc, m.pr, m.gc, m.gr);
    }
    ~Trial() {
        b_.v[m_.pc][m_.pr] = p_;
        b_.v[m_.gc][m_.gr] = g_;
    }
    Trial(const Trial&) = delete;
    Trial& operator=(const Trial&) = delete;

private:
    Board& b_;
    Move m_;
    int p_, g_;
};

// Solved blocks among the two tiles of a throw and their neighbours: the
// only ones a throw can change.
int SolvedNear(const Board& b, const Move& m) {
    const int cells[10][2] = {{m.pc, m.pr}, {m.pc - 1, m.pr}, {m.pc + 1, m.pr}, {m.pc, m.pr - 1}, {m.pc, m.pr + 1},
                              {m.gc, m.gr}, {m.gc - 1, m.gr}, {m.gc + 1, m.gr}, {m.gc, m.gr - 1}, {m.gc, m.gr + 1}};
    int n = 0;
    for (const auto& t : cells) n += b.Solved(t[0], t[1]);
    return n;
}

// Clears a throw would bring that are not there yet; the whole chain is
// worked out only when the throw solves something near it.
int ClearsAfter(Board& b, int base, const Move& m) {
    const int before = SolvedNear(b, m);
    Trial t(b, m);
    if (SolvedNear(b, m) <= before) return 0;
    return Clears(b) - base;
}

struct Distances {
    int d[W][H];
};

Distances WalkDistances(int fromC, int fromR) {
    Distances dist;
    for (auto& col : dist.d)
        for (int& x : col) x = INT_MAX;
    std::queue<std::pair<int, int>> q;
    dist.d[fromC][fromR] = 0;
    q.push({fromC, fromR});
    while (!q.empty()) {
        const auto [c, r] = q.front();
        q.pop();
        const int n[4][2] = {{c - 1, r}, {c, r - 1}, {c + 1, r}, {c, r + 1}};
        for (const auto& t : n) {
            if (t[0] < 0 || t[0] >= W || t[1] < 0 || t[1] >= H || g_FloorMap[t[0]][t[1]] != FLOOR) continue;
            if (dist.d[t[0]][t[1]] != INT_MAX) continue;
            dist.d[t[0]][t[1]] = dist.d[c][r] + 1;
            q.push({t[0], t[1]});
        }
    }
    return dist;
}

// Walking distances between tiles, each worked out once per plan.
class Walks {
public:
    int Between(int fc, int fr, int tc, int tr) {
        std::unique_ptr<Distances>& d = from_[fc][fr];
        if (!d) d = std::make_unique<Distances>(WalkDistances(fc, fr));
        return d->d[tc][tr];
    }

private:
    std::unique_ptr<Distances> from_[W][H];
};

// Nothing that moves blocks or changes them is under way.
bool Settled() {
    for (const Effect& e : g_Effects)
        if (e.kind == FX_TRAIL || e.kind == FX_CLEARING || e.kind == FX_KNOCKED || e.kind == FX_NEW_BLOCK ||
            e.kind == FX_BONUS_OPENING || e.kind == FX_CLEAR_DELAY)
            return false;
    return true;
}

bool Usable(const Board& b, int c, int r) {
    return c >= 0 && c < W && r >= 0 && r < H && b.At(c, r) >= 0 && b.At(c, r) != BLOCK_CLEAR_MARK &&
           g_BusyMap[c][r] == 0;
}

Tile PlayerTile() { return PixelToTile(g_PlayerX, g_PlayerY); }

// Throws that may lead to a clear in a few moves: a numbered block carried
// onto a tile beside another numbered block.
std::vector<Move> NearMoves(const Board& b) {
    std::vector<Move> moves;
    bool target[W][H] = {};
    for (int c = 0; c < W; ++c)
        for (int r = 0; r < H; ++r) {
            if (b.Number(c, r) == 0) continue;
            const int n[4][2] = {{c - 1, r}, {c, r - 1}, {c + 1, r}, {c, r + 1}};
            for (const auto& t : n)
                if (Usable(b, t[0], t[1])) target[t[0]][t[1]] = true;
        }
    for (int gc = 0; gc < W; ++gc)
        for (int gr = 0; gr < H; ++gr) {
            if (b.Number(gc, gr) == 0 || !Usable(b, gc, gr)) continue;
            for (int pc = 0; pc < W; ++pc)
                for (int pr = 0; pr < H; ++pr)
                    if (target[pc][pr] && (pc != gc || pr != gr) && b.At(pc, pr) != b.At(gc, gr))
                        moves.push_back({gc, gr, pc, pr});
        }
    return moves;
}

int NumberedBlocks(const Board& b) {
    int n = 0;
    for (int c = 0; c < W; ++c)
        for (int r = 0; r < H; ++r) n += b.Number(c, r) != 0;
    return n;
}

}  // namespace

bool Bot::AtCentreOf(int column, int row) const {
    return g_PlayerX == TILE * column + 16 && g_PlayerY == TILE * row + 16;
}

// One step toward the centre of a tile along the floor: the next tile on a
// shortest path, reached one axis at a time so the frog never rubs a wall.
BotKeys Bot::Walk(int column, int row) const {
    BotKeys k;
    const Tile here = PlayerTile();
    int tc = column, tr = row;
    if (here.column != column || here.row != row) {
        const Distances back = WalkDistances(column, row);
        const int n[4][2] = {{here.column - 1, here.row},
                             {here.column, here.row - 1},
                             {here.column + 1, here.row},
                             {here.column, here.row + 1}};
        int best = back.d[here.column][here.row];
        for (const auto& t : n)
            if (t[0] >= 0 && t[0] < W && t[1] >= 0 && t[1] < H && back.d[t[0]][t[1]] < best) {
                best = back.d[t[0]][t[1]];
                tc = t[0];
                tr = t[1];
            }
        // Off the centre of the tile he stands on: come back onto the line first.
        const bool sameRow = tr == here.row;
        if (sameRow && g_PlayerY != TILE * here.row + 16) tc = here.column, tr = here.row;
        if (!sameRow && g_PlayerX != TILE * here.column + 16) tc = here.column, tr = here.row;
    }
    const int x = TILE * tc + 16, y = TILE * tr + 16;
    if (g_PlayerY != y) {
        k.up = g_PlayerY > y;
        k.down = g_PlayerY < y;
    } else {
        k.left = g_PlayerX > x;
        k.right = g_PlayerX < x;
    }
    return k;
}

// The best throw that clears something, weighed against the walk.
bool Bot::PlanClear() {
    Board b = CurrentBoard();
    const int base = Clears(b);
    const Tile here = PlayerTile();
    Walks walks;
    int best = INT_MIN;
    for (int gc = 0; gc < W; ++gc)
        for (int gr = 0; gr < H; ++gr) {
            if (!Usable(b, gc, gr)) continue;
            const int toGrab = walks.Between(here.column, here.row, gc, gr);
            if (toGrab == INT_MAX) continue;
            for (int pc = 0; pc < W; ++pc)
                for (int pr = 0; pr < H; ++pr) {
                    if ((pc == gc && pr == gr) || !Usable(b, pc, pr) || b.At(pc, pr) == b.At(gc, gr)) continue;
                    // Only a throw that moves a number changes a sum.
                    if (b.Number(gc, gr) == 0 && b.Number(pc, pr) == 0) continue;
                    const Move m{gc, gr, pc, pr};
                    const int gain = ClearsAfter(b, base, m);
                    if (gain <= 0) continue;
                    const int score = 60 * gain - toGrab - walks.Between(gc, gr, pc, pr);
                    if (score > best) {
                        best = score;
                        plan_ = {m.gc, m.gr, m.pc, m.pr};
                    }
                }
        }
    return best != INT_MIN;
}

// With few blocks left, the first of two throws that clear something
// together (a block laid beside another, then the one that completes its sum).
bool Bot::PlanTwoThrows() {
    Board b = CurrentBoard();
    if (NumberedBlocks(b) > 8) return false;
    const int base = Clears(b);
    const Tile here = PlayerTile();
    Walks walks;
    int best = INT_MAX;
    for (const Move& first : NearMoves(b)) {
        const int toFirst = walks.Between(here.column, here.row, first.gc, first.gr);
        if (toFirst == INT_MAX) continue;
        const int firstWalk = toFirst + walks.Between(first.gc, first.gr, first.pc, first.pr);
        if (firstWalk >= best) continue;
        Trial t(b, first);
        for (const Move& second : NearMoves(b)) {
            const int cost = firstWalk + walks.Between(first.pc, first.pr, second.gc, second.gr) +
                             walks.Between(second.gc, second.gr, second.pc, second.pr);
            if (cost >= best || ClearsAfter(b, base, second) <= 0) continue;
            best = cost;
            plan_ = {first.gc, first.gr, first.pc, first.pr};
        }
    }
    return best != INT_MAX;
}

// No throw clears anything: carry a hole two or more tiles onto empty floor,
// where it grows into a new block. The spot has no numbered neighbour (a
// block that does not fit would only clutter) but lies near the blocks left,
// so the new one is soon laid beside its partner.
bool Bot::PlanNewBlock() {
    const Board b = CurrentBoard();
    const Tile here = PlayerTile();
    Walks walks;
    int nearBlock[W][H];
    for (int c = 0; c < W; ++c)
        for (int r = 0; r < H; ++r) {
            nearBlock[c][r] = INT_MAX;
            for (int bc = 0; bc < W; ++bc)
                for (int br = 0; br < H; ++br)
                    if (b.Number(bc, br))
                        nearBlock[c][r] = std::min(nearBlock[c][r], std::abs(bc - c) + std::abs(br - r));
        }
    int best = INT_MAX;
    for (int gc = 0; gc < W; ++gc)
        for (int gr = 0; gr < H; ++gr) {
            if (b.At(gc, gr) != BLOCK_HOLE || !Usable(b, gc, gr)) continue;
            const int toGrab = walks.Between(here.column, here.row, gc, gr);
            if (toGrab == INT_MAX) continue;
            for (int pc = 0; pc < W; ++pc)
                for (int pr = 0; pr < H; ++pr) {
                    if (b.At(pc, pr) != 0 || !Usable(b, pc, pr) || std::abs(pc - gc) + std::abs(pr - gr) < 2) continue;
                    if (b.Sum(pc, pr) != 0) continue;
                    const int carry = walks.Between(gc, gr, pc, pr);
                    if (carry == INT_MAX) continue;
                    const int cost = toGrab + carry + (nearBlock[pc][pr] == INT_MAX ? 0 : 2 * nearBlock[pc][pr]);
                    if (cost < best) {
                        best = cost;
                        plan_ = {gc, gr, pc, pr};
                    }
                }
        }
    return best != INT_MAX;
}

// No hole either: throw a tile of empty floor far, which leaves two holes.
bool Bot::PlanHoles() {
    const Board b = CurrentBoard();
    const Tile here = PlayerTile();
    const Distances fromHere = WalkDistances(here.column, here.row);
    int best = INT_MAX;
    for (int gc = 0; gc < W; ++gc)
        for (int gr = 0; gr < H; ++gr) {
            if (b.At(gc, gr) != 0 || !Usable(b, gc, gr) || fromHere.d[gc][gr] >= best) continue;
            const Distances fromGrab = WalkDistances(gc, gr);
            for (int pc = 0; pc < W; ++pc)
                for (int pr = 0; pr < H; ++pr) {
                    if (b.At(pc, pr) != 0 || !Usable(b, pc, pr) || std::abs(pc - gc) + std::abs(pr - gr) < 2) continue;
                    if (fromGrab.d[pc][pr] == INT_MAX || fromHere.d[gc][gr] + fromGrab.d[pc][pr] >= best) continue;
                    best = fromHere.d[gc][gr] + fromGrab.d[pc][pr];
                    plan_.gc = gc;
                    plan_.gr = gr;
                    plan_.pc = pc;
                    plan_.pr = pr;
                }
        }
    return best != INT_MAX;
}

bool Bot::Plan() { return PlanClear() || PlanTwoThrows() || PlanNewBlock() || PlanHoles(); }

BotKeys Bot::Decide() {
    BotKeys k;
    if (g_FrameNo == SCENE_TITLE) {
        k.enter = g_SceneFrame > 50;
        phase_ = Phase::Idle;
        return k;
    }
    if (g_FrameNo == SCENE_MISS) {
        k.enter = g_SubState == 3 && g_SceneFrame > 50;
        phase_ = Phase::Idle;
        return k;
    }
    if (g_FrameNo != SCENE_PLAY || g_PlayerState == PLAYER_DYING) {
        phase_ = Phase::Idle;
        return k;
    }
    if (g_PlayerState == PLAYER_CAUGHT) {
        k.z = g_CaughtBy == 5;
        k.x = g_CaughtBy == 6;
        k.c = g_CaughtBy == 7;
        phase_ = Phase::Idle;
        return k;
    }
    switch (phase_) {
        case Phase::Idle:
            if (!Settled() || !Plan()) return k;
            phase_ = Phase::ToGrab;
            [[fallthrough]];
        case Phase::ToGrab:
            if (!AtCentreOf(plan_.gc, plan_.gr)) return Walk(plan_.gc, plan_.gr);
            phase_ = Phase::Grabbing;
            [[fallthrough]];
        case Phase::Grabbing:
            k.z = true;
            if (g_GrabCount >= 4) phase_ = Phase::ToDrop;
            return k;
        case Phase::ToDrop:
            if (g_GrabCount < 4) {  // lost the grab (caught on the way): start over
                phase_ = Phase::Idle;
                return k;
            }
            if (!AtCentreOf(plan_.pc, plan_.pr)) {
                k = Walk(plan_.pc, plan_.pr);
                k.z = true;
                return k;
            }
            phase_ = Phase::Letting;
            ++throws_;
            return k;  // let go: the throw
        case Phase::Letting: phase_ = Phase::Idle; return k;
    }
    return k;
}
