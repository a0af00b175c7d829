// The shell: start-up in its order, the message loop with its 14 ms pacing,
// the window procedure and the release at the end.
#include "shell.h"

#include <cstdlib>

#include "about_box.h"
#include "graphics.h"
#include "key_flags.h"
#include "sound_slots.h"
#include "window_class.h"

const TindraGame* g_pGame = nullptr;
plat::Instance* g_hInst = nullptr;
plat::Window* g_hWnd = nullptr;
char g_TitleText[100];
char g_ClassName[100];
std::uint8_t g_bActive = 1;
std::uint32_t g_FrameStartTime = 0;

namespace {

// The outer size of the window for a 640 x 480 picture, from the window
// system's frame and caption sizes (the menu bar's height is not added).
// Kept on purpose: KEPT-AND-MENDED.md [tindra-window-squeezed]
void OuterWindowSize(int* width, int* height) {
    *width = 640 + 2 * plat::GetSystemMetrics(plat::METRIC_CXDLGFRAME);
    *height =
        480 + 2 * plat::GetSystemMetrics(plat::METRIC_CYDLGFRAME) + plat::GetSystemMetrics(plat::METRIC_CYCAPTION);
}

// One idle step: a frame while active, then sleep for the rest of 14 ms.
void IdleStep() {
    g_FrameStartTime = plat::timeGetTime();
    if (g_bActive == 1) g_pGame->GameFrame();
    const auto wait = static_cast<std::int32_t>(g_FrameStartTime + FRAME_MS - plat::timeGetTime());
    if (wait >= 0 && wait <= static_cast<std::int32_t>(FRAME_MS)) plat::Sleep(static_cast<std::uint32_t>(wait));
}

}  // namespace

int WinMain(plat::Instance* instance, plat::Instance* /*previous*/, const char* /*commandLine*/, int showCommand) {
    g_hInst = instance;
    plat::LoadString(instance, IDS_APP_TITLE, g_TitleText, sizeof g_TitleText);
    plat::LoadString(instance, IDC_PROGRAM, g_ClassName, sizeof g_ClassName);
    RegisterShellWindowClass(instance, g_ClassName, WndProc, true);

    int width = 0, height = 0;
    OuterWindowSize(&width, &height);
    g_hWnd = plat::CreateWindow(g_ClassName, g_TitleText, plat::STYLE_OVERLAPPEDWINDOW | plat::STYLE_VISIBLE,
                                plat::USE_DEFAULT, plat::USE_DEFAULT, width, height, instance);
    // Mended: KEPT-AND-MENDED.md [runtime-failed-start-status]
    // A step that fails ends the program with a failure status.
    if (g_hWnd == nullptr) return EXIT_FAILURE;
    plat::ShowWindow(g_hWnd, showCommand);
    plat::UpdateWindow(g_hWnd);
    plat::LoadAccelerators(instance);  // loaded, never used for translation
    plat::srand(plat::timeGetTime() % 0x7FFF);

    if (plat::Failed(InitGraphics(g_hWnd))) {
        ReleaseGraphics();
        return EXIT_FAILURE;
    }
    InitDirectInput(g_hInst, g_hWnd);  // without a controller the keyboard still works
    if (!InitDirectMusic(g_hWnd)) return EXIT_FAILURE;

    plat::Message msg;
    for (;;) {
        if (plat::PeekMessage(&msg, false)) {
            if (plat::GetMessage(&msg) == 0) break;
            plat::TranslateMessage(msg);
            plat::DispatchMessage(msg);
        } else {
            IdleStep();
        }
    }
    ReleaseDirectMusic();
    ReleaseDirectInput();
    ReleaseGraphics();
    return static_cast<int>(msg.wParam);
}

plat::LResult WndProc(plat::Window* window, std::uint32_t message, plat::WParam wParam, plat::LParam lParam) {
    switch (message) {
        case plat::MSG_DESTROY: plat::PostQuitMessage(0); return 0;
        case plat::MSG_ACTIVATE:
            if (plat::LowWord(wParam) == plat::ACTIVE_NONE) {
                g_bActive = 0;
                MuteSound();
            } else if (plat::HighWord(wParam) == 0) {
                g_bActive = 1;
                UnmuteSound();
            }
            plat::DefWindowProc(window, message, wParam, lParam);
            return 0;
        case plat::MSG_COMMAND:
            switch (plat::LowWord(wParam)) {
                case IDM_ABOUT:
                    if (const plat::DialogTemplate* box = plat::GetResources(g_hInst).aboutBox)
                        plat::DialogBox(g_hInst, *box, window, AboutDlgProc);
                    return 0;
                case IDM_EXIT: plat::DestroyWindow(window); return 0;
                default: break;
            }
            break;
        default: break;
    }
    return plat::DefWindowProc(window, message, wParam, lParam);
}

int TindraMain(const TindraGame& game, int argc, char** argv) {
    g_pGame = &game;
    plat::Instance* instance = plat::StartProgram(*game.resources, argc, argv);
    return WinMain(instance, nullptr, "", plat::SHOW_DEFAULT);
}
