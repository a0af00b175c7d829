// Making a round's stored run: the way to the round through the splash and
// the dial, then a best-first search over the maze's angle.
#include "round_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <queue>
#include <unordered_set>
#include <vector>

#include "actor_pool.h"
#include "balls.h"
#include "game_driver.h"
#include "game_snapshot.h"
#include "game_state.h"
#include "platforms.h"
#include "play.h"
#include "play_data.h"
#include "reach.h"
#include "round_select.h"
#include "stage.h"
#include "transitions.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kPointerRadius = 200;
constexpr int kStillFrames = 100;    // nothing falls in a round's first 100 frames
constexpr double kShieldTurn = 0.4;  // pointer radians per frame while waiting
constexpr int kTailFrames = 80;      // after the last target: the wipe closes over the RESULT

void Frame(Run& run, int x, int y, bool left) {
    AddFrame(run, x, y, left);
    LogicFrame(x, y, left);
}

bool HeroActive() { return g_Balls[PLAYER_BALL].state == BALL_ACTIVE; }

// What is left of the round: the targets' positions.
std::vector<Vec3> TargetsLeft() {
    std::vector<Vec3> targets;
    for (int i = 1; i < ACTOR_COUNT; ++i)
        if (g_Actors[i].state == ACTOR_ACTIVE && g_Actors[i].kind == ACTOR_TARGET)
            targets.push_back(g_Actors[i].position);
    return targets;
}

bool Open(int c, int r) {
    return c >= g_StageMinCol && c <= g_StageMaxCol && r >= g_StageMinRow && r <= g_StageMaxRow &&
           !IsSolidChar(GetCellChar(c, r));
}

// Cells to the nearest target through the open cells, for every cell.
struct Guide {
    int rows = 0;
    std::vector<int> field;
    explicit Guide(const std::vector<Vec3>& targets) : rows(STAGE_SIZE), field(STAGE_SIZE * STAGE_SIZE, 1 << 20) {
        std::queue<std::pair<int, int>> queue;
        for (const Vec3& t : targets) {
            const int c = static_cast<int>(t.x / 32), r = static_cast<int>(t.y / 32);
            field[c * rows + r] = 0;
            queue.emplace(c, r);
        }
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        while (!queue.empty()) {
            const auto [c, r] = queue.front();
            queue.pop();
            const int d = field[c * rows + r];
            for (const auto& s : steps) {
                const int nc = c + s[0], nr = r + s[1];  // a ball rolls from (nc, nr) into (c, r)
                if (!Open(nc, nr) || !ForceFloorLetsIn(c, r, -s[0], -s[1])) continue;
                int& n = field[nc * rows + nr];
                if (n <= d + 1) continue;
                n = d + 1;
                queue.emplace(nc, nr);
            }
        }
    }
    double At(const Vec3& p) const {
        const int c = std::clamp(static_cast<int>(p.x / 32), 0, STAGE_SIZE - 1);
        const int r = std::clamp(static_cast<int>(p.y / 32), 0, STAGE_SIZE - 1);
        // Within a cell, nearer its centre is a little better.
        return field[c * rows + r] + 0.01 * (std::fabs(p.x - (32 * c + 16)) + std::fabs(p.y - (32 * r + 16)));
    }
};

// The breakable blocks of the round, for telling states apart.
std::vector<const StageCell*> Breakables() {
    std::vector<const StageCell*> cells;
    for (int c = 0; c < STAGE_SIZE; ++c)
        for (int r = 0; r < STAGE_SIZE; ++r)
            if (g_StageGrid[c][r].kind == CELL_BREAKABLE) cells.push_back(&g_StageGrid[c][r]);
    return cells;
}

std::uint64_t Key(const std::vector<const StageCell*>& breakables) {
    const Ball& hero = g_Balls[PLAYER_BALL];
    const auto q = [](double v, double step) {
        return static_cast<std::uint64_t>(std::floor(v / step) + 4096) & 0x1FFF;
    };
    std::uint64_t key =
        q(hero.position.x, 8) | q(hero.position.y, 8) << 13 | q(hero.velocity.x, 1) << 26 | q(hero.velocity.y, 1) << 39;
    for (const Platform& p : g_Platforms) {
        if (p.state == 0) continue;
        const double turn = std::fmod(p.orientation.z, 2 * kPi);
        key ^= static_cast<std::uint64_t>(turn / (2 * kPi) * 32) * 0x9E3779B97F4A7C15ull;
        break;
    }
    std::uint64_t broken = 0;
    for (std::size_t i = 0; i < breakables.size(); ++i) broken |= std::uint64_t{breakables[i]->hasSprite} << (i & 63);
    return key ^ broken * 0xC2B2AE3D27D4EB4Full;
}

class Searcher {
public:
    explicit Searcher(const SearchOptions& options) : options_(options), breakables_(Breakables()) {}

    // From the state now: the angles of every move to the end, or false.
    bool Solve(std::vector<int>& moves) {
        if (g_TargetsLeft == 0) return true;
        std::vector<Way> ways = Leg();
        for (Way& way : ways) {
            RestoreGame(*way.after);
            moves.insert(moves.end(), way.moves.begin(), way.moves.end());
            if (options_.verbose) std::printf("  %d left after %zu moves\n", g_TargetsLeft, moves.size());
            if (Solve(moves)) return true;
            moves.resize(moves.size() - way.moves.size());
        }
        return false;
    }

    long long simulated = 0;

private:
    struct Node {
        int parent;
        int angle;
        int depth;
        SnapshotPtr state;  // made when the node is expanded
    };
    struct Way {
        std::vector<int> moves;
        SnapshotPtr after;
    };

