// The shell's start-up, main loop, window procedure and screen-mode switch,
// driven through WinMain on the headless platform with its virtual clock.
#include <cstdlib>

#include "key_flags.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"
#include "platform/headless_video2d.h"
#include "platform/input.h"
#include "sound_slots.h"
#include "test_support.h"

namespace {

// Drives the shell through RunProgram, and its window through sent messages, to check pacing,
// start-up order, pausing, menu commands and the switch between window and full screen. The
// ShellLoopTest cases hook g_OnInitGameData and g_OnGameFrame, and inject keys, menu choices or
// activation from a callback run at each step. The ScreenModeTest cases skip the loop: they start
// the video and send messages straight to the window. Both work on the shell's global state, so a
// test that runs the program several times rebuilds the fixture between runs.
class ShellLoopTest : public Shell2DTest {};

TEST_F(ShellLoopTest, PacesEachStepTo14MillisecondsWithASignedWait) {
    // A step sleeps for 14 minus the milliseconds its frame took, and a late one does not sleep:
    // in the first case 0, 5, 13 and 14 give 14, 9, 1 and 0, while 15 and 40 add no entry.
    struct Case {
        const char* what;
        std::uint32_t clockStart;
        std::vector<std::uint32_t> frameMs;
        std::vector<std::uint32_t> sleeps;
    } const cases[] = {
        {"fast, exact, late by 1 and more", 1000, {0, 5, 13, 14, 15, 40}, {14, 9, 1, 0}},
        {"the clock wraps inside a frame", 0xFFFFFFF0u, {3, 3, 3, 3}, {11, 11, 11, 11}},
        {"a frame ends exactly at the wrap", 0xFFFFFFF2u, {14, 2}, {0, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand to give each case a fresh shell; the framework's own TearDown then pairs
        // with the last SetUp.
        Shell2DTest::TearDown();
        Shell2DTest::SetUp();
        // The later starts make the 32-bit clock wrap during the run. From 0xFFFFFFF0, a frame of
        // 3 and a sleep of 11 reach 0xFFFFFFFE, and the next frame ends at 1; 0xFFFFFFF2 plus 14
        // is exactly 0.
        plat::headless::SetClock(c.clockStart);
        const auto frames = c.frameMs;
        g_OnGameFrame = [&frames](plat::Window* w) {
            // The frame counter already includes the running frame, so the first one reads entry
            // 0.
            plat::headless::AdvanceClock(frames[static_cast<std::size_t>(g_GameFrames - 1)]);
            PresentBackBuffer(w);
        };
        EXPECT_EQ(RunProgram(static_cast<int>(frames.size())), 0);
        EXPECT_EQ(plat::headless::Sleeps(), c.sleeps);
        EXPECT_EQ(g_GameFrames, static_cast<int>(frames.size()));
    }
    EXPECT_EQ(FrameWait(100, 114), 0);
    EXPECT_EQ(FrameWait(100, 115), -1);
    // Six milliseconds pass from 0xFFFFFFFF to 5 across the wrap, which leaves 8. An unsigned
    // result could not tell a late frame, -1 above, from a very long wait.
    EXPECT_EQ(FrameWait(0xFFFFFFFFu, 5), 8);
}

TEST_F(ShellLoopTest, StartsUpInOrderAndPresentsEachFrameTwice) {
    bool videoReadyAtInit = false;
    // Sampled inside the hook, because by the time RunProgram returns the window and the video
    // objects are gone.
    g_OnInitGameData = [&] { videoReadyAtInit = g_pDDSBack && g_pDDSSheet && plat::IsWindow(g_hWnd); };
    g_OnGameFrame = [](plat::Window* w) {
        ClearBackBuffer();
        PresentBackBuffer(w);
    };
    EXPECT_EQ(RunProgram(3), 0);
    EXPECT_TRUE(videoReadyAtInit);
    // The game's frame presents once and the shell's loop once more, so 3 frames make 6 pictures.
    EXPECT_EQ(plat::headless::LastFrame2D().serial, 6u);
    EXPECT_EQ(std::string(g_TitleText), "shelltest");
    EXPECT_EQ(std::string(g_ClassName), "shelltest");
    // The window was destroyed and the video released on the way out.
    EXPECT_FALSE(plat::IsWindow(g_hWnd));
    EXPECT_EQ(g_pDD, nullptr);
    EXPECT_EQ(g_pDDSSheet, nullptr);
}

// A set-up step that fails ends the program before the game's set-up, with
// a failure status: silently for the video, after its box for the sound.
TEST_F(ShellLoopTest, AFailedSetUpStepEndsTheProgramWithAFailureStatus) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::size_t boxes;
    } cases[] = {
        {"no sheet", [] { g_ProgramSheet.clear(); }, 0},
        {"no display object", [] { plat::headless::FailVideo2DStep(plat::headless::Video2DStep::Create); }, 0},
        {"no sound", [] { plat::headless::FailAudioStep(plat::headless::AudioStep::Initialize); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shell2DTest::TearDown();
        Shell2DTest::SetUp();
        c.arrange();
        bool initialised = false;
        g_OnInitGameData = [&] { initialised = true; };
        EXPECT_EQ(RunProgram(1, 5), EXIT_FAILURE);
        EXPECT_FALSE(initialised);
        EXPECT_EQ(g_GameFrames, 0);
        EXPECT_EQ(plat::headless::MessageBoxes().size(), c.boxes);
        // The program ends without releasing what it set up; the test does.
        ReleaseDirectInput();
        ReleaseDirectMusic();
    }
}

TEST_F(ShellLoopTest, DeactivationPausesAndMinimisedActivationKeepsPaused) {
    std::vector<std::uint64_t> framesAt;
    // The hook presents nothing itself, so each picture counted below comes from the shell's loop.
    g_OnGameFrame = [&](plat::Window*) { framesAt.push_back(plat::headless::IdleCount()); };
    std::uint64_t serialWhilePaused = 0;
    RunProgram(0, 8, [&](std::uint64_t step) {
        if (step == 2) plat::headless::Activate(false, false);
        if (step == 4) plat::headless::Activate(true, true);  // restored from the task bar later
        // Read before step 5 presents: one picture from the running step 1 and three from the
        // paused steps 2, 3 and 4.
        if (step == 5) serialWhilePaused = plat::headless::LastFrame2D().serial;
        if (step == 6) plat::headless::Activate(true, false);
    });
    // The callback acts before the frame of its step, so deactivation at 2 already stops frame 2
    // and activation at 6 brings back frame 6. The one at 4 is flagged as minimised and does not
    // resume the game.
    EXPECT_EQ(framesAt, (std::vector<std::uint64_t>{1, 6, 7, 8}));
    // While paused the last picture is still presented every step, and each step waits the whole 14 ms.
    EXPECT_EQ(serialWhilePaused, 1u + 3u);
    const auto& sleeps = plat::headless::Sleeps();
    ASSERT_GE(sleeps.size(), 5u);
    EXPECT_EQ(sleeps[2], 14u);
}

TEST_F(ShellLoopTest, EscapeClosesAndOtherKeysAreSwallowed) {
    RunProgram(0, 50, [](std::uint64_t step) {
        if (step == 2) plat::headless::SetKey(plat::VK_SPACE, true);
        if (step == 3) plat::headless::SetKey(plat::VK_RETURN, true);
        if (step == 4) plat::headless::SetKey(plat::VK_ESCAPE, true);
    });
    // Escape goes down at step 4 and that step's frame still runs. Had Space or Return closed the
    // window, the count would be lower; had Escape not closed it, the loop would have gone on
    // towards 50.
    EXPECT_EQ(g_GameFrames, 4);
    EXPECT_FALSE(plat::IsWindow(g_hWnd));
}

TEST_F(ShellLoopTest, ExitAndAboutCommands) {
    RunProgram(0, 50, [](std::uint64_t step) {
        if (step == 2) plat::headless::ChooseMenuItem(IDM_ABOUT);
        if (step == 3) plat::headless::ChooseMenuItem(IDM_EXIT);
    });
    // As with Escape, the frame of the step that chose Exit still runs, and the dialog at step 2
    // costs no frame.
    EXPECT_EQ(g_GameFrames, 3);
    const auto& dialogs = plat::headless::Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].caption, "ﾊﾞｰｼﾞｮﾝ情報");
    ASSERT_EQ(dialogs[0].lines.size(), 2u);
    EXPECT_EQ(dialogs[0].lines[0], "shelltest Version 1.00");
}

TEST_F(ShellLoopTest, MenuTextsAsTheProgramShowsThem) {
    const plat::ProgramResources& res = *TestGame().resources;
    ASSERT_NE(res.menu, nullptr);
    ASSERT_EQ(res.menu->popups.size(), 3u);
    const std::pair<const char*, const char*> texts[] = {{"ﾌｧｲﾙ(&F)", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
                                                         {"ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報(&A) ..."},
                                                         {"画面(&S)", "画面モードの変更 Alt+S(&F)"}};
    // One index walks this list, the texts above and the menu's popups, so all three must stay in
    // the same order.
    const std::uint32_t ids[] = {IDM_EXIT, IDM_ABOUT, IDM_SCREENMODE};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(res.menu->popups[i].title, texts[i].first);
        ASSERT_EQ(res.menu->popups[i].items.size(), 1u);
        EXPECT_EQ(res.menu->popups[i].items[0].text, texts[i].second);
        EXPECT_EQ(res.menu->popups[i].items[0].id, ids[i]);
    }
}

// Messages are sent rather than posted, so a switch or a mouse move has been carried out when the
// helper returns and the globals can be checked at once.
class ScreenModeTest : public Shell2DTest {
protected:
    void SetUp() override {
        Shell2DTest::SetUp();
        ASSERT_TRUE(StartVideo());
    }
    void Switch() { plat::SendMessage(g_hWnd, plat::MSG_COMMAND, IDM_SCREENMODE, 0); }
    // The row travels in 16 bits: -16 is sent as 0xFFF0, and the window procedure has to read it
    // back as signed for it to count as the top.
    void Mouse(int y) {
        plat::SendMessage(g_hWnd, plat::MSG_MOUSEMOVE, 0, plat::MakeLParam(320, static_cast<std::uint16_t>(y)));
    }
};

// The bar appears above row 100 and goes away below row 200; between the two it keeps its state.
// Row 150 therefore finds it hidden at the start but still shown after row 50.
TEST_F(ScreenModeTest, MenuBarFollowsTheMouseWithABalancedCursor) {
    Mouse(10);  // windowed: nothing
    EXPECT_FALSE(g_bMenuShown);
    EXPECT_EQ(plat::headless::CursorCount(), 0);
    Switch();
    ASSERT_FALSE(g_bWindowed);
    EXPECT_EQ(g_CursorCount, -1);
    EXPECT_EQ(plat::headless::CursorCount(), -1);
    // The switch leaves the menu as it was; the mouse decides from the first show on.
    // A row above the picture (a band over it on the screen) comes negative, as
    // the message carries it, and counts as the top.
    struct Step {
        int y;
        bool shown;
    } const steps[] = {{150, false}, {100, false}, {99, true},   {50, true},  {150, true}, {200, true}, {201, false},
                       {250, false}, {10, true},   {480, false}, {-16, true}, {-1, true},  {500, false}};
    // Set by the first show and never cleared, so the real menu is compared only from then on.
    bool menuFollows = false;
    for (const Step& s : steps) {
        Mouse(s.y);
        EXPECT_EQ(g_bMenuShown, s.shown) << "y " << s.y;
        menuFollows = menuFollows || s.shown;
        if (menuFollows) {
            EXPECT_EQ(plat::GetMenu(g_hWnd) != nullptr, s.shown) << "y " << s.y;
        }
        // The count changes only when the bar appears or goes. The moves to 99, 50, 150 and 200
        // all leave it at 0; counting each move would make it drift, and the cursor would no
        // longer hide.
        EXPECT_EQ(g_CursorCount, s.shown ? 0 : -1) << "y " << s.y;
        EXPECT_EQ(plat::headless::CursorCount(), g_CursorCount) << "y " << s.y;  // no extra calls
    }
}

TEST_F(ScreenModeTest, TwoSwitchesReturnToA640x480ClientWithTheClipReset) {
    // A clip unlike the full picture is set before each switch, so that the reset is visible both
    // ways.
    g_ClipRect = plat::Rect{10, 20, 30, 40};
    Switch();
    ASSERT_FALSE(g_bWindowed);
    ASSERT_NE(g_pDDSBack, nullptr);
    EXPECT_TRUE(g_pDDSBack->Caps() & plat::SCAPS_BACKBUFFER);
    EXPECT_EQ(g_ClipRect, (plat::Rect{0, 0, 640, 480}));
    ClearBackBuffer();
    EXPECT_EQ(PresentBackBuffer(g_hWnd), plat::V_OK);
    Mouse(20);  // the menu is reachable only while shown
    g_ClipRect = plat::Rect{10, 20, 30, 40};
    Switch();
    ASSERT_TRUE(plat::IsWindow(g_hWnd));
    EXPECT_TRUE(g_bWindowed);
    // The client area is measured, not the outer window, since the picture must fit inside the
    // frame and the menu.
    plat::Rect client;
    plat::GetClientRect(g_hWnd, &client);
    EXPECT_EQ(client, (plat::Rect{0, 0, 640, 480}));
    EXPECT_EQ(g_ClipRect, (plat::Rect{0, 0, 640, 480}));
    EXPECT_EQ(plat::headless::CursorCount(), 0);
    EXPECT_EQ(PresentBackBuffer(g_hWnd), plat::V_OK);
    EXPECT_EQ(plat::headless::LastFrame2D().width, 640);
}

TEST_F(ScreenModeTest, MenuRowsAreNotPresentedWhileTheBarIsShown) {
    Switch();
    plat::FillEffects fx;
    fx.fillColor = 3;
    g_pDDSBack->Blt(nullptr, nullptr, nullptr, plat::BLT_COLORFILL, &fx);
    // Puts index 3 on the whole screen before the bar appears. The second picture uses 4, so the
    // index in a row tells which of the two presents wrote it last.
    PresentBackBuffer(g_hWnd);
    Mouse(20);
    fx.fillColor = 4;
    g_pDDSBack->Blt(nullptr, nullptr, nullptr, plat::BLT_COLORFILL, &fx);
    PresentBackBuffer(g_hWnd);
    const int h = plat::GetSystemMetrics(plat::METRIC_CYMENU);
    // With a height of 0, h - 1 would turn into a huge index below.
    ASSERT_GT(h, 0);
    const auto shown = plat::headless::PrimaryIndices();
    ASSERT_EQ(shown.size(), 640u * 480u);
    EXPECT_EQ(shown[static_cast<std::size_t>(h - 1) * 640], 3);  // the old picture under the bar
    EXPECT_EQ(shown[static_cast<std::size_t>(h) * 640], 4);
}

TEST_F(ScreenModeTest, FailedRecreationDrawsNothingAndASecondSwitchCloses) {
    plat::headless::FailVideo2DStep(plat::headless::Video2DStep::Create);
    Switch();
    ASSERT_TRUE(plat::IsWindow(g_hWnd));
    EXPECT_EQ(g_pDD, nullptr);
    // The serial counts presented pictures; an unchanged value after the calls below proves that
    // none reached the screen.
    const auto serial = plat::headless::LastFrame2D().serial;
    BlitClipped(0, 0, 0, 0, 16, 16);
    EXPECT_EQ(ClearBackBuffer(), plat::V_FAIL);
    EXPECT_EQ(PresentBackBuffer(g_hWnd), plat::V_FAIL);
    EXPECT_EQ(plat::headless::LastFrame2D().serial, serial);
    Mouse(20);
    // The failure is not lifted before this second switch, unlike in the next test, and the window
    // ends up closed instead of returning to windowed mode.
    Switch();
    EXPECT_FALSE(plat::IsWindow(g_hWnd));
}

TEST_F(ScreenModeTest, PartlyFailedRecreationCanBeSwitchedAgain) {
    plat::headless::FailVideo2DStep(plat::headless::Video2DStep::CreateSurface);
    Switch();
    // The display object exists but its surfaces do not, so a check of g_pDD alone would not be
    // enough for PresentBackBuffer to refuse.
    ASSERT_NE(g_pDD, nullptr);
    EXPECT_EQ(g_pDDSPrimary, nullptr);
    EXPECT_EQ(PresentBackBuffer(g_hWnd), plat::V_FAIL);
    // A count of 0 lifts the failure, so the next switch can create its surfaces.
    plat::headless::FailVideo2DStep(plat::headless::Video2DStep::CreateSurface, 0);
    Mouse(20);
    Switch();
    ASSERT_TRUE(plat::IsWindow(g_hWnd));
    EXPECT_TRUE(g_bWindowed);
    EXPECT_NE(g_pDDSSheet, nullptr);
    EXPECT_EQ(PresentBackBuffer(g_hWnd), plat::V_OK);
}

TEST_F(ScreenModeTest, LostDisplayIsRestoredWithTheSheetAndItsKey) {
    PresentBackBuffer(g_hWnd);
    plat::headless::LoseDisplay();
    plat::headless::FailRestore(true);
    const auto serial = plat::headless::LastFrame2D().serial;
    PresentBackBuffer(g_hWnd);  // the restore fails: nothing is shown, and it is tried again next time
    EXPECT_EQ(plat::headless::LastFrame2D().serial, serial);
    // Still lost after the failed restore, which is what lets the next present try again.
    EXPECT_EQ(g_pDDSPrimary->IsLost(), plat::V_SURFACELOST);
    plat::headless::FailRestore(false);
    BlitClipped(0, 0, 0, 0, 64, 64);  // lost: the copy is dropped
    EXPECT_EQ(PresentBackBuffer(g_hWnd), plat::V_OK);
    // One present both restores the surfaces and shows a picture, so the serial rises by exactly
    // one.
    EXPECT_EQ(plat::headless::LastFrame2D().serial, serial + 1);
    const auto sheet = TestSheetPixels();
    // A restored surface does not get its picture back by itself, so the sheet must have been
    // loaded again. The comparison runs over all pixels in one go and relies on the surface's rows
    // following each other without a gap.
    EXPECT_TRUE(std::equal(sheet.begin(), sheet.end(), g_pDDSSheet->Pixels()));
    plat::ColorKey key;
    // The key has to be in place after the reload as well; without it the copy below would draw
    // the key pixels instead of leaving holes.
    ASSERT_EQ(g_pDDSSheet->GetColorKey(plat::CKEY_SRCBLT, &key), plat::V_OK);
    EXPECT_EQ(key.low, kSheetKey);
    // Drawing works again, with the key.
    ClearBackBuffer();
    BlitClipped(0, 0, 0, 0, 64, 64);
    const auto want = ExpectedBackBuffer({{0, 0, 0, 0, 64, 64}});
    EXPECT_TRUE(BackBufferPixels() == want);
}

}  // namespace
