// The search of where the hero can go in a round, under the real ball
// physics.
#include "reach.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <unordered_set>

#include "actor_pool.h"
#include "effect_pool.h"
#include "game_state.h"
#include "player.h"
#include "stage.h"

namespace {

// Plans a way through a round's targets by trying moves in the real game globals. Each try puts a
// State back with Restore, runs the game's own step functions in Simulate and reads the result
// with Capture. Leg searches best first for the next target, and PlanTour chains the legs, each
// starting where the last one ended. ReplayTour runs the finished moves once more from a fresh
// start with the loose balls in play. As everything goes through the same globals, only one plan
// or replay can run at a time.
constexpr double kTouch = 28;  // a target is touched below this distance from the hero's centre
constexpr double kPi = 3.141592653589793;

// Surveyed once after loading and then left alone. An index into targets or breakables is also the
// bit number in the touched and broken masks, so the order must not change, and only the first 64
// of each are followed.
struct RoundWorld {
    std::vector<Vec3> targets;
    std::vector<Vec3> hazards;  // standing enemies and bomb launchers: deadly to touch
    std::vector<std::pair<int, int>> breakables;
    int looseBalls = 0;  // slots 2 .. 1 + looseBalls hold the loose balls taking part
};

// One state of the round: the hero, the platforms' angles, the broken blocks.
struct LooseBall {
    int state;
    Vec3 position, velocity, spin, orientation;
};

// A snapshot to which the search can return. A field added here must be handled in both Capture
// and Restore.
struct State {
    Vec3 position, velocity, spin, orientation;
    Vec3 shaftBase, shaftTip;  // the closed parasol sweeps from here in the next frame
    double platformAngles[PLATFORM_COUNT];
    // Bit i is set when breakables[i] is gone.
    std::uint64_t broken;
    std::vector<LooseBall> loose;  // slots 2.. of the balls, when they take part
};

// Nodes refer to their parent by index, which stays valid while the vector grows. The start has
// parent -1.
struct Node {
    State state;
    int parent;
    ReachMove move;
    // Targets touched during this one move, wanted or not; those of earlier moves are in the
    // parents.
    std::uint64_t touchedOnMove;
    int depth;
};

// Reads the actor pool, so the stage must be loaded. Active actors of kinds not named here go into
// neither list.
RoundWorld Survey() {
    RoundWorld w;
    for (int i = 1; i < ACTOR_COUNT; ++i) {
        const Actor& a = g_Actors[i];
        if (a.state != ACTOR_ACTIVE) continue;
        if (a.kind == ACTOR_TARGET) w.targets.push_back(a.position);
        if (a.kind == ACTOR_STATIC || a.kind == ACTOR_BOMBER) w.hazards.push_back(a.position);
    }
    for (int c = 0; c < STAGE_SIZE; ++c)
        for (int r = 0; r < STAGE_SIZE; ++r)
            if (g_StageGrid[c][r].mapChar == 'w') w.breakables.emplace_back(c, r);
    return w;
}

void Restore(const State& s, const RoundWorld& w) {
    Ball& hero = g_Balls[PLAYER_BALL];
    // The hero may have been lost in the previous try, so it is made active again each time.
    hero.state = BALL_ACTIVE;
    hero.position = s.position;
    hero.velocity = s.velocity;
    hero.spin = s.spin;
    hero.orientation = s.orientation;
    g_ShaftBase = s.shaftBase;
    g_ShaftTip = s.shaftTip;
    for (int i = 0; i < PLATFORM_COUNT; ++i) g_Platforms[i].orientation.z = s.platformAngles[i];
    for (std::size_t i = 0; i < w.breakables.size() && i < 64; ++i) {
        StageCell& cell = g_StageGrid[w.breakables[i].first][w.breakables[i].second];
        const bool broken = (s.broken >> i) & 1;
        // The four sides are switched together, which is why Capture can judge a block by segment
        // 0 alone.
        for (int k = 0; k < 4; ++k) cell.segmentUsed[k] = broken ? 0 : 1;
        cell.hasSprite = broken ? 0 : 1;
    }
    for (std::size_t i = 0; i < s.loose.size(); ++i) {
        Ball& b = g_Balls[2 + i];
        b.state = s.loose[i].state;
        b.position = s.loose[i].position;
        b.velocity = s.loose[i].velocity;
        b.spin = s.loose[i].spin;
        b.orientation = s.loose[i].orientation;
    }
    // Effects are not part of State, so they are cleared to keep one try from leaking into the
    // next.
    for (Effect& e : g_Effects) e.state = 0;
}

// Meant for a hero that is still alive: the ball's state is not saved, and Restore sets it to
// active.
State Capture(const RoundWorld& w) {
    State s{};
    const Ball& hero = g_Balls[PLAYER_BALL];
    s.position = hero.position;
    s.velocity = hero.velocity;
    s.spin = hero.spin;
    s.orientation = hero.orientation;
    s.shaftBase = g_ShaftBase;
    s.shaftTip = g_ShaftTip;
    for (int i = 0; i < PLATFORM_COUNT; ++i) s.platformAngles[i] = g_Platforms[i].orientation.z;
    for (std::size_t i = 0; i < w.breakables.size() && i < 64; ++i) {
        const StageCell& cell = g_StageGrid[w.breakables[i].first][w.breakables[i].second];
        if (cell.segmentUsed[0] == 0) s.broken |= std::uint64_t{1} << i;
    }
    for (int i = 0; i < w.looseBalls; ++i) {
        const Ball& b = g_Balls[2 + i];
        s.loose.push_back({b.state, b.position, b.velocity, b.spin, b.orientation});
    }
    return s;
}

// Reduces a state to a coarse key, and Leg drops a state whose key it has met before. Positions
// are grouped by 8 units and speeds by 1, with 13 bits each. Spin, parasol and loose balls do not
// count, so states that differ only in them are taken as the same.
std::uint64_t Key(const State& s) {
    const auto q = [](double v, double step) {
        // The offset makes negative values fit: 100 in steps of 8 gives 12 + 4096 = 4108, and -0.5
        // in steps of 1 gives 4095.
        return static_cast<std::uint64_t>(std::floor(v / step) + 4096) & 0x1FFF;
    };
    std::uint64_t key =
        q(s.position.x, 8) | q(s.position.y, 8) << 13 | q(s.velocity.x, 1) << 26 | q(s.velocity.y, 1) << 39;
    // Only the first platform in use enters the key, at 32 steps to the turn, so a quarter turn
    // gives 8.
    for (int i = 0; i < PLATFORM_COUNT; ++i) {
        if (g_Platforms[i].state == 0) continue;
        const double turn = std::fmod(s.platformAngles[i], 2 * kPi);
        key ^= static_cast<std::uint64_t>(turn / (2 * kPi) * 32) * 0x9E3779B97F4A7C15ull;
        break;
    }
    key ^= s.broken * 0xC2B2AE3D27D4EB4Full;
    return key;
}

// One move: the maze held at an angle for some frames. False when the hero was lost.
bool Simulate(double angle, int frames, const RoundWorld& w, std::uint64_t& touched, long long& total) {
    // The angle is fed in as mouse input with no button down, so UpdateControls steers the maze as
    // it does for a player.
    g_MouseAngle = angle;
    g_AngleOffset = 0;
    g_bMouseLeft = 0;
    g_bButtonHeld = 0;
    Ball& hero = g_Balls[PLAYER_BALL];
    for (int f = 0; f < frames; ++f) {
        // Counted before the step, so the frame in which the hero is lost is included; ReplayTour
        // reports that number.
        ++total;
        ++g_FrameCount;
        UpdateControls();
        ParasolStep();
        UpdatePlatforms();
        StepWorld();
        for (const Vec3& h : w.hazards) PlayerTouch(h.x, h.y, 0, 16);
        PlayerRules();
        // Touches are tested only after this, so the losing frame adds none, but bits from earlier
        // frames of the move remain set.
        if (hero.state != BALL_ACTIVE) return false;
        for (std::size_t t = 0; t < w.targets.size() && t < 64; ++t)
            if (Length(hero.position - w.targets[t]) < kTouch) touched |= std::uint64_t{1} << t;
    }
    return true;
}

// Whether a ball can roll into a cell in direction (dc, dr): not into a wall,
// nor against its force floor.
bool Enterable(int c, int r, int dc, int dr) {
    return !IsSolidChar(GetCellChar(c, r)) && ForceFloorLetsIn(c, r, dc, dr);
}

// Distance in cells through the open cells of the stage from every cell to
// the nearest of the wanted targets; a guide for the search, not a rule.
std::vector<int> DistanceField(const RoundWorld& w, std::uint64_t wanted) {
    const int cols = g_StageMaxCol + 1, rows = g_StageMaxRow + 1;
    // Cells that no target can be reached from keep this large value. They sort last in the search
    // but are not ruled out.
    std::vector<int> field(static_cast<std::size_t>(cols) * rows, 1 << 20);
    std::queue<std::pair<int, int>> queue;
    // All wanted targets start at distance 0 together, so the spreading gives each cell its
    // distance to the nearest one.
    for (std::size_t t = 0; t < w.targets.size() && t < 64; ++t) {
        if (!((wanted >> t) & 1)) continue;
        const int c = static_cast<int>(w.targets[t].x / 32), r = static_cast<int>(w.targets[t].y / 32);
        field[static_cast<std::size_t>(c) * rows + r] = 0;
        queue.emplace(c, r);
    }
    while (!queue.empty()) {
        const auto [c, r] = queue.front();
        queue.pop();
        const int d = field[static_cast<std::size_t>(c) * rows + r];
        const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : step) {
            // The ball would roll from (nc, nr) into (c, r).
            const int nc = c + s[0], nr = r + s[1];
            if (nc < 0 || nr < 0 || nc >= cols || nr >= rows || IsSolidChar(GetCellChar(nc, nr))) continue;
            // The field spreads backwards from the targets, so the direction is reversed: for the
            // neighbour on the right, the ball would enter (c, r) moving left.
            if (!Enterable(c, r, -s[0], -s[1])) continue;
            int& n = field[static_cast<std::size_t>(nc) * rows + nr];
            if (n <= d + 1) continue;
            n = d + 1;
            queue.emplace(nc, nr);
        }
    }
    return field;
}

