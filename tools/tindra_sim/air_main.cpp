// tindra_air: a beam search over chains of rope throws, for stages where the
// way goes through the air (stage 20 has no block at all). From where a run
// ends, each step throws the rope (five aims), pumps the swing with its
// motion and lets go at some frame (holding no key or a side) to fly to the
// top of the flight; from the ground a step starts with a walk (or not) and
// a jump to its top. The beam
// keeps the states with the most items taken, then the highest, one per
// region of the stage. Prints the run (the given one and the continuation)
// up to the clear, or the best it reached.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/headless.h"
#include "tindra_sim.h"
#include "world.h"

namespace {

const char kUsage[] =
    "usage: tindra_air --stage N RUN [--beam W] [--depth D] [--prefer high|near] [--save FILE]\n"
    "  RUN        run-length input text the search continues ('-' for none)\n"
    "  --beam W   states kept per step (default 30)\n"
    "  --depth D  throws at most (default 24)\n"
    "  --prefer   among states with as many items left: the highest (default),\n"
    "             or the nearest to an item still there\n"
    "  --save F   write the best run so far to F after every step\n";

constexpr std::uint8_t L = INPUT_BIT_LEFT, U = INPUT_BIT_UP, R = INPUT_BIT_RIGHT, J = INPUT_BIT_JUMP,
                       X = INPUT_BIT_ROPE;
constexpr std::uint8_t kAims[] = {U, U | L, U | R, L, R};
constexpr std::uint8_t kSides[] = {0, L, R};
constexpr int PUMP_FRAMES = 900;  // pumping at most, per throw
constexpr int RELEASE_EVERY = 4;  // frames between the lets-go tried
constexpr int FLIGHT_FRAMES = 120;
constexpr int BEAM_PER_BAND = 4;
// From the ground: jump where she stands (-1), or walk to one of these x first.
constexpr float kWalks[] = {-1, 100, 250, 1290, 1440};

struct State {
    tindra_sim::WorldSnapshot world;
    tindra_sim::InputRun run;
    int itemsLeft = 0;
};

// How high a state is for the beam: y, counted lower where the rope may
// not hook above her (her column's cell a rope's length up refuses it).
float Height(const State& s) {
    const float y = s.world.player.y;
    return IsNoHookAt(s.world.player.x, y - 152) ? y + 300 : y;
}

// How far a state is from the nearest item still there.
float NearestItem(const State& s) {
    float best = 1e9f;
    for (int i = 1; i < ITEM_SLOTS; ++i) {
        const Item& item = s.world.items[i];
        if (!item.present) continue;
        best = std::min(best, std::hypot(item.x - s.world.player.x, item.y - s.world.player.y));
    }
    return best;
}

class AirSearch {
public:
    explicit AirSearch(int stage) : stage_(stage) {}

    bool Play(tindra_sim::InputRun* run, std::uint8_t keys) {
        run->push_back(keys);
        return tindra_sim::PlayInputFrame(stage_, keys) || g_Player.mode == PLAYER_CLEAR;
    }

    bool Finish(State* s) {
        tindra_sim::SaveWorld(&s->world);
        s->itemsLeft = g_Player.itemsLeft;
        return true;
    }

    // From a state: (from the ground, a jump to its top first), a throw with
    // this aim, the swing pumped with the motion, and at every few frames a
    // let-go (no key, or a side held) followed to the top of the flight, to
    // the ground or to the clear. Each end is handed to `keep`.
    template <typename Keep>
    void Expand(const State& from, float walkTo, std::uint8_t aim, std::uint8_t jumpSide, Keep&& keep) {
        tindra_sim::RestoreWorld(from.world);
        tindra_sim::InputRun run = from.run;
        // A walk starts on the ground: from the air she first comes down.
        for (int i = 0; walkTo >= 0 && i < 300 && g_Player.mode != PLAYER_GROUND; ++i)
            if (!Play(&run, g_Player.ropeMode == ROPE_ATTACHED ? X : 0)) return;
        if (walkTo >= 0 && g_Player.mode != PLAYER_GROUND) return;
        for (int i = 0; walkTo >= 0 && i < 600 && std::fabs(g_Player.x - walkTo) > 2; ++i)
            if (!Play(&run, g_Player.x < walkTo ? R : L) || g_Player.mode != PLAYER_GROUND) return;
        if (g_Player.mode == PLAYER_GROUND) {
            if (!Play(&run, J | jumpSide)) return;
            for (int i = 0; i < 60 && g_Player.vy < 0 && g_Player.mode == PLAYER_AIR; ++i)
                if (!Play(&run, jumpSide)) return;
        } else if (jumpSide != 0) {
            return;
        }
        if (g_Player.mode == PLAYER_CLEAR) return Keep1(run, keep);
        if (!Play(&run, aim | X) || g_Player.ropeMode != ROPE_ATTACHED) return;
        for (int k = 0; k < PUMP_FRAMES; ++k) {
            if (g_Player.mode == PLAYER_CLEAR) return Keep1(run, keep);
            if (g_Player.ropeMode != ROPE_ATTACHED) return;
            if (k % RELEASE_EVERY == 0 && k >= 6) {
                tindra_sim::WorldSnapshot here;
                tindra_sim::SaveWorld(&here);
                for (std::uint8_t side : kSides) {
                    tindra_sim::RestoreWorld(here);
                    tindra_sim::InputRun flight = run;
                    bool alive = true;
                    for (int i = 0; i < FLIGHT_FRAMES && alive && (i == 0 || g_Player.mode == PLAYER_AIR); ++i) {
                        alive = Play(&flight, side);
                        if (g_Player.vy >= 0 && i > 0) break;
                    }
                    if (alive) Keep1(flight, keep);
                }
                tindra_sim::RestoreWorld(here);
            }
            // With the motion: sideways, and up while rising.
            const std::uint8_t dir = (g_Player.vx >= 0 ? R : L) | (g_Player.vy < 0 ? U : 0);
            if (!Play(&run, dir | X)) return;
        }
    }

