// bin/snapshot velmora: the program runs offscreen on the OpenGL backend, the
// script's Enter starts a game, Escape ends it with exit code 0, and the
// saved frames are the device's pictures: the title, then the board. A
// script opens and closes the menu and the about box as a player does, and
// one that leaves them open ends the run; the tool runs from a folder whose
// path is longer than the system takes.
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

// A run of a script in a fresh folder NAME: its exit code, and its lines on
// stderr in NAME/errors.txt.
int RunScript(const std::string& name, const std::string& script, int frames, const std::string& save) {
    const fs::path dir = FreshFolder(name);
    {
        std::ofstream out(dir / "script.txt");
        out << script;
    }
    return RunVelmora("--frames " + std::to_string(frames) + " --save " + save + " --out " + dir.string() +
                          " --script " + (dir / "script.txt").string(),
                      dir / "errors.txt");
}

Picture Frame(const std::string& name, int frame) {
    char file[64];
    std::snprintf(file, sizeof file, "velmora_%04d.png", frame);
    return LoadPng(fs::path(SNAPSHOT_OUT) / name / file);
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

// Enter starts a game at frames 40-43. A player's Alt+F opens the File menu,
// Escape closes it; Alt+/ opens the about box, Enter presses its button.
// While the menu or the box holds the program, each pass of its loop is a
// frame and shows the last picture presented (the menu or box is drawn on the
// window, not in the device's back buffer); the game stands still meanwhile
// and goes on after it. So frame 120 shows the game after 110 of its frames,
// as frame 110 of a run without them does, and neither the Escape nor the
// Enter reaches the game.
TEST(SnapshotVelmora, AScriptOpensTheMenuOrTheAboutBoxAndClosesItAsAPlayerDoes) {
    const std::string start = "40 enter down\n43 enter up\n";
    ASSERT_EQ(RunScript("modal_none", start, 120, "110,120"), 0);
    const Picture plain110 = Frame("modal_none", 110), plain120 = Frame("modal_none", 120);
    ASSERT_FALSE(plain110.rgb.empty());
    ASSERT_GT(Differing(plain110, plain120), 0u) << "the game moves from frame 110 to 120 by itself";

    struct Case {
        const char* name;
        const char* keys;  // open at frame 60, close with the key of frame 70
    };
    const Case cases[] = {
        {"modal_menu", "60 alt down\n60 0x46 down\n61 0x46 up\n61 alt up\n70 escape down\n71 escape up\n"},
        {"modal_box", "60 alt down\n60 0xBF down\n61 0xBF up\n61 alt up\n70 enter down\n71 enter up\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(RunScript(c.name, start + c.keys, 120, "59,60,69,120"), 0);
        EXPECT_TRUE(Lines(fs::path(SNAPSHOT_OUT) / c.name / "errors.txt").empty());
        const Picture before = Frame(c.name, 59);
        ASSERT_FALSE(before.rgb.empty());
        EXPECT_EQ(Differing(before, Frame(c.name, 60)), 0u) << "the first frame of the loop";
        EXPECT_EQ(Differing(before, Frame(c.name, 69)), 0u) << "its last frame";
        const Picture last = Frame(c.name, 120);
        EXPECT_EQ(Differing(last, plain110), 0u) << "the game ran frames 70 to 120 after it";
        EXPECT_GT(Differing(last, plain120), 0u);
    }
}

// A script that leaves the menu or the box open at the last frame (here
// opened on the title) cannot be ended by Escape as usual: the run ends there
// with one line and exit code 2.
TEST(SnapshotVelmora, AMenuOrBoxLeftOpenAtTheLastFrameEndsTheRun) {
    const char* const opens[] = {"20 alt down\n20 0x46 down\n21 0x46 up\n21 alt up\n",
                                 "20 alt down\n20 0xBF down\n21 0xBF up\n21 alt up\n"};
    for (const char* keys : opens) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(RunScript("left_open", keys, 30, "30"), 2);
        const std::vector<std::string> lines = Lines(fs::path(SNAPSHOT_OUT) / "left_open" / "errors.txt");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0],
                  "snapshot velmora: a menu or box was still open at frame 30, the last; closing the program");
    }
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