double Guide(const std::vector<int>& field, const Vec3& p) {
    const int rows = g_StageMaxRow + 1, cols = g_StageMaxCol + 1;
    // Clamping keeps a position outside the stage from indexing past the field: x -5 counts as
    // column 0, and x 100 is column 3.
    const int c = std::clamp(static_cast<int>(p.x / 32), 0, cols - 1),
              r = std::clamp(static_cast<int>(p.y / 32), 0, rows - 1);
    return field[static_cast<std::size_t>(c) * rows + r];
}

// The order matters: the pools are cleared before LoadStage fills them, and Survey comes last
// because it reads the loaded actors and cells.
RoundWorld StartRound(int round, bool looseBalls) {
    g_Round = round;
    for (Ball& b : g_Balls) b = Ball{};
    for (Actor& a : g_Actors) a.state = 0;
    for (Effect& e : g_Effects) e.state = 0;
    g_TargetsLeft = 0;
    LoadStage();
    PlayerSpawn();
    if (!looseBalls)
        for (int i = 2; i < BALL_COUNT; ++i) g_Balls[i].state = BALL_FREE;  // loose balls are left out
    g_SceneFrame = 1000;                                                    // past the round's first still frames
    g_bTransitionActive = 0;
    RoundWorld w = Survey();
    // Counts the unbroken run of used slots from 2, stopping at the first free one.
    if (looseBalls)
        while (w.looseBalls + 2 < BALL_COUNT && g_Balls[2 + w.looseBalls].state != BALL_FREE) ++w.looseBalls;
    return w;
}

