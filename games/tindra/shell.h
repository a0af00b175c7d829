// tindra's window shell: the entry, the window class and its one 640 x 480
// window with the menu, the set-up and release of the drawing layer, input
// and sound, and the message loop that runs one game frame per idle step
// while the window is active, paced to 14 ms. No full screen, no quit key.
#pragma once

#include <cstdint>

#include "platform/core.h"

// Resource and command numbers.
enum : int {
    IDS_APP_TITLE = 103,  // string: the window title
    IDM_ABOUT = 104,
    IDM_EXIT = 105,
    IDC_PROGRAM = 109,  // string: the class name; the menu and accelerators
};

constexpr std::uint32_t FRAME_MS = 14;

extern plat::Instance* g_hInst;
extern plat::Window* g_hWnd;
extern char g_TitleText[100];
extern char g_ClassName[100];
extern std::uint8_t g_bActive;  // frames run only while 1
extern std::uint32_t g_FrameStartTime;

const plat::ProgramResources& TindraResources();
int WinMain(plat::Instance* instance, plat::Instance* previous, const char* commandLine, int showCommand);
plat::LResult WndProc(plat::Window* window, std::uint32_t message, plat::WParam wParam, plat::LParam lParam);
// The program's entry: starts the platform with the resources, then WinMain.
int TindraMain(int argc, char** argv);
