// Plays a stage of tindra headless from an input run, through the game's own
// stored-run path, and reports where the heroine went and how the attempt
// ended. Used by the tindra_sim tool, the stage tests and the benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world.h"

namespace tindra_sim {

// An input run: the input byte of frames 1, 2, ... (index 0 is frame 1).
using InputRun = std::vector<std::uint8_t>;

// Run-length text: pairs of a frame count and the keys held for those frames,
// separated by white space, commas or line ends; '#' starts a comment.
// Keys: L left, U up, R right, D down, J jump, X rope, E Enter, '-' none.
// Example: "40 R  1 RJ  30 R  # run right, jump at frame 41".
// False (with a message in *error) on text that is not such pairs.
bool ParseRun(const std::string& text, InputRun* run, std::string* error);
// The run as run-length text, one pair per line.
std::string FormatRun(const InputRun& run);
// The keys of one input byte as ParseRun reads them ("-" for none).
std::string KeysOf(std::uint8_t byte);

enum class Outcome { None, Cleared, Miss, TimeOut };
const char* OutcomeName(Outcome outcome);

struct PathPoint {
    int frame;
    float x, y;
    int mode, ropeMode, itemsLeft;
    int seconds, tenths;
    int threat;          // the object slot closest to touching her, or 0
    float threatMargin;  // how far (px, on the nearer axis) that object is from touching her
};

struct Options {
    int stage = 1;
    int maxFrames = 18099;  // the record buffer's last frame
    int pathEvery = 0;      // a path point every n frames (0: none)
    int hashEvery = 0;      // a state hash every n frames (0: none)
    unsigned seed = 1;      // the random generator's seed (decorations and effects only)
};

struct Result {
    Outcome outcome = Outcome::None;
    std::string cause;  // for a miss: "spike" or the object touched, e.g. "wall saw 3 at (448, 704)"
    int frame = 0;      // frame of the outcome, or the last frame simulated
    int seconds = 0, tenths = 0;
    int itemsLeft = 0;
    std::vector<PathPoint> path;
    std::vector<std::uint64_t> hashes;  // after frames n, 2n, ... of hashEvery
};

// Starts the stage as the stage select does and plays `run` back from the
// replay block's slot of that stage until the last item is taken, the miss
// begins or maxFrames have run. With useStoredRun the slot is played as it
// already is (a run read from a replay file); otherwise `run` is put there.
Result Simulate(const Options& options, const InputRun& run, bool useStoredRun = false);

// The world's changing state during play (heroine, rope, objects, effects,
// items, counters, camera trail), to try several continuations from one
// point. The grid, the stage header, the replay block and the random
// generator are not kept (the generator moves only decorations, effects and
// blink frames).
struct WorldSnapshot {
    PlayerState player;
    Rope rope;
    StageObject objects[OBJECT_SLOTS];
    Effect effects[EFFECT_SLOTS];
    Item items[ITEM_SLOTS];
    int recordCounter, sceneFrames, idleFrames;
    TrailPoint trail[CAMERA_TRAIL];
};
void SaveWorld(WorldSnapshot* snapshot);
void RestoreWorld(const WorldSnapshot& snapshot);

// The program's drawing layer on the recording device with recording off,
// so that every frame draws as the game does (the heroine's drawing runs the
// miss and clear sequences); the atlases and skies are not loaded. Made by
// the first frame when not before; StopDrawing releases it.
void StartDrawing();
void StopDrawing();
// Starts the stage as the stage select's replay row does (a fresh game, the
// stage start in the play scene, then the playback flag).
void StartPlayback(int stage);
// One play frame as the play scene runs it (the world's step, the drawing,
// the end of the frame), and the scene counter.
void PlayFrame();
// One unpaused play frame with the input byte put in the stage's replay slot
// at the next frame's place; false when a miss began.
bool PlayInputFrame(int stage, std::uint8_t input);

// A hash of the world's state: heroine, rope, objects, effects, items,
// bumps, clock, camera trail and decorations.
std::uint64_t HashWorldState();

// The loaded stage as text, one character per cell: the row characters of
// the stage data, '$' for items, '@' for the start, and F flyer, S shooter,
// W wall saw, B bouncer, C cutting bouncer at the cells of the objects.
std::string StageMapText();

// True when the stage has data (its builder exists).
bool StageAuthored(int stage);

}  // namespace tindra_sim