    template <typename Keep>
    void Keep1(const tindra_sim::InputRun& run, Keep&& keep) {
        State s;
        s.run = run;
        Finish(&s);
        keep(std::move(s));
    }

    int stage_;
};

}  // namespace

int main(int argc, char** argv) {
    int stage = 0, beam = 30, depth = 24;
    bool preferNear = false;
    std::string runPath, savePath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stage" && i + 1 < argc) {
            stage = std::atoi(argv[++i]);
        } else if (arg == "--beam" && i + 1 < argc) {
            beam = std::atoi(argv[++i]);
        } else if (arg == "--depth" && i + 1 < argc) {
            depth = std::atoi(argv[++i]);
        } else if (arg == "--prefer" && i + 1 < argc &&
                   (argv[i + 1] == std::string("high") || argv[i + 1] == std::string("near"))) {
            preferNear = argv[++i] == std::string("near");
        } else if (arg == "--save" && i + 1 < argc) {
            savePath = argv[++i];
        } else if (runPath.empty()) {
            runPath = arg;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (runPath.empty() || !tindra_sim::StageAuthored(stage)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    tindra_sim::InputRun given;
    if (runPath != "-") {
        std::ifstream in(runPath);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!tindra_sim::ParseRun(text.str(), &given, &error)) {
            std::fprintf(stderr, "%s: %s\n", runPath.c_str(), error.c_str());
            return 2;
        }
    }

    plat::headless::Reset();
    plat::srand(1);
    tindra_sim::StartPlayback(stage);
    AirSearch search(stage);
    State start;
    for (std::uint8_t keys : given) search.Play(&start.run, keys);
    // Let her come to rest or fall a little before the first throw.
    search.Finish(&start);

    std::vector<State> frontier = {start};
    State best = start;
    for (int level = 0; level < depth && !frontier.empty(); ++level) {
        // One state per region and items count: the most items, then the highest, then the shortest.
        std::map<std::tuple<int, int, int>, State> next;
        bool cleared = false;
        tindra_sim::InputRun clearRun;
        auto keep = [&](State t) {
            if (g_Player.mode == PLAYER_CLEAR) {
                if (!cleared || t.run.size() < clearRun.size()) clearRun = t.run;
                cleared = true;
                return;
            }
            const auto key = std::make_tuple(t.itemsLeft, static_cast<int>(t.world.player.x / 48),
                                             static_cast<int>(t.world.player.y / 48));
            const auto found = next.find(key);
            if (found == next.end() || t.run.size() < found->second.run.size()) next[key] = std::move(t);
        };
        for (const State& s : frontier)
            for (float walkTo : kWalks)
                for (std::uint8_t aim : kAims)
                    for (std::uint8_t jumpSide : kSides) search.Expand(s, walkTo, aim, jumpSide, keep);
        if (cleared) {
            std::fputs(tindra_sim::FormatRun(clearRun).c_str(), stdout);
            std::fprintf(stderr, "cleared at frame %zu\n", clearRun.size());
            return 0;
        }
        std::vector<State> all;
        for (auto& [key, s] : next) all.push_back(std::move(s));
        std::sort(all.begin(), all.end(), [preferNear](const State& a, const State& b) {
            if (a.itemsLeft != b.itemsLeft) return a.itemsLeft < b.itemsLeft;
            const float ka = preferNear ? NearestItem(a) : Height(a), kb = preferNear ? NearestItem(b) : Height(b);
            if (ka != kb) return ka < kb;
            return a.run.size() < b.run.size();
        });
        // The beam keeps a few of the best in every band of columns, so a way up
        // along one side is not crowded out by states higher elsewhere.
        std::map<int, int> perBand;
        std::vector<State> kept;
        const int mostTaken = all.empty() ? 0 : all[0].itemsLeft;
        for (State& s : all) {
            if (static_cast<int>(kept.size()) >= beam) break;
            int& n = perBand[static_cast<int>(s.world.player.x / 192)];
            if (n >= BEAM_PER_BAND && s.itemsLeft == mostTaken) continue;
            ++n;
            kept.push_back(std::move(s));
        }
        frontier = std::move(kept);
        if (!frontier.empty() &&
            (frontier[0].itemsLeft < best.itemsLeft ||
             (frontier[0].itemsLeft == best.itemsLeft && frontier[0].world.player.y < best.world.player.y)))
            best = frontier[0];
        if (!savePath.empty()) std::ofstream(savePath) << tindra_sim::FormatRun(best.run);
        std::fprintf(
            stderr, "step %d: %zu states, best %d items left at (%.0f, %.0f), %zu frames\n", level + 1, frontier.size(),
            frontier.empty() ? -1 : frontier[0].itemsLeft, frontier.empty() ? 0.f : frontier[0].world.player.x,
            frontier.empty() ? 0.f : frontier[0].world.player.y, frontier.empty() ? 0 : frontier[0].run.size());
    }
    std::fputs(tindra_sim::FormatRun(best.run).c_str(), stdout);
    std::fprintf(stderr, "not cleared; best: %d items left\n", best.itemsLeft);
    return 1;
}