    // One move: the pointer held at an angle. False when the hero is lost
    // or the round ends without its last target.
    bool Move(int angle) {
        int x = 0, y = 0;
        PointerForAngle(angle * 2 * kPi / options_.angles, x, y);
        for (int f = 0; f < options_.moveFrames; ++f) {
            LogicFrame(x, y, false);
            ++simulated;
            if (!HeroActive()) return false;
            if (g_bTransitionActive && g_TransitionState != TRANS_OPENING) return g_TransitionMessage == MSG_RESULT;
        }
        return true;
    }

    // A state to go on from: the hero survives a fair share of the moves from it.
    bool Viable(const GameSnapshot& s) {
        if (g_TargetsLeft == 0) return true;
        int survive = 0;
        for (int a = 0; a < options_.angles; ++a) {
            RestoreGame(s);
            survive += Move(a);
        }
        return survive * 4 >= options_.angles;
    }

    std::vector<int> Path(const std::vector<Node>& nodes, int index, int lastAngle) {
        std::vector<int> moves{lastAngle};
        for (int i = index; nodes[i].parent >= 0; i = nodes[i].parent) moves.push_back(nodes[i].angle);
        std::reverse(moves.begin(), moves.end());
        return moves;
    }

    std::vector<Way> Leg() {
        const int targetsBefore = g_TargetsLeft;
        const Guide guide(TargetsLeft());
        std::vector<Node> nodes;
        nodes.push_back({-1, 0, 0, CaptureGame()});
        using Entry = std::pair<double, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        open.emplace(guide.At(g_Balls[PLAYER_BALL].position), 0);
        std::unordered_set<std::uint64_t> seen{Key(breakables_)};
        std::vector<Way> ways;
        for (int expansions = 0; !open.empty() && expansions < options_.maxExpansions; ++expansions) {
            const int from = open.top().second;
            open.pop();
            if (!nodes[from].state) {  // made again from its parent
                RestoreGame(*nodes[nodes[from].parent].state);
                Move(nodes[from].angle);
                nodes[from].state = CaptureGame();
            }
            for (int a = 0; a < options_.angles; ++a) {
                RestoreGame(*nodes[from].state);
                if (!Move(a)) continue;
                if (!seen.insert(Key(breakables_)).second) continue;
                if (g_TargetsLeft < targetsBefore) {
                    SnapshotPtr after = CaptureGame();
                    if (!Viable(*after)) continue;
                    ways.push_back({Path(nodes, from, a), std::move(after)});
                    if (static_cast<int>(ways.size()) >= options_.legCandidates) return ways;
                    continue;
                }
                const int depth = nodes[from].depth + 1;
                nodes.push_back({from, a, depth, nullptr});
                open.emplace(guide.At(g_Balls[PLAYER_BALL].position) + 0.02 * depth,
                             static_cast<int>(nodes.size()) - 1);
            }
        }
        return ways;
    }

    SearchOptions options_;
    std::vector<const StageCell*> breakables_;
};

}  // namespace

void PointerForAngle(double angle, int& x, int& y) {
    x = 400 + static_cast<int>(std::lround(kPointerRadius * std::sin(angle)));
    y = 300 + static_cast<int>(std::lround(kPointerRadius * std::cos(angle)));
}

void PlayIntro(int round, Run& run) {
    while (g_Scene != SCENE_ROUND_SELECT || g_bTransitionActive) Frame(run, 400, 500, false);
    // Drag the dial the short way round from 1 to the round, then let go.
    double turn = -(round - 1) * DIAL_STEP;
    turn = std::atan2(std::sin(turn), std::cos(turn));
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / 0.05)));
    int x = 0, y = 0;
    for (int k = 0; k <= steps; ++k) {
        PointerForAngle(turn * k / steps, x, y);
        Frame(run, x, y, true);
    }
    Frame(run, x, y, false);
    // Click the centre.
    Frame(run, 400, 300, false);
    Frame(run, 400, 300, true);
    while (g_Scene != SCENE_PLAY) Frame(run, 400, 500, false);
    // Nothing falls yet, but bombs and fliers come: the pointer circles, and
    // the shaft of the closed parasol sweeps round the hero as a shield.
    for (int t = 0; g_SceneFrame < kStillFrames; ++t) {
        PointerForAngle(t * kShieldTurn, x, y);
        Frame(run, x, y, false);
    }
}

SearchResult SearchRound(int round, const SearchOptions& options) {
    SearchResult result;
    FreshProcess();
    StartGameLogic();
    g_PlayData[PLAY_DATA_UNLOCKED] = ROUND_COUNT;  // as the runs' record file says
    PlayIntro(round, result.run);
    if (g_Round != round || g_Scene != SCENE_PLAY) return result;
    const int introFrames = RunFrames(result.run);

    const SnapshotPtr start = CaptureGame();
    Searcher searcher(options);
    std::vector<int> moves;
    result.complete = searcher.Solve(moves);
    result.framesSimulated = searcher.simulated;
    if (!result.complete) return result;

    // Play the moves again from the start of play, into the run.
    RestoreGame(*start);
    for (int angle : moves) {
        int x = 0, y = 0;
        PointerForAngle(angle * 2 * kPi / options.angles, x, y);
        for (int f = 0; f < options.moveFrames && !(g_bTransitionActive && g_TargetsLeft == 0); ++f)
            Frame(result.run, x, y, false);
    }
    const RunStep last = result.run.back();
    for (int f = 0; f < kTailFrames; ++f) Frame(result.run, last.x, last.y, false);
    result.playFrames = RunFrames(result.run) - introFrames;
    result.timeLeftTenths = g_ClearSeconds * 10 + g_ClearTenths;
    result.complete = g_TargetsLeft == 0 && g_TransitionMessage == MSG_RESULT;
    return result;
}
