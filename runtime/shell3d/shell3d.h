// velmora's window shell and its 3D device: start-up, the message loop with
// its idle step (screen-mode switch, resize, one frame), the window
// procedure, the switch between window and full screen, device creation with
// the capability checks, the frame, and the resets after a lost device, a
// resize or a mode switch, each bracketed by the game's two hooks.
//
// The game linked with the shell defines these four functions (velmora's
// global Game object g_Game stands behind them):
//   void StartUp();            once, after sound is set up, before the loop
//   void GameFrame();          once per drawn frame, between BeginScene and EndScene
//   int GameOnDeviceLost();    g_Game.OnDeviceLost(): before every device reset
//   int GameOnDeviceReset();   g_Game.OnDeviceReset(): after every device reset
// A hook result of 0 or more counts as success.
//
// A program's main is:
//   plat::Instance* instance = plat::StartProgram(VelmoraResources(), argc, argv);
//   return WinMain(instance, nullptr, "", plat::SHOW_DEFAULT);
#pragma once

#include <cstdint>

#include "platform/core.h"
#include "platform/video3d.h"

// ---------------------------------------------------------------- the game's hooks
void StartUp();
void GameFrame();
int GameOnDeviceLost();
int GameOnDeviceReset();

// ---------------------------------------------------------------- resources
enum : int {
    IDS_APP_TITLE = 103,
    IDD_ABOUTBOX = 103,
    IDM_ABOUT = 104,
    IDM_EXIT = 105,
    IDC_VELMORA = 109,  // class name string, menu and accelerators
    IDM_SCREENMODE = 32771,
};
const plat::ProgramResources& VelmoraResources();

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
