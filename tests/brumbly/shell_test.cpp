// brumbly's shell on the headless backend with a small stand-in game: the
// set-up order and each failure, the frame pacing, Escape, frames in the
// background, and the mouse device.
#include "shell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "bare_window.h"
#include "key_flags.h"
#include "platform/headless.h"
#include "platform/headless_mouse.h"
#include "platform/headless_video3d.h"
#include "sound_slots.h"

namespace {

using plat::headless::AudioStep;
using plat::headless::MouseStep;

// The stand-in game: counts its calls and runs a script per frame.
struct StandIn {
    int initCalls = 0;
    int frames = 0;
    // Sampled inside the init call, because the run has released these globals again by the time
    // it returns.
    bool soundReadyAtInit = false;
    bool rendererReadyAtInit = false;
    // Receives the frame number counted from 1; may be left empty.
    std::function<void(int frame)> onFrame;
};
StandIn* g_standIn = nullptr;

void StandInInit() {
    ++g_standIn->initCalls;
    g_standIn->soundReadyAtInit = g_pPerformance != nullptr && g_pLoader != nullptr;
    g_standIn->rendererReadyAtInit = g_pRenderer != nullptr && g_pRenderer->m_pDevice != nullptr && g_pMouse != nullptr;
}

void StandInFrame() {
    // Counted before the script runs, so the first frame is 1 and a frame that posts the quit is
    // itself counted.
    ++g_standIn->frames;
    // Calling an empty std::function throws, and the failure tests set no script.
    if (g_standIn->onFrame) g_standIn->onFrame(g_standIn->frames);
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        // Drops the counts and the script of an earlier case, since table tests call SetUp again
        // within one test.
        standIn_ = StandIn();
        g_standIn = &standIn_;
    }
    // What the end of the process would take with it after an early return.
    void TearDown() override {
        // Null after a complete run; still set when set-up stopped early or a test made the device
        // itself. The device is released before the interface it came from.
        if (g_pMouse != nullptr) {
            if (g_pMouse->m_pMouse != nullptr) g_pMouse->m_pMouse->Release();
            if (g_pMouse->m_pDI != nullptr) g_pMouse->m_pDI->Release();
            delete g_pMouse;
            g_pMouse = nullptr;
        }
        delete g_pRenderer;
        // Nulled because TearDown can run several times in one test, and a second delete of the
        // same pointer would be undefined.
        g_pRenderer = nullptr;
        ReleaseDirectInput();
        ReleaseDirectMusic();
        g_standIn = nullptr;
    }
    int Run() {
        // Static, so the address handed to the shell stays valid after this function returns.
        static const plat::ProgramResources resources{};
        const BrumblyGame game{StandInInit, StandInFrame, &resources};
        return BrumblyMain(game, 0, nullptr);
    }
    StandIn standIn_;
};

TEST_F(ShellTest, SetsUpRunsAndReleases) {
    standIn_.onFrame = [](int frame) {
        EXPECT_NE(g_pRenderer, nullptr);
        EXPECT_FALSE(plat::PointerShown(g_hWnd));  // the game draws its own pointer
        // 7 differs from both 0 and EXIT_FAILURE, so the returned status can only be the one
        // posted here.
        if (frame == 3) plat::PostQuitMessage(7);
    };
    EXPECT_EQ(Run(), 7);
    EXPECT_EQ(standIn_.initCalls, 1);
    EXPECT_TRUE(standIn_.soundReadyAtInit);
    EXPECT_TRUE(standIn_.rendererReadyAtInit);
    EXPECT_EQ(standIn_.frames, 3);
    EXPECT_EQ(g_pRenderer, nullptr);
    EXPECT_EQ(g_pMouse, nullptr);
    EXPECT_EQ(g_pPerformance, nullptr);
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
    // A borderless window of 800 x 600.
    plat::Window* window = plat::headless::MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(plat::GetWindowStyle(window) & plat::STYLE_POPUP, plat::STYLE_POPUP);
}

// One way for set-up to fail, with the evidence it leaves: the box, if any, and whether a 3D
// device had been created by then.
struct FailureCase {
    const char* what;
    std::function<void()> arrange;
    const char* box;      // the one box shown, or null
    const char* caption;  // its caption
    // True for the steps that come after the renderer, false when set-up stops before a device
    // exists.
    bool deviceCreated;
};

