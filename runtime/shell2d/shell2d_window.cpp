// Program entry, main window, main loop and window procedure of the 2D shell.
#include <cstdlib>

#include "key_flags.h"
#include "platform/input.h"
#include "shell2d.h"
#include "sound_slots.h"
#include "window_class.h"

// Runs a 2D program from window creation to exit. WinMain loads the names, creates the window,
// starts music, input and video in that order, then lets the game set up its data and loops:
// waiting messages go to WndProc, and an empty queue gives one frame step. WndProc and the loop
// meet in the globals below, which carry activity, screen mode and menu state. g_pGame2D must be
// set before WinMain runs, as its callbacks are called without a null check.
const Game2D* g_pGame2D = nullptr;
plat::Instance* g_hInst = nullptr;
plat::Window* g_hWnd = nullptr;
char g_TitleText[100] = {};
char g_ClassName[100] = {};
// Cleared on losing activation; it stops GameFrame, while pacing and presenting go on.
bool g_bActive = true;
std::uint32_t g_FrameStartTime = 0;
// Read by InitDirectDraw to choose the set-up, so a mode switch changes it before the objects are
// rebuilt.
bool g_bWindowed = true;
bool g_bMenuShown = false;
std::int32_t g_CursorCount = 0;
// Taken from the window by InitDirectDraw, so the menu can be attached again after being removed
// in full screen.
const plat::Menu* g_hMenu = nullptr;

namespace {

constexpr std::int32_t kClientWidth = 640;
constexpr std::int32_t kClientHeight = 480;
constexpr std::uint32_t kFrameStepMs = 14;
constexpr std::uint32_t kWindowStyle = plat::STYLE_CAPTION | plat::STYLE_SYSMENU | plat::STYLE_MINIMIZEBOX;
constexpr std::uint32_t kFullScreenStyle = plat::STYLE_POPUP | plat::STYLE_VISIBLE | plat::STYLE_SYSMENU;
constexpr std::uint32_t kBackToWindowStyle =
    plat::STYLE_POPUP | plat::STYLE_VISIBLE | plat::STYLE_CAPTION | plat::STYLE_SYSMENU | plat::STYLE_MINIMIZEBOX;
constexpr std::uint32_t kFullScreenLevel = plat::COOP_EXCLUSIVE | plat::COOP_FULLSCREEN | plat::COOP_ALLOWREBOOT;
// The gap between the two limits stops flicker: the menu appears below row 100 and goes only past
// row 200, so at row 150 it stays as it is.
constexpr std::int16_t kMenuShowBelow = 100;
constexpr std::int16_t kMenuHideAbove = 200;

// The cursor balance moves between 0 (shown) and -1 (hidden), one call at a time.
void ShowCursorBalanced() {
    while (g_CursorCount < 0) {
        plat::ShowCursor(true);
        ++g_CursorCount;
    }
}

void HideCursorBalanced() {
    while (g_CursorCount >= 0) {
        plat::ShowCursor(false);
        --g_CursorCount;
    }
}

void RunIdleStep() {
    g_FrameStartTime = plat::timeGetTime();
    if (g_bActive) g_pGame2D->GameFrame(g_hWnd);
    const std::int32_t d = FrameWait(g_FrameStartTime, plat::timeGetTime());
    // A negative wait means the frame overran its 14 ms, and the step goes on without sleeping;
    // the upper bound rejects a wait longer than a whole step.
    if (d >= 0 && d <= static_cast<std::int32_t>(kFrameStepMs)) plat::Sleep(static_cast<std::uint32_t>(d));
    PresentBackBuffer(g_hWnd);
}

}  // namespace

// Milliseconds left of the 14 ms step, negative once it has passed: start 1000 gives 9 at 1005 and
// -6 at 1020. The sum is unsigned and converted last, so it survives the clock wrapping: start
// 0xFFFFFFFA and now 2 give 6.
std::int32_t FrameWait(std::uint32_t frameStart, std::uint32_t now) {
    return static_cast<std::int32_t>(frameStart + kFrameStepMs - now);
}

