// The 3D shell's entry, window class, main window, message loop and the switch
// between a window and the full screen.
#include <cstdlib>

#include "about_box.h"
#include "key_flags.h"
#include "platform/input.h"
#include "shell3d.h"
#include "sound_slots.h"
#include "window_class.h"

// Runs the program from start to exit: it creates the window, starts the device, input and sound,
// and then handles messages, drawing a frame whenever none is waiting. WndProc does not touch the
// device; it only leaves requests in g_ModeSwitchRequested and g_ResizeRequested, which the idle
// step of the loop in WinMain carries out. Shell3DMain must set g_pGame3D first, because the loop
// and the device resets call the game through it.
const Game3D* g_pGame3D = nullptr;
char g_TitleText[100];
char g_ClassName[100];
plat::Instance* g_hInst = nullptr;
plat::Window* g_hWnd = nullptr;
const plat::Menu* g_hMenu = nullptr;
int g_WindowWidth = 640, g_WindowHeight = 480;
int g_FullScreenWidth = 640, g_FullScreenHeight = 480;
plat::Rect g_WindowRect;
int g_ModeSwitchRequested = 0;
int g_ResizeRequested = 0;

void RegisterWindowClass(plat::Instance* instance) {
    RegisterShellWindowClass(instance, g_ClassName, WndProc, false);  // the window colour
}

bool CreateMainWindow(plat::Instance* instance, int showCommand) {
    g_hInst = instance;
    g_hWnd = plat::CreateWindow(g_ClassName, g_TitleText, plat::STYLE_OVERLAPPEDWINDOW | plat::STYLE_VISIBLE,
                                plat::USE_DEFAULT, 0, plat::USE_DEFAULT, 0, instance);
    if (g_hWnd == nullptr) return false;
    // The size reports of the creation have replaced 640 x 480 by the client size.
    const plat::Rect desktop = plat::GetDesktopRect();
    // Centres the window: on a 1920 x 1080 desktop a 640 x 480 window gets left 960 - 320 = 640
    // and top 540 - 240 = 300.
    const int left = static_cast<int>(desktop.right * 0.5 - g_WindowWidth * 0.5);
    const int top = static_cast<int>(desktop.bottom * 0.5 - g_WindowHeight * 0.5);
    plat::SetWindowPos(g_hWnd, plat::ZOrder::Top, left, top, g_WindowWidth, g_WindowHeight, plat::SWP_SHOWWINDOW);
    g_hMenu = plat::GetMenu(g_hWnd);
    plat::ShowWindow(g_hWnd, showCommand);
    plat::UpdateWindow(g_hWnd);
    return true;
}

plat::LResult WndProc(plat::Window* window, std::uint32_t message, plat::WParam wParam, plat::LParam lParam) {
    switch (message) {
        case plat::MSG_DESTROY: plat::PostQuitMessage(0); return 0;
        case plat::MSG_SIZE:
            // Minimizing is left out, so the last usable size is kept. Several reports before the
            // next idle step lead to one reset only.
            if (wParam == plat::SIZE_RESTORED || wParam == plat::SIZE_MAXIMIZED) {
                // The low word is the client width and the high word the height: 0x01E00280 gives
                // 640 and 480.
                g_WindowWidth = plat::LowWord(static_cast<std::uintptr_t>(lParam));
                g_WindowHeight = plat::HighWord(static_cast<std::uintptr_t>(lParam));
                g_ResizeRequested = 1;
            }
            return 0;
        case plat::MSG_KEYDOWN:
            // Closing goes on through DefWindowProc, which destroys the window; MSG_DESTROY then
            // posts the quit message that ends the loop.
            if (wParam == plat::VK_ESCAPE) plat::PostMessage(g_hWnd, plat::MSG_CLOSE, 0, 0);
            return 0;
        case plat::MSG_COMMAND:
            switch (plat::LowWord(wParam)) {
                case IDM_ABOUT:
                    if (const plat::DialogTemplate* box = plat::GetResources(g_hInst).aboutBox)
                        plat::DialogBox(g_hInst, *box, window, AboutDlgProc);
                    return 0;
                case IDM_EXIT: plat::DestroyWindow(window); return 0;
                case IDM_SCREENMODE: g_ModeSwitchRequested = 1; return 0;
                default: break;
            }
            break;
        default: break;
    }
    return plat::DefWindowProc(window, message, wParam, lParam);
}

