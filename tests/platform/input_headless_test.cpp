// Input on the headless backend: the keyboard snapshot, controllers' scaled
// axes and state, and the mouse.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/input.h"
#include "window_fixture.h"

namespace {

// A held key reads 0x80 and an idle one 0x00. A failed snapshot is told only by the return value,
// so callers must check it before using the array.
TEST(Keyboard, SnapshotFollowsKeysAndCanFail) {
    plat::headless::Reset();
    std::uint8_t keys[256];
    plat::headless::SetKey(plat::VK_LEFT, true, false);
    ASSERT_TRUE(plat::GetKeyboardState(keys));
    EXPECT_EQ(keys[plat::VK_LEFT], 0x80);
    EXPECT_EQ(keys[plat::VK_RIGHT], 0x00);
    plat::headless::FailKeyboardSnapshot(true);
    EXPECT_FALSE(plat::GetKeyboardState(keys));
    plat::headless::FailKeyboardSnapshot(false);
    // Without this the last snapshot would still show the left key as held.
    plat::headless::ReleaseAllKeys();
    ASSERT_TRUE(plat::GetKeyboardState(keys));
    EXPECT_EQ(keys[plat::VK_LEFT], 0x00);
}

// Takes its window from WindowFixture, since opening a controller needs one.
class Controllers : public WindowFixture {};

// A raw axis value (-32768..32767) in the range the program set: the centre
// of the range plus raw * half-width / 32767, truncated and clamped.
TEST_F(Controllers, AxisValuesAreScaledIntoTheirRange) {
    struct Case {
        std::int32_t raw, min, max, expected;
    };
    // 16416 * 1000 / 32767 is 500.99 and truncates to 500, while 16417 gives 501.02 and so 501.
    // For 0 to 65535 both centre and half-width are 32767, so the top value is 65534, and raw
    // -32768 would give -1 and is clamped to 0. Raw 100 gives 3 in the reversed range, not -3,
    // because the limits are put in order first.
    const Case cases[] = {
        {0, -1000, 1000, 0},          {32767, -1000, 1000, 1000},  {-32768, -1000, 1000, -1000},
        {-32767, -1000, 1000, -1000}, {16384, -1000, 1000, 500},   {16416, -1000, 1000, 500},
        {16417, -1000, 1000, 501},    {-16384, -1000, 1000, -500}, {-16417, -1000, 1000, -501},
        {0, 0, 65535, 32767},         {-32768, 0, 65535, 0},       {32767, 0, 65535, 65534},
        {100, 1000, -1000, 3},  // a reversed range is taken in order
    };
    plat::Window* window = Create();
    plat::headless::AttachController(2, 12);
    plat::Controller* c = plat::OpenFirstController(window);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(plat::AcquireController(c), plat::DeviceResult::Ok);
    for (const Case& k : cases) {
        // The range is changed while the controller stays open and acquired, and the next read has
        // to use it.
        ASSERT_TRUE(plat::SetAxisRange(c, 0, k.min, k.max));
        plat::headless::SetControllerAxis(0, k.raw);
        plat::JoystickState state;
        ASSERT_EQ(plat::GetControllerState(c, plat::JOYSTICK_STATE_SIZE, &state), plat::DeviceResult::Ok);
        EXPECT_EQ(state.x, k.expected) << "raw " << k.raw << " range " << k.min << ".." << k.max;
    }
    plat::CloseController(c);
}

// With nothing attached the result is null, so callers must test it before use.
TEST_F(Controllers, NoneAttachedOpensNothing) { EXPECT_EQ(plat::OpenFirstController(Create()), nullptr); }

TEST_F(Controllers, StateIsScaledAndForegroundOnly) {
    plat::Window* window = Create();
    plat::headless::AttachController(2, 12);
    plat::Controller* c = plat::OpenFirstController(window);
    ASSERT_NE(c, nullptr);
    std::uint32_t axes = 0, buttons = 0;
    ASSERT_TRUE(plat::GetControllerCaps(c, &axes, &buttons));
    EXPECT_EQ(axes, 2u);
    EXPECT_EQ(buttons, 12u);
    ASSERT_EQ(plat::GetAxisCount(c), 2);
    EXPECT_TRUE(plat::SetAxisRange(c, 0, -1000, 1000));
    EXPECT_TRUE(plat::SetAxisRange(c, 1, -1000, 1000));
    // Two axes have the indices 0 and 1, so index 2 is refused.
    EXPECT_FALSE(plat::SetAxisRange(c, 2, -1000, 1000));

    plat::JoystickState state;
    // Before the controller is acquired, polling and reading both fail, but with different codes:
    // NotAcquired and InputLost.
    EXPECT_EQ(plat::PollController(c), plat::DeviceResult::NotAcquired);
    EXPECT_EQ(plat::GetControllerState(c, plat::JOYSTICK_STATE_SIZE, &state), plat::DeviceResult::InputLost);
    ASSERT_EQ(plat::AcquireController(c), plat::DeviceResult::Ok);
    plat::headless::SetControllerAxis(0, -32768);
    plat::headless::SetControllerAxis(1, 16417);
    // Buttons count from 0, so 11 is the last of the twelve attached.
    plat::headless::SetControllerButton(11, true);
    ASSERT_EQ(plat::GetControllerState(c, plat::JOYSTICK_STATE_SIZE, &state), plat::DeviceResult::Ok);
    EXPECT_EQ(state.x, -1000);
    EXPECT_EQ(state.y, 501);
    EXPECT_EQ(state.buttons[11], 0x80);
    EXPECT_EQ(state.buttons[0], 0x00);
    // The size argument has to fit the state structure; 16 is refused even though the device is
    // acquired and readable.
    EXPECT_EQ(plat::GetControllerState(c, 16, &state), plat::DeviceResult::Failed);

    // A failing read of an acquired device gives Failed, which stays distinct from the InputLost
    // of a device that was taken away.
    plat::headless::FailControllerState(true);
    EXPECT_EQ(plat::GetControllerState(c, plat::JOYSTICK_STATE_SIZE, &state), plat::DeviceResult::Failed);
    plat::headless::FailControllerState(false);

    // In the background the device is taken away and cannot be acquired again.
    plat::headless::SetForeground(false);
    EXPECT_EQ(plat::GetControllerState(c, plat::JOYSTICK_STATE_SIZE, &state), plat::DeviceResult::InputLost);
    EXPECT_NE(plat::AcquireController(c), plat::DeviceResult::Ok);
    plat::headless::SetForeground(true);
    EXPECT_EQ(plat::AcquireController(c), plat::DeviceResult::Ok);
    EXPECT_EQ(plat::PollController(c), plat::DeviceResult::Ok);

    // A detached controller reports InputLost just as one in the background does, so the code
    // alone does not tell the two apart. The handle still has to be closed.
    plat::headless::DetachController();
    EXPECT_EQ(plat::GetControllerState(c, plat::JOYSTICK_STATE_SIZE, &state), plat::DeviceResult::InputLost);
    plat::CloseController(c);
}

TEST_F(Controllers, MouseMotionButtonsAndPosition) {
    plat::Window* window = Create();
    s_passToDefault = false;
    // Motions add up until they are read: 3 + 1 gives dx 4, and -2 + 1 gives dy -1.
    plat::headless::MoveMouse(3, -2);
    plat::headless::MoveMouse(1, 1);
    plat::headless::SetMousePosition(320, 90);
    plat::headless::SetMouseButton(0, true);
    plat::MouseState mouse;
    ASSERT_TRUE(plat::GetMouseState(&mouse));
    EXPECT_EQ(mouse.dx, 4);
    EXPECT_EQ(mouse.dy, -1);
    EXPECT_EQ(mouse.buttons[0], 0x80);
    ASSERT_TRUE(plat::GetMouseState(&mouse));
    EXPECT_EQ(mouse.dx, 0);  // motion is relative to the last read
    std::int32_t x = 0, y = 0;
    // The cursor position is separate from relative motion: it is the one set above, unaffected by
    // the two moves or by the reads that used them up.
    ASSERT_TRUE(plat::GetCursorPos(window, &x, &y));
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 90);
    plat::headless::SetForeground(false);
    // In the background the mouse cannot be read, and the call returns false.
    EXPECT_FALSE(plat::GetMouseState(&mouse));

    // Queued last, so the loop first delivers the mouse messages from before the window lost the
    // foreground, then ends.
    plat::PostQuitMessage(0);
    RunLoop();
    // The two relative moves add no message of their own; only setting the position yields
    // MSG_MOUSEMOVE, with y in the high word of lParam. The size is asserted so that the indexing
    // below stays in range.
    ASSERT_EQ(s_received.size(), 3u);  // MSG_SIZE at creation, move, button
    EXPECT_EQ(s_received[1].message, plat::MSG_MOUSEMOVE);
    EXPECT_EQ(plat::HighWord(static_cast<std::uintptr_t>(s_received[1].lParam)), 90);
    EXPECT_EQ(s_received[2].message, plat::MSG_LBUTTONDOWN);
}

}  // namespace
