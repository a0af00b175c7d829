// tindra_plan: searches for a continuation of an input run that reaches a
// goal: one more item taken, or the heroine standing at or above a height.
// It tries macro moves from where the run ends: walk to a point, then jump
// (in three ways, holding the jump's direction for a while), or jump and
// throw the rope (five aims), pump the swing, let go at some frame and hold
// a direction. The shortest continuation found is printed as run-length text.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tindra_sim.h"
#include "world.h"

namespace {

const char kUsage[] =
    "usage: tindra_plan --stage N RUN (--item | --stand Y [X0 X1]) [--moves jump|rope|both] [--safe N]\n"
    "  RUN          run-length input text that the search continues ('-' for none)\n"
    "  --item       goal: one more item taken\n"
    "  --stand Y    goal: standing with y <= Y (and X0 <= x <= X1)\n"
    "  --moves      which macro moves to try (default both)\n"
    "  --safe N     the goal must hold N more frames without input without a miss\n"
    "Prints the continuation (its first line waits until she stands, when the run ends in the air).\n";

// One bit for each key, so keys held together are joined with |, as in J | R for a jump to the
// right.
constexpr std::uint8_t L = INPUT_BIT_LEFT, U = INPUT_BIT_UP, R = INPUT_BIT_RIGHT, J = INPUT_BIT_JUMP,
                       X = INPUT_BIT_ROPE;
constexpr std::uint8_t kSides[] = {0, L, R};  // no direction, left, right

// The height and the x range count only when item is false; given both goals, Reached looks at the
// items alone. The wide x defaults mean no limit. y grows downwards, so y <= maxY is at or above
// the height.
struct Goal {
    bool item = false;
    float maxY = 0, minX = -1e9f, maxX = 1e9f;
    int itemsAtStart = 0;
    int safeFrames = 0;
};

// Searches by playing moves in the one global world and rewinding it. run_ must always list the
// inputs played since the search's starting point, so Step advances both and Restore puts both
// back. best_ is the shortest run found so far and also the limit that cuts off longer tries. The
// caller plays the prefix with Step, clears run_, lets her land, calls CountItemsFromHere and then
// Search.
class Planner {
public:
    Planner(int stage, const Goal& goal) : stage_(stage), goal_(goal) {}

    // Walks to x (or as near as 600 frames allow); false on a miss.
    bool WalkTo(float x) {
        // Within 2 units counts as arrived. When a wall stops her the guard runs out and the
        // result is still true, so the jumps are then tried from wherever she stands.
        for (int guard = 0; std::fabs(g_Player.x - x) > 2 && guard < 600; ++guard) {
            if (!Step(g_Player.x < x ? R : L)) return false;
            // The goal can be met on the walk itself. Reached has then copied run_ to best_, the
            // two are equally long, and Worse makes Search go on to the next x.
            if (Reached()) return true;
        }
        return true;
    }
    bool Step(std::uint8_t input) {
        // The input is recorded before it is played, so after a miss run_ ends with the fatal
        // frame. Callers drop it by restoring.
        run_.push_back(input);
        return tindra_sim::PlayInputFrame(stage_, input);
    }
    // Tests the goal and, if this run is strictly shorter than best_, keeps it. With a best of 120
    // frames another of 120 is refused and one of 119 is taken, so an accepted run is also below
    // best_'s starting size, which main relies on.
    bool Reached() {
        const bool met = goal_.item ? g_Player.itemsLeft < goal_.itemsAtStart
                                    : g_Player.mode == PLAYER_GROUND && g_Player.y <= goal_.maxY &&
                                          g_Player.x >= goal_.minX && g_Player.x <= goal_.maxX;
        if (!met || g_Player.mode == PLAYER_MISS || run_.size() >= best_.size()) return false;
        tindra_sim::WorldSnapshot here;
        tindra_sim::SaveWorld(&here);
        const std::size_t length = run_.size();
        bool safe = true;
        // The idle frames are only a trial. They go through Step and so lengthen run_, which is
        // why both the run and the world are put back before the result is used, even on failure:
        // the caller carries on with its move from here.
        for (int i = 0; i < goal_.safeFrames && safe; ++i) safe = Step(0);
        run_.resize(length);
        tindra_sim::RestoreWorld(here);
        if (!safe) return false;
        best_ = run_;
        std::fprintf(stderr, "found %zu frames, ending at (%.1f, %.1f)\n", best_.size(), g_Player.x, g_Player.y);
        return true;
    }
    bool Worse() const { return run_.size() >= best_.size(); }
    void CountItemsFromHere() { goal_.itemsAtStart = g_Player.itemsLeft; }

