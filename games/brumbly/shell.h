// brumbly's own window shell: one borderless 800 x 600 window shown full
// screen, the renderer, the mouse, the key flags and the sound slots, and a
// peek-message loop that runs the game's frame at most once every 14 ms,
// whether or not the window is in front. Escape ends the program at once.
// There is no menu, no about box and no windowed mode.
//
// The program is its game library plus one BrumblyGame, which its main hands
// to BrumblyMain. The shell calls nothing else of the game.
#pragma once

#include <cstdint>

#include "game_state.h"
#include "mouse_device.h"
#include "platform/core.h"
#include "renderer.h"

// ---------------------------------------------------------------- the seam
struct BrumblyGame {
    void (*InitGameData)();                   // once, after the sound slots are set up
    void (*GameFrame)();                      // once per idle step: input, one step, drawing, present
    const plat::ProgramResources* resources;  // the program icon
};

// The whole program: keeps the game, starts the platform with its resources
// and runs WinMain. A test that wants to see every frame hands over a copy
// whose GameFrame calls the game's and then looks around.
int BrumblyMain(const BrumblyGame& game, int argc, char** argv);
// The game the shell runs (set by BrumblyMain).
extern const BrumblyGame* g_pGame;

// ---------------------------------------------------------------- the shell
constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
constexpr std::uint32_t FRAME_MILLISECONDS = 14;

extern plat::Window* g_hWnd;  // the program's one window
extern MouseDevice* g_pMouse;
extern std::uint32_t g_FrameStartTime;  // timeGetTime at the start of each idle step

int WinMain(plat::Instance* instance, plat::Instance* previous, const char* commandLine, int showCommand);
plat::LResult WndProc(plat::Window* window, std::uint32_t message, plat::WParam wParam, plat::LParam lParam);
