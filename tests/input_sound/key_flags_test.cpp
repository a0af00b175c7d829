// Built once per key map (velmora's, brumbly's and orvanne's); the tables
// below hold what each map gives.
#include "key_flags.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace {

#if INPUT_ENTER_ON_11
// The flag that Enter sets under this map, so that the tests shared by the maps can expect it by
// one name.
constexpr int kEnter = 11;
#else
constexpr int kEnter = INPUT_ENTER;
#endif

// Passes every message to the default handling; the tests look at input only through PollInput, so
// the window needs no behaviour of its own.
plat::LResult Proc(plat::Window* w, std::uint32_t m, plat::WParam wp, plat::LParam lp) {
    return plat::DefWindowProc(w, m, wp, lp);
}

// Each test starts from a reset backend with a fresh window and no controller attached by SetUp. A
// test therefore chooses for itself: AttachAndInit for a working controller, its own attach call
// to arrange a failure, or neither for the keyboard alone.
class KeyFlags : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        instance_ = plat::StartProgram(plat::ProgramResources{}, 0, nullptr);
        plat::WindowClass cls;
        cls.className = "flags";
        cls.proc = &Proc;
        plat::RegisterClass(instance_, cls);
        // The class name and instance match the registration just above, which has to come first.
        window_ = plat::CreateWindow("flags", "flags", plat::STYLE_OVERLAPPEDWINDOW, 0, 0, 640, 480, instance_);
        ASSERT_NE(window_, nullptr);
    }
    // The DirectInput pointers are globals that outlive the fixture object. Releasing them here,
    // which also happens after a failed ASSERT, keeps one test's controller from reaching the
    // next.
    void TearDown() override { ReleaseDirectInput(); }

    // The controller has to be attached before setup, because InitDirectInput returns false when
    // it finds none.
    void AttachAndInit() {
        plat::headless::AttachController(2, 12);
        ASSERT_TRUE(InitDirectInput(instance_, window_));
        ASSERT_NE(g_pController, nullptr);
    }

    // Gathers the index of each nonzero flag. Comparing whole sets catches a stray flag as well as
    // a missing one.
    static std::set<int> SetFlags() {
        std::set<int> set;
        for (int i = 0; i < INPUT_FLAG_COUNT; ++i) {
            if (GetInputFlag(i) != 0) set.insert(i);
        }
        return set;
    }

    plat::Instance* instance_ = nullptr;
    plat::Window* window_ = nullptr;
};

// Keys and buttons held together during one poll, with the exact set of flags they must give; the
// name only labels a failure.
struct HeldCase {
    std::string name;
    std::vector<std::uint8_t> keys;
    std::vector<int> buttons;
    std::set<int> flags;
};

std::vector<HeldCase> HeldCases() {
    // The expected flags depend on the map. Button 0, for instance, gives 5 and 13 where Enter is
    // not on 11, but only 11 where it is. Space and Z share flag 5, so holding both still gives
    // just {5}.
    std::vector<HeldCase> cases = {
        {"Nothing", {}, {}, {}},
        {"Arrows", {plat::VK_LEFT, plat::VK_UP, plat::VK_RIGHT, plat::VK_DOWN}, {}, {1, 2, 3, 4}},
        {"Space", {plat::VK_SPACE}, {}, {5}},
        {"Enter", {plat::VK_RETURN}, {}, {kEnter}},
        {"Buttons3To8SetOnlyEnter", {}, {3, 8}, {kEnter}},
        {"Button9SetsNothing", {}, {9, 11}, {}},
        {"OtherKeys", {'A', plat::VK_ESCAPE, plat::VK_F1}, {}, {}},
#if INPUT_ENTER_ON_11
        {"ZXCSetNothing", {'Z', 'X', 'C'}, {}, {}},
        {"Buttons012SetOnlyEnter", {}, {0, 1, 2}, {11}},
        {"LettersSetNothing", {'M', 'K', 'Q'}, {}, {}},
#else
        {"ZXC", {'Z', 'X', 'C'}, {}, {5, 6, 7}},
        {"SpaceAndZOnce", {plat::VK_SPACE, 'Z'}, {}, {5}},
        {"Button0", {}, {0}, {5, 13}},
        {"Buttons12", {}, {1, 2}, {6, 7, 13}},
#if INPUT_HAS_LETTER_KEYS
        {"Letters", {'M', 'K', 'Q'}, {}, {15, 16, 17}},
#else
        {"LettersSetNothing", {'M', 'K', 'Q'}, {}, {}},
#endif
#endif
    };
    return cases;
}