    // Jumps from x with a direction held for a number of frames.
    void TryJumps(const tindra_sim::WorldSnapshot& atX, const std::vector<std::uint8_t>& runX) {
        for (std::uint8_t dir : kSides) {
            // Twenty hold lengths, 0 to 57, for each direction. The take-off frame has the
            // direction too, so hold 6 means seven frames with it and none after that.
            for (int hold = 0; hold < 60; hold += 3) {
                Restore(atX, runX);
                bool alive = Step(J | dir);
                for (int k = 0; k < 100 && alive && !Worse(); ++k) {
                    alive = Step(k < hold ? dir : 0);
                    // Playing on could only make this run longer, so the next try starts.
                    if (alive && Reached()) break;
                }
            }
        }
    }

    // Jumps from x, throws the rope at some point of the jump, pumps, lets go.
    void TryRopes(const tindra_sim::WorldSnapshot& atX, const std::vector<std::uint8_t>& runX) {
        const std::uint8_t aims[] = {U, U | L, U | R, L, R};
        for (std::uint8_t dir : kSides) {
            for (int wait : {8, 16, 23}) {
                for (std::uint8_t aim : aims) {
                    Restore(atX, runX);
                    bool alive = Step(J | dir);
                    for (int k = 0; k < wait && alive; ++k) alive = Step(dir);
                    // The rope has to be attached right after the frame that throws it; a throw
                    // that catches nothing by then is given up.
                    if (!alive || !Step(aim | X) || g_Player.ropeMode != ROPE_ATTACHED) continue;
                    Swing();
                }
            }
        }
    }

    void Search(bool jumps, bool ropes) {
        tindra_sim::WorldSnapshot start;
        tindra_sim::SaveWorld(&start);
        const std::vector<std::uint8_t> startRun = run_;
        const float width = static_cast<float>(g_StageInfo.width * CELL_SIZE);
        // Jumps alone are cheap enough for a start every 4 units. With ropes in play each start
        // costs 45 more throws and their swings, so the step is 16: 24, 40, 56 and so on.
        for (float x = 24; x < width - 24; x += jumps && !ropes ? 4 : 16) {
            Restore(start, startRun);
            // Each walk begins at the same saved start, and its frames count towards the length.
            // Once a short run is known, distant starting points drop out here without a single
            // jump.
            if (!WalkTo(x) || g_Player.mode != PLAYER_GROUND || Worse()) continue;
            tindra_sim::WorldSnapshot atX;
            tindra_sim::SaveWorld(&atX);
            const std::vector<std::uint8_t> runX = run_;
            if (jumps) TryJumps(atX, runX);
            if (ropes) TryRopes(atX, runX);
        }
    }

    std::vector<std::uint8_t> run_;
    // Starts as RECORD_BUFFER_SIZE zero inputs, which stands for nothing found and caps the length
    // of a run before the first success.
    std::vector<std::uint8_t> best_ = std::vector<std::uint8_t>(RECORD_BUFFER_SIZE);

private:
    void Restore(const tindra_sim::WorldSnapshot& s, const std::vector<std::uint8_t>& run) {
        tindra_sim::RestoreWorld(s);
        run_ = run;
    }

    // Pumps the swing in the direction of the motion for up to 400 frames;
    // every fifth frame tries letting go with each direction held.
    void Swing() {
        bool alive = true;
        for (int pump = 0; pump < 400 && alive && !Worse(); ++pump) {
            // Letting go is tried at pump 0, 5, 10 and on to 395, three ways each. The tries
            // change the world, so the swing is restored before every one and once more after the
            // last, or the pumping would go on from a landing.
            if (pump % 5 == 0) {
                tindra_sim::WorldSnapshot here;
                tindra_sim::SaveWorld(&here);
                const std::vector<std::uint8_t> runHere = run_;
                for (std::uint8_t hold : kSides) {
                    Restore(here, runHere);
                    // Leaving X out of the keys is what lets go; the pumping step below keeps it
                    // held.
                    bool free = Step(hold);
                    for (int k = 0; k < 90 && free && !Worse(); ++k) {
                        free = Step(hold);
                        if (free && Reached()) break;
                    }
                }
                Restore(here, runHere);
            }
            // Pushing along the motion feeds the swing. At vx 0 she is pushed to the right, so a
            // swing at rest gets going too.
            alive = Step((g_Player.vx >= 0 ? R : L) | X);
            if (alive && Reached()) return;
        }
    }

