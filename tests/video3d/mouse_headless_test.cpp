// The mouse device on the headless backend: the set-up a program checks step
// by step, each step made to fail in turn, and reads that follow the window's
// place in front.
#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/headless.h"
#include "platform/headless_mouse.h"
#include "platform/mouse_device.h"

namespace {

using plat::headless::MouseStep;

// Drives the headless mouse device through its set-up, its reads and its loss of the foreground,
// and checks the result code of each step. SetUp() starts a fresh program with one window, and
// SetUpMouse() then takes the device from creation to Acquire(), stopping at the first failure.
// The tests steer the backend through plat::headless: they move the mouse, press buttons, change
// the foreground or arm a step to fail, then look at what the device returns. TearDown() accepts a
// set-up that stopped anywhere, because pointers not yet filled stay null. The pointer test at the
// end stands apart and builds its own program.
class MouseDevice : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        instance_ = plat::StartProgram(resources_, 0, nullptr);
        plat::WindowClass cls;
        cls.className = "mouse";
        cls.proc = plat::DefWindowProc;
        plat::RegisterClass(instance_, cls);
        window_ =
            plat::CreateWindow("mouse", "mouse", plat::STYLE_POPUP | plat::STYLE_VISIBLE, 0, 0, 800, 600, instance_);
    }
    void TearDown() override {
        if (device_ != nullptr) {
            device_->Unacquire();
            device_->Release();
        }
        if (input_ != nullptr) input_->Release();
    }
    // The set-up steps in a program's order; the result of the first that fails.
    plat::HResult SetUpMouse() {
        plat::HResult hr =
            plat::DirectInput8Create(instance_, plat::DIRECTINPUT_VERSION, plat::IID_IDirectInput8A, &input_, nullptr);
        if (plat::Failed(hr)) return hr;
        hr = input_->CreateDevice(plat::GUID_SysMouse, &device_, nullptr);
        if (plat::Failed(hr)) return hr;
        hr = device_->SetDataFormat(&plat::c_dfDIMouse2);
        if (plat::Failed(hr)) return hr;
        // The foreground level ties the device to window_ being in front; the test that sends the
        // window to the background depends on it.
        hr = device_->SetCooperativeLevel(window_, plat::DISCL_NONEXCLUSIVE | plat::DISCL_FOREGROUND);
        if (plat::Failed(hr)) return hr;
        plat::DIPROPDWORD dipdw;
        // dwSize covers the whole property and dwHeaderSize only its header; SetProperty() checks
        // them, as the refusal of a wrong dwSize below shows.
        dipdw.diph.dwSize = sizeof(plat::DIPROPDWORD);
        dipdw.diph.dwHeaderSize = sizeof(plat::DIPROPHEADER);
        dipdw.diph.dwObj = 0;
        dipdw.diph.dwHow = plat::DIPH_DEVICE;
        // Relative mode makes lX and lY the motion since the last read instead of a running
        // position.
        dipdw.dwData = plat::DIPROPAXISMODE_REL;
        hr = device_->SetProperty(plat::DIPROP_AXISMODE, &dipdw.diph);
        if (plat::Failed(hr)) return hr;
        return device_->Acquire();
    }

    plat::ProgramResources resources_;
    plat::Instance* instance_ = nullptr;
    plat::Window* window_ = nullptr;
    plat::DirectInput8* input_ = nullptr;
    plat::InputDevice8* device_ = nullptr;
};

TEST_F(MouseDevice, EachSetUpStepCanFailAndIsTheLastOneTried) {
    const MouseStep steps[] = {MouseStep::Create,        MouseStep::CreateDevice,
                               MouseStep::SetDataFormat, MouseStep::SetCooperativeLevel,
                               MouseStep::SetProperty,   MouseStep::Acquire};
    for (MouseStep failing : steps) {
        // The fixture has already run SetUp() once, so each round first ends the previous program.
        // TearDown() releases the objects but leaves the pointers set; without the two resets
        // below, a round that fails early would release them a second time.
        TearDown();
        device_ = nullptr;
        input_ = nullptr;
        SetUp();
        // Armed after SetUp(), because SetUp() begins with a Reset() of the backend.
        plat::headless::FailMouseStep(failing);
        EXPECT_EQ(SetUpMouse(), plat::DIERR_GENERIC) << static_cast<int>(failing);
        // The steps before it made their objects; none after it ran.
        EXPECT_EQ(input_ != nullptr, failing != MouseStep::Create) << static_cast<int>(failing);
        // This relies on MouseStep listing its values in set-up order. With SetDataFormat failing,
        // the device already exists; with Create or CreateDevice failing, it is still null.
        EXPECT_EQ(device_ != nullptr, failing > MouseStep::CreateDevice) << static_cast<int>(failing);
    }
}

TEST_F(MouseDevice, ReadsMotionSinceTheLastReadAndTheButtons) {
    ASSERT_EQ(SetUpMouse(), plat::DI_OK);
    plat::headless::MoveMouse(5, -3);
    plat::headless::SetMouseButton(0, true);
    plat::DIMOUSESTATE2 state;
    ASSERT_EQ(device_->GetDeviceState(sizeof state, &state), plat::DI_OK);
    EXPECT_EQ(state.lX, 5);
    EXPECT_EQ(state.lY, -3);
    EXPECT_EQ(state.rgbButtons[0], 0x80);
    EXPECT_EQ(state.rgbButtons[1], 0x00);
    // The first read used up the motion, so a second one with no movement between them gives 0.
    ASSERT_EQ(device_->GetDeviceState(sizeof state, &state), plat::DI_OK);
    EXPECT_EQ(state.lX, 0);
    // The size must be that of the state the chosen data format fills, here DIMOUSESTATE2; 16
    // bytes is too small.
    EXPECT_EQ(device_->GetDeviceState(16, &state), plat::DIERR_INVALIDPARAM);
}

