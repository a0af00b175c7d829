// The reachability search: places where the heroine stands or holds a ladder,
// and the moves between them, each played through the world's rules.
//
// A place is keyed by its cell and kind: standing in a cell, standing at the
// left or right end of a floor (where a walk would go over the edge), or on a
// ladder. The cheap moves (walks, seven jumps, ladder climbs, and catching a
// ladder on the way) are tried from every place; rope throws from a jump
// (nine throws, each swing pumped and let go at every twelfth frame) only
// from places that may lead on: first the nearest to an item no move takes
// yet, then any place from which some item cannot be reached.
#include "reach.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "platform/headless.h"
#include "world.h"

namespace tindra_sim {
namespace {

constexpr std::uint8_t L = INPUT_BIT_LEFT, U = INPUT_BIT_UP, R = INPUT_BIT_RIGHT, D = INPUT_BIT_DOWN,
                       J = INPUT_BIT_JUMP, X = INPUT_BIT_ROPE;

enum PlaceKind { PLACE_STAND = 0, PLACE_LEFT_END = 1, PLACE_RIGHT_END = 2, PLACE_LADDER = 3 };

constexpr int ITEMS_FOR_SEARCH = 1000;  // never reaches 0: no clear ends a move
constexpr int SETTLE_FRAMES = 400;      // a move that does not come to rest by then is dropped
constexpr int JUMP_FRAMES = 200;
constexpr int SWING_FRAMES = 144;
constexpr int RELEASE_EVERY = 12;

// The first frame's keys and the keys held after it, for the seven jumps.
struct Jump {
    std::uint8_t first, hold;
};
constexpr Jump kJumps[] = {{J, 0}, {J | R, R}, {J | L, L}, {J, R}, {J, L}, {J | R, L}, {J | L, R}};

// Rope throws: the direction held through the jump, then the aim at its top.
struct Throw {
    std::uint8_t dir, aim;
};
constexpr Throw kThrows[] = {{0, U}, {0, U | L}, {0, U | R}, {R, U | R}, {R, U}, {R, R}, {L, U | L}, {L, U}, {L, L}};
constexpr int THROW_AFTER = 22;  // frames of the jump before the throw: near its top

// Replaces the loaded stage by `data`, the heroine at its start.
void LoadOwnStage(const StageData& data) {
    std::memset(g_StageGrid, 0, sizeof g_StageGrid);
    ClearItems();
    g_StageInfo.itemsAdded = 0;
    BuildStage(data);
    PlayerState& p = g_Player;
    p.x = p.oldX = static_cast<float>(data.startX);
    p.y = p.oldY = static_cast<float>(data.startY);
    p.itemsLeft = g_StageInfo.itemsAdded;
    for (TrailPoint& t : g_CameraTrail) t = {p.x, p.y};
}

int KeyOf(float x, float y, int kind) {
    const int col = static_cast<int>(std::floor(x / CELL_SIZE));
    const int row = static_cast<int>(std::floor(y / CELL_SIZE));
    return ((row + 1) * 512 + col + 1) * 4 + kind;
}

class Searcher {
public:
    Searcher(int stage, const ReachOptions& options, ReachMap* map) : stage_(stage), options_(options), map_(map) {}

    void Run() {
        plat::headless::Reset();
        plat::srand(1);
        map_->stage = stage_;
        map_->data = options_.data;
        StartPlayback(stage_);
        if (options_.data != nullptr) LoadOwnStage(*options_.data);
        ClearObjects();  // enemies are left out
        map_->items = g_StageInfo.itemsAdded < ITEM_SLOTS - 1 ? g_StageInfo.itemsAdded : ITEM_SLOTS - 1;
        std::memcpy(items_, g_Items, sizeof items_);
        HoldClock();
        input_.clear();
        const int first = Settle();
        map_->startInput.assign(input_.begin(), input_.end());
        if (first < 0) return;
        for (int slot : taken_) startItems_.push_back(slot);
        Explore();
    }

private:
    void HoldClock() {
        g_Player.itemsLeft = ITEMS_FOR_SEARCH;
        g_Player.timeSeconds = 180;
        g_Player.timeTenths = 0;
        g_RecordCounter = 0;
    }

    void Explore() {
        for (;;) {
            while (!queue_.empty() && !OutOfBudget()) {
                const int n = queue_.front();
                queue_.pop_front();
                ExpandCheap(n);
            }
            if (!options_.ropes || OutOfBudget()) break;
            const int n = NextRopePlace();
            if (n < 0) break;
            map_->nodes[n].ropesTried = true;
            ExpandRopes(n);
        }
        map_->outOfBudget = OutOfBudget();
    }

