// The message loop on the headless backend: posting, peeking and quitting,
// closing, the idle hook, system keys while Alt is held, and accelerators.
#include <gtest/gtest.h>

#include "window_fixture.h"

namespace {

using MessageLoop = WindowFixture;

// A quit request waits behind posted messages, and GetMessage announces it by returning 0 with the
// exit code in wParam. The first read returns 1 with the command, the second 0 with wParam 3.
TEST_F(MessageLoop, QuitMessageEndsGetMessageWithExitCode) {
    plat::Window* window = Create();
    plat::PostMessage(window, plat::MSG_COMMAND, 5, 0);
    plat::PostQuitMessage(3);
    plat::Message msg;
    // Posted messages come before the quit request.
    ASSERT_EQ(plat::GetMessage(&msg), 1);
    EXPECT_EQ(msg.message, plat::MSG_COMMAND);
    EXPECT_EQ(msg.window, window);
    ASSERT_EQ(plat::GetMessage(&msg), 0);
    EXPECT_EQ(msg.message, plat::MSG_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    // The quit is handed out once; after it even a peek without removal finds nothing.
    EXPECT_FALSE(plat::PeekMessage(&msg, false));
}

// The first peek passes false and leaves the key message queued, the second passes true and takes
// the same one, and the third finds the queue empty.
TEST_F(MessageLoop, PeekWithoutRemovalLeavesTheMessage) {
    plat::Window* window = Create();
    plat::PostMessage(window, plat::MSG_KEYDOWN, plat::VK_ESCAPE, 0);
    plat::Message msg;
    ASSERT_TRUE(plat::PeekMessage(&msg, false));
    ASSERT_TRUE(plat::PeekMessage(&msg, true));
    EXPECT_EQ(msg.wParam, plat::VK_ESCAPE);
    EXPECT_FALSE(plat::PeekMessage(&msg, true));
}

TEST_F(MessageLoop, CloseThroughDefaultProcDestroysAndQuits) {
    plat::Window* window = Create();
    // Creation has already reported a size, so the record is emptied to leave only the closing
    // sequence.
    s_received.clear();
    plat::PostMessage(window, plat::MSG_CLOSE, 0, 0);
    // The test posts no quit of its own, so the exit code 7 has to come from the destruction that
    // MSG_CLOSE leads to.
    EXPECT_EQ(RunLoop(), 7);
    EXPECT_EQ(MessagesSeen(), (std::vector<std::uint32_t>{plat::MSG_CLOSE, plat::MSG_DESTROY}));
    EXPECT_FALSE(plat::IsWindow(window));
    // The pointer now serves only as a handle: both calls have to recognise that its window is
    // gone and return false.
    EXPECT_FALSE(plat::PostMessage(window, plat::MSG_CLOSE, 0, 0));
}

TEST_F(MessageLoop, AltF4ClosesTheWindow) {
    Create();
    // Alt goes down first so that the second key arrives as a system key. Key messages come before
    // the closing ones, hence the check of only the last message seen.
    plat::headless::SetKey(plat::VK_MENU, true);
    plat::headless::SetKey(0x73, true);
    EXPECT_EQ(RunLoop(), 7);
    EXPECT_EQ(MessagesSeen().back(), plat::MSG_DESTROY);
}

TEST_F(MessageLoop, MessagesForADestroyedWindowAreDropped) {
    plat::Window* window = Create();
    // Posted while the window still exists, then discarded by its destruction, so the very first
    // read below returns 0 instead of delivering the command.
    plat::PostMessage(window, plat::MSG_COMMAND, 1, 0);
    s_passToDefault = false;
    plat::DestroyWindow(window);
    plat::Message msg;
    ASSERT_EQ(plat::GetMessage(&msg), 0);  // only the quit from MSG_DESTROY remains
}

TEST_F(MessageLoop, IdleHookRunsWhenTheQueueIsEmpty) {
    plat::Window* window = Create();
    int calls = 0;
    // The hook runs when the loop finds no message. Two calls post nothing, so the loop has to
    // keep asking; the third posts the close that ends it.
    plat::headless::SetIdleHook([&] {
        if (++calls == 3) plat::PostMessage(window, plat::MSG_CLOSE, 0, 0);
    });
    // The count is compared as a difference, so idle rounds before the loop do not matter.
    std::uint64_t before = plat::headless::IdleCount();
    EXPECT_EQ(RunLoop(), 7);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(plat::headless::IdleCount() - before, 3u);
}

TEST_F(MessageLoop, GetMessageTakesWhatTheIdleHookPosts) {
    plat::Window* window = Create();
    // The queue is empty when GetMessage is called, so the hook has to run inside that call and
    // its message has to be returned by the same call.
    plat::headless::SetIdleHook([&] { plat::PostMessage(window, plat::MSG_COMMAND, 9, 0); });
    plat::Message msg;
    ASSERT_EQ(plat::GetMessage(&msg), 1);
    EXPECT_EQ(msg.wParam, 9u);
}

// With no message, quit request or idle hook, the wait could not end, so the headless backend
// aborts with a text containing "no message" instead of hanging.
TEST(MessageLoopDeath, GetMessageWithNothingToComeAborts) {
    // The threadsafe style starts the test program anew for the child, which is why the statement
    // does its own Reset.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            plat::headless::Reset();
            plat::Message msg;
            plat::GetMessage(&msg);
        },
        "no message");
}

