// The 3D window shell and its device: start-up, the message loop with its
// idle step (screen-mode switch, resize, one frame), the window procedure,
// the switch between window and full screen, device creation with the
// capability checks, the frame, and the resets after a lost device, a resize
// or a mode switch, each bracketed by the game's two hooks.
//
// A program built on this shell is its game library plus one Game3D, which
// its main hands to Shell3DMain. The shell calls nothing else of the game.
#pragma once

#include <cstdint>

#include "platform/core.h"
#include "platform/video3d.h"

// ---------------------------------------------------------------- the seam
struct Game3D {
    // The game's own entry points.
    void (*StartUp)();           // once, after sound is set up, before the loop
    void (*GameFrame)();         // once per drawn frame, between BeginScene and EndScene
    int (*GameOnDeviceLost)();   // before every device reset; 0 or more is success
    int (*GameOnDeviceReset)();  // after every device reset; 0 or more is success
    // Its resources: strings IDS_APP_TITLE and IDC_PROGRAM, menu and
    // accelerators IDC_PROGRAM, about box IDD_ABOUTBOX, icon.
    const plat::ProgramResources* resources;
};

// The whole program: keeps the game, starts the platform with its resources
// and runs WinMain. A program's main is
//   int main(int argc, char** argv) { return Shell3DMain(ProgramGame(), argc, argv); }
// A test or tool that wants to see every frame hands over a copy whose
// GameFrame calls the game's and then looks around.
int Shell3DMain(const Game3D& game, int argc, char** argv);
// The game the shell runs (set by Shell3DMain; the loop and the device resets
// call through it).
extern const Game3D* g_pGame3D;

// ---------------------------------------------------------------- resource ids
enum : int {
    IDS_APP_TITLE = 103,
    IDD_ABOUTBOX = 103,
    IDM_ABOUT = 104,
    IDM_EXIT = 105,
    IDC_PROGRAM = 109,  // class name string, menu and accelerators
    IDM_SCREENMODE = 32771,
};

// ---------------------------------------------------------------- shell globals
extern char g_TitleText[100];
extern char g_ClassName[100];
extern plat::Instance* g_hInst;
extern plat::Window* g_hWnd;
extern const plat::Menu* g_hMenu;
extern int g_WindowWidth, g_WindowHeight;          // 640 x 480 until the first size report
extern int g_FullScreenWidth, g_FullScreenHeight;  // 640 x 480
extern plat::Rect g_WindowRect;
extern int g_ModeSwitchRequested;
extern int g_ResizeRequested;

int WinMain(plat::Instance* instance, plat::Instance* previous, const char* commandLine, int showCommand);
void RegisterWindowClass(plat::Instance* instance);
bool CreateMainWindow(plat::Instance* instance, int showCommand);
plat::LResult WndProc(plat::Window* window, std::uint32_t message, plat::WParam wParam, plat::LParam lParam);
void ToggleScreenMode();

// ---------------------------------------------------------------- device globals
extern plat::Direct3D* g_pD3D;
extern plat::Device* g_pd3dDevice;
extern plat::D3DPRESENT_PARAMETERS g_d3dpp;
extern int g_DeviceReady;  // 1 draws each idle step; 0 tries to reset
extern plat::D3DVIEWPORT9 g_Viewport;

bool InitDirect3D();
plat::HResult RenderFrame();
plat::HResult DrawScene();
plat::HResult ResizeDevice();
plat::HResult PrepareDeviceReset();
plat::HResult FinishDeviceReset();
// The fixed render, texture-stage and sampler states; the game applies them
// at start-up and after every reset.
void SetRenderStates();

// Puts every shell and device global back to its value at program start
// (tests that run the shell several times in one process).
void ResetShellGlobals();