    bool OutOfBudget() const { return map_->frames >= options_.frameBudget; }

    // The place to try ropes from next: the nearest to an item nothing takes,
    // else one from which some item is out of reach; -1 when none is left.
    int NextRopePlace() {
        const std::vector<int> unreached = map_->UnreachedItems();
        int best = -1;
        if (!unreached.empty()) {
            float bestDist = 0;
            for (int n = 0; n < static_cast<int>(map_->nodes.size()); ++n) {
                const ReachNode& node = map_->nodes[n];
                if (node.ropesTried || node.mode != PLAYER_GROUND) continue;
                for (int slot : unreached) {
                    const float d = std::hypot(items_[slot].x - node.x, items_[slot].y - node.y);
                    if (best < 0 || d < bestDist) {
                        best = n;
                        bestDist = d;
                    }
                }
            }
            return best;
        }
        for (int n : map_->StuckNodes())
            if (!map_->nodes[n].ropesTried && map_->nodes[n].mode == PLAYER_GROUND) return n;
        return -1;
    }

    // ------------------------------------------------------------ world
    void Restore(int n) {
        RestoreWorld(snapshots_[n]);
        std::memcpy(g_Items, items_, sizeof g_Items);
        HoldClock();
        input_.clear();
        taken_.clear();
        passedLadder_ = false;
    }

    // One frame with these keys; false on a miss.
    bool Frame(std::uint8_t keys) {
        if (g_Player.mode == PLAYER_AIR && IsLadderAt(g_Player.x, g_Player.y)) passedLadder_ = true;
        input_.push_back(keys);
        const int before = g_Player.itemsLeft;
        const bool alive = PlayInputFrame(stage_, keys);
        ++map_->frames;
        if (g_Player.itemsLeft != before)
            for (int slot = 1; slot <= map_->items; ++slot)
                if (items_[slot].present && !g_Items[slot].present &&
                    std::find(taken_.begin(), taken_.end(), slot) == taken_.end())
                    taken_.push_back(slot);
        return alive;
    }

    bool Airborne() const { return g_Player.mode == PLAYER_AIR || g_Player.mode == PLAYER_AIR_ROPE; }

    // Plays frames without keys (up while on a ledge, so she climbs on) until
    // she stands or holds a ladder at rest with no rope out. The node there,
    // -1 on a miss, -2 when she does not come to rest.
    int Settle(int kind = PLACE_STAND) {
        for (int i = 0; i < SETTLE_FRAMES; ++i) {
            const PlayerState& p = g_Player;
            const bool still = p.x == p.oldX && p.y == p.oldY;
            if (i > 0 && still && p.ropeMode == ROPE_NONE && (p.mode == PLAYER_GROUND || p.mode == PLAYER_LADDER))
                return NodeHere(kind);
            if (!Frame(p.mode == PLAYER_LEDGE ? U : 0)) return -1;
        }
        return -2;
    }

    // The node of the place she is at (added, with its way, when new).
    int NodeHere(int kind) {
        const PlayerState& p = g_Player;
        if (p.mode == PLAYER_LADDER) kind = PLACE_LADDER;
        const int key = KeyOf(p.x, p.y, kind);
        const auto found = index_.find(key);
        if (found != index_.end()) return found->second;
        ReachNode node;
        node.key = key;
        node.x = p.x;
        node.y = p.y;
        node.mode = p.mode;
        node.atRest = kind != PLACE_LEFT_END && kind != PLACE_RIGHT_END;
        node.from = from_;
        node.way = input_;
        const int n = static_cast<int>(map_->nodes.size());
        map_->nodes.push_back(node);
        snapshots_.emplace_back();
        SaveWorld(&snapshots_.back());
        index_[key] = n;
        queue_.push_back(n);
        return n;
    }

    // Ends a move at `to` (a node, -1 a miss, -2 nothing) and keeps it as an
    // edge unless an edge as short to the same place with the same items exists.
    void EndMove(int to) {
        if (to == -2 || to == from_) {
            if (taken_.empty()) return;
        }
        if (to == -2) return;
        std::vector<int> items = taken_;
        std::sort(items.begin(), items.end());
        std::vector<int>& out = outEdges_[from_];
        for (int e : out) {
            ReachEdge& edge = map_->edges[e];
            if (edge.to == to && edge.items == items) {
                if (input_.size() < edge.input.size()) edge.input = input_;
                return;
            }
        }
        out.push_back(static_cast<int>(map_->edges.size()));
        map_->edges.push_back({from_, to, input_, items});
    }