TEST_F(ShellTest, EachSetUpFailureEndsTheProgram) {
    // Each case also makes the later steps fail loudly, so that a box from a
    // step that should not have run would show.
    const auto laterFail = [] {
        plat::headless::FailMouseStep(MouseStep::Create);
        plat::headless::FailAudioStep(AudioStep::Initialize);
    };
    // Listed in set-up order: renderer, input service, mouse device and its settings, then sound.
    const FailureCase cases[] = {
        {"device capabilities",
         [&] {
             plat::headless::Caps3D().MaxStreams = 2;
             laterFail();
         },
         "caps.MaxStreams < 3", "failed!", false},
        {"no device of any kind",
         [&] {
             plat::headless::FailCreateDevice(3);
             laterFail();
         },
         nullptr, nullptr, false},
        {"input service",
         [] {
             plat::headless::FailMouseStep(MouseStep::Create);
             plat::headless::FailAudioStep(AudioStep::Initialize);
         },
         "DirectInputオブジェクトの作成に失敗", "Error", true},
        {"mouse device",
         [] {
             plat::headless::FailMouseStep(MouseStep::CreateDevice);
             plat::headless::FailAudioStep(AudioStep::Initialize);
         },
         nullptr, nullptr, true},
        {"mouse data format", [] { plat::headless::FailMouseStep(MouseStep::SetDataFormat); }, nullptr, nullptr, true},
        {"mouse cooperative level", [] { plat::headless::FailMouseStep(MouseStep::SetCooperativeLevel); }, nullptr,
         nullptr, true},
        {"mouse axis mode", [] { plat::headless::FailMouseStep(MouseStep::SetProperty); }, nullptr, nullptr, true},
        {"sound", [] { plat::headless::FailAudioStep(AudioStep::Initialize); }, "COMの初期化に失敗", "Error", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework prepares the fixture once per test, so each case clears away the last
        // one's leftovers and faults by hand.
        TearDown();
        SetUp();
        c.arrange();
        EXPECT_EQ(Run(), EXIT_FAILURE);
        EXPECT_EQ(standIn_.initCalls, 0);
        EXPECT_EQ(standIn_.frames, 0);
        const auto& boxes = plat::headless::MessageBoxes();
        if (c.box == nullptr) {
            EXPECT_TRUE(boxes.empty());
        } else {
            // Fatal on a mismatch, because the next lines index the first box.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].caption, c.caption);
        }
        // A creation attempt that failed is also in the call log, so only one with a non-negative
        // result counts.
        bool created = false;
        for (const auto& r : plat::headless::Calls3D())
            created = created || (r.kind == plat::headless::Call3D::CreateDevice && r.result >= 0);
        EXPECT_EQ(created, c.deviceCreated);
    }
}

TEST_F(ShellTest, MissingSheetEndsSilentlyWithAFailureStatus) {
    const std::filesystem::path here = std::filesystem::current_path();
    // The sheet is looked up relative to the working directory, so moving to the temporary
    // directory hides it.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    // This step would show a box, so an empty box list proves that set-up stopped at the sheet.
    plat::headless::FailMouseStep(MouseStep::Create);
    const int result = Run();
    // The working directory belongs to the whole process; without this, later tests would not find
    // the sheet either.
    std::filesystem::current_path(here);
    EXPECT_EQ(result, EXIT_FAILURE);
    EXPECT_EQ(standIn_.initCalls, 0);
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(ShellTest, UnacquiredMouseStillStarts) {
    plat::headless::FailMouseStep(MouseStep::Acquire);
    standIn_.onFrame = [](int) { plat::PostQuitMessage(0); };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(standIn_.frames, 1);
}

TEST_F(ShellTest, FramesArePacedToFourteenMilliseconds) {
    // Each of two frames takes frameMs; the shell sleeps for the rest of 14 ms.
    const struct {
        // The last case starts 6 ms before the 32-bit clock wraps, so two frames of 5 ms cross it;
        // unsigned subtraction still gives 5 elapsed and 9 to sleep.
        std::uint32_t start, frameMs;
        // A frame of exactly 14 ms still makes a sleep call of 0, while a longer one makes none.
        std::vector<std::uint32_t> sleeps;
    } cases[] = {
        {1000, 0, {14, 14}}, {1000, 5, {9, 9}}, {1000, 13, {1, 1}},       {1000, 14, {0, 0}},
        {1000, 15, {}},      {1000, 20, {}},    {0xFFFFFFFAu, 5, {9, 9}},  // across the clock's wrap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameMs);
        TearDown();
        SetUp();
        plat::headless::SetClock(c.start);
        const std::uint32_t frameMs = c.frameMs;
        standIn_.onFrame = [frameMs](int frame) {
            // Discards sleeps from before the first frame ends, leaving one entry for each of the
            // two frames. The second is recorded although the quit is already posted.
            if (frame == 1) plat::headless::ClearSleeps();
            plat::headless::AdvanceClock(frameMs);
            if (frame == 2) plat::PostQuitMessage(0);
        };
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(plat::headless::Sleeps(), c.sleeps);
    }
}

TEST_F(ShellTest, EscapeEndsAtOnce) {
    standIn_.onFrame = [](int frame) {
        // The count stays at 5, so the key is noticed before a sixth frame starts. Status 0 rather
        // than 3 shows that the later quit played no part.
        if (frame == 5) plat::headless::SetKey(plat::VK_ESCAPE, true);
        if (frame == 8) plat::PostQuitMessage(3);  // not reached
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(standIn_.frames, 5);
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(ShellTest, FramesRunInTheBackground) {
    standIn_.onFrame = [](int frame) {
        // The window loses activation in frame 1; a loop that paused in the background would never
        // reach frame 30.
        if (frame == 1) plat::headless::Activate(false, false);
        if (frame == 30) plat::PostQuitMessage(0);
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(standIn_.frames, 30);
}

// Adds a bare window and a mouse device that is not yet initialised, so tests can call Init and
// Read without the shell.
class MouseTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const BareWindow w = OpenBareWindow("mouse test");
        instance_ = w.instance;
        window_ = w.window;
        // Stored in the global so that the inherited TearDown releases and deletes it.
        g_pMouse = new MouseDevice;
    }
    plat::Instance* instance_ = nullptr;
    plat::Window* window_ = nullptr;
};

TEST_F(MouseTest, ButtonsAndALostRead) {
    // Both start true and the deltas non-zero, so a cleared button or an untouched delta can be
    // told from a value that was there before.
    bool left = true, right = true;
    long dx = 11, dy = 22, dz = 33;
    // Not set up: success, no buttons, the deltas untouched.
    EXPECT_EQ(g_pMouse->Read(left, right, dx, dy, dz), 0);
    EXPECT_FALSE(left);
    EXPECT_EQ(dx, 11);

    ASSERT_GE(g_pMouse->Init(instance_, window_), 0);
    plat::headless::SetMouseButton(0, true);
    ASSERT_GE(g_pMouse->Read(left, right, dx, dy, dz), 0);
    EXPECT_TRUE(left);
    EXPECT_FALSE(right);

    // A failed read reports no button and leaves the deltas; the next works again.
    plat::headless::FailMouseStep(MouseStep::GetDeviceState);
    // Set afresh, because the successful read above may have overwritten it.
    dx = 5;
    EXPECT_LT(g_pMouse->Read(left, right, dx, dy, dz), 0);
    EXPECT_FALSE(left);
    EXPECT_EQ(dx, 5);
    // A result of 0 lifts the fault. The button is still held, so the next read reports it again.
    plat::headless::FailMouseStep(MouseStep::GetDeviceState, 0);
    ASSERT_GE(g_pMouse->Read(left, right, dx, dy, dz), 0);
    EXPECT_TRUE(left);
}

TEST_F(MouseTest, EachStepKeepsItsResult) {
    for (MouseStep step :
         {MouseStep::CreateDevice, MouseStep::SetDataFormat, MouseStep::SetCooperativeLevel, MouseStep::SetProperty}) {
        // A scoped enumeration has no stream output of its own, so the trace prints its number.
        SCOPED_TRACE(static_cast<int>(step));
        TearDown();
        SetUp();
        plat::headless::FailMouseStep(step);
        const plat::HResult hr = g_pMouse->Init(instance_, window_);
        EXPECT_LT(hr, 0);
        // The stored result must equal the returned one, not merely be some failure.
        EXPECT_EQ(g_pMouse->m_hr, hr);
        EXPECT_TRUE(plat::headless::MessageBoxes().empty());
    }
}

}  // namespace