TEST_F(MessageLoop, KeyMessagesBecomeSystemKeysWhileAltIsHeld) {
    Create();
    s_passToDefault = false;
    s_received.clear();
    // A key is a system key while Alt is down and Ctrl is not. A is plain, Alt itself and B are
    // system keys, and Ctrl and C are plain again. Alt is released with Ctrl still down, so its
    // key-up is plain too. D was not pressed before, yet its release is still reported.
    plat::headless::SetKey('A', true);
    plat::headless::SetKey(plat::VK_MENU, true);
    plat::headless::SetKey('B', true);
    plat::headless::SetKey(plat::VK_CONTROL, true);
    plat::headless::SetKey('C', true);  // Ctrl+Alt is not a system key
    plat::headless::SetKey(plat::VK_MENU, false);
    plat::headless::SetKey(plat::VK_CONTROL, false);
    plat::headless::SetKey('D', false);
    // Queued behind the keys, so RunLoop delivers the eight key messages before it returns.
    plat::PostQuitMessage(0);
    RunLoop();
    std::vector<std::pair<std::uint32_t, plat::WParam>> seen;
    for (const Received& r : s_received) seen.push_back({r.message, r.wParam});
    using P = std::pair<std::uint32_t, plat::WParam>;
    EXPECT_EQ(seen, (std::vector<P>{{plat::MSG_KEYDOWN, 'A'},
                                    {plat::MSG_SYSKEYDOWN, plat::VK_MENU},
                                    {plat::MSG_SYSKEYDOWN, 'B'},
                                    {plat::MSG_KEYDOWN, plat::VK_CONTROL},
                                    {plat::MSG_KEYDOWN, 'C'},
                                    {plat::MSG_KEYUP, plat::VK_MENU},  // Ctrl still held
                                    {plat::MSG_KEYUP, plat::VK_CONTROL},
                                    {plat::MSG_KEYUP, 'D'}}));
}

// ---------------------------------------------------------------- accelerators
struct AccelCase {
    // Used as the test's name suffix, so it has to be unique and made of characters googletest
    // accepts in names.
    const char* name;
    // Pressed in this order before the key, and released in reverse in the second round.
    std::vector<std::uint8_t> held;
    std::uint8_t key;
    int command;  // 0 = not translated
};

class Accelerators : public WindowFixture, public ::testing::WithParamInterface<AccelCase> {};

