// Stored runs for the tests: the runs of tests/tindra/runs, a working folder
// with its "data" folder, and attempts played live or back frame by frame.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tindra_sim.h"
#include "world_fixture.h"

tindra_sim::InputRun LoadRun(const std::string& name);  // a file of tests/tindra/runs

// A fresh folder with "data" in it, made the working folder while it lives.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    std::filesystem::path data() const { return dir_ / "data"; }
    std::vector<std::string> DataFiles() const;

private:
    std::filesystem::path dir_, old_;
};

// One frame of the heroine as the path records it.
struct Step {
    float x, y;
    int mode, ropeMode;
    bool operator==(const Step&) const = default;
};

// A live attempt of the stage from the stage select's play row: the run's
// bytes become held keys, one byte per frame. Stops at a clear or a miss.
std::vector<Step> PlayLive(int stage, const tindra_sim::InputRun& run);
// Starts a retry of the current stage live (as the miss sequence does).
void RetryLive();
// Plays frames live from the current state with the run's bytes as keys.
std::vector<Step> ContinueLive(const tindra_sim::InputRun& run);
// Plays frames live with the byte's keys held while the heroine's miss or
// clear sequence runs, through the frame in which the sequence starts the next
// attempt; false when it has not started one within `maxFrames`.
bool HoldThroughSequence(std::uint8_t byte, int maxFrames);
// The stored run of the stage's slot played back from a fresh game.
std::vector<Step> PlayBack(int stage, int frames);
