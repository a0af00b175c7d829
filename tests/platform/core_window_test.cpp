// Windows on the headless backend: sizes and their reports, classes, menus,
// minimise and restore, dialogs, boxes, the cursor, and the virtual clock.
#include <gtest/gtest.h>

#include "window_fixture.h"

namespace {

// Kept for the life of the program because the fixture stores its address and a test compares
// GetMenu with that address. The letter after & is the mnemonic: Alt+S opens the third pop-up,
// whose one item sends 32771.
const plat::Menu kMenu{{{"ﾌｧｲﾙ(&F)", {{105, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}},
                        {"ﾍﾙﾌﾟ(&H)", {{104, "ﾊﾞｰｼﾞｮﾝ情報(&A) ..."}}},
                        {"画面(&S)", {{32771, "画面モードの変更 Alt+S(&F)"}}}}};

class Windows : public WindowFixture {
protected:
    // menu_ is set first so that it is in place when the base set-up runs.
    void SetUp() override {
        menu_ = &kMenu;
        WindowFixture::SetUp();
    }
    // A size report packs the client width in the low word of lParam and the height in the high
    // word.
    static std::pair<int, int> SizeOf(const Received& r) {
        return {plat::LowWord(static_cast<std::uintptr_t>(r.lParam)),
                plat::HighWord(static_cast<std::uintptr_t>(r.lParam))};
    }
};

TEST_F(Windows, CreationReportsTheClientSizeBelowTheMenuBar) {
    plat::Window* window = Create(plat::STYLE_OVERLAPPEDWINDOW, 640, 480);
    ASSERT_NE(window, nullptr);
    // No loop has run yet, so the report has to be delivered during creation itself.
    ASSERT_EQ(s_received.size(), 1u);
    EXPECT_EQ(s_received[0].message, plat::MSG_SIZE);
    EXPECT_EQ(s_received[0].wParam, plat::SIZE_RESTORED);
    // The menu bar takes 20 of the 480 rows; the width is unchanged.
    EXPECT_EQ(SizeOf(s_received[0]), std::make_pair(640, 460));
    plat::Rect client, outer;
    ASSERT_TRUE(plat::GetClientRect(window, &client));
    ASSERT_TRUE(plat::GetWindowRect(window, &outer));
    EXPECT_EQ(client, (plat::Rect{0, 0, 640, 460}));
    // The outer rectangle is in screen coordinates: position (100, 50) plus 640 and 480 gives 740
    // and 530, while the client rectangle starts at (0, 0).
    EXPECT_EQ(outer, (plat::Rect{100, 50, 740, 530}));
    plat::Point p{3, 4};
    ASSERT_TRUE(plat::ClientToScreen(window, &p));
    EXPECT_EQ(p.x, 103);
    // The client area begins below the bar, so with its 20 rows the client's y of 4 becomes 50 +
    // 20 + 4 = 74 on the screen.
    EXPECT_EQ(p.y, 50 + plat::GetSystemMetrics(plat::METRIC_CYMENU) + 4);
    EXPECT_EQ(plat::headless::MainWindow(), window);
    EXPECT_EQ(plat::CreateWindow("unknown", "x", 0, 0, 0, 10, 10, instance_), nullptr);
}

TEST_F(Windows, ClassIsUnregisteredOnlyWithoutWindows) {
    plat::Window* window = Create();
    ASSERT_NE(window, nullptr);
    // Refused while a window of the class exists; an unknown name is refused as well.
    EXPECT_FALSE(plat::UnregisterClass("test", instance_));
    EXPECT_FALSE(plat::UnregisterClass("unknown", instance_));
    plat::DestroyWindow(window);
    EXPECT_TRUE(plat::UnregisterClass("test", instance_));
    // With the class gone creation yields null, and the name is free to be registered again.
    EXPECT_EQ(Create(), nullptr);
    plat::WindowClass cls;
    cls.className = "test";
    cls.proc = plat::DefWindowProc;
    EXPECT_TRUE(plat::RegisterClass(instance_, cls));
}

TEST_F(Windows, DefaultSizeAndSecondReportOnResize) {
    plat::Window* window = plat::CreateWindow("test", "Test", plat::STYLE_OVERLAPPEDWINDOW, plat::USE_DEFAULT, 0,
                                              plat::USE_DEFAULT, 0, instance_);
    ASSERT_EQ(s_received.size(), 1u);
    // The default size is left open, so only positive values are required. w and h are the client
    // size here, but the next call passes them as the outer size. The client area therefore
    // shrinks by the height of the bar, which is what makes a second report due.
    auto [w, h] = SizeOf(s_received[0]);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // A new outer size gives one more report; the same size again gives none.
    plat::SetWindowPos(window, plat::ZOrder::Unchanged, 10, 10, w, h, plat::SWP_SHOWWINDOW);
    ASSERT_EQ(s_received.size(), 2u);
    EXPECT_EQ(SizeOf(s_received[1]), std::make_pair(w, h - plat::GetSystemMetrics(plat::METRIC_CYMENU)));
    // Only the position changes, and a move alone sends no size report.
    plat::SetWindowPos(window, plat::ZOrder::Unchanged, 20, 20, w, h, 0);
    EXPECT_EQ(s_received.size(), 2u);
}

TEST_F(Windows, AdjustedRectGivesTheWantedClientArea) {
    // The 2D shells' sizing: outer + wanted - client, without moving.
    plat::Window* window = Create(plat::STYLE_CAPTION | plat::STYLE_SYSMENU | plat::STYLE_MINIMIZEBOX, 300, 200);
    plat::Rect outer, client;
    plat::GetWindowRect(window, &outer);
    plat::GetClientRect(window, &client);
    // Adding the missing client size to the outer size allows for the bar without knowing its
    // height. If the bar takes 20 of the 200 rows, the client area is 300 by 180 and the new outer
    // size is 640 by 500.
    plat::SetWindowPos(window, plat::ZOrder::Unchanged, 0, 0, outer.right - outer.left + 640 - client.right,
                       outer.bottom - outer.top + 480 - client.bottom, plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    plat::GetClientRect(window, &client);
    EXPECT_EQ(client, (plat::Rect{0, 0, 640, 480}));
    plat::Rect wanted{0, 0, 640, 480};
    // The same outer size worked out from the style and the presence of a menu. Only extents are
    // compared, because the adjusted rectangle need not start at the window's position.
    ASSERT_TRUE(plat::AdjustWindowRect(&wanted, plat::GetWindowStyle(window), true));
    plat::GetWindowRect(window, &outer);
    EXPECT_EQ(wanted.right - wanted.left, outer.right - outer.left);
    EXPECT_EQ(wanted.bottom - wanted.top, outer.bottom - outer.top);
}

TEST_F(Windows, RemovingTheMenuGrowsTheClientArea) {
    plat::Window* window = Create(plat::STYLE_POPUP | plat::STYLE_VISIBLE, 640, 480);
    s_received.clear();
    ASSERT_TRUE(plat::SetMenu(window, nullptr));
    EXPECT_EQ(plat::GetMenu(window), nullptr);
    // Without the bar the client area has the full 480 rows, and the change is reported at once.
    // Putting the menu back returns it to 460.
    ASSERT_EQ(s_received.size(), 1u);
    EXPECT_EQ(SizeOf(s_received[0]), std::make_pair(640, 480));
    plat::SetMenu(window, &kMenu);
    EXPECT_EQ(plat::GetMenu(window), &kMenu);
    EXPECT_EQ(SizeOf(s_received.back()), std::make_pair(640, 460));
}

TEST_F(Windows, MinimiseAndRestoreReportTheirKind) {
    plat::Window* window = Create();
    s_received.clear();
    plat::ShowWindow(window, plat::SHOW_MINIMIZED);
    plat::ShowWindow(window, plat::SHOW_NORMAL);
    // The restored report has to carry the size from before minimising; for the minimised one only
    // the kind is checked.
    ASSERT_EQ(s_received.size(), 2u);
    EXPECT_EQ(s_received[0].wParam, plat::SIZE_MINIMIZED);
    EXPECT_EQ(s_received[1].wParam, plat::SIZE_RESTORED);
    EXPECT_EQ(SizeOf(s_received[1]), std::make_pair(640, 460));
}

TEST_F(Windows, AltMnemonicOpensItsPopupAndChoosingPostsTheCommand) {
    Create();
    plat::headless::SetKey(plat::VK_MENU, true);
    plat::headless::SetKey('S', true);
    // Leaves the list of opened menus as it was, so that list holds just the pop-up opened by S.
    plat::headless::SetKey('Q', true);  // no pop-up has Q
    plat::headless::SetKey(plat::VK_MENU, false);
    plat::headless::ChooseMenuItem(32771);
    // Posted after the choice, so the command is delivered before the loop ends and is the last
    // message received.
    plat::PostQuitMessage(0);
    RunLoop();
    EXPECT_EQ(plat::headless::OpenedMenus(), (std::vector<std::string>{"画面(&S)"}));
    ASSERT_FALSE(s_received.empty());
    EXPECT_EQ(s_received.back().message, plat::MSG_COMMAND);
    EXPECT_EQ(plat::LowWord(s_received.back().wParam), 32771);
}

// Outside the test because AboutProc is passed as a plain function pointer and cannot capture a
// local. A test has to clear it before opening a dialog.
std::vector<std::uint32_t> s_dialogMessages;
bool AboutProc(plat::Dialog* dialog, std::uint32_t msg, plat::WParam wParam, plat::LParam) {
    s_dialogMessages.push_back(msg);
    if (msg == plat::MSG_INITDIALOG) return true;
    if (msg == plat::MSG_COMMAND &&
        (plat::LowWord(wParam) == plat::ID_OK || plat::LowWord(wParam) == plat::ID_CANCEL)) {
        // The identifier given here becomes the return value of DialogBox.
        plat::EndDialog(dialog, plat::LowWord(wParam));
        return true;
    }
    return false;
}

TEST_F(Windows, DialogIsRecordedAndEndedThroughItsProcedure) {
    plat::Window* window = Create();
    plat::DialogTemplate about{"ﾊﾞｰｼﾞｮﾝ情報", {"Test 1.0", "(c) us"}};
    s_dialogMessages.clear();
    // Nobody presses a button: the headless backend sends MSG_INITDIALOG and then answers with
    // ID_OK itself, so the call returns without waiting.
    EXPECT_EQ(plat::DialogBox(instance_, about, window, &AboutProc), plat::ID_OK);
    EXPECT_EQ(s_dialogMessages, (std::vector<std::uint32_t>{plat::MSG_INITDIALOG, plat::MSG_COMMAND}));
    ASSERT_EQ(plat::headless::Dialogs().size(), 1u);
    EXPECT_EQ(plat::headless::Dialogs()[0].caption, "ﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(plat::headless::Dialogs()[0].lines, about.lines);
}

TEST_F(Windows, BoxesAndDebugOutputAreCaptured) {
    plat::Window* window = Create();
    EXPECT_EQ(plat::MessageBox(window, "DirectInputオブジェクトの作成に失敗", nullptr, plat::MB_ICONERROR),
              plat::ID_OK);
    plat::MessageBox(nullptr, "text", "caption", plat::MB_OK);
    plat::OutputDebugString("line\n");
    // A reference to the backend's own list, so it is not used after the Reset below, where the
    // list is fetched again.
    const auto& boxes = plat::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "DirectInputオブジェクトの作成に失敗");
    EXPECT_EQ(boxes[0].caption, "Error");  // the system's default caption
    EXPECT_TRUE(boxes[0].owned);
    EXPECT_EQ(boxes[1].caption, "caption");
    EXPECT_FALSE(boxes[1].owned);
    EXPECT_EQ(plat::headless::DebugOutput(), (std::vector<std::string>{"line\n"}));
    // Reset empties the recorded boxes and also forgets the main window, which this test has not
    // destroyed.
    plat::headless::Reset();
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
    EXPECT_EQ(plat::headless::MainWindow(), nullptr);
}

TEST_F(Windows, CursorShowCountFollowsTheWindowSystem) {
    // ShowCursor returns the new value of a counter that starts at 0. A hide subtracts one and a
    // show adds one, with no stop at zero in either direction.
    EXPECT_EQ(plat::ShowCursor(false), -1);
    EXPECT_EQ(plat::ShowCursor(false), -2);
    EXPECT_EQ(plat::ShowCursor(true), -1);
    EXPECT_EQ(plat::ShowCursor(true), 0);
    EXPECT_EQ(plat::ShowCursor(true), 1);
    EXPECT_EQ(plat::headless::CursorCount(), 1);
}

TEST(Clock, VirtualClockMovesOnlyWhenTold) {
    plat::headless::Reset();
    EXPECT_EQ(plat::timeGetTime(), 0u);
    plat::headless::SetClock(0xFFFFFFF0u);
    // Sleep moves the virtual clock: 0xFFFFFFF0 + 9 is 0xFFFFFFF9, and 10 more passes 32 bits and
    // leaves 3.
    plat::Sleep(9);
    plat::headless::AdvanceClock(10);  // wraps
    EXPECT_EQ(plat::timeGetTime(), 3u);
    // A sleep of zero is recorded too, so the list shows calls and not just elapsed time.
    plat::Sleep(0);
    EXPECT_EQ(plat::headless::Sleeps(), (std::vector<std::uint32_t>{9, 0}));
    plat::headless::ClearSleeps();
    EXPECT_TRUE(plat::headless::Sleeps().empty());
}

}  // namespace
