// A reachability search over a stage: from the start, the places where the
// heroine can stand (or hang on a ladder) and the moves between them, each
// move played frame by frame through the world's own rules (enemies left
// out, the clock held). It tells which items can be taken, from which places,
// and which places she could reach but never leave towards every item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tindra_sim.h"

namespace tindra_sim {

// A place: standing on the ground or holding on to a ladder, at rest, with
// no rope out.
struct ReachNode {
    int key;  // the place's cell and kind (see reach.cpp)
    float x, y;
    int mode;                       // PLAYER_GROUND or PLAYER_LADDER
    bool atRest = true;             // false at the end of a floor: still walking
    int from = -1;                  // the node it was first reached from (-1: the start)
    std::vector<std::uint8_t> way;  // the input of that first move
    bool ropesTried = false;
};

// A move found: from one node to another (or to a miss), with its input.
struct ReachEdge {
    int from, to;  // to: a node, or -1 for a miss
    std::vector<std::uint8_t> input;
    std::vector<int> items;  // item slots taken on the way
};

struct ReachOptions {
    bool ropes = true;             // throws from a jump, when the cheaper moves leave something out
    long frameBudget = 3'000'000;  // frames simulated at most
    // A stage of its own, searched in place of the numbered stage's builder
    // (with that stage's theme); null for the builder.
    const StageData* data = nullptr;
};

struct ReachMap {
    int stage = 0;
    const StageData* data = nullptr;  // the stage of its own searched, if any
    std::vector<ReachNode> nodes;     // nodes[0]: where she first stands after the start
    std::vector<ReachEdge> edges;
    std::vector<int> startInput;  // frames from the stage start to nodes[0] (no input)
    int items = 0;                // item slots 1..items
    long frames = 0;              // frames simulated
    bool outOfBudget = false;

    // Item slots (1..items) that no move takes.
    std::vector<int> UnreachedItems() const;
    // Nodes from which some item can no longer be taken by any chain of moves,
    // and from which no move ends in a miss (which would start the stage anew).
    std::vector<int> StuckNodes() const;
};

// Searches the stage from its start.
ReachMap SearchReach(int stage, const ReachOptions& options = {});

// The stage map with the search's findings: standing places as '.', ladder
// places as ':', stuck places as '!', items no move takes as '?'.
std::string ReachMapText(const ReachMap& map);

// A run through every item made of the search's moves, played in the real
// stage (enemies and clock included), nearest item first (of those that
// leave the others within reach); each move is
// played from where she really stands (walked to the move's place first)
// after a wait of up to a few seconds when something is in the way.
struct TourResult {
    InputRun run;  // up to the clear, or as far as it got
    bool cleared = false;
    std::string note;  // why it stopped short
};
TourResult PlanTour(const ReachMap& map);

}  // namespace tindra_sim
