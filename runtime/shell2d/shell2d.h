// The window shell of the 2D programs: entry point, window, main loop and
// window procedure; the 8-bit video objects with the sheet "GAMEBMP"; the
// sprite table with glyph text and numbers; the one-value record file.
//
// A program built on this shell is its game library plus one Game2D, which
// its main hands to Shell2DMain. The shell calls nothing else of the game.
#pragma once

#include <cstddef>
#include <cstdint>

#include "about_box.h"
#include "platform/core.h"
#include "platform/video2d.h"
#include "shell2d_variant.h"

// ================================================================ the seam (shell2d_resources.cpp)
struct Game2D {
    // The game's own entry points.
    // Runs once, after video and the random seed are set up, before the first frame.
    void (*InitGameData)();
    // One frame: PollInput first, then the scene, drawing into the back buffer,
    // and PresentBackBuffer at its end.
    void (*GameFrame)(plat::Window* window);
    // Its resources: strings IDS_TITLE and IDS_CLASSNAME, menu and
    // accelerators 109, about box 103, bitmap "GAMEBMP" (when the program
    // carries its sheet) and icon, as Shell2DResources builds them.
    const plat::ProgramResources* resources;
};

// The whole program: keeps the game, starts the platform with its resources
// and runs WinMain. A program's main is
//   int main(int argc, char** argv) { return Shell2DMain(ProgramGame(), argc, argv); }
// A test or tool that wants to see every frame hands over a copy whose
// GameFrame calls the game's and then looks around.
int Shell2DMain(const Game2D& game, int argc, char** argv);
// The game the shell runs (set by Shell2DMain; WinMain calls through it).
extern const Game2D* g_pGame2D;
// The about box 103 of a 2D program: "ﾊﾞｰｼﾞｮﾝ情報" with its version line and
// its rights line, and the OK button.
plat::DialogTemplate Shell2DAboutBox(const char* versionLine, const char* rightsLine);
// The resources of a 2D program: its lower-case name as the window title
// (string 103) and class name (109), the shell's menu 109 and accelerators
// 109, its about box, its sheet as bitmap "GAMEBMP" (none when sheet is null
// or sheetSize 0) and its icons 107/108 as 32x32 RGBA (or null).
plat::ProgramResources Shell2DResources(const char* name, const plat::DialogTemplate* aboutBox,
                                        const unsigned char* sheet, std::size_t sheetSize, const unsigned char* icon);

// Resource ids.
enum : std::uint32_t { IDM_ABOUT = 104, IDM_EXIT = 105, IDM_SCREENMODE = 32771 };
enum : int { IDS_TITLE = 103, IDS_CLASSNAME = 109 };

// ================================================================ window shell (shell2d_window.cpp)
extern plat::Instance* g_hInst;
extern plat::Window* g_hWnd;
extern char g_TitleText[100];
extern char g_ClassName[100];
extern bool g_bActive;                  // frames run only while true
extern std::uint32_t g_FrameStartTime;  // timeGetTime() at the start of the idle step
extern bool g_bWindowed;
extern bool g_bMenuShown;           // full screen: the menu bar is attached
extern std::int32_t g_CursorCount;  // the shell's own balance of ShowCursor calls, -1..0
extern const plat::Menu* g_hMenu;   // the window's menu, taken at every video set-up

int WinMain(plat::Instance* instance, plat::Instance* prevInstance, const char* cmdLine, int showCmd);
void RegisterWindowClass(plat::Instance* instance);
bool CreateMainWindow(plat::Instance* instance, int showCmd);
plat::LResult WndProc(plat::Window* window, std::uint32_t msg, plat::WParam wParam, plat::LParam lParam);
void UpdateMenuForMouse(std::int16_t y, plat::Window* window);
bool ToggleScreenMode(plat::Window* window);
// Puts every shell global and the sprite table back to its value at start,
// for tests and tools that run the program more than once in one process.
void ResetShell2DGlobals();
// The signed wait of the idle step: frameStart + 14 - now; the loop sleeps it when 0..14.
std::int32_t FrameWait(std::uint32_t frameStart, std::uint32_t now);

// ================================================================ video (shell2d_video.cpp, shell2d_bitmap.cpp)
extern plat::DisplayDevice* g_pDD;
extern plat::Surface* g_pDDSPrimary;
extern plat::Surface* g_pDDSBack;   // 640x480; every frame is drawn here
extern plat::Surface* g_pDDSSheet;  // "GAMEBMP" with its source colour key
extern plat::Palette* g_pDDPalette;
extern plat::Clipper* g_pClipper;
extern plat::Rect g_ClipRect;  // where BlitClipped draws; 0, 0, 640, 480 after every set-up

bool InitDirectDraw(plat::Window* window);
void ReleaseDirectDraw();
plat::VResult RestoreSurfaces(plat::Window* window);
plat::VResult PresentBackBuffer(plat::Window* window);
plat::VResult ClearBackBuffer();
void BlitClipped(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom);
void GetClientScreenRect(plat::Window* window, plat::Rect* rect);

plat::Surface* LoadBitmapSurface(plat::DisplayDevice* dd, const char* name, std::int32_t width, std::int32_t height);
plat::VResult ReloadBitmapSurface(plat::Surface* surface, const char* name);
plat::VResult DDCopyBitmap(plat::Surface* surface, const plat::Bitmap* bitmap, std::int32_t x, std::int32_t y,
                           std::int32_t width, std::int32_t height);
plat::Palette* LoadBitmapPalette(plat::DisplayDevice* dd, const char* name);
std::uint32_t MatchSurfaceColor(plat::Surface* surface, std::uint32_t color);
plat::VResult SetSurfaceColorKey(plat::Surface* surface, std::uint32_t color);

// ================================================================ sprites and text (shell2d_sprites.cpp)
struct SpriteDef {
    std::int32_t left, right, top, bottom;  // sheet pixels; right and bottom one past the edge
    std::int32_t hotX, hotY;                // hot spot, pixels from the top-left corner
};
constexpr int SPRITE_COUNT = 1000;
extern SpriteDef g_SpriteTable[SPRITE_COUNT];

// Cells of SHELL2D_CELL_SIZE pixels, as the program's variant declares.
void DefineSprite(int id, int cellX, int cellY, int cellW, int cellH, int hotX, int hotY);
void DrawSprite(int id, int x, int y);
#if SHELL2D_HAS_DRAW_SHEET_RECT
void DrawSheetRect(int left, int top, int right, int bottom, int x, int y);
#endif
#if SHELL2D_HAS_SET_CLIP_RECT
void SetClipRect(int left, int top, int right, int bottom);
#endif
void DrawSpriteText(const char* text, int x, int y);
#if SHELL2D_NUMBER_IN_CELLS
void DrawNumber(int column, int row, int digits, int value, int xOffset);
#else
void DrawNumber(int x, int y, int digits, int value);
#endif
// The glyph sprite id of a character, or -1 when it has none.
int GlyphId(unsigned char ch);

// ================================================================ record file (shell2d_record.cpp)
// "high_score.txt" in the current directory: one decimal int.
int ReadHighScore();
void WriteHighScore(int value);
