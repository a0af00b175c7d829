// The program's scenes frame by frame: load, splash, stage select, play with
// its pause menu, the miss and clear sequences, game over, the ending, and a
// stored run played back from the stage select.
#include "scenes.h"

#include <fstream>
#include <iterator>

#include "platform/headless_video3d.h"
#include "platform/input.h"
#include "program_fixture.h"

namespace {

namespace hl = plat::headless;

constexpr std::uint8_t ENTER = plat::VK_RETURN;

bool Began() {
    for (const hl::Record3D& r : hl::Calls3D())
        if (r.kind == hl::Call3D::BeginScene) return true;
    return false;
}

std::string ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScenesTest : public ProgramTest {
protected:
    // From the stage select's play row, a live game of the stage.
    void PlayFromSelect(int stage) {
        LoadToSelect();
        g_Player.stage = stage;
        LoadStage();
        g_Player.mode = 1;
        g_Player.stateFrames = 0;
        Hold({ENTER});
        Frame();
        Hold({});
        ASSERT_EQ(g_Scene, SCENE_PLAY);
    }
};

TEST_F(ScenesTest, LoadSplashSelectPlayPauseAndQuit) {
    Frame();  // the load scene: everything set up, nothing drawn
    EXPECT_EQ(g_Scene, SCENE_SPLASH);
    EXPECT_EQ(g_SceneFrames, 1);
    EXPECT_FALSE(Began());
    EXPECT_EQ(g_ReplayBlock.unlockedStages, 1);

    Frame();
    EXPECT_EQ(Only(Drawn2D(), 129).size(), 1u);  // the splash picture
    EXPECT_EQ(FramesUntil([] { return g_Scene == SCENE_SELECT; }, 200), 79) << "80 frames of splash";
    Frame();
    EXPECT_EQ(g_Player.stage, 1);
    EXPECT_EQ(Only(Drawn2D(), 156).size(), 1u);  // the menu
    EXPECT_TRUE(Only(Drawn2D(), 157).empty()) << "no stored run, no replay row";

    // Down reaches the play row and no further without a stored run.
    Hold({plat::VK_DOWN});
    Frames(30);
    EXPECT_EQ(g_Player.mode, 1);

    // Enter held from the select into play opens the pause menu only after 20 play frames.
    Hold({ENTER});
    Frame();
    EXPECT_EQ(g_Scene, SCENE_PLAY);
    EXPECT_EQ(g_Lives, 3);
    EXPECT_EQ(FramesUntil([] { return g_PauseMenu != 0; }, 100), 21);
    const auto pause = Only(Drawn2D(), 158);
    ASSERT_EQ(pause.size(), 1u);
    EXPECT_FLOAT_EQ(pause[0].x, 320 - 60);
    EXPECT_FLOAT_EQ(pause[0].y, 240 - 32);

    // Paused: the clock and the recorder stand still.
    Hold({});
    const int clock = g_Player.timeSeconds * 10 + g_Player.timeTenths, counter = g_RecordCounter;
    Frames(30);
    EXPECT_EQ(g_Player.timeSeconds * 10 + g_Player.timeTenths, clock);
    EXPECT_EQ(g_RecordCounter, counter);

    Hold({plat::VK_DOWN});
    Frame();
    EXPECT_EQ(g_PauseMenu, 2);
    const auto cursor = Only(Drawn2D(), 159);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_FLOAT_EQ(cursor[0].y, 260 - 12) << "the quit row";
    EXPECT_FLOAT_EQ(cursor[0].scale, 0.5f);
    Hold({ENTER});
    EXPECT_GT(FramesUntil([] { return g_Scene == SCENE_SELECT; }, 20), 0);
    EXPECT_EQ(g_Player.stage, 1);
}

struct MissCase {
    const char* name;
    int lives;
    int replay;
    int scene;      // after the sequence
    int livesLeft;  // after the sequence
};

class MissSequence : public ScenesTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissSequence, EndsAfterFortyStepsOfThreeFrames) {
    const MissCase& c = GetParam();
    PlayFromSelect(21);
    Frames(5);
    g_Lives = c.lives;
    g_ReplayFlag = c.replay;
    g_Player.mode = PLAYER_MISS;
    g_Player.stateFrames = 0;
    const int frames = FramesUntil([] { return g_Player.mode != PLAYER_MISS || g_Scene != SCENE_PLAY; }, 200);
    EXPECT_GE(frames, 118);
    EXPECT_LE(frames, 120);
    EXPECT_EQ(g_Scene, c.scene);
    EXPECT_EQ(g_Lives, c.livesLeft);
    EXPECT_EQ(g_Player.stage, 21);
    if (c.scene == SCENE_GAMEOVER) {
        Frame();
        EXPECT_EQ(Only(Drawn2D(), 120).size(), 1u);
        EXPECT_EQ(FramesUntil([] { return g_Scene == SCENE_SPLASH; }, 200), 99);
        EXPECT_GT(FramesUntil([] { return g_Scene == SCENE_SELECT; }, 200), 0);
        EXPECT_EQ(g_Player.stage, 21) << "the select shows the stage the game ended on";
        EXPECT_EQ(g_Lives, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Tindra, MissSequence,
                         ::testing::Values(MissCase{"LivesLeft", 3, 0, SCENE_PLAY, 2},
                                           MissCase{"LastLife", 1, 0, SCENE_GAMEOVER, 0},
                                           MissCase{"Replay", 1, 1, SCENE_SPLASH, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClearCase {
    const char* name;
    int stage;
    int replay;
    int scene;     // after the sequence
    int unlocked;  // the unlocked count after it
    bool written;  // the replay file exists after it
};

class ClearSequence : public ScenesTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearSequence, EndsAfterFiftyStepsOfFiveFrames) {
    const ClearCase& c = GetParam();
    PlayFromSelect(21);
    Frames(5);
    g_Player.stage = c.stage;  // the stage the clear counts for; the one after it is built
    g_ReplayFlag = c.replay;
    g_Player.mode = PLAYER_CLEAR;
    g_Player.stateFrames = 0;
    Frame();
    EXPECT_EQ(Only(Drawn2D(), 128).size(), 1u);  // the clear picture
    EXPECT_EQ(Only(Drawn2D(), 154).size(), 1u) << "any time beats the empty slot";
    const int frames = FramesUntil([] { return g_Player.mode != PLAYER_CLEAR || g_Scene != SCENE_PLAY; }, 300);
    EXPECT_GE(frames, 240);
    EXPECT_LE(frames, 250);
    EXPECT_EQ(g_Scene, c.scene);
    EXPECT_EQ(g_ReplayBlock.unlockedStages, c.unlocked);
    EXPECT_EQ(std::filesystem::exists("data/replay.dat"), c.written);
    if (c.scene == SCENE_PLAY) {
        EXPECT_EQ(g_Player.stage, c.stage + 1);
    }
    if (c.scene == SCENE_ENDING) {
        EXPECT_EQ(g_ReplayBlock.slots[30].stored, 1);
        Frame();
        EXPECT_EQ(Only(Drawn2D(), 204).size(), 1u);  // the ending picture
        Hold({ENTER});
        EXPECT_EQ(FramesUntil([] { return g_Scene == SCENE_SPLASH; }, 600), 99) << "Enter counts after 100 frames";
        EXPECT_GT(FramesUntil([] { return g_Scene == SCENE_SELECT; }, 200), 0);
        EXPECT_EQ(g_Player.stage, 1) << "the next game starts at stage 1";
    }
}

INSTANTIATE_TEST_SUITE_P(Tindra, ClearSequence,
                         ::testing::Values(ClearCase{"NextStage", 20, 0, SCENE_PLAY, 21, true},
                                           ClearCase{"LastStage", 30, 0, SCENE_ENDING, 1, true},
                                           ClearCase{"Replay", 20, 1, SCENE_SPLASH, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenesTest, EndingWithoutEnterLastsFiveHundredFrames) {
    PlayFromSelect(21);
    g_Player.stage = 30;
    g_Player.mode = PLAYER_CLEAR;
    g_Player.stateFrames = 0;
    ASSERT_GT(FramesUntil([] { return g_Scene == SCENE_ENDING; }, 300), 0);
    EXPECT_EQ(FramesUntil([] { return g_Scene == SCENE_SPLASH; }, 600), 500);
}

// A live clear of stage 1 stores its run; played back from the select's
// replay row it shows "REPLAY" and clears at the same frame with the same time.
TEST_F(ScenesTest, StoredRunPlaysBackToTheSameClear) {
    const tindra_sim::InputRun run = LoadRun("stage01.run");
    PlayFromSelect(1);
    int liveFrames = 0;
    for (std::size_t k = 0; k < run.size() && g_Player.mode != PLAYER_CLEAR; ++k) {
        HoldRunByte(run[k]);
        Frame();
        liveFrames = static_cast<int>(k) + 1;
    }
    ASSERT_EQ(g_Player.mode, PLAYER_CLEAR);
    const int liveClock = g_Player.timeSeconds * 10 + g_Player.timeTenths;
    Hold({});
    // The clear stores the run and goes on to stage 2; quit from there
    // through the pause menu.
    ASSERT_GT(FramesUntil([] { return g_Player.stage == 2; }, 300), 0);
    Frames(25);
    Hold({ENTER});
    ASSERT_GT(FramesUntil([] { return g_PauseMenu != 0; }, 30), 0);
    Hold({plat::VK_DOWN});
    Frames(12);
    Hold({ENTER});
    ASSERT_GT(FramesUntil([] { return g_Scene == SCENE_SELECT; }, 30), 0);
    EXPECT_EQ(g_Player.stage, 2);
    EXPECT_EQ(g_ReplayBlock.unlockedStages, 2);
    ASSERT_EQ(g_ReplayBlock.slots[1].stored, 1);
    const std::string file = ReadFile("data/replay.dat");
    EXPECT_EQ(file.size(), sizeof(ReplayBlock));

    // Back to stage 1 and down to the replay row.
    Hold({plat::VK_LEFT});
    ASSERT_GT(FramesUntil([] { return g_Player.stage == 1; }, 200), 0);
    Hold({plat::VK_DOWN});
    ASSERT_GT(FramesUntil([] { return g_Player.mode == 2; }, 100), 0) << "the replay row";
    EXPECT_EQ(Only(Drawn2D(), 157).size(), 1u);

    Hold({ENTER});
    ASSERT_GT(FramesUntil([] { return g_Scene == SCENE_PLAY; }, 20), 0);
    EXPECT_EQ(g_ReplayFlag, 1);
    Hold({});
    Frame();
    const auto texts = DrawnTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "REPLAY");
    EXPECT_FLOAT_EQ(texts[0].left, 336 - 48);
    EXPECT_FLOAT_EQ(texts[0].right, 336 + 48);
    EXPECT_FLOAT_EQ(texts[0].top, 248);
    EXPECT_FLOAT_EQ(texts[0].bottom, 268) << "from y down by the font's height";
    const int playedFrames = FramesUntil([] { return g_Player.mode == PLAYER_CLEAR; }, 2000) + 1;
    EXPECT_EQ(playedFrames, liveFrames);
    EXPECT_EQ(g_Player.timeSeconds * 10 + g_Player.timeTenths, liveClock);
    EXPECT_GT(FramesUntil([] { return g_Scene == SCENE_SPLASH; }, 300), 0);
    EXPECT_EQ(ReadFile("data/replay.dat"), file) << "a playback stores nothing";
}

}  // namespace
