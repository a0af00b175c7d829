// The SDL backend's controller path against SDL itself, through a virtual
// joystick (no window or display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input.h"

namespace {

// Feeds axis and button values into an SDL virtual joystick and checks that they come out of the
// plat controller calls in the right slot, at the right scale and with the right result code.
// Attach opens the device twice, as device_ to set values and as controller_ to read them back,
// and the tests then go through Read or ask for the state directly. SetUp has to start SDL's
// joystick subsystems before Attach can run; TearDown undoes as much of the setup as was reached.
class SdlController : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        // Both handles close before the device is detached, and the subsystems stop last. The
        // guards matter because Attach can stop at one of its ASSERTs, leaving the later fields at
        // their start values.
        if (controller_ != nullptr) plat::CloseController(controller_);
        if (device_ != nullptr) SDL_JoystickClose(device_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }

    void Attach(SDL_JoystickType type, int axes, int buttons) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        // SDL refuses a virtual joystick description whose version field does not match, so
        // zeroing alone is not enough.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.name = "virtual test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index_, 0) << SDL_GetError();
        device_ = SDL_JoystickOpen(index_);
        ASSERT_NE(device_, nullptr) << SDL_GetError();
        controller_ = plat::OpenFirstController(nullptr);
        ASSERT_NE(controller_, nullptr);
        int count = plat::GetAxisCount(controller_);
        for (int axis = 0; axis < count; ++axis) ASSERT_TRUE(plat::SetAxisRange(controller_, axis, -1000, 1000));
        ASSERT_EQ(plat::AcquireController(controller_), plat::DeviceResult::Ok);
    }

    plat::JoystickState Read() {
        plat::JoystickState state;
        // SDL applies virtual axis and button values only at its next joystick update, so a state
        // taken without this poll could still hold the old ones. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value.
        EXPECT_EQ(plat::PollController(controller_), plat::DeviceResult::Ok);
        EXPECT_EQ(plat::GetControllerState(controller_, plat::JOYSTICK_STATE_SIZE, &state), plat::DeviceResult::Ok);
        return state;
    }

    int index_ = -1;
    SDL_Joystick* device_ = nullptr;
    plat::Controller* controller_ = nullptr;
};

struct AxisCase {
    Sint16 raw;
    std::int32_t scaled;
};
// Both uneven ends of the raw range must reach the full 1000. In between, 16417 * 1000 / 32767 is
// about 501.02 and gives 501, with the same size on the negative side.
const AxisCase kAxisCases[] = {{0, 0}, {-32768, -1000}, {32767, 1000}, {16384, 500}, {16417, 501}, {-16417, -501}};

TEST_F(SdlController, GameControllerAxesAndButtonsInSdlOrder) {
    Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX);
    std::uint32_t axes = 0, buttons = 0;
    ASSERT_TRUE(plat::GetControllerCaps(controller_, &axes, &buttons));
    EXPECT_EQ(axes, 6u);
    EXPECT_EQ(buttons, static_cast<std::uint32_t>(SDL_CONTROLLER_BUTTON_MAX));
    for (const AxisCase& c : kAxisCases) {
        SDL_JoystickSetVirtualAxis(device_, SDL_CONTROLLER_AXIS_LEFTX, c.raw);
        SDL_JoystickSetVirtualAxis(device_, SDL_CONTROLLER_AXIS_RIGHTY, c.raw);
        plat::JoystickState state = Read();
        EXPECT_EQ(state.x, c.scaled) << c.raw;
        EXPECT_EQ(state.ry, c.scaled) << c.raw;
        // The two axes left alone must stay at 0, which shows that no value lands in a neighbour's
        // slot.
        EXPECT_EQ(state.y, 0);
        EXPECT_EQ(state.rx, 0);
    }
    SDL_JoystickSetVirtualButton(device_, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(device_, SDL_CONTROLLER_BUTTON_START, 1);
    plat::JoystickState state = Read();
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        bool down = b == SDL_CONTROLLER_BUTTON_A || b == SDL_CONTROLLER_BUTTON_START;
        EXPECT_EQ(state.buttons[b], down ? 0x80 : 0x00) << "button " << b;
    }
}

TEST_F(SdlController, PlainJoystickKeepsItsOwnNumbering) {
    Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4);
    std::uint32_t axes = 0, buttons = 0;
    ASSERT_TRUE(plat::GetControllerCaps(controller_, &axes, &buttons));
    EXPECT_EQ(axes, 2u);
    EXPECT_EQ(buttons, 4u);
    // Two axes are numbered 0 and 1, so 2 is the first index out of range.
    EXPECT_FALSE(plat::SetAxisRange(controller_, 2, -1000, 1000));
    SDL_JoystickSetVirtualAxis(device_, 1, -16417);
    SDL_JoystickSetVirtualButton(device_, 3, 1);
    plat::JoystickState state = Read();
    EXPECT_EQ(state.y, -501);
    EXPECT_EQ(state.buttons[3], 0x80);
    EXPECT_EQ(state.buttons[0], 0x00);
}

TEST_F(SdlController, UnpluggedControllerReportsLostInput) {
    Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX);
    SDL_JoystickDetachVirtual(index_);
    // The device is already gone; -1 keeps TearDown from detaching it again.
    index_ = -1;
    SDL_JoystickUpdate();
    plat::JoystickState state;
    EXPECT_EQ(plat::GetControllerState(controller_, plat::JOYSTICK_STATE_SIZE, &state), plat::DeviceResult::InputLost);
    EXPECT_NE(plat::AcquireController(controller_), plat::DeviceResult::Ok);
}

}  // namespace
