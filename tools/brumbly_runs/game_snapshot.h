// Everything of a round in play that decides what happens next, captured and
// put back, for the search that makes the stored runs. What only shows (the
// effects, the wind streaks, the hero's trail) and the generator (which the
// rules draw from only for what shows, once the round is built) are left out.
#pragma once

#include <memory>

struct GameSnapshot;
struct SnapshotDeleter {
    void operator()(GameSnapshot* s) const;
};
using SnapshotPtr = std::unique_ptr<GameSnapshot, SnapshotDeleter>;

SnapshotPtr CaptureGame();
void RestoreGame(const GameSnapshot& snapshot);