    // ------------------------------------------------------------ moves
    void ExpandCheap(int n) {
        from_ = n;
        if (outEdges_.size() < map_->nodes.size()) outEdges_.resize(map_->nodes.size() * 2);
        if (map_->nodes[n].mode == PLAYER_LADDER) {
            for (std::uint8_t dir : {U, D, L, R}) Climb(n, dir);
            for (const Jump& jump : {Jump{J, 0}, Jump{J | L, L}, Jump{J | R, R}}) JumpFrom(n, jump);
            return;
        }
        Walk(n, L);
        Walk(n, R);
        for (const Jump& jump : kJumps) JumpFrom(n, jump);
        Restore(n);
        if (IsLadderAt(g_Player.x, g_Player.y)) Climb(n, U);
    }

    // Walks to the next cell's centre; a walk over an edge also finds the
    // place at the edge, then where she lands.
    void Walk(int n, std::uint8_t dir) {
        Restore(n);
        const float target = (std::floor(g_Player.x / CELL_SIZE) + (dir == L ? -1 : 1)) * CELL_SIZE + 32;
        for (int i = 0; i < 45 && std::fabs(g_Player.x - target) > 1.5f; ++i) {
            const float x = g_Player.x;
            if (!Frame(dir)) return EndMove(-1);
            if (g_Player.mode != PLAYER_GROUND) return WalkedOff(n, dir);
            if (g_Player.x == x) break;  // a wall
        }
        EndMove(Settle());
    }

    // The place at the edge is where the last step before the fall left her
    // (still walking: a jump from there leaves from the very edge).
    void WalkedOff(int n, std::uint8_t dir) {
        std::vector<std::uint8_t> walk = input_;
        walk.pop_back();
        EndMove(Settle());
        if (walk.empty()) return;
        Restore(n);
        for (std::uint8_t keys : walk) Frame(keys);
        EndMove(NodeHere(dir == L ? PLACE_LEFT_END : PLACE_RIGHT_END));
    }

    void JumpFrom(int n, const Jump& jump) {
        Restore(n);
        JumpOnce(jump, false);
        if (!passedLadder_) return;
        Restore(n);
        JumpOnce(jump, true);
    }

    // A jump that holds its keys until she lands; with catchLadder, up is
    // pressed the first time she is in the air in a ladder cell.
    void JumpOnce(const Jump& jump, bool catchLadder) {
        if (!Frame(jump.first)) return EndMove(-1);
        bool pressed = false;
        for (int i = 0; i < JUMP_FRAMES && Airborne(); ++i) {
            std::uint8_t keys = jump.hold;
            if (catchLadder && !pressed && g_Player.mode == PLAYER_AIR && IsLadderAt(g_Player.x, g_Player.y) &&
                !g_Player.upHeld) {
                keys |= U;
                pressed = true;
            }
            if (!Frame(keys)) return EndMove(-1);
            if (pressed && g_Player.mode == PLAYER_LADDER) break;
        }
        EndMove(Settle());
    }

    // A cell's worth of climbing (or until she stops or leaves the ladder).
    void Climb(int n, std::uint8_t dir) {
        Restore(n);
        for (int i = 0; i < 22; ++i) {
            const float x = g_Player.x, y = g_Player.y;
            if (!Frame(dir)) return EndMove(-1);
            if (g_Player.mode != PLAYER_LADDER && g_Player.mode != PLAYER_GROUND) break;
            if (i > 0 && g_Player.x == x && g_Player.y == y) break;
        }
        EndMove(Settle());
    }

    void ExpandRopes(int n) {
        from_ = n;
        for (const Throw& t : kThrows) {
            Restore(n);
            bool alive = Frame(J | t.dir);
            for (int i = 0; i < THROW_AFTER && alive && Airborne(); ++i) alive = Frame(t.dir);
            if (!alive) {
                EndMove(-1);
                continue;
            }
            if (!Airborne() || !Frame(t.aim | X) || g_Player.ropeMode != ROPE_ATTACHED) continue;
            Swing();
        }
    }

