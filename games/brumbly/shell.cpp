// The entry, the window, the set-up in its order, the message loop with its
// pacing, and the release.
#include "shell.h"

#include <cstdlib>

#include "key_flags.h"
#include "sound_slots.h"

using namespace plat;

const BrumblyGame* g_pGame = nullptr;
Window* g_hWnd = nullptr;
MouseDevice* g_pMouse = nullptr;
std::uint32_t g_FrameStartTime = 0;

namespace {

const char* const kName = "BRUMBLY";  // the window class and the title

void ReleaseMouse() {
    if (g_pMouse->m_pMouse != nullptr) {
        g_pMouse->m_pMouse->Unacquire();
        g_pMouse->m_pMouse->Release();
        g_pMouse->m_pMouse = nullptr;
    }
    if (g_pMouse->m_pDI != nullptr) {
        g_pMouse->m_pDI->Release();
        g_pMouse->m_pDI = nullptr;
    }
    delete g_pMouse;
    g_pMouse = nullptr;
}

// The rest of the 14 ms after a frame that began at g_FrameStartTime; a
// frame that took longer is followed at once by the next.
void PaceFrame() {
    const auto wait = static_cast<std::int32_t>(g_FrameStartTime + FRAME_MILLISECONDS - timeGetTime());
    if (wait >= 0 && wait <= static_cast<std::int32_t>(FRAME_MILLISECONDS)) Sleep(static_cast<std::uint32_t>(wait));
}

}  // namespace

int BrumblyMain(const BrumblyGame& game, int argc, char** argv) {
    g_pGame = &game;
    Instance* instance = StartProgram(*game.resources, argc, argv);
    return WinMain(instance, nullptr, "", SHOW_DEFAULT);
}

LResult WndProc(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (message == MSG_DESTROY || (message == MSG_KEYDOWN && wParam == VK_ESCAPE)) PostQuitMessage(0);
    return DefWindowProc(window, message, wParam, lParam);
}

int WinMain(Instance* instance, Instance*, const char*, int) {
    WindowClass cls;
    cls.className = kName;
    cls.proc = WndProc;
    cls.menu = nullptr;
    cls.blackBackground = false;
    cls.arrowCursor = false;
    RegisterClass(instance, cls);
    Window* window = g_hWnd =
        CreateWindow(kName, kName, STYLE_POPUP, USE_DEFAULT, USE_DEFAULT, SCREEN_WIDTH, SCREEN_HEIGHT, instance);

    // An early return releases nothing: the process simply ends.
    // Mended: KEPT-AND-MENDED.md [runtime-failed-start-status]
    // A step that fails ends the program with a failure status.
    g_pRenderer = new Renderer;
    if (Failed(g_pRenderer->Init(window, false, SCREEN_WIDTH, SCREEN_HEIGHT))) return EXIT_FAILURE;
    g_pMouse = new MouseDevice;
    if (Failed(g_pMouse->Init(instance, window))) return EXIT_FAILURE;
    InitDirectInput(instance, window);
    if (!InitDirectMusic(window)) return EXIT_FAILURE;
    g_pGame->InitGameData();

    ShowWindow(window, SHOW_DEFAULT);
    UpdateWindow(window);
    SetCursor(nullptr);

    Message msg;
    for (;;) {
        if (PeekMessage(&msg, false)) {
            if (GetMessage(&msg) == 0) break;
            TranslateMessage(msg);
            DispatchMessage(msg);
        } else {
            g_FrameStartTime = timeGetTime();
            g_pGame->GameFrame();
            PaceFrame();
        }
    }

    UnregisterClass(kName, instance);
    ReleaseMouse();
    ReleaseDirectInput();
    ReleaseDirectMusic();
    delete g_pRenderer;
    g_pRenderer = nullptr;
    return static_cast<int>(msg.wParam);
}