TEST_F(KeyFlags, HeldKeysAndButtons) {
    AttachAndInit();
    for (const HeldCase& c : HeldCases()) {
        // All cases run in one test on the same backend, so whatever the previous case held must
        // be let go first or its flags would show up in this one.
        plat::headless::ReleaseAllKeys();
        for (int b = 0; b < 12; ++b) plat::headless::SetControllerButton(b, false);
        for (std::uint8_t vk : c.keys) plat::headless::SetKey(vk, true, false);
        for (int b : c.buttons) plat::headless::SetControllerButton(b, true);
        PollInput();
        EXPECT_EQ(SetFlags(), c.flags) << c.name;
    }
}

#if !INPUT_ENTER_ON_11
// Space and Z feed the same flag. After Space goes up, the next poll must still find Z held and
// keep the flag at 1.
TEST_F(KeyFlags, ReleasingSpaceKeepsFlagFromZ) {
    plat::headless::SetKey(plat::VK_SPACE, true, false);
    plat::headless::SetKey('Z', true, false);
    PollInput();
    plat::headless::SetKey(plat::VK_SPACE, false, false);
    PollInput();
    EXPECT_EQ(GetInputFlag(INPUT_BUTTON1), 1);
}
#endif

// A scaled value of exactly 500 either way sets nothing, while 501 sets the direction; the last
// two cases check full deflection.
TEST_F(KeyFlags, AxisThresholdsAreStrict) {
    AttachAndInit();
    struct AxisCase {
        int axis;
        std::int32_t raw;  // raw value; -16384/16384 scale to -500/500, -16417/16417 to -501/501
        std::set<int> flags;
    };
    const AxisCase cases[] = {
        {0, -16384, {}},           {0, 16384, {}},
        {1, -16384, {}},           {1, 16384, {}},
        {0, -16417, {INPUT_LEFT}}, {0, 16417, {INPUT_RIGHT}},
        {1, -16417, {INPUT_UP}},   {1, 16417, {INPUT_DOWN}},
        {0, -32768, {INPUT_LEFT}}, {1, 32767, {INPUT_DOWN}},
    };
    for (const AxisCase& c : cases) {
        // A case moves one axis only. Without centring both, the down from {1, 16417} would still
        // be there when {0, -32768} expects left alone.
        plat::headless::SetControllerAxis(0, 0);
        plat::headless::SetControllerAxis(1, 0);
        plat::headless::SetControllerAxis(c.axis, c.raw);
        PollInput();
        EXPECT_EQ(SetFlags(), c.flags) << "axis " << c.axis << " raw " << c.raw;
    }
}

TEST_F(KeyFlags, IndicesOutsideTheArrayReadZero) {
    // With every flag at 1, a 0 from GetInputFlag can only come from its index check, not from an
    // empty array.
    for (int i = 0; i < INPUT_FLAG_COUNT; ++i) g_InputFlags[i] = 1;
    EXPECT_EQ(GetInputFlag(-1), 0);
    EXPECT_EQ(GetInputFlag(INPUT_FLAG_COUNT), 0);
    EXPECT_EQ(GetInputFlag(1000), 0);
    EXPECT_EQ(GetInputFlag(INPUT_FLAG_COUNT - 1), 1);
    // A poll clears flags that no key sets.
    PollInput();
    EXPECT_EQ(GetInputFlag(0), 0);
    EXPECT_EQ(GetInputFlag(8), 0);
    EXPECT_EQ(GetInputFlag(14), 0);
}

TEST_F(KeyFlags, WithoutControllerSetupFailsAndKeyboardWorks) {
    EXPECT_FALSE(InitDirectInput(instance_, window_));
    EXPECT_EQ(g_pDirectInput, nullptr);
    EXPECT_EQ(g_pController, nullptr);
    plat::headless::SetKey(plat::VK_LEFT, true, false);
    plat::headless::SetKey(plat::VK_SPACE, true, false);
    plat::headless::SetKey(plat::VK_RETURN, true, false);
    PollInput();
    EXPECT_EQ(SetFlags(), (std::set<int>{INPUT_LEFT, INPUT_BUTTON1, kEnter}));
    ReleaseDirectInput();  // safe with nothing set up
}