    // Pumps the swing with the motion; every twelfth frame lets go, holding
    // nothing or the direction of the motion, and follows her to rest.
    void Swing() {
        for (int k = 0; k <= SWING_FRAMES; ++k) {
            if (k % RELEASE_EVERY == 0 || g_Player.mode != PLAYER_AIR_ROPE) {
                WorldSnapshot here;
                SaveWorld(&here);
                const std::vector<std::uint8_t> inputHere = input_;
                const std::vector<int> takenHere = taken_;
                const std::uint8_t side = g_Player.vx >= 0 ? R : L;
                for (std::uint8_t hold : {std::uint8_t{0}, side}) {
                    RestoreWorld(here);
                    input_ = inputHere;
                    taken_ = takenHere;
                    bool alive = true;
                    for (int i = 0; i < JUMP_FRAMES && alive && Airborne(); ++i) alive = Frame(hold);
                    EndMove(alive ? Settle() : -1);
                }
                RestoreWorld(here);
                input_ = inputHere;
                taken_ = takenHere;
                if (g_Player.mode != PLAYER_AIR_ROPE) return;
            }
            if (!Frame((g_Player.vx >= 0 ? R : L) | X)) return EndMove(-1);
        }
    }

    int stage_;
    ReachOptions options_;
    ReachMap* map_;
    Item items_[ITEM_SLOTS];
    std::vector<WorldSnapshot> snapshots_;
    std::unordered_map<int, int> index_;
    std::vector<std::vector<int>> outEdges_;
    std::deque<int> queue_;
    std::vector<std::uint8_t> input_;
    std::vector<int> taken_;
    std::vector<int> startItems_;
    bool passedLadder_ = false;
    int from_ = -1;
};

// Nodes from which some edge in `seeds` can be reached (reverse search).
std::vector<bool> ReachingEdges(const ReachMap& map, const std::vector<int>& seeds) {
    std::vector<bool> can(map.nodes.size(), false);
    std::vector<std::vector<int>> into(map.nodes.size());
    for (const ReachEdge& e : map.edges)
        if (e.to >= 0) into[e.to].push_back(e.from);
    std::vector<int> stack;
    for (int e : seeds)
        if (!can[map.edges[e].from]) {
            can[map.edges[e].from] = true;
            stack.push_back(map.edges[e].from);
        }
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        for (int m : into[n])
            if (!can[m]) {
                can[m] = true;
                stack.push_back(m);
            }
    }
    return can;
}

}  // namespace

std::vector<int> ReachMap::UnreachedItems() const {
    std::vector<bool> taken(items + 1, false);
    for (const ReachEdge& e : edges)
        for (int slot : e.items) taken[slot] = true;
    std::vector<int> left;
    for (int slot = 1; slot <= items; ++slot)
        if (!taken[slot]) left.push_back(slot);
    return left;
}

std::vector<int> ReachMap::StuckNodes() const {
    std::vector<int> missSeeds;
    for (int e = 0; e < static_cast<int>(edges.size()); ++e)
        if (edges[e].to == -1) missSeeds.push_back(e);
    const std::vector<bool> canMiss = ReachingEdges(*this, missSeeds);
    std::vector<bool> stuck(nodes.size(), false);
    for (int slot = 1; slot <= items; ++slot) {
        std::vector<int> seeds;
        for (int e = 0; e < static_cast<int>(edges.size()); ++e)
            if (std::find(edges[e].items.begin(), edges[e].items.end(), slot) != edges[e].items.end())
                seeds.push_back(e);
        if (seeds.empty()) continue;  // an item no move takes is reported on its own
        const std::vector<bool> can = ReachingEdges(*this, seeds);
        for (std::size_t n = 0; n < nodes.size(); ++n)
            if (!can[n] && !canMiss[n]) stuck[n] = true;
    }
    std::vector<int> out;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (stuck[n]) out.push_back(static_cast<int>(n));
    return out;
}

ReachMap SearchReach(int stage, const ReachOptions& options) {
    ReachMap map;
    Searcher(stage, options, &map).Run();
    return map;
}

std::string ReachMapText(const ReachMap& map) {
    StartPlayback(map.stage);
    if (map.data != nullptr) LoadOwnStage(*map.data);
    std::string text = StageMapText();
    const int w = g_StageInfo.width;
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    auto mark = [&](float x, float y, char c, bool over) {
        if (x < 0 || y < 0) return;
        const int cx = static_cast<int>(x / CELL_SIZE), cy = static_cast<int>(y / CELL_SIZE);
        if (cx >= w || cy >= g_StageInfo.height) return;
        char& at = rows[cy + 1][4 + cx];
        if (over || at == ' ') at = c;
    };
    for (const ReachNode& n : map.nodes) mark(n.x, n.y, n.mode == PLAYER_LADDER ? ':' : '.', false);
    for (int n : map.StuckNodes()) mark(map.nodes[n].x, map.nodes[n].y, '!', true);
    for (int slot : map.UnreachedItems()) mark(g_Items[slot].x, g_Items[slot].y, '?', true);
    std::string out;
    for (const std::string& row : rows) out += row + "\n";
    return out;
}

}  // namespace tindra_sim