// Switches in two stages: first the device is reset with the new parameters, then the window's
// style, place, menu and cursor follow. The tests on Windowed in the second stage therefore see
// the new mode, not the old one.
void ToggleScreenMode() {
    g_ModeSwitchRequested = 0;
    if (g_d3dpp.Windowed) {
        // Saved before anything changes, because the way back to a window restores this place and
        // size.
        plat::GetWindowRect(g_hWnd, &g_WindowRect);
        g_d3dpp.Windowed = false;
        g_d3dpp.BackBufferWidth = static_cast<std::uint32_t>(g_FullScreenWidth);
        g_d3dpp.BackBufferHeight = static_cast<std::uint32_t>(g_FullScreenHeight);
        // Full screen needs a definite format and size; D3DFMT_UNKNOWN is allowed only in a
        // window.
        g_d3dpp.BackBufferFormat = plat::D3DFMT_X8R8G8B8;
    } else {
        g_d3dpp.Windowed = true;
        g_d3dpp.BackBufferWidth = 0;
        g_d3dpp.BackBufferHeight = 0;
        g_d3dpp.BackBufferFormat = plat::D3DFMT_UNKNOWN;
    }
    PrepareDeviceReset();
    if (g_pd3dDevice != nullptr) g_pd3dDevice->Reset(&g_d3dpp);
    g_DeviceReady = plat::Succeeded(FinishDeviceReset()) ? 1 : 0;

    if (g_d3dpp.Windowed) {
        plat::SetWindowStyle(g_hWnd, plat::STYLE_OVERLAPPEDWINDOW | plat::STYLE_VISIBLE);
        plat::SetWindowPos(g_hWnd, plat::ZOrder::NoTopmost, g_WindowRect.left, g_WindowRect.top,
                           g_WindowRect.right - g_WindowRect.left, g_WindowRect.bottom - g_WindowRect.top,
                           plat::SWP_SHOWWINDOW);
        plat::SetMenu(g_hWnd, g_hMenu);
        // ShowCursor keeps a count, so each hide on entering full screen needs exactly one show on
        // leaving it.
        plat::ShowCursor(true);
    } else {
        plat::SetWindowStyle(g_hWnd, plat::STYLE_POPUP | plat::STYLE_VISIBLE);
        plat::SetWindowPos(g_hWnd, plat::ZOrder::Topmost, 0, 0, g_WindowRect.right - g_WindowRect.left,
                           g_WindowRect.bottom - g_WindowRect.top, plat::SWP_SHOWWINDOW);
        // The handle is kept before the menu is taken off. SetMenu with null detaches the menu
        // without destroying it, so the same one can be put back later.
        g_hMenu = plat::GetMenu(g_hWnd);
        plat::SetMenu(g_hWnd, nullptr);
        plat::ShowCursor(false);
    }
}

int WinMain(plat::Instance* instance, plat::Instance* /*previous*/, const char* /*commandLine*/, int showCommand) {
    // Both strings are loaded first because the window class and the window are created from them.
    plat::LoadString(instance, IDS_APP_TITLE, g_TitleText, sizeof g_TitleText);
    plat::LoadString(instance, IDC_PROGRAM, g_ClassName, sizeof g_ClassName);
    RegisterWindowClass(instance);
    // Mended: KEPT-AND-MENDED.md [runtime-failed-start-status]
    // A step that fails ends the program with a failure status.
    if (!CreateMainWindow(instance, showCommand)) return EXIT_FAILURE;
    // The window has to exist by now, since the device, input and sound are all set up with
    // g_hWnd.
    if (!InitDirect3D()) return EXIT_FAILURE;
    InitDirectInput(instance, g_hWnd);
    if (!InitDirectMusic(g_hWnd)) return EXIT_FAILURE;
    const plat::AcceleratorTable* accelerators = plat::LoadAccelerators(instance);
    g_pGame3D->StartUp();

    plat::Message msg;
    for (;;) {
        // Waiting messages go first, and a frame is drawn only when the queue is empty.
        if (plat::PeekMessage(&msg, true)) {
            if (msg.message == plat::MSG_QUIT) break;
            // A key that matches an accelerator has already been sent on as a command, so it must
            // not be dispatched as well.
            if (!plat::TranslateAccelerator(msg.window, accelerators, msg)) {
                plat::TranslateMessage(msg);
                plat::DispatchMessage(msg);
            }
        } else {
            // The switch comes before the resize, so a size report raised by the switch is dealt
            // with in the same idle step, before the frame.
            if (g_ModeSwitchRequested == 1) ToggleScreenMode();
            if (g_ResizeRequested == 1) ResizeDevice();
            RenderFrame();
        }
    }

    ReleaseDirectMusic();
    ReleaseDirectInput();
    // The device is released before the Direct3D object that created it.
    if (g_pd3dDevice != nullptr) {
        g_pd3dDevice->Release();
        g_pd3dDevice = nullptr;
    }
    if (g_pD3D != nullptr) {
        g_pD3D->Release();
        g_pD3D = nullptr;
    }
    // The quit message carries the exit code given to PostQuitMessage, which is 0 in WndProc.
    return static_cast<int>(msg.wParam);
}

int Shell3DMain(const Game3D& game, int argc, char** argv) {
    // Only the address is kept, so the game must live until this call returns. A temporary passed
    // as the argument does.
    g_pGame3D = &game;
    plat::Instance* instance = plat::StartProgram(*game.resources, argc, argv);
    return WinMain(instance, nullptr, "", plat::SHOW_DEFAULT);
}
