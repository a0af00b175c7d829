// tindra_map: prints a stage whole, and with --reach what the reachability
// search finds in it. See README.md.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless.h"
#include "reach.h"
#include "tindra_sim.h"
#include "world.h"

namespace {

// Two rules the text leaves out: --tour turns --reach on by itself, and with --all the tour file
// is not written.
const char kUsage[] =
    "usage: tindra_map (--stage N | --all) [--reach] [--tour FILE] [--no-ropes] [--budget FRAMES]\n"
    "  --stage N       the stage to print (1..30)\n"
    "  --all           every authored stage\n"
    "  --reach         search the stage: '.' standing places found, ':' ladder places,\n"
    "                  '!' places from which an item is out of reach, '?' items no move takes\n"
    "  --tour FILE     write a run through every item made of the search's moves\n"
    "  --no-ropes      the search without rope throws\n"
    "  --budget N      frames the search may simulate (default 3,000,000)\n";

// The search clears the enemies and keeps resetting the clock, so a planned tour is only a
// proposal. Playing it through Simulate shows how it fares in an ordinary attempt, which is why
// the printed line gives the plan's result and the playback's side by side.
void WriteTour(const tindra_sim::ReachMap& map, const std::string& path) {
    const tindra_sim::TourResult tour = tindra_sim::PlanTour(map);
    tindra_sim::Options options;
    options.stage = map.stage;
    const tindra_sim::Result played = tindra_sim::Simulate(options, tour.run);
    std::printf("tour: %zu frames, %s%s; played back: %s at frame %d, clock %d.%d\n", tour.run.size(),
                tour.cleared ? "cleared" : "stopped: ", tour.note.c_str(), tindra_sim::OutcomeName(played.outcome),
                played.frame, played.seconds, played.tenths);
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) return;
    std::fputs(tindra_sim::FormatRun(tour.run).c_str(), f);
    std::fclose(f);
}

// The header reads g_StageInfo, so StartPlayback has to come first. Without reach the map is
// printed from that same load; with it, SearchReach and ReachMapText each start the stage again
// for themselves.
void PrintStage(int stage, bool reach, const tindra_sim::ReachOptions& options, const std::string& tourPath) {
    plat::headless::Reset();
    tindra_sim::StartPlayback(stage);
    std::printf("stage %d: %d x %d cells, start (%d, %d), %d items, theme %d\n", stage, g_StageInfo.width,
                g_StageInfo.height, g_StageInfo.startX, g_StageInfo.startY, g_StageInfo.itemsAdded, StageTheme(stage));
    if (!reach) {
        std::fputs(tindra_sim::StageMapText().c_str(), stdout);
        return;
    }
    const tindra_sim::ReachMap map = tindra_sim::SearchReach(stage, options);
    std::fputs(tindra_sim::ReachMapText(map).c_str(), stdout);
    int ropes = 0;
    // ropesTried is a bool, so the sum counts the places from which throws were tried.
    for (const tindra_sim::ReachNode& n : map.nodes) ropes += n.ropesTried;
    std::printf("%zu places (%d with ropes tried), %zu moves, %ld frames simulated%s\n", map.nodes.size(), ropes,
                map.edges.size(), map.frames, map.outOfBudget ? ", out of budget" : "");
    const std::vector<int> unreached = map.UnreachedItems();
    // A place is stuck when some item that a move does take cannot be reached from it and no chain
    // of moves from it ends in a miss. Items that no move takes are left out here, or they would
    // mark places all over the stage; they are counted in unreached.
    const std::vector<int> stuck = map.StuckNodes();
    std::printf("items no move takes: %zu; places leading nowhere: %zu\n", unreached.size(), stuck.size());
    for (int n : stuck)
        std::printf("  stuck at (%.1f, %.1f) mode %d\n", map.nodes[n].x, map.nodes[n].y, map.nodes[n].mode);
    if (!tourPath.empty()) WriteTour(map, tourPath);
}

}  // namespace

// Options are only collected in the loop, so their order does not matter. --all wins over --stage,
// whose number is then not even checked.
int main(int argc, char** argv) {
    int stage = 0;
    bool all = false, reach = false;
    std::string tourPath;
    tindra_sim::ReachOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stage" && i + 1 < argc) {
            stage = std::atoi(argv[++i]);
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "--reach") {
            reach = true;
        } else if (arg == "--tour" && i + 1 < argc) {
            tourPath = argv[++i];
            // A tour is planned from the search's moves, so it cannot do without the search.
            reach = true;
        } else if (arg == "--no-ropes") {
            options.ropes = false;
        } else if (arg == "--budget" && i + 1 < argc) {
            options.frameBudget = std::atol(argv[++i]);
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (!all && !tindra_sim::StageAuthored(stage)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // One loop serves both forms: --stage 7 runs from 7 to 7, --all from 1 to STAGE_COUNT, passing
    // over stages without data.
    for (int s = all ? 1 : stage; s <= (all ? STAGE_COUNT : stage); ++s) {
        if (!tindra_sim::StageAuthored(s)) continue;
        // With --all the path is dropped, since each stage would overwrite the one tour file.
        PrintStage(s, reach, options, all ? std::string() : tourPath);
        std::printf("\n");
    }
    return 0;
}
