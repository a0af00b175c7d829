// tindra's window shell: the entry, the window class and its one 640 x 480
// window with the menu, the set-up and release of the drawing layer, input
// and sound, and the message loop that runs one game frame per idle step
// while the window is active, paced to 14 ms. No full screen, no quit key.
//
// The program is its game library plus one TindraGame, which its main hands
// to TindraMain. The shell calls nothing else of the game; the drawing layer
// (graphics.h), the key flags and the sound slots are the shell's to set up
// and release.
#pragma once

#include <cstdint>

#include "platform/core.h"

// ---------------------------------------------------------------- the seam
struct TindraGame {
    void (*GameFrame)();                      // once per idle step while the window is active
    const plat::ProgramResources* resources;  // title, class name, menu, accelerators, about box, icon
};

// The whole program: keeps the game, starts the platform with its resources
// and runs WinMain. A test that wants to see every frame hands over a copy
// whose GameFrame calls the game's and then looks around.
int TindraMain(const TindraGame& game, int argc, char** argv);
// The game the shell runs (set by TindraMain; the idle step calls through it).
extern const TindraGame* g_pGame;

// ---------------------------------------------------------------- the shell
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

int WinMain(plat::Instance* instance, plat::Instance* previous, const char* commandLine, int showCommand);
plat::LResult WndProc(plat::Window* window, std::uint32_t message, plat::WParam wParam, plat::LParam lParam);