int WinMain(plat::Instance* instance, plat::Instance*, const char*, int showCmd) {
    // Both names are needed by the registration and creation that follow.
    plat::LoadString(instance, IDS_TITLE, g_TitleText, static_cast<int>(sizeof g_TitleText));
    plat::LoadString(instance, IDS_CLASSNAME, g_ClassName, static_cast<int>(sizeof g_ClassName));
    RegisterWindowClass(instance);
    // Mended: KEPT-AND-MENDED.md [runtime-failed-start-status]
    // A step that fails ends the program with a failure status.
    if (!CreateMainWindow(instance, showCmd)) return EXIT_FAILURE;
    plat::LoadAccelerators(instance);  // loaded and never translated
    if (!InitDirectMusic(g_hWnd)) return EXIT_FAILURE;
    InitDirectInput(instance, g_hWnd);  // without a controller the keyboard still works
    if (!InitDirectDraw(g_hWnd)) return EXIT_FAILURE;
    plat::srand(static_cast<unsigned int>(plat::Time()));
    // The game's own set-up comes last, when the random numbers are seeded and the sheet and
    // surfaces exist.
    g_pGame2D->InitGameData();

    plat::Message msg;
    for (;;) {
        // Peeking leaves the message in the queue for GetMessage to take. A frame runs only when
        // nothing waits, so a burst of messages delays the game.
        if (plat::PeekMessage(&msg, false)) {
            // Zero means the quit message; its wParam is the code given to PostQuitMessage.
            if (plat::GetMessage(&msg) == 0) return static_cast<int>(msg.wParam);
            plat::TranslateMessage(msg);
            plat::DispatchMessage(msg);
        } else {
            RunIdleStep();
        }
    }
}

void RegisterWindowClass(plat::Instance* instance) {
    RegisterShellWindowClass(instance, g_ClassName, WndProc, true);  // the stock black brush
}

