// bin/snapshot velmora: the program runs offscreen on the OpenGL backend, the
// script's Enter starts a game, Escape ends it with exit code 0, and the
// saved frames are the device's pictures: the title, then the board. The
// tool runs from a folder whose path is longer than the system takes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "snapshot_pictures.h"

namespace {

using namespace snapshot_test;

int RunVelmora(const std::string& arguments, const fs::path& errors = {}) {
    return RunTool("velmora", arguments, errors);
}

}  // namespace

TEST(SnapshotVelmora, ScriptStartsTheGameAndFramesAreThePictures) {
    const fs::path dir = FreshFolder("play");
    {
        std::ofstream script(dir / "script.txt");
        script << "# start a game\n7 enter down\n9 enter up\n10 right down\n";
    }
    ASSERT_EQ(
        RunVelmora("--frames 14 --save 5,7,8,14 --out " + dir.string() + " --script " + (dir / "script.txt").string()),
        0);

    const Picture title = LoadPng(dir / "velmora_0005.png");
    // The device's back buffer is the window's client area: the default
    // 800 x 600 window less its menu bar, which the shell then sizes again.
    ASSERT_EQ(title.width, 800);
    ASSERT_EQ(title.height, 560);
    const std::set<std::uint32_t> colours(title.rgb.begin(), title.rgb.end());
    EXPECT_GT(colours.size(), 2u) << "the title shows its text over the clear colour";

    // Enter is down from frame 7 on: the title reads it at the end of that
    // frame, so frame 8 is the first to show the board, which fills most of
    // the view where the title had its clear colour.
    const std::size_t pixels = title.rgb.size();
    EXPECT_LT(Differing(title, LoadPng(dir / "velmora_0007.png")), pixels / 100);
    EXPECT_GT(Differing(title, LoadPng(dir / "velmora_0008.png")), pixels / 3);
    const Picture play = LoadPng(dir / "velmora_0014.png");
    EXPECT_GT(Differing(title, play), pixels / 3);
    EXPECT_FALSE(fs::exists(dir / "velmora_0001.png")) << "only the frames asked for are written";
}

TEST(SnapshotVelmora, RefusesKeysItCannotSendAndFramesNeverReached) {
    const fs::path dir = FreshFolder("refused");
    {
        std::ofstream script(dir / "script.txt");
        script << "2 0x90 down\n";  // Num Lock: no key of the window backend
    }
    EXPECT_EQ(RunVelmora("--frames 3 --save 2 --out " + dir.string() + " --script " + (dir / "script.txt").string()),
              2);
    // The program ends by Escape after frame 3, so frame 4 is never presented.
    EXPECT_EQ(RunVelmora("--frames 3 --save 3,4 --out " + dir.string()), 1);
    EXPECT_TRUE(fs::exists(dir / "velmora_0003.png"));
    EXPECT_FALSE(fs::exists(dir / "velmora_0004.png"));
}

// The tool started in a folder whose absolute path is longer than the system
// takes in a path (4096 bytes), as the programs may be: with --cwd . it runs
// the program there and writes its frames into a folder given from there; a
// working folder named by such an absolute path cannot be entered, and the
// tool says so in one line with exit code 2.
TEST(SnapshotVelmora, RunsFromAFolderWhosePathIsLongerThanTheSystemTakes) {
    const fs::path top = fs::path(SNAPSHOT_OUT) / "deep";
    // The tree is too deep for a removal by path.
    ASSERT_EQ(std::system(("rm -rf '" + top.string() + "'").c_str()), 0);
    fs::create_directories(top);
    const int startFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(startFolder, 0);
    ASSERT_EQ(chdir(top.c_str()), 0);
    const std::string step(200, 'd');
    std::string deep = top.string();
    while (deep.size() < 4200) {
        ASSERT_EQ(mkdir(step.c_str(), 0755), 0);
        ASSERT_EQ(chdir(step.c_str()), 0);
        deep += "/" + step;
    }
    fs::create_directory_symlink(VELMORA_DATA_DIR, "data");

    const fs::path errors = fs::path(SNAPSHOT_OUT) / "deep_errors.txt";
    EXPECT_EQ(RunVelmora("--cwd . --frames 5 --save 5 --out shots", errors), 0);
    EXPECT_TRUE(Lines(errors).empty());
    const Picture shot = LoadPng("shots/velmora_0005.png");
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 560);

    EXPECT_EQ(RunVelmora("--cwd " + deep + " --frames 5 --save 5 --out shots", errors), 2);
    const std::vector<std::string> lines = Lines(errors);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "snapshot velmora: cannot enter the working folder " + deep + ": File name too long");

    ASSERT_EQ(fchdir(startFolder), 0);
    close(startFolder);
    EXPECT_EQ(std::system(("rm -rf '" + top.string() + "'").c_str()), 0);
}
