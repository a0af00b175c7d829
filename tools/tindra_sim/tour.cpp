// A way through every item from the reachability search's moves, played in
// the real stage (enemies and clock included): from where she stands, the
// nearest item by the moves' frames whose taking leaves every other item
// within reach of the moves, each move played from where she really
// is (first walked to the place the move was found from), waiting a little
// before it when an enemy is in the way.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <queue>

#include "platform/headless.h"
#include "reach.h"
#include "world.h"

namespace tindra_sim {
namespace {

constexpr std::uint8_t L = INPUT_BIT_LEFT, R = INPUT_BIT_RIGHT;
constexpr int kWaits[] = {0, 4, 8, 12, 16, 24, 32, 40, 48, 60, 72, 90, 110, 130, 160, 200};

class Tour {
public:
    Tour(const ReachMap& map, TourResult* out) : map_(map), out_(out), outEdges_(map.nodes.size()) {
        for (int e = 0; e < static_cast<int>(map.edges.size()); ++e) outEdges_[map.edges[e].from].push_back(e);
    }

    void Run() {
        plat::headless::Reset();
        plat::srand(1);
        StartPlayback(map_.stage);
        for (std::uint8_t keys : map_.startInput)
            if (!Play(keys)) return Fail("a miss on the way down from the start");
        if (map_.nodes.empty()) return Fail("no place to stand");
        std::vector<bool> banned(map_.edges.size(), false);
        int at = 0;
        while (g_Player.mode != PLAYER_CLEAR) {
            const std::vector<int> path = Plan(at, banned);
            if (path.empty()) return Fail("no way to the items left");
            tries_ = 0;
            deepest_ = 0;
            if (PlayPath(path, 0)) {
                at = map_.edges[path.back()].to;
            } else {
                banned[path[deepest_]] = true;
            }
        }
        out_->cleared = true;
    }

private:
    bool Play(std::uint8_t keys) {
        out_->run.push_back(keys);
        return PlayInputFrame(map_.stage, keys) || g_Player.mode == PLAYER_CLEAR;
    }

    void Fail(const char* why) { out_->note = why; }

    bool ItemLeft(int slot) const { return g_Items[slot].present != 0; }

    // Edges from `at` to an edge that takes an item still there, shortest in frames.
    std::vector<int> Plan(int at, const std::vector<bool>& banned) const {
        const int n = static_cast<int>(map_.nodes.size());
        std::vector<long> dist(n, -1);
        std::vector<int> via(n, -1);
        const std::vector<std::vector<int>>& out = outEdges_;
        using Entry = std::pair<long, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        dist[at] = 0;
        queue.push({0, at});
        long bestCost = -1;
        int bestEdge = -1;
        while (!queue.empty()) {
            const auto [d, node] = queue.top();
            queue.pop();
            if (d > dist[node] || (bestCost >= 0 && d >= bestCost)) continue;
            for (int e : out[node]) {
                if (banned[e]) continue;
                const ReachEdge& edge = map_.edges[e];
                const long cost = d + static_cast<long>(edge.input.size());
                const bool takes =
                    std::any_of(edge.items.begin(), edge.items.end(), [&](int s) { return ItemLeft(s); });
                if (takes && (edge.to >= 0 || LastItem()) && (bestCost < 0 || cost < bestCost) &&
                    LeavesAllReachable(edge, banned)) {
                    bestCost = cost;
                    bestEdge = e;
                }
                if (edge.to >= 0 && (dist[edge.to] < 0 || cost < dist[edge.to])) {
                    dist[edge.to] = cost;
                    via[edge.to] = e;
                    queue.push({cost, edge.to});
                }
            }
        }
        std::vector<int> path;
        if (bestEdge < 0) return path;
        path.push_back(bestEdge);
        for (int node = map_.edges[bestEdge].from; node != at; node = map_.edges[via[node]].from)
            path.push_back(via[node]);
        std::reverse(path.begin(), path.end());
        return path;
    }

    bool LastItem() const { return g_Player.itemsLeft == 1; }