bool CreateMainWindow(plat::Instance* instance, int showCmd) {
    g_hInst = instance;
    g_hWnd = plat::CreateWindow(g_ClassName, g_TitleText, kWindowStyle, plat::USE_DEFAULT, plat::USE_DEFAULT,
                                plat::USE_DEFAULT, plat::USE_DEFAULT, instance);
    if (!g_hWnd) return false;
    plat::Rect outer, client;
    plat::GetWindowRect(g_hWnd, &outer);
    plat::GetClientRect(g_hWnd, &client);
    // The borders are measured from the window as created, and the outer size is set so that the
    // client area becomes 640x480. An outer width of 200 around a client width of 194 gives 200 +
    // 640 - 194 = 646.
    plat::SetWindowPos(
        g_hWnd, plat::ZOrder::Unchanged, 0, 0, outer.right - outer.left + kClientWidth - (client.right - client.left),
        outer.bottom - outer.top + kClientHeight - (client.bottom - client.top), plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    plat::ShowWindow(g_hWnd, showCmd);
    plat::UpdateWindow(g_hWnd);
    return true;
}

plat::LResult WndProc(plat::Window* window, std::uint32_t msg, plat::WParam wParam, plat::LParam lParam) {
    switch (msg) {
        case plat::MSG_COMMAND:
            switch (plat::LowWord(wParam)) {
                case IDM_ABOUT:
                    // A program without an about box simply ignores the command.
                    if (const plat::DialogTemplate* about = plat::GetResources(g_hInst).aboutBox)
                        plat::DialogBox(g_hInst, *about, window, AboutDlgProc);
                    return 0;
                case IDM_EXIT: plat::DestroyWindow(window); return 0;
                case IDM_SCREENMODE:
                    // A failed switch ends the program through MSG_DESTROY.
                    if (!ToggleScreenMode(window)) plat::DestroyWindow(window);
                    return 0;
                default: return plat::DefWindowProc(window, msg, wParam, lParam);
            }
        case plat::MSG_MOUSEMOVE:
            // Mended: KEPT-AND-MENDED.md [runtime-menu-band-above]
            // The row is a signed 16-bit number: above the picture (the band
            // over a picture shown letterboxed in full screen) it is negative.
            UpdateMenuForMouse(static_cast<std::int16_t>(plat::HighWord(static_cast<std::uintptr_t>(lParam))), window);
            return 0;
        case plat::MSG_KEYDOWN:
            // Posted, not sent, so the close is handled in a later turn of the loop; it reaches
            // DefWindowProc, whose usual answer is to destroy the window.
            if (wParam == plat::VK_ESCAPE) plat::PostMessage(window, plat::MSG_CLOSE, 0, 0);
            return 0;  // other keys are swallowed
        case plat::MSG_DESTROY:
            // This only queues the quit; the loop ends when GetMessage returns zero, after the
            // releases below have run.
            plat::PostQuitMessage(0);
            ReleaseDirectDraw();
            ReleaseDirectInput();
            ReleaseDirectMusic();
            return 0;
        case plat::MSG_ACTIVATE:
            switch (plat::LowWord(wParam)) {
                case plat::ACTIVE_NONE:
                    g_bActive = false;
                    MuteSound();
                    break;
                case plat::ACTIVE_ACTIVE:
                case plat::ACTIVE_CLICK:
                    if (plat::HighWord(wParam) == 0) {  // not while minimised
                        g_bActive = true;
                        UnmuteSound();
                    }
                    break;
                default: break;
            }
            // Default handling still runs after the flag and sound are updated.
            plat::DefWindowProc(window, msg, wParam, lParam);
            return 0;
        default: return plat::DefWindowProc(window, msg, wParam, lParam);
    }
}

void UpdateMenuForMouse(std::int16_t y, plat::Window* window) {
    // In a window this function leaves menu and cursor alone.
    if (g_bWindowed) return;
    if (!g_bMenuShown && y < kMenuShowBelow) {
        ShowCursorBalanced();
        // PresentBackBuffer reads this flag to leave the menu's rows uncovered, so it changes
        // together with SetMenu.
        g_bMenuShown = true;
        plat::SetMenu(window, g_hMenu);
    } else if (g_bMenuShown && y > kMenuHideAbove) {
        HideCursorBalanced();
        g_bMenuShown = false;
        plat::SetMenu(window, nullptr);
    }
}

// Returns false when the switch can't be made, which WndProc answers by closing the window.
// Otherwise cursor, cooperative level and window style change first, then the flag, then the video
// objects are rebuilt for the new mode.
bool ToggleScreenMode(plat::Window* window) {
    // Mended: KEPT-AND-MENDED.md [runtime-2d-failed-recreation]
    // After a failed re-creation there is no display object to switch: the
    // program closes, as it would for any other failed switch.
    if (!g_pDD) return false;
    if (g_bWindowed) {
        HideCursorBalanced();
        g_pDD->SetCooperativeLevel(window, kFullScreenLevel);
        if (!plat::SetWindowStyle(window, kFullScreenStyle)) return false;
        g_bWindowed = false;
    } else {
        ShowCursorBalanced();
        if (plat::VFailed(g_pDD->RestoreDisplayMode())) return false;
        g_pDD->SetCooperativeLevel(nullptr, plat::COOP_NORMAL);
        if (!plat::SetWindowStyle(window, kBackToWindowStyle)) return false;
        plat::Rect rect{0, 0, kClientWidth, kClientHeight};
        // Grows the 640x480 client rectangle by borders, caption and, if one is attached, the menu
        // bar, since SetWindowPos takes the outer size.
        plat::AdjustWindowRect(&rect, kBackToWindowStyle, plat::GetMenu(window) != nullptr);
        plat::SetWindowPos(window, plat::ZOrder::Unchanged, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                           plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
        g_bWindowed = true;
    }
    // The two modes make their back buffers differently, so everything is released and created
    // again; InitDirectDraw must see the new g_bWindowed. The game's data and sprite table are
    // untouched.
    ReleaseDirectDraw();
    InitDirectDraw(window);  // a failure leaves the objects missing; nothing draws until a later switch
    return true;
}

// Puts window state, clip rectangle and sprite table back to their starting values. The video
// pointers are not among them; ReleaseDirectDraw clears those.
void ResetShell2DGlobals() {
    g_pGame2D = nullptr;
    g_hInst = nullptr;
    g_hWnd = nullptr;
    g_TitleText[0] = '\0';
    g_ClassName[0] = '\0';
    g_bActive = true;
    g_FrameStartTime = 0;
    g_bWindowed = true;
    g_bMenuShown = false;
    g_CursorCount = 0;
    g_hMenu = nullptr;
    g_ClipRect = plat::Rect{0, 0, 640, 480};
    for (SpriteDef& row : g_SpriteTable) row = SpriteDef{};
}