// A state to go on from: the hero survives a good part of the moves from it.
bool Viable(const State& s, const RoundWorld& w, const ReachOptions& options, long long& total) {
    int survive = 0;
    for (int a = 0; a < options.angles; ++a) {
        Restore(s, w);
        std::uint64_t touched = 0;
        survive += Simulate(a * 2 * kPi / options.angles, options.moveFrames, w, touched, total);
    }
    // The tries have moved the globals, so the state itself is put back.
    Restore(s, w);
    // At least a quarter of the angles must survive: 4 of 16.
    return survive * 4 >= options.angles;
}

// Best first from a state until a move touches one of the wanted targets.
// Returns the node list and the index of the node reached, or -1.
int Leg(const State& start, const RoundWorld& w, std::uint64_t wanted, const ReachOptions& options,
        std::vector<Node>& nodes, long long& total) {
    const std::vector<int> field = DistanceField(w, wanted);
    nodes.clear();
    nodes.push_back({start, -1, {0, 0}, 0, 0});
    using Entry = std::pair<double, int>;  // guide distance (plus a little for depth), node
    // std::greater puts the smallest guide value on top.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    open.emplace(Guide(field, start.position), 0);
    std::unordered_set<std::uint64_t> seen{Key(start)};
    for (int expansions = 0; !open.empty() && expansions < options.maxExpansions; ++expansions) {
        const int from = open.top().second;
        open.pop();
        for (int a = 0; a < options.angles; ++a) {
            // A copy is needed, since the push_back below can move the nodes while this loop still
            // uses the parent.
            const State parent = nodes[from].state;
            Restore(parent, w);
            std::uint64_t touched = 0;
            if (!Simulate(a * 2 * kPi / options.angles, options.moveFrames, w, touched, total)) continue;
            const State s = Capture(w);
            if (!seen.insert(Key(s)).second) continue;
            const int index = static_cast<int>(nodes.size());
            nodes.push_back({s, from, {a, options.moveFrames}, touched, nodes[from].depth + 1});
            // A node that touches a target but is not viable stays in the queue, and its touch
            // counts if a later node ends the leg through it.
            if ((touched & wanted) && Viable(s, w, options, total)) return index;
            // The depth term favours shorter ways among equal cells; 50 moves weigh as much as one
            // cell of distance.
            open.emplace(Guide(field, s.position) + 0.02 * nodes[index].depth, index);
        }
    }
    return -1;
}

}  // namespace