TEST_F(KeyFlags, NullHandlesFailWithoutSetup) {
    // With a controller present, the failures below come from the null handle and not from a
    // missing device.
    plat::headless::AttachController();
    EXPECT_FALSE(InitDirectInput(nullptr, window_));
    EXPECT_FALSE(InitDirectInput(instance_, nullptr));
    EXPECT_EQ(g_pDirectInput, nullptr);
    EXPECT_EQ(g_pController, nullptr);
}

TEST_F(KeyFlags, SetupKeepsControllerAndCaps) {
    AttachAndInit();
    EXPECT_NE(g_pDirectInput, nullptr);
    EXPECT_EQ(g_ControllerCaps.size, 44u);
    EXPECT_EQ(g_ControllerCaps.buttons, 12u);
    ReleaseDirectInput();
    EXPECT_EQ(g_pDirectInput, nullptr);
    EXPECT_EQ(g_pController, nullptr);
    // This second release, like the one in TearDown, finds both pointers already null.
    ReleaseDirectInput();
}

// A failed keyboard snapshot drops the controller's input too: Up, button 0 and the left
// deflection are all still held, yet the second poll leaves no flag set.
TEST_F(KeyFlags, FailedSnapshotGivesNoFlagsAtAll) {
    AttachAndInit();
    plat::headless::SetKey(plat::VK_UP, true, false);
    plat::headless::SetControllerButton(0, true);
    plat::headless::SetControllerAxis(0, -32768);
    PollInput();
    EXPECT_FALSE(SetFlags().empty());
    plat::headless::FailKeyboardSnapshot(true);
    PollInput();
    EXPECT_TRUE(SetFlags().empty());
}

TEST_F(KeyFlags, LostControllerKeepsKeyboardFlagsAndComesBack) {
    AttachAndInit();
    plat::headless::SetKey(plat::VK_UP, true, false);
    plat::headless::SetControllerAxis(0, 32767);
    PollInput();
    EXPECT_EQ(SetFlags(), (std::set<int>{INPUT_UP, INPUT_RIGHT}));
    plat::headless::SetForeground(false);
    PollInput();
    EXPECT_EQ(SetFlags(), (std::set<int>{INPUT_UP}));
    // A second poll in the background checks that the keyboard flag also holds while the
    // controller stays lost, not just on the poll that first meets the loss.
    PollInput();
    EXPECT_EQ(SetFlags(), (std::set<int>{INPUT_UP}));
    plat::headless::SetForeground(true);
    PollInput();  // re-acquired on this poll
    EXPECT_EQ(SetFlags(), (std::set<int>{INPUT_UP, INPUT_RIGHT}));
}

// Unlike a failed keyboard snapshot, a failed controller read costs only the controller's flags:
// button 0 adds nothing and Down stays.
TEST_F(KeyFlags, FailedStateReadKeepsKeyboardFlags) {
    AttachAndInit();
    plat::headless::SetKey(plat::VK_DOWN, true, false);
    plat::headless::SetControllerButton(0, true);
    plat::headless::FailControllerState(true);
    PollInput();
    EXPECT_EQ(SetFlags(), (std::set<int>{INPUT_DOWN}));
}

TEST_F(KeyFlags, AnAxisThatRefusesItsRangeStopsTheRangesButKeepsTheController) {
    plat::headless::AttachController(2, 12);
    // The refusal must be armed between attaching and setup, since setup is what sets the ranges;
    // hence no AttachAndInit here. Axis 0 gets its range before axis 1 refuses, and
    // InitDirectInput still returns true.
    plat::headless::FailControllerAxisRange(1);
    ASSERT_TRUE(InitDirectInput(instance_, window_));
    ASSERT_NE(g_pController, nullptr);
    plat::headless::SetControllerAxis(0, -32768);  // ranged: -1000
    PollInput();
    // The Y axis kept the device's own 0..65535 range, so its centre reads as down.
    EXPECT_EQ(SetFlags(), (std::set<int>{INPUT_LEFT, INPUT_DOWN}));
    ReleaseDirectInput();
}

}  // namespace
