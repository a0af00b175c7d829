// bin/snapshot runs a program on a fixed clock: velmora and tindra seed
// their random numbers from the clock at start (velmora deals its board,
// tindra scatters a stage's decorations), so the same script gives the same
// frames run after run, and --clock chooses another run.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "snapshot_pictures.h"

namespace {

using namespace snapshot_test;

struct Case {
    const char* program;
    const char* script;  // brings the random numbers on screen by the last frame
    int frames;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.program; }

class SnapshotRepeats : public testing::TestWithParam<Case> {
protected:
    // The last frame of a run with extra options, in a folder of its own.
    Picture LastFrame(const std::string& run, const std::string& options) {
        const Case& c = GetParam();
        const fs::path dir = FreshFolder(std::string(c.program) + "_" + run);
        {
            std::ofstream script(dir / "script.txt");
            script << c.script;
        }
        const std::string last = std::to_string(c.frames);
        EXPECT_EQ(RunTool(c.program, "--frames " + last + " --save " + last + " --out " + dir.string() + " --script " +
                                         (dir / "script.txt").string() + options),
                  0);
        char name[64];
        std::snprintf(name, sizeof name, "%s_%04d.png", c.program, c.frames);
        Picture p = LoadPng(dir / name);
        EXPECT_FALSE(p.rgb.empty()) << dir / name;
        return p;
    }
};

TEST_P(SnapshotRepeats, OneScriptGivesTheSameFramesAndTheClockChoosesTheRun) {
    const Picture first = LastFrame("first", "");
    const Picture second = LastFrame("second", "");
    const Picture other = LastFrame("other", " --clock 1000");
    EXPECT_EQ(Differing(first, second), 0u) << "two runs of one script";
    EXPECT_GT(Differing(first, other), 0u) << "another start of the clock deals other random numbers";
}

INSTANTIATE_TEST_SUITE_P(Programs, SnapshotRepeats,
                         testing::Values(
                             // Enter on the title deals the board.
                             Case{"velmora", "7 enter down\n9 enter up\n", 30},
                             // The stage select after the splash, Down to START and Enter: the
                             // first stage with its decorations.
                             Case{"tindra", "150 down down\n153 down up\n160 enter down\n163 enter up\n", 200}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.program); });

}  // namespace