TEST_P(Accelerators, Translate) {
    plat::AcceleratorTable table;
    // Entries without ACCEL_VIRTKEY match the typed character, the others the key code with
    // exactly the modifiers given. Alt+Shift+S types 'S', which differs from 's', and Ctrl+Shift+S
    // has a Shift its entry lacks, so neither is translated. Both '/' and '?' give 104, so that
    // key works with or without Shift.
    table.entries = {{plat::ACCEL_ALT, '/', 104},
                     {plat::ACCEL_ALT, '?', 104},
                     {plat::ACCEL_ALT, 's', 32771},
                     {plat::ACCEL_VIRTKEY | plat::ACCEL_CONTROL, 'S', 32770},
                     {plat::ACCEL_VIRTKEY, plat::VK_ESCAPE, 105}};
    plat::Window* window = Create();
    s_passToDefault = false;
    const AccelCase& c = GetParam();
    // Read with the chord still held, and read only after a quick chord has
    // been let go again: either way it is translated once, as pressed.
    for (bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "let go before the read" : "held at the read");
        for (std::uint8_t vk : c.held) plat::headless::SetKey(vk, true);
        plat::headless::SetKey(c.key, true);
        // Here presses and releases are queued before the first read, so the translation has to
        // use the modifiers as they were at the press, not as they are now.
        if (letGo) {
            plat::headless::SetKey(c.key, false);
            for (auto vk = c.held.rbegin(); vk != c.held.rend(); ++vk) plat::headless::SetKey(*vk, false);
        }
        // Cleared after the keys, so neither the size report from creation nor the previous
        // round's command is counted.
        s_received.clear();
        int translated = 0;
        plat::Message msg;
        while (plat::PeekMessage(&msg, true)) translated += plat::TranslateAccelerator(window, &table, msg) ? 1 : 0;
        EXPECT_EQ(translated, c.command != 0 ? 1 : 0);
        if (c.command != 0) {
            ASSERT_EQ(s_received.size(), 1u);
            EXPECT_EQ(s_received[0].message, plat::MSG_COMMAND);
            EXPECT_EQ(plat::LowWord(s_received[0].wParam), c.command);
            // In a command message the low word is the identifier and a high word of 1 marks an
            // accelerator as its source.
            EXPECT_EQ(plat::HighWord(s_received[0].wParam), 1);
        } else {
            // The loop above does not dispatch, so an untranslated chord leaves no trace in the
            // window procedure.
            EXPECT_TRUE(s_received.empty());
        }
        // Lifts the case's keys so the second round starts with none held; after a quick chord
        // they are already up.
        plat::headless::SetKey(c.key, false, false);
        for (std::uint8_t vk : c.held) plat::headless::SetKey(vk, false, false);
    }
}

// Each case becomes a test of its own, such as Table/Accelerators.Translate/AltSlash, and runs
// both rounds.
INSTANTIATE_TEST_SUITE_P(
    Table, Accelerators,
    ::testing::Values(AccelCase{"AltSlash", {plat::VK_MENU}, plat::VK_OEM_2, 104},
                      AccelCase{"AltQuestion", {plat::VK_MENU, plat::VK_SHIFT}, plat::VK_OEM_2, 104},
                      AccelCase{"SlashWithoutAlt", {}, plat::VK_OEM_2, 0},
                      AccelCase{"AltLowerS", {plat::VK_MENU}, 'S', 32771},
                      AccelCase{"AltShiftSIsUpperCase", {plat::VK_MENU, plat::VK_SHIFT}, 'S', 0},
                      AccelCase{"CtrlS", {plat::VK_CONTROL}, 'S', 32770},
                      AccelCase{"CtrlShiftSNeedsExactModifiers", {plat::VK_CONTROL, plat::VK_SHIFT}, 'S', 0},
                      AccelCase{"PlainS", {}, 'S', 0}, AccelCase{"Escape", {}, plat::VK_ESCAPE, 105}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
