// A search of where the hero can go in a round, under the real ball physics
// (walls, spikes, force floors, breakable blocks, turning platforms,
// standing enemies): from a state of the round, turn the maze to one of a
// set of angles and let the hero (and the loose balls) roll for a few frames; keep the states
// that are new, and go on from the one that lies nearest (through the maze)
// to a target not yet touched. A target is touched when the hero passes
// within touching distance. Reaching a target, the search goes on from
// there toward the next, so what it finds is one way through the whole
// round: a string of moves, each an angle held for some frames. The loose
// balls roll along (a loose ball running into the hero ends that branch;
// the closed parasol, swinging with the pointer, may burst one in passing).
// The open parasol and the moving enemies are left out: the way it finds
// needs neither.
#pragma once

#include <cstdint>
#include <vector>

#include "balls.h"
#include "platforms.h"

struct ReachOptions {
    int angles = 16;           // maze angles tried from every state
    int moveFrames = 20;       // frames one move lasts
    int maxExpansions = 6000;  // states expanded on the way to one target before giving up on it
    bool looseBalls = true;    // the loose balls roll along (and can run into the hero)
};

struct ReachMove {
    int angleIndex;  // the maze angle is angleIndex x 2 pi / angles
    int frames;
};

struct TourResult {
    int targets = 0;
    std::vector<bool> touched;  // per target, in pool order
    std::vector<ReachMove> moves;
    std::vector<Vec3> path;  // where the hero stands after each move
    int frames = 0;          // frames of all the moves, counted from the end of the round's still start
    long long framesSimulated = 0;
    bool Complete() const;
};

// Builds the round and plans a way through it. The stage is left built and
// the hero where the way ends.
TourResult PlanTour(int round, const ReachOptions& options = {});

// The moves of a way played again from the round's start, the loose balls
// rolling with the maze (they can run into the hero).
struct ReplayResult {
    std::vector<bool> touched;
    int lostAtFrame = -1;  // the hero was lost at this frame of the moves, or -1
};
ReplayResult ReplayTour(int round, const std::vector<ReachMove>& moves, int angles = 16);

// Target positions of the built round, in pool order (the order of TourResult's targets).
std::vector<Vec3> TargetPositions();

// Whether the force floor of cell (c, r), if it has one, lets a ball roll in
// moving by (dc, dr) cells: a floor pulls one way, and nothing rolls in against it.
bool ForceFloorLetsIn(int c, int r, int dc, int dr);