    // Whether, after the move, every item it leaves can still be taken by
    // some chain of moves (so a nearer item does not lead into a dead end).
    bool LeavesAllReachable(const ReachEdge& taking, const std::vector<bool>& banned) const {
        if (taking.to < 0) return true;
        const int n = static_cast<int>(map_.nodes.size());
        std::vector<bool> seen(n, false);
        std::vector<int> stack = {taking.to};
        seen[taking.to] = true;
        while (!stack.empty()) {
            const int node = stack.back();
            stack.pop_back();
            for (int e : outEdges_[node]) {
                const int to = map_.edges[e].to;
                if (!banned[e] && to >= 0 && !seen[to]) {
                    seen[to] = true;
                    stack.push_back(to);
                }
            }
        }
        for (int slot = 1; slot <= map_.items; ++slot) {
            if (!ItemLeft(slot) || std::find(taking.items.begin(), taking.items.end(), slot) != taking.items.end())
                continue;
            bool can = false;
            for (int e = 0; e < static_cast<int>(map_.edges.size()) && !can; ++e) {
                const ReachEdge& edge = map_.edges[e];
                can = !banned[e] && seen[edge.from] &&
                      std::find(edge.items.begin(), edge.items.end(), slot) != edge.items.end();
            }
            if (!can) return false;
        }
        return true;
    }

    // Plays the edges of a path from edge i on, each with the first wait and
    // nudge that works for it and for the rest of the path (at most a few
    // thousand tries in all); the world and the run are left after the path,
    // or as they were when it cannot be played.
    bool PlayPath(const std::vector<int>& path, std::size_t i) {
        if (i == path.size() || g_Player.mode == PLAYER_CLEAR) return true;
        deepest_ = std::max(deepest_, i);
        const ReachEdge& edge = map_.edges[path[i]];
        WorldSnapshot start;
        SaveWorld(&start);
        const std::size_t length = out_->run.size();
        for (int wait : kWaits) {
            for (int nudge : {0, -1, 1}) {
                if (++tries_ > MAX_TRIES) break;
                RestoreWorld(start);
                out_->run.resize(length);
                if (TryEdge(edge, map_.nodes[edge.from], wait, nudge) && PlayPath(path, i + 1)) return true;
            }
        }
        RestoreWorld(start);
        out_->run.resize(length);
        return false;
    }

    bool TryEdge(const ReachEdge& edge, const ReachNode& from, int wait, int nudge) {
        if (g_Player.mode == PLAYER_GROUND) {
            const float dx = from.x - g_Player.x;
            const int steps = static_cast<int>(std::lround(std::fabs(dx) / 3.0f)) + nudge;
            if (steps < 0) return false;
            const std::uint8_t dir = dx > 0 ? R : L;
            for (int i = 0; i < steps; ++i)
                if (!Play(dir)) return false;
        } else if (g_Player.mode == PLAYER_LADDER && from.mode == PLAYER_LADDER) {
            const float dy = from.y - g_Player.y;
            const int steps = static_cast<int>(std::lround(std::fabs(dy) / 3.0f)) + nudge;
            if (steps < 0) return false;
            const std::uint8_t dir = dy > 0 ? INPUT_BIT_DOWN : INPUT_BIT_UP;
            for (int i = 0; i < steps; ++i)
                if (!Play(dir)) return false;
        } else if (nudge != 0) {
            return false;
        }
        for (int i = 0; i < wait; ++i)
            if (!Play(0)) return false;
        for (std::uint8_t keys : edge.input) {
            if (!Play(keys)) return false;
            if (g_Player.mode == PLAYER_CLEAR) return true;
        }
        // The move's items must be gone, and she must come to rest at its place.
        const bool rest = edge.to < 0 || map_.nodes[edge.to].atRest;
        for (int i = 0; i < 60 && rest; ++i) {
            const PlayerState& p = g_Player;
            if ((p.mode == PLAYER_GROUND || p.mode == PLAYER_LADDER) && p.ropeMode == ROPE_NONE && p.x == p.oldX &&
                p.y == p.oldY)
                break;
            if (!Play(p.mode == PLAYER_LEDGE ? INPUT_BIT_UP : 0)) return false;
        }
        for (int slot : edge.items)
            if (g_Items[slot].present) return false;
        if (edge.to < 0) return g_Player.mode == PLAYER_CLEAR;
        const ReachNode& to = map_.nodes[edge.to];
        return g_Player.mode == to.mode &&
               static_cast<int>(to.x / CELL_SIZE) == static_cast<int>(g_Player.x / CELL_SIZE) &&
               static_cast<int>(to.y / CELL_SIZE) == static_cast<int>(g_Player.y / CELL_SIZE);
    }

    static constexpr int MAX_TRIES = 3000;
    const ReachMap& map_;
    TourResult* out_;
    int tries_ = 0;
    std::size_t deepest_ = 0;
    std::vector<std::vector<int>> outEdges_;
};

}  // namespace

TourResult PlanTour(const ReachMap& map) {
    TourResult result;
    Tour(map, &result).Run();
    return result;
}

}  // namespace tindra_sim
