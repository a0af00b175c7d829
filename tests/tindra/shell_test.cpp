// The program's shell on the headless backend: start-up failures end it with
// 0 (a message box only when no device can be made), the device's fallbacks,
// frames only while the window is active, no quit key, the menu's exit, and
// frames run through the game the shell is handed.
#include "shell.h"

#include <cstdlib>
#include <filesystem>

#include "graphics.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "platform/input.h"
#include "program.h"
#include "replay_fixture.h"
#include "scenes.h"

namespace {

namespace hl = plat::headless;
namespace fs = std::filesystem;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        folder_ = std::make_unique<WorkFolder>();
        g_Scene = SCENE_LOAD;
        g_SceneFrames = 0;
        g_bActive = 1;
        g_pGame = &TindraProgram();  // the idle step calls the game's frame through it
        instance_ = plat::StartProgram(*g_pGame->resources, 0, nullptr);
    }
    void TearDown() override {
        hl::SetIdleHook(nullptr);
        ReleaseGraphics();  // what a failed start-up leaves
        plat::DeleteObject(g_hFont);
        g_hFont = nullptr;
        folder_.reset();
        hl::Reset();
    }
    // The program's pictures and first sky in the working folder's "data".
    void CopyPictures() {
        for (const char* name : {"tex1.bmp", "numtex.bmp", "endtex.bmp", "bluesky.x", "bluesky.bmp"})
            fs::copy_file(fs::path(TINDRA_DATA_DIR) / name, folder_->data() / name);
    }
    // Runs the program; the script sees the number of the idle step about to run.
    int Run(std::function<void(int)> script) {
        int idle = 0;
        hl::SetIdleHook([&idle, script] {
            ++idle;
            if (idle > 400) {  // a stuck script ends the run
                hl::ChooseMenuItem(IDM_EXIT);
                return;
            }
            script(idle);
        });
        return WinMain(instance_, nullptr, "", plat::SHOW_DEFAULT);
    }
    static int CreateDeviceCalls() {
        int n = 0;
        for (const hl::Record3D& r : hl::Calls3D()) n += r.kind == hl::Call3D::CreateDevice;
        return n;
    }

    std::unique_ptr<WorkFolder> folder_;
    plat::Instance* instance_ = nullptr;
};

TEST_F(ShellTest, WithoutItsPicturesTheProgramEndsSilentlyWithAFailureStatus) {
    EXPECT_EQ(Run([](int) {}), EXIT_FAILURE);
    EXPECT_TRUE(hl::MessageBoxes().empty()) << "nothing is shown; the sound module is not reached";
    EXPECT_EQ(g_SceneFrames, 0) << "no frame ran";
}

TEST_F(ShellTest, DeviceFallsBackToSoftwareProcessingThenTheReferenceDevice) {
    CopyPictures();
    for (int failing = 0; failing <= 3; ++failing) {
        SCOPED_TRACE(failing);
        hl::Reset();
        g_Scene = SCENE_LOAD;  // each run starts the program afresh
        g_SceneFrames = 0;
        hl::FailCreateDevice(failing);
        const int exitCode = Run([](int idle) {
            if (idle == 3) hl::ChooseMenuItem(IDM_EXIT);
        });
        EXPECT_EQ(exitCode, failing < 3 ? 0 : EXIT_FAILURE);
        EXPECT_EQ(CreateDeviceCalls(), failing < 3 ? failing + 1 : 3);
        // (The sound module names each sound file it cannot find in a box of its own.)
        int deviceBoxes = 0;
        for (const hl::BoxRecord& b : hl::MessageBoxes())
            deviceBoxes += b.caption == "ERROR" && b.text == "Direct3Dの初期化に失敗";
        EXPECT_EQ(deviceBoxes, failing < 3 ? 0 : 1);
        EXPECT_EQ(g_SceneFrames > 0, failing < 3) << "frames run once the program is set up";
        ReleaseGraphics();
        plat::DeleteObject(g_hFont);
        g_hFont = nullptr;
    }
}

// Frames stop while the window is in the background (and not on an
// activation while minimised); Escape does nothing; the menu's exit ends it.
TEST_F(ShellTest, FramesRunOnlyWhileActiveAndOnlyTheMenuOrCloseEndsIt) {
    CopyPictures();
    int framesWhileInactive = -1, framesAfterMinimisedActivation = -1;
    int frames10 = 0, frames20 = 0, frames30 = 0, frames60 = 0;
    const int exitCode = Run([&](int idle) {
        switch (idle) {
            case 10:
                frames10 = g_SceneFrames;
                hl::Activate(false, false);
                break;
            case 20:
                framesWhileInactive = g_SceneFrames - frames10;
                frames20 = g_SceneFrames;
                hl::Activate(true, true);
                break;
            case 30:
                framesAfterMinimisedActivation = g_SceneFrames - frames20;
                frames30 = g_SceneFrames;
                hl::Activate(true, false);
                break;
            case 40: hl::SetKey(plat::VK_ESCAPE, true); break;
            case 41: hl::SetKey(plat::VK_ESCAPE, false); break;
            case 60:
                frames60 = g_SceneFrames;
                hl::ChooseMenuItem(IDM_EXIT);
                break;
            default: break;
        }
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_GE(frames10, 8);
    EXPECT_EQ(framesWhileInactive, 0);
    EXPECT_EQ(framesAfterMinimisedActivation, 0);
    EXPECT_GE(frames60 - frames30, 25) << "frames again after activation; Escape ends nothing";
    EXPECT_EQ(g_pd3dDevice, nullptr) << "released at the end";
    EXPECT_EQ(g_pD3D, nullptr);
}

// The shell runs the frames of the game it is handed: a copy whose GameFrame
// counts and then runs the game's sees every frame the program runs.
TEST_F(ShellTest, RunsTheFramesOfTheGameItIsHanded) {
    CopyPictures();
    static int watched = 0;
    watched = 0;
    TindraGame game = TindraProgram();
    game.GameFrame = [] {
        ++watched;
        GameFrame();
    };
    hl::SetIdleHook([] {
        if (hl::IdleCount() == 20) hl::ChooseMenuItem(IDM_EXIT);
    });
    EXPECT_EQ(TindraMain(game, 0, nullptr), 0);
    EXPECT_GT(watched, 10);
    EXPECT_EQ(watched, g_SceneFrames);
}

}  // namespace
