// The rounds' maps: SelectStage and LoadStage, the themes, and one builder per
// round that sets the size, writes the rows, adds the moving parts and sets
// the theme.
#include <cstdint>

#include "game_state.h"
#include "map_rows.h"
#include "platforms.h"
#include "stage.h"

std::uint32_t g_DecorColourA = 0, g_DecorColourB = 0;
std::uint32_t g_WallColour = 0;
int g_BackgroundSprite = 0;
int g_ThemeMusic = 0;

namespace {

struct Theme {
    std::uint32_t decorA, decorB, wall;
    int backgroundSprite, music;
};

constexpr Theme kThemes[4] = {
    {0xFF7F7F55, 0xFF888D2F, 0xFF96542C, 2, 1},
    {0xFF39327E, 0xFF745446, 0xFF0D72FB, 4, 2},
    {0xFF4EA040, 0xFF878B25, 0xFF9FBB2D, 5, 3},
    {0xFF587652, 0xFF948C62, 0xFFF7A20D, 3, 1},
};

void SetSize(int width, int height) {
    g_StageWidth = width;
    g_StageHeight = height;
    SetStageBounds();
}

void WriteRows(const MapBlock& block) {
    for (int i = 0; i < block.count; ++i) SetStageRow(1, block.firstRow + i, block.rows[i]);
}

void WriteMap(const MapRows& map) {
    SetSize(map.width, map.height);
    WriteRows(map.main);
    if (map.window.count > 0) WriteRows(map.window);
}

// The turning region of rounds 5 and 23: the window's 13 x 10 cells turn
// about a point 7 cells in and 5 cells down.
void TurningWindow(int firstRow) { SetRegionWindow(g_Regions[0], 0, firstRow, 12, firstRow + 9, Vec3(224, 160, 0)); }

constexpr double kTurnSpeed = 0.02f;

void BuildRound(int round) {
    const MapRows& map = kMaps[round - 1];
    WriteMap(map);
    if (round == 5) {
        TurningWindow(20);
        CreatePlatform(0, PLATFORM_TURN, 10.5, 8, kTurnSpeed, 0, 0);
        // Kept on purpose: KEPT-AND-MENDED.md [brumbly-round5-bounds]
        SetStageBounds();
    } else if (round == 23) {
        TurningWindow(40);
        CreatePlatform(0, PLATFORM_TURN, 28.5, 4, kTurnSpeed, 0, 0);
        CreatePlatform(0, PLATFORM_TURN, 16.5, 10, kTurnSpeed, 0, 0);
        CreatePlatform(0, PLATFORM_TURN, 11.5, 14, kTurnSpeed, 0, 0);
        CreatePlatform(0, PLATFORM_TURN, 41.5, 15, kTurnSpeed, 0, 0);
        CreatePlatform(0, PLATFORM_TURN, 20.5, 24, kTurnSpeed, 0, 0);
    }
    SetTheme(map.theme);
}

}  // namespace

void SetTheme(int theme) {
    if (theme < 1 || theme > 4) return;
    const Theme& t = kThemes[theme - 1];
    g_DecorColourA = t.decorA;
    g_DecorColourB = t.decorB;
    g_WallColour = t.wall;
    g_BackgroundSprite = t.backgroundSprite;
    g_ThemeMusic = t.music;
}

void SelectStage(int round) {
    ClearStage();
    BuildRound(round >= 2 && round <= ROUND_COUNT ? round : 1);
    BuildStage();
}

void LoadStage() { SelectStage(g_Round); }
