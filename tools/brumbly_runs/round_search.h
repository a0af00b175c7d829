// Makes a stored run of one round: from a freshly started program, through
// the splash, a drag of the dial to the round and a click on its centre, and
// then through the round itself by a best-first search over the maze's angle
// (the pointer's direction from the screen's centre), in the game's own
// frames: each move holds the pointer still for a number of frames; the
// search keeps the states the hero survives and expands first the one
// nearest, through the maze, to a target not yet taken. A target taken
// starts the next leg from there; a leg that finds nothing goes back to the
// previous leg's next way to its target.
#pragma once

#include <string>

#include "run_file.h"

struct SearchOptions {
    int angles = 16;           // maze angles tried from every state
    int moveFrames = 20;       // frames one move lasts
    int maxExpansions = 4000;  // per leg before it gives up
    int legCandidates = 3;     // ways kept per leg for going back
    bool verbose = false;
};

struct SearchResult {
    bool complete = false;
    Run run;
    int timeLeftTenths = 0;  // when the last target was taken
    int playFrames = 0;
    long long framesSimulated = 0;
};

// The frames before play: the splash, the dial dragged from round 1 to
// `round` and a click on its centre. Leaves the game at the first frame of
// play's opening wipe... more exactly, in the frame the round starts.
void PlayIntro(int round, Run& run);
SearchResult SearchRound(int round, const SearchOptions& options = {});
// The pointer for a maze angle (the game's world angle with no offset).
void PointerForAngle(double angle, int& x, int& y);