TEST_F(MouseDevice, TheBackgroundTakesTheDeviceAwayUntilItIsAcquiredInFrontAgain) {
    ASSERT_EQ(SetUpMouse(), plat::DI_OK);
    plat::DIMOUSESTATE2 state;
    plat::headless::SetForeground(false);
    // The loss is reported once as INPUTLOST; after that the device simply counts as not acquired,
    // so the order of these two reads matters.
    EXPECT_EQ(device_->GetDeviceState(sizeof state, &state), plat::DIERR_INPUTLOST);
    EXPECT_EQ(device_->GetDeviceState(sizeof state, &state), plat::DIERR_NOTACQUIRED);
    // A foreground device can't be taken back while the window is behind, so a program has to
    // retry once it is in front.
    EXPECT_EQ(device_->Acquire(), plat::DIERR_OTHERAPPHASPRIO);
    plat::headless::SetForeground(true);
    EXPECT_EQ(device_->Acquire(), plat::DI_OK);
    // Acquiring a device already held is no failure, but the code differs from DI_OK, so callers
    // should test with Failed() and not compare with DI_OK.
    EXPECT_EQ(device_->Acquire(), plat::DI_NOEFFECT);
    EXPECT_EQ(device_->GetDeviceState(sizeof state, &state), plat::DI_OK);
}

TEST_F(MouseDevice, ReadAndReleaseStepsFailOnTheirSwitches) {
    ASSERT_EQ(SetUpMouse(), plat::DI_OK);
    plat::DIMOUSESTATE2 state;
    // The number picks the call that fails, counted from here: with 2, the first read succeeds and
    // the second fails. Passing 0 below turns the switch off again.
    plat::headless::FailMouseStep(MouseStep::GetDeviceState, 2);
    EXPECT_EQ(device_->GetDeviceState(sizeof state, &state), plat::DI_OK);
    EXPECT_EQ(device_->GetDeviceState(sizeof state, &state), plat::DIERR_GENERIC);
    plat::headless::FailMouseStep(MouseStep::GetDeviceState, 0);
    EXPECT_EQ(device_->GetDeviceState(sizeof state, &state), plat::DI_OK);
    // With no number given, the very next call fails. TearDown() calls Unacquire() again and
    // ignores its result.
    plat::headless::FailMouseStep(MouseStep::Unacquire);
    EXPECT_EQ(device_->Unacquire(), plat::DIERR_GENERIC);
}

TEST_F(MouseDevice, StepsRefuseWhatTheyCannotTake) {
    // This test calls the steps one by one instead of through SetUpMouse(), since it needs to stop
    // between them and pass wrong arguments.
    EXPECT_EQ(plat::DirectInput8Create(instance_, 0x0700, plat::IID_IDirectInput8A, &input_, nullptr),
              plat::DIERR_OLDDIRECTINPUTVERSION);
    ASSERT_EQ(
        plat::DirectInput8Create(instance_, plat::DIRECTINPUT_VERSION, plat::IID_IDirectInput8A, &input_, nullptr),
        plat::DI_OK);
    EXPECT_EQ(input_->CreateDevice(plat::DeviceId{7}, &device_, nullptr), plat::DIERR_DEVICENOTREG);
    ASSERT_EQ(input_->CreateDevice(plat::GUID_SysMouse, &device_, nullptr), plat::DI_OK);
    EXPECT_EQ(device_->Acquire(), plat::DIERR_INVALIDPARAM);  // no data format yet
    // The level needs one flag from each pair, exclusive or nonexclusive and foreground or
    // background; the first is absent here.
    EXPECT_EQ(device_->SetCooperativeLevel(window_, plat::DISCL_FOREGROUND), plat::DIERR_INVALIDPARAM);
    plat::DIPROPDWORD wrong;
    wrong.diph.dwSize = 24;
    wrong.diph.dwHeaderSize = sizeof(plat::DIPROPHEADER);
    EXPECT_EQ(device_->SetProperty(plat::DIPROP_AXISMODE, &wrong.diph), plat::DIERR_INVALIDPARAM);
}

// A full-screen program hides the pointer and draws its own: SetCursor(nullptr)
// hides it over a window whose class has no cursor; over one with the arrow the
// next movement brings the arrow back, so it shows.
TEST(Pointer, NoCursorHidesItOnlyOverAClassWithoutOne) {
    for (bool arrow : {false, true}) {
        plat::headless::Reset();
        static const plat::ProgramResources resources{};
        plat::Instance* instance = plat::StartProgram(resources, 0, nullptr);
        plat::WindowClass cls;
        cls.className = "pointer";
        cls.proc = plat::DefWindowProc;
        cls.arrowCursor = arrow;
        plat::RegisterClass(instance, cls);
        plat::Window* window =
            plat::CreateWindow("pointer", "pointer", plat::STYLE_POPUP | plat::STYLE_VISIBLE, 0, 0, 800, 600, instance);
        EXPECT_TRUE(plat::PointerShown(window));
        plat::SetCursor(nullptr);
        // The expected value is the loop variable itself: hidden for the class without a cursor,
        // shown for the one with the arrow.
        EXPECT_EQ(plat::PointerShown(window), arrow);
        // ShowCursor(false) lowers a display count, and below zero the pointer is hidden whatever
        // cursor the class has.
        plat::ShowCursor(false);
        EXPECT_FALSE(plat::PointerShown(window));
    }
}

}  // namespace