// Refuses only the direction straight against the floor's push: one pushing left keeps out a ball
// rolling right, while entry from the sides is allowed. The cell must lie within the grid.
bool ForceFloorLetsIn(int c, int r, int dc, int dr) {
    switch (g_StageGrid[c][r].kind) {
        case CELL_FLOOR_LEFT: return dc != 1;
        case CELL_FLOOR_RIGHT: return dc != -1;
        case CELL_FLOOR_UP: return dr != 1;
        case CELL_FLOOR_DOWN: return dr != -1;
        default: return true;
    }
}

bool TourResult::Complete() const {
    for (bool t : touched)
        if (!t) return false;
    // A round without targets does not count as complete.
    return targets > 0;
}

std::vector<Vec3> TargetPositions() { return Survey().targets; }

// Each leg is final: when a later one finds no way, the tour ends there and keeps what it has
// reached.
TourResult PlanTour(int round, const ReachOptions& options) {
    const RoundWorld w = StartRound(round, options.looseBalls);
    TourResult tour;
    tour.targets = static_cast<int>(w.targets.size());
    tour.touched.assign(w.targets.size(), false);
    const std::size_t n = std::min<std::size_t>(w.targets.size(), 64);
    // Shifting a 64-bit value by 64 is undefined, hence the separate case. Three targets give
    // binary 111.
    std::uint64_t remaining = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    State current = Capture(w);
    std::vector<Node> nodes;
    while (remaining != 0) {
        const int end = Leg(current, w, remaining, options, nodes, tour.framesSimulated);
        if (end < 0) break;
        std::vector<int> leg;
        // Walks from the end back to node 0, which is left out because it is the previous leg's
        // end. Each target touched on the way is ticked off, not just the one that ended the leg.
        for (int i = end; i > 0; i = nodes[i].parent) {
            remaining &= ~nodes[i].touchedOnMove;
            leg.insert(leg.begin(), i);
        }
        for (int i : leg) {
            tour.moves.push_back(nodes[i].move);
            tour.path.push_back(nodes[i].state.position);
            tour.frames += nodes[i].move.frames;
        }
        current = nodes[end].state;
    }
    // Targets past the first 64 stay false, so such a tour is never complete.
    for (std::size_t t = 0; t < n; ++t) tour.touched[t] = !((remaining >> t) & 1);
    // The last tries left other values in the globals; this leaves them at the end of the way for
    // the caller to print or draw.
    Restore(current, w);
    return tour;
}

// The angles value must equal the one used for planning, because a move stores only its index:
// index 4 is a quarter turn with 16 angles but half a turn with 8.
ReplayResult ReplayTour(int round, const std::vector<ReachMove>& moves, int angles) {
    const RoundWorld w = StartRound(round, true);
    ReplayResult result;
    result.touched.assign(w.targets.size(), false);
    std::uint64_t touched = 0;
    long long total = 0;
    for (const ReachMove& m : moves) {
        // The plan had effects cleared before every move by Restore, so the replay does the same.
        for (Effect& e : g_Effects) e.state = 0;
        if (!Simulate(m.angleIndex * 2 * kPi / angles, m.frames, w, touched, total)) {
            // A loss in the third frame of the second 10-frame move gives 13.
            result.lostAtFrame = static_cast<int>(total);
            break;
        }
    }
    for (std::size_t t = 0; t < result.touched.size() && t < 64; ++t) result.touched[t] = (touched >> t) & 1;
    return result;
}