    int stage_;
    Goal goal_;
};

// Here "-" means an empty run, not standard input as in tindra_sim.
bool ReadRun(const std::string& path, tindra_sim::InputRun* run) {
    if (path == "-") return true;
    std::ifstream f(path);
    std::stringstream text;
    text << f.rdbuf();
    std::string error;
    if (!f || !tindra_sim::ParseRun(text.str(), run, &error)) {
        std::fprintf(stderr, "tindra_plan: cannot use %s %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Only the continuation goes to stdout; progress and errors go to stderr, so the output can be
// saved as it is. Exit code 2 is a bad command line or run file, 1 a miss before the search or
// nothing found.
int main(int argc, char** argv) {
    int stage = 0;
    std::string runPath;
    Goal goal;
    bool haveGoal = false, jumps = true, ropes = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stage" && i + 1 < argc) {
            stage = std::atoi(argv[++i]);
        } else if (arg == "--item") {
            goal.item = haveGoal = true;
        } else if (arg == "--stand" && i + 1 < argc) {
            goal.maxY = static_cast<float>(std::atof(argv[++i]));
            haveGoal = true;
            // The x range is taken only when two more words follow and the first does not begin
            // with '-'. RUN therefore belongs before --stand, as in the usage line, or it could be
            // read as X0.
            if (i + 2 < argc && argv[i + 1][0] != '-') {
                goal.minX = static_cast<float>(std::atof(argv[++i]));
                goal.maxX = static_cast<float>(std::atof(argv[++i]));
            }
        } else if (arg == "--moves" && i + 1 < argc) {
            const std::string m = argv[++i];
            // Each word switches the other kind off, so "both" leaves both on.
            jumps = m != "rope";
            ropes = m != "jump";
        } else if (arg == "--safe" && i + 1 < argc) {
            goal.safeFrames = std::atoi(argv[++i]);
        } else if (runPath.empty() && (arg == "-" || arg[0] != '-')) {
            runPath = arg;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    tindra_sim::InputRun prefix;
    if (!haveGoal || runPath.empty() || !tindra_sim::StageAuthored(stage)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!ReadRun(runPath, &prefix)) return 2;

    plat::headless::Reset();
    // A fixed seed, set before the stage starts, gives each planning run the same beginning.
    plat::srand(1);
    tindra_sim::StartPlayback(stage);
    Planner planner(stage, goal);
    for (std::uint8_t input : prefix)
        if (!planner.Step(input)) {
            std::fprintf(stderr, "tindra_plan: the run misses at frame %d\n", g_RecordCounter);
            return 1;
        }
    // From here run_ holds only the continuation, so the prefix neither counts towards the length
    // nor gets printed. The waiting frames below come after this and do belong to it.
    planner.run_.clear();
    // A run that ends in the air first waits until she stands.
    for (int n = 0; g_Player.mode != PLAYER_GROUND && g_Player.mode != PLAYER_GROUND_ROPE && n < 300; ++n)
        if (!planner.Step(0)) {
            std::fprintf(stderr, "tindra_plan: she misses while landing\n");
            return 1;
        }
    // Counted after the landing, so an item taken by the prefix or during the fall does not meet
    // the goal.
    planner.CountItemsFromHere();
    std::fprintf(stderr, "from frame %d at (%.1f, %.1f), %d items left\n", g_RecordCounter, g_Player.x, g_Player.y,
                 g_Player.itemsLeft);
    planner.Search(jumps, ropes);
    // best_ still has its starting size, so no run was accepted.
    if (planner.best_.size() >= RECORD_BUFFER_SIZE) {
        std::fprintf(stderr, "tindra_plan: nothing found\n");
        return 1;
    }
    std::fputs(tindra_sim::FormatRun(planner.best_).c_str(), stdout);
    return 0;
}
